#include "GSource/Core/GChangeStamp.h"

std::uint64_t GChangeStamp::Next()
{
    // Only ever counts up: a mark is never taken twice, whatever ran before in the process.
    static std::uint64_t count = 0;
    return ++count;
}
