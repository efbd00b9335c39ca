/*
 * Stateless arithmetic that turns frequencies and magnitudes into bar positions; input it cannot
 * use gives a fallback value or no pixel.
 */
#include "GSource/Graphs/GFFTSpectrumGeometry.h"

#include <algorithm>
#include <cmath>

#include "GSource/Core/GRect.h"
#include "GSource/Data/GColumn.h"

double GFFTSpectrumGeometry::FrequencyStep(const GColumn* frequencies)
{
    double first = 0.0;
    double second = 0.0;
    if (frequencies == nullptr || !frequencies->GetNthValidValue(0, &first) ||
        !frequencies->GetNthValidValue(1, &second))
        return 1.0;
    return second - first;
}

double GFFTSpectrumGeometry::SnapToStep(double x, double value0, double value1)
{
    const double step = value1 - value0;
    // Written as a negated comparison so that a NaN step is caught too; an infinite step also
    // returns x unchanged.
    if (!(step > 0.0) || !std::isfinite(step))
        return x;
    // With value0 1, value1 3 and x 7.3, floor(3.15) is 3, so the result is 1 + 6 + 1 = 8, the
    // centre of 7 to 9.
    return value0 + step * std::floor((x - value0) / step) + step / 2.0;
}

GFFTSpectrumGeometry::BarShape GFFTSpectrumGeometry::ShapeForWidth(int32_t w)
{
    BarShape shape;
    shape.half = std::max<int32_t>(w / 2, 1);
    shape.quarter = w / 4;
    shape.lines = shape.half == 1;
    return shape;
}

std::optional<int32_t> GFFTSpectrumGeometry::ValueToPixel(double value, double minimum,
                                                          double unitsPerPixel, int32_t origin,
                                                          int32_t direction)
{
    if (!std::isfinite(value) || !std::isfinite(unitsPerPixel) || unitsPerPixel <= 0.0)
        return std::nullopt;
    // Rounding the distance before applying the direction keeps both directions symmetric: a
    // distance of 2.5 becomes 3 pixels either way.
    const int32_t distance = TruncateToInt32((value - minimum) / unitsPerPixel + 0.5);
    return TruncateToInt32(static_cast<double>(origin) + direction * static_cast<double>(distance));
}
