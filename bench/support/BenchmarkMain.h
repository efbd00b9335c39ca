// The main of every benchmark program: runs the registered benchmarks and fails the program when
// one of them stopped on an error (SkipWithError), so that a benchmark that cannot do its work
// says so in its exit status instead of printing figures of nothing.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

class ErrorCountingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        for (const Run& run : reports)
            if (run.error_occurred)
                ++m_Errors;
        ConsoleReporter::ReportRuns(reports);
    }
    int Errors() const { return m_Errors; }

private:
    int m_Errors = 0;
};

// Runs the benchmarks the command line selects; false when one of them failed.
inline bool RunBenchmarksWithoutError(int* argc, char** argv)
{
    benchmark::Initialize(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(*argc, argv))
        return false;
    ErrorCountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.Errors() > 0)
        std::fprintf(stderr, "%d benchmark(s) failed\n", reporter.Errors());
    return reporter.Errors() == 0;
}

#define TABULIX_BENCHMARK_MAIN()                                                                   \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        return RunBenchmarksWithoutError(&argc, argv) ? EXIT_SUCCESS : EXIT_FAILURE;               \
    }
