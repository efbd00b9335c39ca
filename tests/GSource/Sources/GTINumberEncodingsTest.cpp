/*
 * Checks the decoding of decimal reals in three byte layouts, and of 68k lists that are walked
 * from their end towards their start. The decoders share one signature, so one helper runs them
 * all on literal bytes. Bad digits and exponents that are too large come back as one particular
 * NaN with a success code, while a malformed list makes the walk return false and keep the values
 * found so far. The list walk meets both integer and real elements.
 */
#include "GSource/Sources/GTINumberEncodings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The odd starting value shows up in the comparison if a decoder returns without storing a result.
double Decode(int (*decoder)(const uint8_t*, double*), std::vector<uint8_t> bytes)
{
    double value = 12345.0;
    EXPECT_EQ(decoder(bytes.data(), &value), 0);
    return value;
}

// Seventeen significant digits are enough to tell any two doubles apart, so equal text means equal
// values.
std::string Printed(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Compares bits because a NaN is unequal even to itself. Only this one pattern passes, so a NaN
// with another sign or payload does not.
bool IsNoValue(double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits == 0xFFF8000000000000u;
}

}  // namespace

TEST(GTINumberEncodings, NineByteReals)
{
    // Byte 0 holds the sign in its top bit, byte 1 the exponent plus 0x80, and the rest two
    // decimal digits each, with the point after the first digit. So 0x81 0x25 0x50 is 2.55 * 10 =
    // 25.5. When all digits are zero the exponent has no effect.
    const struct {
        std::vector<uint8_t> bytes;
        double value;
    } cases[] = {
        {{0x00, 0x80, 0x10, 0, 0, 0, 0, 0, 0}, 1.0},
        {{0x80, 0x80, 0x10, 0, 0, 0, 0, 0, 0}, -1.0},
        {{0x00, 0x7F, 0x50, 0, 0, 0, 0, 0, 0}, 0.5},
        {{0x00, 0x81, 0x25, 0x50, 0, 0, 0, 0, 0x99}, 25.5},  // the last byte does not count
        {{0x00, 0x20, 0x00, 0, 0, 0, 0, 0, 0}, 0.0},
        {{0x00, 0xFF, 0x00, 0, 0, 0, 0, 0, 0}, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decode(DecodeTIReal9, c.bytes), c.value) << c.value;

    // The double nearest the text, divided by ten: not the digits summed one by one.
    double pi = Decode(DecodeTIReal9, {0x00, 0x82, 0x31, 0x41, 0x59, 0x26, 0x53, 0x58, 0x97});
    // Byte 0x82 means exponent 2, and the six bytes that count give the digits 314159265358.
    EXPECT_EQ(Printed(pi), "314.15926535799997");
    EXPECT_EQ(pi, 3141.59265358 / 10.0);
}

TEST(GTINumberEncodings, TenByteAnd68kReals)
{
    // The exponent takes two bytes here, low byte first, with 0xFC00 standing for 0. 0xFC02 is
    // exponent 2, so digits 1234 give 1.234 * 100 = 123.4.
    EXPECT_EQ(Decode(DecodeTIReal10, {0x00, 0x00, 0xFC, 0x15, 0, 0, 0, 0, 0, 0}), 1.5);
    EXPECT_EQ(Decode(DecodeTIReal10, {0x80, 0xFF, 0xFB, 0x15, 0, 0, 0, 0, 0, 0}), -0.15);
    EXPECT_EQ(Decode(DecodeTIReal10, {0x00, 0x02, 0xFC, 0x12, 0x34, 0, 0, 0, 0, 0}), 123.4);

    // In this layout the exponent word has its high byte first, 0x4000 stands for exponent 0, and
    // the top bit is the sign. 0xC000 is therefore a negative number with exponent 0, and 0x3FFF
    // is exponent -1.
    EXPECT_EQ(Decode(Decode68kReal, {0x40, 0x00, 0x10, 0, 0, 0, 0, 0, 0}), 1.0);
    EXPECT_EQ(Decode(Decode68kReal, {0xC0, 0x00, 0x10, 0, 0, 0, 0, 0, 0}), -1.0);
    EXPECT_EQ(Decode(Decode68kReal, {0x3F, 0xFF, 0x25, 0, 0, 0, 0, 0, 0}), 0.25);
    EXPECT_EQ(Decode(Decode68kReal, {0x40, 0x05, 0x00, 0, 0, 0, 0, 0, 0}), 0.0);
}

TEST(GTINumberEncodings, ExponentLimitsAndBadDigits)
{
    // 10-byte exponent word = exponent + 0xFC00 (mod 65536).
    auto tenByte = [](int exponent, uint8_t firstDigits) {
        // Exponent 305 gives 0xFC00 + 0x131 = 0xFD31, stored as 0x31 and then 0xFD.
        const auto word = static_cast<uint16_t>(exponent + 0xFC00);
        return std::vector<uint8_t>{0x00,
                                    static_cast<uint8_t>(word & 0xFF),
                                    static_cast<uint8_t>(word >> 8),
                                    firstDigits,
                                    0,
                                    0,
                                    0,
                                    0,
                                    0,
                                    0};
    };
    EXPECT_TRUE(IsNoValue(Decode(DecodeTIReal10, tenByte(306, 0x10))));
    EXPECT_EQ(Decode(DecodeTIReal10, tenByte(305, 0x10)), 1e305);
    EXPECT_EQ(Decode(DecodeTIReal10, tenByte(-305, 0x10)), 1e-305);
    // The two ends differ: beyond 305 there is no value, below -305 the result is plain zero.
    EXPECT_EQ(Decode(DecodeTIReal10, tenByte(-306, 0x10)), 0.0);
    EXPECT_TRUE(IsNoValue(Decode(Decode68kReal, {0x7F, 0xFF, 0x10, 0, 0, 0, 0, 0, 0})));
    EXPECT_TRUE(IsNoValue(Decode(DecodeTIReal9, {0x00, 0x80, 0x1A, 0, 0, 0, 0, 0, 0})));
    // A half-byte above 9 spoils the number even far behind the leading digits, but not in the
    // last byte, as the next line shows.
    EXPECT_TRUE(IsNoValue(Decode(DecodeTIReal9, {0x00, 0x80, 0x10, 0, 0, 0, 0xF0, 0, 0})));
    EXPECT_EQ(Decode(DecodeTIReal9, {0x00, 0x80, 0x10, 0, 0, 0, 0, 0, 0xFF}), 1.0);
}

TEST(GTINumberEncodings, A68kListIsReadBackwardsInListOrder)
{
    // The walk starts at byte 16. Tag 0x1F with count 1 and magnitude 1 gives 1, then tag 0x20
    // with count 1 and magnitude 2 gives -2. Tag 0x23 takes the nine bytes before it as a real,
    // 3.5, and 0xE5 ends the list.
    const std::vector<uint8_t> list = {0xE5, 0x40, 0x00, 0x35, 0,    0,    0,    0,    0,
                                       0,    0x23, 0x02, 0x01, 0x20, 0x01, 0x01, 0x1F, 0xD9};
    std::vector<double> values = {7.0};  // appended to
    EXPECT_TRUE(Read68kListElements(list.data(), list.size(), 16, values));
    EXPECT_EQ(values, (std::vector<double>{7.0, 1.0, -2.0, 3.5}));
}

TEST(GTINumberEncodings, IntegersUpToTheLimit)
{
    // Magnitudes lie low byte first, so 00 CA 9A 3B is 0x3B9ACA00 = 1000000000, the largest
    // accepted. One more fails the walk, but a 5 read before it stays in the result. A count of 0
    // stands for the value 0.
    const struct {
        std::vector<uint8_t> list;
        bool read;
        std::vector<double> values;
    } cases[] = {
        {{0xE5, 0x00, 0xCA, 0x9A, 0x3B, 0x04, 0x1F}, true, {1000000000.0}},
        {{0xE5, 0x01, 0xCA, 0x9A, 0x3B, 0x04, 0x1F}, false, {}},
        {{0xE5, 0x01, 0xCA, 0x9A, 0x3B, 0x04, 0x1F, 0x05, 0x01, 0x1F}, false, {5.0}},
        {{0xE5, 0x00, 0x1F}, true, {0.0}},
        {{0xE5, 0x05, 0, 0, 0, 0, 0, 0, 0, 0x08, 0x20}, true, {-5.0}},  // leading zero bytes
        {{0xE5, 0x12, 0x01, 0x1F}, true, {18.0}},
        {{0xE5, 0x12, 0x01, 0x21}, false, {}},  // an unsupported element
    };
    for (const auto& c : cases) {
        std::vector<double> values;
        const long last = static_cast<long>(c.list.size()) - 1;
        EXPECT_EQ(Read68kListElements(c.list.data(), c.list.size(), last, values), c.read);
        EXPECT_EQ(values, c.values);
    }
    // A count byte of 255 with only zeros is no overflow.
    std::vector<uint8_t> wide(258, 0x00);
    wide[0] = 0xE5;
    // The count names bytes 1 to 255, so the walk steps over all of them and lands on the end tag
    // at byte 0.
    wide[256] = 0xFF;
    wide[257] = 0x1F;
    std::vector<double> values;
    EXPECT_TRUE(Read68kListElements(wide.data(), wide.size(), 257, values));
    EXPECT_EQ(values, std::vector<double>{0.0});
}

// A malformed variable whose elements would reach before its first byte ends the walk there.
TEST(GTINumberEncodings, AWalkNeverLeavesTheData)
{
    // Values read before the walk fails are kept, as with the 0.0 and the 1.0 here. A start equal
    // to the size is already outside, which also covers the empty list.
    const struct {
        std::vector<uint8_t> list;
        long start;
        std::vector<double> values;
    } cases[] = {
        {{0x01, 0x1F}, 1, {}},                          // the magnitude would lie before byte 0
        {{0x1F}, 0, {}},                                // no count byte
        {{0x00, 0x1F}, 1, {0.0}},                       // the next tag would lie before byte 0
        {{0x40, 0, 0x10, 0, 0, 0, 0, 0, 0x23}, 8, {}},  // a real missing a byte
        {{0x40, 0, 0x10, 0, 0, 0, 0, 0, 0, 0x23}, 9, {1.0}},
        {{0xE5, 0x00, 0x1F}, 3, {}},  // a start outside the data
        {{0xE5, 0x00, 0x1F}, -1, {}},
        {{}, 0, {}},
    };
    for (const auto& c : cases) {
        std::vector<double> values;
        EXPECT_FALSE(Read68kListElements(c.list.data(), c.list.size(), c.start, values));
        EXPECT_EQ(values, c.values);
    }
}
