/*
 * Builds a text of 0 to 40 random lines from a mix of generated numbers and a fixed list of
 * well-formed and odd lines. Choices made once per value set its line ends and its share of
 * numbers; further draws pick each line and may damage the end result. All randomness comes from
 * the caller's generator, so the same generator state gives the same value again within one
 * standard library.
 */
#include "tests/support/RandomCellValue.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Cell lines of every kind, as saves write them and as they do not.
const std::vector<std::string> kLines = {"1.5",
                                         "-2",
                                         "0",
                                         "-0",
                                         "1.2E+012",
                                         "4.9E-324",
                                         "1.7976931348623157E+308",
                                         "0.000123",
                                         ".5",
                                         "12,5",
                                         "1e-05",
                                         "123456789012",
                                         "Z3 1:2",
                                         "Z2 2:",
                                         "Z1 2:abc",
                                         "Z1 1:",
                                         "Z3 1:1E+300",
                                         "Z1 2:12:30",
                                         "",
                                         "abc",
                                         "1.5 ",
                                         "+1",
                                         "1E+999",
                                         "1E-999",
                                         "nan",
                                         "inf",
                                         "0x1p3",
                                         "Z9 1:1",
                                         "Z1 1:x",
                                         "1.5\r",
                                         "Z1",
                                         "1..5",
                                         "1E5",
                                         "-",
                                         "1e+0005"};

}  // namespace

std::string RandomCellValue(std::mt19937_64& random)
{
    std::uniform_int_distribution<int> lineCount(0, 40);
    std::uniform_int_distribution<std::size_t> pick(0, kLines.size() - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    // Without bounds the distribution covers the full 64-bit range, so any bit pattern of a double
    // can come up.
    std::uniform_int_distribution<std::uint64_t> bits;
    const bool crlf = percent(random) < 20;
    // Drawn once for the whole value: about 60 in 100 values are number values, the others take
    // every line from kLines.
    const bool mostlyNumbers = percent(random) < 60;
    // This first line end is a bare LF even when the other lines end in CR LF.
    std::string value = percent(random) < 90 ? "\n" : "";
    for (int n = lineCount(random); n > 0; --n) {
        std::string line;
        // In a number value each line still has a 3 in 100 chance of coming from kLines. With 20
        // lines, about 54 in 100 such values hold generated numbers only (0.97 to the power 20).
        if (mostlyNumbers && percent(random) < 97) {
            // Random bits spread the numbers over the whole range of exponents and both signs,
            // where a uniform range of values would give mostly large ones.
            const double number = std::bit_cast<double>(bits(random));
            char digits[64];
            // to_chars writes the shortest text that reads back as the same double, which fits
            // easily in 64 characters. It adds no null, so the line ends at the returned pointer.
            // Infinities and NaNs become 0.
            line.assign(digits, std::to_chars(digits, digits + sizeof digits,
                                              std::isfinite(number) ? number : 0.0)
                                    .ptr);
        } else {
            line = kLines[pick(random)];
        }
        value += line + (crlf ? "\r\n" : "\n");
    }
    // One draw decides both cases: 0 to 4 adds the unfinished line, 5 to 7 inserts the "<", and 8
    // to 99 leaves the value as it is.
    const int ending = percent(random);
    if (ending < 5)
        value += "7";  // a last line without its line end
    else if (ending < 8)
        value.insert(value.size() / 2, "<");
    return value;
}
