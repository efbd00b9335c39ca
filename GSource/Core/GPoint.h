// An integer point in pixels or logical units.
#pragma once

#include <cstdint>

struct GPoint {
    int32_t x = 0;
    int32_t y = 0;

    GPoint() = default;
    GPoint(int32_t xValue, int32_t yValue) : x(xValue), y(yValue) {}

    bool operator==(const GPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const GPoint& other) const { return !(*this == other); }
};
