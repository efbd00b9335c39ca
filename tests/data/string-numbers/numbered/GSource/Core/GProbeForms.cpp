/*
 * Spells 20836, 20511, 20292 and 29400 as suffixed, separated, hexadecimal, octal, binary and
 * floating literals.
 */
#include "GSource/Core/GProbe.h"

// The same numbers in the other forms the compiler reads.
constexpr unsigned kSuffixed = 20836u;
constexpr int kSeparated = 20'292;
constexpr int kHexadecimal = 0x501F;
constexpr int kOctal = 047504;
constexpr long kBinary = 0b111'0010'1101'1000L;
constexpr int kSeparatedTwice = 2'0'836;
constexpr double kFloating = 20836.0;
constexpr double kExponent = 20836e0;
constexpr double kScaled = 2.0292e4;
// Hexadecimal 1.459 is 5209/4096; times 2^14 that makes 20836.
constexpr float kHexadecimalFloating = 0x1.459p14f;
constexpr double kSignedExponent = 208.36e+2;
constexpr double kNegativeExponent = 202920e-1;
