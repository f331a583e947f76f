// Shared by the fuzz targets: the input as text, the logs kept quiet (the readers log every
// problem they meet, which would drown the fuzzer's own lines and slow it down), and a check
// that stops the run as a crash when a promise of the readers breaks.
#pragma once

#include "engine/Log.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace twfuzz {

inline std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

inline void quiet() { eng::log::setConsoleEnabled(false); }

// Aborts (a crash the fuzzer keeps) when a promise is broken.
inline void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

}  // namespace twfuzz
