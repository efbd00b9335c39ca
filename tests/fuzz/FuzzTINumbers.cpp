// Feeds arbitrary bytes to the calculator number decoders: every 9- and 10-byte window goes
// through the three real layouts, and 68k list walks start from positions taken from the
// input. Besides crashes (and reads outside the data, which the sanitizers catch) it checks
// that a decoded real is no value or a number of the calculators' range with the right sign,
// and that a walk only ever appends.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "GSource/Sources/GTINumberEncodings.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void CheckReal(int (*decoder)(const uint8_t*, double*), const uint8_t* bytes)
{
    double value = 0.0;
    Require(decoder(bytes, &value) == 0);
    if (std::isnan(value))
        return;
    Require(std::fabs(value) < 1e306);
    if ((bytes[0] & 0x80) != 0)
        Require(value <= 0.0);
    else
        Require(value >= 0.0);
}

void CheckWalk(const uint8_t* data, size_t size, long start)
{
    std::vector<double> values = {42.0};
    Read68kListElements(data, size, start, values);
    Require(!values.empty() && values.front() == 42.0);
    // Every element takes at least two bytes.
    Require(values.size() - 1 <= size / 2 + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (size_t at = 0; at + 9 <= size; ++at) {
        CheckReal(DecodeTIReal9, data + at);
        CheckReal(Decode68kReal, data + at);
        if (at + 10 <= size)
            CheckReal(DecodeTIReal10, data + at);
    }
    // The walk is read from a copy of exactly the input's size, so that any read outside it
    // shows.
    std::vector<uint8_t> copy(data, data + size);
    const uint8_t* bytes = copy.empty() ? nullptr : copy.data();
    CheckWalk(bytes, size, static_cast<long>(size) - 1);
    if (size >= 2) {
        CheckWalk(bytes, size, static_cast<long>((data[0] << 8 | data[1]) % (size + 2)) - 1);
        CheckWalk(bytes, size, static_cast<long>(data[0]));
    }
    return 0;
}
