// The numbers behind an FFT graph's spectra: the frequency step read from a frequency column,
// snapping an x value to the centre of its step, and the shape and pixels of the spectrum's
// bars. Kept apart from the graph so that each rule can be checked on its own.
#pragma once

#include <cstdint>
#include <optional>

class GColumn;

class GFFTSpectrumGeometry {
public:
    // The difference of the first two valid values of the column; 1.0 without the column or
    // with fewer than two valid values.
    static double FrequencyStep(const GColumn* frequencies);
    // The centre of the step-wide interval from value0 holding x, the step being
    // value1 - value0; x itself when that step is not positive (or not a number).
    static double SnapToStep(double x, double value0, double value1);

    // Bars of w pixels, w being the pixel span of the smallest frequency step plus one: each bar
    // is half wide (at least 1) and starts a quarter right of its frequency's pixel; a half of 1
    // draws vertical lines instead.
    struct BarShape {
        int32_t half = 1;
        int32_t quarter = 0;
        bool lines = true;
    };
    static BarShape ShapeForWidth(int32_t w);

    // The pixel of value on an axis whose minimum maps to origin and that grows by direction
    // (+1 rightward, -1 upward), unitsPerPixel being positive and finite: origin plus or minus
    // the rounded distance, truncated once. No pixel for a value or scale that is not finite.
    static std::optional<int32_t> ValueToPixel(double value, double minimum, double unitsPerPixel,
                                               int32_t origin, int32_t direction);
};
