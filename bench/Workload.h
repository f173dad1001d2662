// The benchmark workload: chat lines in the formatting convention, one a line.
#pragma once

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Zarn {

inline std::vector<std::string> LoadWorkload() {
    std::ifstream In(ZARN_BENCH_DATA, std::ios::binary);
    if (!In) throw std::runtime_error("cannot read " ZARN_BENCH_DATA);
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
