// The text of a number that reads back as exactly that number.
#pragma once

#include <string>

// The shortest text that reads back as the same finite double, "." as the point, exponents
// written as the program writes them (1.2345678901234567E+030); empty for a value that is not
// finite.
std::string ExactNumberText(double value);
