// What the process holds: heap bytes in use and resident bytes.
#pragma once

#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>

namespace Zarn {

// Heap bytes in use, with large blocks kept on the heap from now on so that every block
// counts whatever ran before (malloc would otherwise map big blocks apart until its
// threshold grows). The memory benchmarks run last, so the speed ones are unaffected.
inline std::size_t HeapInUse() {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    return mallinfo2().uordblks;
}

// Resident bytes of the process, after the heap's free pages went back to the system.
inline std::size_t Resident() {
    malloc_trim(0);
    std::ifstream Statm("/proc/self/statm");
    std::size_t Size = 0, Pages = 0;
    Statm >> Size >> Pages;
    return Pages * std::size_t(sysconf(_SC_PAGESIZE));
}

} // namespace Zarn
