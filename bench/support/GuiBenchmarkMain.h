// The main of a benchmark that draws through Qt: a GUI application (on the offscreen platform
// unless one is set) lives while the Google benchmarks run and then while `compare` times our
// path beside its reference and prints the figures. The program fails when a benchmark stopped
// on an error or compare answers that a goal was missed.
#pragma once

#include <QGuiApplication>

#include <cstdlib>
#include <functional>

#include "bench/support/BenchmarkMain.h"

inline int RunGuiBenchmarks(int argc, char** argv, const std::function<bool()>& compare)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    const bool ran = RunBenchmarksWithoutError(&argc, argv);
    const bool met = compare();
    return ran && met ? EXIT_SUCCESS : EXIT_FAILURE;
}
