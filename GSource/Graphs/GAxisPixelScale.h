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

    // Whether ToPixel16OfFinite serves: the scale and its band are finite numbers, the scale
    // not 0, and the origin within kFarthestOrigin of 0 (any plot's).
    bool MapsFiniteValues() const
    {
        return m_dUnitsPerPixel != 0.0 && std::isfinite(m_dUnitsPerPixel) &&
               std::isfinite(m_dStart) && std::isfinite(m_dLow) && std::isfinite(m_dHigh) &&
               m_nOrigin >= -kFarthestOrigin && m_nOrigin <= kFarthestOrigin;
    }
    // ToPixel of a finite value on a scale that MapsFiniteValues, held within -32768 .. 32768
    // as the drawing holds its coordinates (GDrawing::Clamp16). Without a branch and in 32 bits,
    // so that a loop over a column's values runs in vector registers: an offset beyond 2^30 is
    // held at it, which with the origin still lies beyond the 16 bits on the same side.
    int32_t ToPixel16OfFinite(double value) const
    {
        constexpr double kHeldOffset = 1 << 30;
        const double held = std::clamp(value, m_dLow, m_dHigh);
        const double offset =
            std::clamp((held - m_dStart) / m_dUnitsPerPixel + 0.5, -kHeldOffset, kHeldOffset);
        return std::clamp(static_cast<int32_t>(offset) + m_nOrigin, -32768, 32768);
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

    static constexpr int32_t kFarthestOrigin = 1 << 20;

    double m_dStart;
    double m_dUnitsPerPixel;
    int32_t m_nOrigin;
    double m_dLow = 0.0;
    double m_dHigh = 0.0;
};
