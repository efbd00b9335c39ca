/*
 * Each result depends on the arguments alone; IsMonotonicX copies out the x coordinates and leaves
 * the test to IsMonotonic.
 */
#include "GSource/Core/GNumericUtilities.h"

#include <cmath>

bool IsFiniteDouble(double value) { return std::isfinite(value); }

bool IsBetween(double a, double x, double b)
{
    if (a <= b)
        return a <= x && x <= b;
    return b <= x && x <= a;
}

bool IsWithin(double tolerance, double centre, double x)
{
    // Both ends are excluded, so a tolerance of 0 accepts nothing, not even the centre.
    return centre - tolerance < x && x < centre + tolerance;
}

double SquaredDistance(int x1, int y1, int x2, int y2)
{
    // Converting before the subtraction keeps far-apart coordinates from overflowing int.
    double dx = static_cast<double>(x1) - x2;
    double dy = static_cast<double>(y1) - y2;
    return dx * dx + dy * dy;
}

bool IsMonotonic(const std::vector<double>& values)
{
    if (values.size() < 2)
        return true;
    double firstStep = values[1] - values[0];
    for (std::size_t i = 2; i < values.size(); ++i) {
        // Steps are judged against the first one, not the previous: 1, 2, 2, 3 passes, 1, 1, 2
        // fails.
        double step = values[i] - values[i - 1];
        if (firstStep > 0) {
            if (step < 0)
                return false;
        } else if (firstStep < 0) {
            if (step > 0)
                return false;
        } else if (step != 0) {
            return false;
        }
    }
    return true;
}

bool IsMonotonicX(const std::vector<GDoublePoint>& points)
{
    std::vector<double> xs;
    xs.reserve(points.size());
    for (const GDoublePoint& point : points)
        xs.push_back(point.x);
    return IsMonotonic(xs);
}

int ReverseCode0To3(unsigned code)
{
    return code <= 3 ? static_cast<int>(3 - code) : static_cast<int>(code);
}

int DecimalPlacesOf(double value)
{
    double magnitude = std::fabs(value);
    double fraction = std::fabs(magnitude - std::floor(magnitude));
    // Negated so that NaN, which infinity minus its floor gives, also returns 0 before log10.
    if (!(fraction > 0))
        return 0;
    // For 0.05, log10 is about -1.3, level -2.3, its floor -3, the result 3.
    double level = std::log10(fraction) - 1;
    return static_cast<int>(std::fabs(std::floor(level)));
}
