#pragma once

// Compact literals for engine values in test tables:
//   "5", "-2.5", "NaN"                 a real
//   "[1, 2]", "[]"                     a vector
//   "[[1, 2], [3, 4]]", "[[]]"         a matrix (rows); "M[]" is a matrix without rows
// Show() writes a record back in the same notation, numbers with twelve significant
// digits, so expected values read as the examples do.

#include "Pace/PACEValueData.h"

#include <string>
#include <vector>

namespace PaceTest {

PACE::PACEValueData Literal(const std::string& text);
// A comma-separated list of literals: "1, [2, 3], [[4]]".
std::vector<PACE::PACEValueData> Literals(const std::string& text);
std::string Show(const PACE::PACEValueData& data);

}  // namespace PaceTest
