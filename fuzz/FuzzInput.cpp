// Recorded input: a text the reader takes is written again by the writer into a text that reads
// back to the same recording.
#include "FuzzSupport.h"

#include "engine/input/InputRecording.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    twfuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::InputRecording r;
    std::string error;
    if (!r.fromText(twfuzz::text(data, size), error)) {
        twfuzz::require(!error.empty(), "a recording refused without a reason");
        return 0;
    }
    const std::string written = r.toText();
    eng::InputRecording again;
    twfuzz::require(again.fromText(written, error), "the writer's own recording does not read back");
    twfuzz::require(again.toText() == written, "read, written and read again, the recording changed");
    return 0;
}
