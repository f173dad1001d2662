// The entry of a benchmark program that needs Qt: headless unless a platform is chosen.
#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>

namespace Zarn {

inline int RunQtBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace Zarn
