// How a decimal number is written: the places, the significant figures and the exponent its
// text shows, which tell how a column shows the number as it was written, typed or imported.
#pragma once

#include <string_view>

// How many decimal places a whole decimal number ("." its point, no blanks around it) is
// written with: the digits after its point less its exponent, 0 when that is below 0 (12.50 has
// 2, 1.5e-3 has 4, 1.5e3 none).
int WrittenDecimalPlaces(std::string_view number);

// How many significant figures a decimal number (as WrittenDecimalPlaces takes it) is written
// with: the digits of its mantissa from the first that is not 0 on, trailing zeros included
// (1.50e-5 has 3, 0.000123 has 3, 100 has 3); 0 for a zero.
int WrittenSignificantFigures(std::string_view number);

// Whether a number's text holds an exponent.
bool IsWrittenWithExponent(std::string_view number);
