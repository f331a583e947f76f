// The shell's settings file: any text gives settings (the defaults where it holds nothing usable).
#include "FuzzSupport.h"

#include "shell/ShellSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    twfuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const tw::ShellSettings s = tw::ShellSettings::parse(twfuzz::text(data, size));
    (void)s;
    return 0;
}
