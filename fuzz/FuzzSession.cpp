// A recorded session (its header, then its input): a text the reader takes is written again into
// a text that reads back to the same session.
#include "FuzzSupport.h"

#include "sim/SessionFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    twfuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tw::sim::SessionFile s;
    std::string error;
    if (!s.fromText(twfuzz::text(data, size), error)) {
        twfuzz::require(!error.empty(), "a session refused without a reason");
        return 0;
    }
    const std::string written = s.toText();
    tw::sim::SessionFile again;
    twfuzz::require(again.fromText(written, error), "the writer's own session does not read back");
    twfuzz::require(again.toText() == written, "read, written and read again, the session changed");
    return 0;
}
