// The median of timings or ratios taken over a benchmark's repetitions: on a loaded machine one
// slow run moves a mean far, the median little.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

// Not a number when there are no values.
inline double Median(std::vector<double> values)
{
    if (values.empty())
        return std::nan("");
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
