// GAxisPixelScale: where the values of one graph axis fall in pixels. A value is first held
// within a band of some window spans beyond the limits (so that far points still give lines
// in the right direction), then measured from the limit at the plot's origin edge in units
// per pixel (negative for an axis whose pixels run against its values); a half is added, the
// sum truncated and saturated to 32 bits. Kept inline: a graph maps every point of its traces
// at each drawing.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "GSource/Core/GRect.h"

class GAxisPixelScale {
public:
    // The axis's limits as the graph keeps them (either way round), bandSpans window spans
    // allowed beyond them, and the limit at the origin pixel.
    GAxisPixelScale(double min, double max, double bandSpans, double start, double unitsPerPixel,
                    int32_t origin)
        : m_dStart(start), m_dUnitsPerPixel(unitsPerPixel), m_nOrigin(origin)
    {
        const double span = std::fabs(max - min) * bandSpans;
        m_dLow = std::min(min, max) - span;
        m_dHigh = std::max(min, max) + span;
    }

    // -1 while the scale is 0 or for a value that is not a number.
    int32_t ToPixel(double value) const
    {
        if (m_dUnitsPerPixel == 0.0 || std::isnan(value))
            return -1;
        const double held = std::clamp(value, m_dLow, m_dHigh);
        return PixelPastOrigin((held - m_dStart) / m_dUnitsPerPixel + 0.5);
    }

private:
    // TruncateToInt32(std::trunc(offset) + origin), without the library calls; offsets within
    // the reach of a 64-bit integer truncate exactly through it.
    int32_t PixelPastOrigin(double offset) const
    {
        constexpr double kExactReach = 4.0e9;
        if (!(std::fabs(offset) < kExactReach))
            return TruncateToInt32(std::trunc(offset) + m_nOrigin);
        const int64_t pixel = static_cast<int64_t>(offset) + m_nOrigin;
        return static_cast<int32_t>(std::clamp<int64_t>(pixel, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    }

    double m_dStart;
    double m_dUnitsPerPixel;
    int32_t m_nOrigin;
    double m_dLow = 0.0;
    double m_dHigh = 0.0;
};
