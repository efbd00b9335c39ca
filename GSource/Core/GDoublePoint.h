// A point in page units (inches).
#pragma once

struct GDoublePoint {
    double x = 0.0;
    double y = 0.0;

    GDoublePoint() = default;
    GDoublePoint(double xValue, double yValue) : x(xValue), y(yValue) {}
};
