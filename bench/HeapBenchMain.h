// The entry of a benchmark program that reads the heap with mallinfo2.
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace Zarn {

inline int RunHeapBenchmarks(int argc, char** argv) {
    // Large blocks on the heap too, so that the heap figure counts every block.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace Zarn
