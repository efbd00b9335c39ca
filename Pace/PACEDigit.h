// The one test for a decimal digit, for the engine and for every reader of number texts above
// it: '0' to '9' only, whatever the process locale (std::isdigit depends on it in principle,
// and takes no negative char).
#pragma once

namespace PACE {

// Whether c is one of the characters '0' to '9'; false for every other value, a byte above
// 0x7F read as a negative char included.
constexpr bool IsDigit(int c) { return c >= '0' && c <= '9'; }

}  // namespace PACE
