// The save file: whatever the reader makes of a text, the writer writes, and reading that back
// gives the same profile, written the same way.
#include "FuzzSupport.h"

#include "profile/SaveFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    twfuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const tw::SaveFile::ReadResult first = tw::SaveFile::read(twfuzz::text(data, size));
    twfuzz::require(first.data || !first.error.empty(), "a save refused without a reason");
    if (!first.data) return 0;
    const std::string written = tw::SaveFile::toJson(*first.data);
    const tw::SaveFile::ReadResult again = tw::SaveFile::read(written);
    twfuzz::require(again.data.has_value(), "the writer's own text does not read back");
    twfuzz::require(again.problems.empty(), "the writer's own text needs repairs when read back");
    twfuzz::require(*again.data == *first.data, "read, written and read again, the profile changed");
    twfuzz::require(tw::SaveFile::toJson(*again.data) == written, "the profile read back is written otherwise");
    return 0;
}
