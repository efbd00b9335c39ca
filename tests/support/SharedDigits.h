// How many significant digits a result shares with a certified value (its log relative error).
#pragma once

#include <cmath>

inline double SharedDigits(double value, double certified)
{
    if (value == certified)
        return 16.0;
    return -std::log10(std::abs(value - certified) / std::abs(certified));
}
