// The benchmark workload: chat lines in the formatting convention, one a line.
#pragma once

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Zarn {

// The chat workload, or another of the same form (the mixed-script one, say).
inline std::vector<std::string> LoadWorkload(const char* Path = ZARN_BENCH_DATA) {
    std::ifstream In(Path, std::ios::binary);
    if (!In) throw std::runtime_error(std::string("cannot read ") + Path);
    std::vector<std::string> Lines;
    for (std::string Line; std::getline(In, Line);) Lines.push_back(Line);
    return Lines;
}

// The workload joined and cycled until it holds at least Bytes bytes.
inline std::string WorkloadText(std::size_t Bytes) {
    const std::vector<std::string> Lines = LoadWorkload();
    std::string Out;
    for (std::size_t I = 0; Out.size() < Bytes; ++I) Out += Lines[I % Lines.size()];
    Out.resize(Bytes);
    return Out;
}

} // namespace Zarn
