// A soak: a million appends at the line cap, with resident memory and heap sampled every
// 50,000 appends and printed as a table. Memory must stay flat: within 1% of the first
// sample, taken once the list is at the cap.
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace Zarn {

inline constexpr int SoakAppends = 1000000;
inline constexpr int SoakSampleEvery = 50000;
inline constexpr double SoakFlatWithin = 0.01;

inline std::size_t ResidentBytes() {
    std::ifstream Statm("/proc/self/statm");
    std::size_t Pages = 0, Resident = 0;
    Statm >> Pages >> Resident;
    return Resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Bytes in use on the heap; with the mmap threshold raised (see main) every block counts.
inline std::size_t HeapBytes() { return mallinfo2().uordblks; }

inline double Growth(std::size_t From, std::size_t To) {
    return (static_cast<double>(To) - static_cast<double>(From)) / static_cast<double>(From);
}

// Runs Append SoakAppends times, prints the table and reports the worst drift as counters.
template <class TAppend>
void Soak(benchmark::State& State, TAppend&& Append) {
    std::printf("%10s %14s %14s %9s %9s %10s\n", "appends", "rss_bytes", "heap_bytes", "rss_%", "heap_%", "us/append");
    const std::size_t Rss0 = ResidentBytes(), Heap0 = HeapBytes();
    double WorstRss = 0, WorstHeap = 0;
    auto Since = std::chrono::steady_clock::now();
    for (int Done = 0; Done <= SoakAppends; ++Done) {
        if (Done % SoakSampleEvery == 0) {
            const std::size_t Rss = ResidentBytes(), Heap = HeapBytes();
            const auto Now = std::chrono::steady_clock::now();
            const double Micros = std::chrono::duration<double, std::micro>(Now - Since).count();
            Since = Now;
            WorstRss = std::max(WorstRss, std::abs(Growth(Rss0, Rss)));
            WorstHeap = std::max(WorstHeap, std::abs(Growth(Heap0, Heap)));
            std::printf("%10d %14zu %14zu %+9.3f %+9.3f %10.2f\n", Done, Rss, Heap, 100 * Growth(Rss0, Rss),
                        100 * Growth(Heap0, Heap), Done ? Micros / SoakSampleEvery : 0.0);
            std::fflush(stdout);
        }
        if (Done < SoakAppends) Append();
    }
    State.counters["worst_rss_%"] = 100 * WorstRss;
    State.counters["worst_heap_%"] = 100 * WorstHeap;
    State.SetItemsProcessed(SoakAppends);
    if (WorstRss > SoakFlatWithin || WorstHeap > SoakFlatWithin) State.SkipWithError("memory did not stay flat");
}

} // namespace Zarn
