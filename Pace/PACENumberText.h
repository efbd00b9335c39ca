#pragma once

#include <string>
#include <string_view>

namespace PACE {

// A number as the engine writes it: the general conversion with twelve significant
// digits ("%.12g"), independent of the process locale. Non-finite values read
// "NaN", "inf" and "-inf".
std::string FormatNumber(double value);

// The value of a number token (digits, one ".", an optional exponent), independent of
// the process locale. A text that holds no number gives 0.0; a magnitude too large
// for a double gives infinity and one too small gives 0.
double ParseNumber(std::string_view text);

}  // namespace PACE
