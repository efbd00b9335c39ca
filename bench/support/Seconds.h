// Wall-clock seconds for the benchmarks that time two paths in one iteration.
#pragma once

#include <chrono>

inline double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

inline double SecondsSince(std::chrono::steady_clock::time_point from)
{
    return Seconds(std::chrono::steady_clock::now() - from);
}
