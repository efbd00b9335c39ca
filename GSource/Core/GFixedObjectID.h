// Object identifiers that the lookup resolves without a search. Every other live object
// carries a counter value of 100 or more; unfilled snapshot copies carry negative values.
// The temporary-objects container itself holds a counter value: 8 is only the value under
// which the lookup finds it.
#pragma once

#include <cstdint>

namespace GFixedObjectID {
inline constexpr int32_t kNone = 0;
inline constexpr int32_t kBrain = 1;
inline constexpr int32_t kDataWorld = 2;
inline constexpr int32_t kDocument = 3;
inline constexpr int32_t kMathEngine = 4;
inline constexpr int32_t kMainWindow = 5;
inline constexpr int32_t kDataBrowser = 6;
inline constexpr int32_t kSourceServer = 7;
inline constexpr int32_t kTemporaryObjects = 8;
// The first value the identifier counter hands out.
inline constexpr int32_t kFirstCounterID = 100;
// The highest identifier a stream may give an object or name in a reference. Reading an
// identifier raises the counter above it; this bound keeps far more than any session's worth
// of values between the counter and the negative values of snapshot copies.
inline constexpr int32_t kLastUsableID = 2'000'000'000;
}  // namespace GFixedObjectID
