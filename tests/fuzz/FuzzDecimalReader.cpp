// Feeds arbitrary bytes to the quick decimal reader and checks it against from_chars: the same
// stop, the same answer and the same double bit for bit, read whole and read from every place
// a text of numbers could start.
#include "GSource/Core/GDecimalReader.h"
#include "tests/fuzz/FuzzSupport.h"

#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <system_error>

namespace {

void RequireSameAsFromChars(const char* first, const char* last)
{
    double quick = -1.25;
    double plain = -1.25;
    const std::from_chars_result read = GDecimalReader::Read(first, last, quick);
    const std::from_chars_result expected = std::from_chars(first, last, plain);
    Require(read.ptr == expected.ptr);
    Require(read.ec == expected.ec);
    if (expected.ec == std::errc())
        Require(std::bit_cast<std::uint64_t>(quick) == std::bit_cast<std::uint64_t>(plain));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    const char* end = text + size;
    RequireSameAsFromChars(text, end);
    // Each place after a line end or a blank, as a column's lines and a record's fields start.
    for (const char* at = text; at < end; ++at) {
        if (*at == '\n' || *at == ' ')
            RequireSameAsFromChars(at + 1, end);
    }
    return 0;
}
