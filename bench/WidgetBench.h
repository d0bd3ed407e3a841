#pragma once
// The main() of the benchmarks that open windows: offscreen unless a platform is named.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>

// `prepare` runs before the first timing (a generated hospital the first benchmark must not carry).
inline int runWidgetBenchmarks(int argc, char **argv, const std::function<void()> &prepare = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (prepare)
        prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
