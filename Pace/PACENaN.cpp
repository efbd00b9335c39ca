/*
 * Builds the engine's missing-value NaN from its exact bit pattern.
 */
#include "Pace/PACENaN.h"

#include <bit>
#include <cstdint>

namespace PACE {

double GetNaN() { return std::bit_cast<double>(std::uint64_t{0xFFF8000000000000ULL}); }

}  // namespace PACE
