// What every benchmark program's main does: the game's log off the console (it would bury the
// table), Google Benchmark's table, then the program's headline figures as "name: value unit".
#pragma once

#include "engine/Log.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace twbench {

inline int runAndPrintHeadline(int argc, char** argv, void (*headline)()) {
    eng::log::setConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(stdout);
    headline();
    return 0;
}

}  // namespace twbench
