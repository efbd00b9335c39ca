#include "GSource/Core/GNumberText.h"

#include "GSource/Core/GResourceStrings.h"
#include "Pace/PACEDigit.h"
#include "Resources/StringIDs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

namespace {

// printf's default precision, used for a precision of 0 in the significant-figures form and
// for a negative precision everywhere, as a "*" precision below zero is ignored.
constexpr int kDefaultPrecision = 6;

// No double has more than 1074 digits after the point or 767 significant digits, so beyond
// this count the C conversions only add zeros; the cap keeps absurd requests from allocating.
constexpr int kLongestPrecision = 1100;

// The most figures a number shows as asked in any form, zeros no one wrote among them: every
// double of fifteen significant digits reads back as written.
constexpr std::size_t kMostFixedFigures = 15;

std::string& DisplayDecimalPoint()
{
    static std::string point = ".";
    return point;
}

int UsablePrecision(int precision)
{
    if (precision < 0)
        return kDefaultPrecision;
    return std::min(precision, kLongestPrecision);
}

// The C library's %.*f, %.*E or %.*G rendering with "." as the point, whatever the locale.
std::string Render(double value, std::chars_format form, int precision)
{
    // Fixed notation needs room for up to 309 digits before the point.
    std::string buffer(static_cast<std::size_t>(precision) + 400, '\0');
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, form, precision);
    // The buffer has room for the exponent's two more digits.
    buffer.resize(
        static_cast<std::size_t>(WidenExponent(buffer.data(), result.ptr) - buffer.data()));
    return buffer;
}

}  // namespace

char* WidenExponent(char* first, char* last)
{
    char* const e = std::find(first, last, 'e');
    if (e == last)
        return last;
    *e = 'E';
    char* digits = e + 1;
    if (digits < last && (*digits == '+' || *digits == '-'))
        ++digits;
    const std::ptrdiff_t count = last - digits;
    if (count >= 3)
        return last;
    const std::ptrdiff_t pad = 3 - count;
    std::memmove(digits + pad, digits, static_cast<std::size_t>(count));
    std::fill(digits, digits + pad, '0');
    return last + pad;
}

namespace {

constexpr int kGeneralDigits = 12;

// A number's significant digits (no trailing zeros, "0" for zero) and the decimal exponent of
// the first: 1234.5 is "12345" and 3.
struct GDecimalDigits {
    std::array<char, kGeneralDigits> digits;
    int count = 0;
    int exponent = 0;
};

// The powers of ten that doubles hold exactly.
constexpr std::array<double, 23> kExactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The value's magnitude rounded to twelve significant digits, as a rounding of its exact value
// makes them; false where that is not sure this way. The magnitude is scaled by an exact power
// of ten to twelve digits before the point: that one product or quotient is off by less than
// 0.0001 (half a unit in the last place of a number below 2^40), so unless the fraction lies
// within 0.001 of a half, the nearest whole number is the exact value's. Magnitudes beyond the
// exact powers (below 1e-11 or from 1e34) and subnormals are left to the exact rounding.
bool RoundedTwelveDigits(double value, GDecimalDigits& out)
{
    constexpr double kLowest = 1e11;
    constexpr double kBeyond = 1e12;
    constexpr int kLargestPower = static_cast<int>(kExactPowersOfTen.size()) - 1;
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0) {
        out.digits[0] = '0';
        out.count = 1;
        out.exponent = 0;
        return true;
    }
    if (!std::isfinite(magnitude) || magnitude < std::numeric_limits<double>::min())
        return false;
    // The magnitude lies from 2^binaryExponent on: its decimal exponent is this guess or one
    // more (binaryExponent times log10(2), rounded down, in whole numbers).
    const int binaryExponent =
        static_cast<int>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7ff) - 1023;
    int exponent = (binaryExponent * 78913) >> 18;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int scale = kGeneralDigits - 1 - exponent;
        if (scale > kLargestPower || scale < -kLargestPower)
            return false;
        const double scaled = scale >= 0
                                  ? magnitude * kExactPowersOfTen[static_cast<std::size_t>(scale)]
                                  : magnitude / kExactPowersOfTen[static_cast<std::size_t>(-scale)];
        if (scaled >= kBeyond || scaled < kLowest) {
            exponent += scaled >= kBeyond ? 1 : -1;
            continue;
        }
        auto digits = static_cast<std::uint64_t>(scaled);  // rounded down: scaled > 0
        const double fraction = scaled - static_cast<double>(digits);
        if (std::fabs(fraction - 0.5) < 1e-3)
            return false;
        digits += fraction > 0.5 ? 1 : 0;
        if (digits == static_cast<std::uint64_t>(kBeyond)) {  // 999999999999.7 is 1e12
            digits /= 10;
            ++exponent;
        }
        for (int at = kGeneralDigits - 2; at >= 0; at -= 2) {
            const auto pair = static_cast<std::size_t>(digits % 100);
            digits /= 100;
            out.digits[static_cast<std::size_t>(at)] = static_cast<char>('0' + pair / 10);
            out.digits[static_cast<std::size_t>(at) + 1] = static_cast<char>('0' + pair % 10);
        }
        out.count = kGeneralDigits;
        while (out.digits[static_cast<std::size_t>(out.count - 1)] == '0')
            --out.count;
        out.exponent = exponent;
        return true;
    }
    return false;
}

// The digits laid out as the general form lays out twelve: plain while the exponent is from
// -4 to 11, otherwise one digit before the point and the long exponent.
char* LayOutGeneralForm(bool negative, const GDecimalDigits& number, char* out)
{
    const char* const digits = number.digits.data();
    const int count = number.count;
    const int exponent = number.exponent;
    if (negative)
        *out++ = '-';
    if (exponent < -4 || exponent >= kGeneralDigits) {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            out = std::copy(digits + 1, digits + count, out);
        }
        *out++ = 'E';
        *out++ = exponent < 0 ? '-' : '+';
        const int shown = std::abs(exponent);
        *out++ = static_cast<char>('0' + shown / 100);
        *out++ = static_cast<char>('0' + shown / 10 % 10);
        *out++ = static_cast<char>('0' + shown % 10);
        return out;
    }
    if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, -exponent - 1, '0');
        return std::copy(digits, digits + count, out);
    }
    const int whole = exponent + 1;
    if (count <= whole)
        return std::fill_n(std::copy(digits, digits + count, out), whole - count, '0');
    out = std::copy(digits, digits + whole, out);
    *out++ = '.';
    return std::copy(digits + whole, digits + count, out);
}

// The general form's twelve significant digits, with the long exponent, written at `first`
// (room for 48 characters, "." as the point); the end of the text. The digits are found by
// one scaling where it tells the rounding (nearly always), several times faster than the
// exact rounding, which does the rest.
char* WriteGeneralForm(double value, char* first)
{
    GDecimalDigits number;
    if (RoundedTwelveDigits(value, number))
        return LayOutGeneralForm(std::signbit(value), number, first);
    char* last =
        std::to_chars(first, first + 32, value, std::chars_format::general, kGeneralDigits).ptr;
    return WidenExponent(first, last);
}

std::string NonFiniteText(double value)
{
    if (std::isnan(value))
        return "NaN";
    return value < 0 ? "-inf" : "inf";
}

// The figures of the shortest text that reads back as the value, trailing zeros left out
// (1700000000000.123 has "1700000000000123", 1e20 has "1").
std::string ShortestFigures(double value)
{
    char text[40];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    std::string figures;
    for (const char* at = text; at < result.ptr && *at != 'e'; ++at) {
        if (PACE::IsDigit(*at))
            figures += *at;
    }
    figures.erase(figures.find_last_not_of('0') + 1);
    return figures;
}

// The shortest text that reads back as the value, in the exponent form (1.5E-010) or the fixed
// one (20.18195, 1000).
std::string ShortestText(double value, bool exponentForm)
{
    // Room for 309 digits before the point and the exponent's two more digits.
    std::string text(400, '\0');
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value,
                      exponentForm ? std::chars_format::scientific : std::chars_format::fixed);
    text.resize(static_cast<std::size_t>(WidenExponent(text.data(), result.ptr) - text.data()));
    return text;
}

std::string SignificantFiguresWithPoint(double value, int digits)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    const int precision = digits == 0 ? kDefaultPrecision : UsablePrecision(digits);
    std::string text = Render(value, std::chars_format::general, precision);

    const std::size_t exponent = text.find('E');
    const std::size_t mantissaEnd = exponent == std::string::npos ? text.size() : exponent;
    const std::size_t firstFigure = text.find_first_of("123456789");
    if (firstFigure == std::string::npos || firstFigure >= mantissaEnd)
        return text;

    int shown = 0;
    for (std::size_t i = firstFigure; i < mantissaEnd; ++i) {
        if (text[i] != '-' && text[i] != '.')
            ++shown;
    }
    // A precision of 0 renders six figures but asks for no filling.
    const int wanted = std::min(digits, kLongestPrecision);
    // Beyond the fifteen figures any double holds, a figure the shortest text that reads back
    // does not hold is the binary expansion's noise or a zero no one wrote: 0.1 in seventeen
    // figures shows 0.1, not 0.10000000000000001, and 1 shows 1, not 1.0000000000000000, in
    // the form the figures asked for would take.
    if (static_cast<std::size_t>(std::max(shown, wanted)) > kMostFixedFigures &&
        static_cast<std::size_t>(std::max(shown, wanted)) > ShortestFigures(value).size())
        return ShortestText(value, exponent != std::string::npos);
    if (shown >= wanted)
        return text;

    // General notation drops trailing zeros; put them back, with a point when there is none.
    std::string filler;
    if (text.find('.') == std::string::npos)
        filler = ".";
    filler.append(static_cast<std::size_t>(wanted - shown), '0');
    text.insert(mantissaEnd, filler);
    return text;
}

// The figures a fixed rendering shows: its digits from the first one that is not 0 to its end
// (1000000.50 shows "100000050"); none when every digit is 0.
std::string ShownFigures(const std::string& fixed)
{
    std::string figures;
    for (std::size_t at = fixed.find_first_of("123456789"); at < fixed.size(); ++at) {
        if (PACE::IsDigit(fixed[at]))
            figures += fixed[at];
    }
    return figures;
}

// Whether every figure a fixed form shows is one the double holds: any fifteen; beyond them, no
// more than the figures of the shortest text that reads back as the value. So 1234567890123456
// keeps the fixed form, and neither 10000000.300000001 (a figure no one wrote) nor
// 3.1090000000000000 (zeros no one wrote) nor 100000000000000000000 does.
bool ShowsOnlyFiguresHeld(const std::string& shown, double value)
{
    if (shown.size() <= kMostFixedFigures)
        return true;
    return shown.size() <= ShortestFigures(value).size();
}

// Whether the whole part of a fixed rendering shows no more figures than the shortest text of
// the value holds: 1e16 would show sixteen zeros no one wrote.
bool WholePartHeld(const std::string& fixed, double value)
{
    return ShownFigures(fixed.substr(0, fixed.find('.'))).size() <= ShortestFigures(value).size();
}

// The shortest fixed text that reads back as the value, where the places reach past the
// figures the double holds: 4.82 in sixteen places reads 4.82 where the double's own expansion
// would show 4.8200000000000003, and 3.109 reads 3.109, not 3.1090000000000000. Only for a value
// whose whole part the shortest text holds.
std::string ShortestFixedInPlaces(double value, int places)
{
    // Room for 309 digits before the point and the 17 figures of a small value after it.
    std::string text(400, '\0');
    text.resize(static_cast<std::size_t>(
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed).ptr -
        text.data()));
    const std::size_t point = text.find('.');
    const int ownPlaces =
        point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    // A rounding up that carries into a new figure (99999999999999.99 in no places) is the
    // fixed form's own, with no figure beyond the places.
    if (ownPlaces > places)
        return Render(value, std::chars_format::fixed, places);
    return text;
}

std::string DecimalPlacesWithPoint(double value, int digits)
{
    const int places = UsablePrecision(digits);
    const std::string fixed = Render(value, std::chars_format::fixed, places);
    // A number keeps the fixed form while a double holds every figure it shows, so that large
    // counts, clock times and sample numbers read as written (10000001, 8628960.12,
    // 1234567890123456). Where the places reach past the figures the double holds, the
    // number shows its shortest text, never zeros or the binary expansion's noise that no one
    // wrote (4.8200000000000003) nor another form; where the fixed form would show a nonzero
    // number as zero, or zeros no one wrote before the point (1e20), the exponent form.
    const std::string shown = ShownFigures(fixed);
    const bool showsNonzeroAsZero = shown.empty() && value != 0.0;
    if (!showsNonzeroAsZero && ShowsOnlyFiguresHeld(shown, value))
        return fixed;
    if (!showsNonzeroAsZero && WholePartHeld(fixed, value))
        return ShortestFixedInPlaces(value, places);
    return digits == 0 ? Render(value, std::chars_format::general, kDefaultPrecision)
                       : Render(value, std::chars_format::scientific, places);
}

// Every rendering is made with "."; the display form swaps in the display decimal point.
std::string NumberWithPoint(double value, int digits, int format)
{
    if (!std::isfinite(value))
        return LoadResourceString(GStringID::kNonFiniteNumberText);
    switch (format) {
    case kNumberFormatGeneral: {
        std::array<char, 48> buffer{};
        return std::string(buffer.data(), WriteGeneralForm(value, buffer.data()));
    }
    case kNumberFormatDecimalPlaces: return DecimalPlacesWithPoint(value, digits);
    case kNumberFormatSignificantFigures: return SignificantFiguresWithPoint(value, digits);
    default: return std::string();
    }
}

std::string WithDisplayPoint(std::string text)
{
    const std::string& point = DisplayDecimalPoint();
    if (point == ".")
        return text;
    const std::size_t at = text.find('.');
    if (at != std::string::npos)
        text.replace(at, 1, point);
    return text;
}

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::size_t SkipSpace(const std::string& text, std::size_t at)
{
    while (at < text.size() && IsCSpace(text[at]))
        ++at;
    return at;
}

std::size_t SkipDigits(const std::string& text, std::size_t at)
{
    while (at < text.size() && PACE::IsDigit(text[at]))
        ++at;
    return at;
}

// The decimal exponent of the leading figure of a number that from_chars found out of range:
// above 0 it overflowed, otherwise it underflowed.
long long LeadingExponent(const std::string& mantissa, long long exponent)
{
    const std::size_t point = mantissa.find('.');
    const std::size_t pointAt = point == std::string::npos ? mantissa.size() : point;
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string::npos)
        return std::numeric_limits<long long>::min();
    const long long position = first < pointAt ? static_cast<long long>(pointAt - first - 1)
                                               : -static_cast<long long>(first - pointAt);
    return position + exponent;
}

// Strict decimal reading of the longest number at the start of the text: optional sign,
// digits with at most one ".", an optional exponent. Nothing else counts as a number.
bool ReadDecimal(const std::string& text, double* value)
{
    std::size_t at = SkipSpace(text, 0);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    const std::size_t mantissaStart = at;
    at = SkipDigits(text, at);
    std::size_t digitCount = at - mantissaStart;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fraction = at + 1;
        at = SkipDigits(text, fraction);
        digitCount += at - fraction;
    }
    if (digitCount == 0)
        return false;
    const std::string mantissa = text.substr(mantissaStart, at - mantissaStart);

    long long exponent = 0;
    std::size_t end = at;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t e = at + 1;
        bool negativeExponent = false;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) {
            negativeExponent = text[e] == '-';
            ++e;
        }
        const std::size_t exponentEnd = SkipDigits(text, e);
        if (exponentEnd > e) {
            for (std::size_t i = e; i < exponentEnd && exponent < 100000; ++i)
                exponent = exponent * 10 + (text[i] - '0');
            if (negativeExponent)
                exponent = -exponent;
            end = exponentEnd;
        }
    }

    std::string number = (negative ? "-" : "") + text.substr(mantissaStart, end - mantissaStart);
    double parsed = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), parsed,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        const bool overflow = LeadingExponent(mantissa, exponent) > 0;
        parsed = overflow ? std::numeric_limits<double>::infinity() : 0.0;
        if (negative)
            parsed = -parsed;
    } else if (result.ec != std::errc()) {
        return false;
    }
    *value = parsed;
    return true;
}

}  // namespace

void SetDisplayDecimalPoint(const std::string& point)
{
    DisplayDecimalPoint() = point.empty() ? std::string(".") : point;
}

const std::string& GetDisplayDecimalPoint() { return DisplayDecimalPoint(); }

std::string NumberToText(double value, int digits, int format)
{
    return WithDisplayPoint(NumberWithPoint(value, digits, format));
}

void AppendNumberText(double value, int digits, int format, std::string& out)
{
    if (format != kNumberFormatGeneral || !std::isfinite(value)) {
        out += NumberToText(value, digits, format);
        return;
    }
    std::array<char, 48> buffer;
    char* const first = buffer.data();
    char* const last = WriteGeneralForm(value, first);
    const std::string& point = DisplayDecimalPoint();
    char* const dot = point.size() == 1 && point[0] == '.' ? last : std::find(first, last, '.');
    out.append(first, static_cast<std::size_t>(dot - first));
    if (dot != last) {
        out += point;
        out.append(dot + 1, static_cast<std::size_t>(last - dot - 1));
    }
}

std::string NumberToDocumentText(double value, int digits, int format)
{
    return NumberWithPoint(value, digits, format);
}

std::string DoubleToDocumentText(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

bool ReadDocumentNumber(std::string_view word, double* value)
{
    double read = 0.0;
    if (word == "nan")
        read = std::numeric_limits<double>::quiet_NaN();
    else if (word == "inf" || word == "-inf")
        read = word[0] == '-' ? -std::numeric_limits<double>::infinity()
                              : std::numeric_limits<double>::infinity();
    else {
        // Decimal only: from_chars alone would also take "infinity" and "nan(...)".
        if (word.empty() || word.find_first_not_of("0123456789-.e+") != std::string_view::npos)
            return false;
        const char* end = word.data() + word.size();
        const auto [at, error] = std::from_chars(word.data(), end, read);
        if (error != std::errc() || at != end)
            return false;
    }
    if (value != nullptr)
        *value = read;
    return true;
}

bool ReadDocumentNumberText(std::string_view text, double* value)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return false;
    const std::size_t last = text.find_last_not_of(' ');
    return ReadDocumentNumber(text.substr(first, last - first + 1), value);
}

double DocumentNumberOrNaN(std::string_view text)
{
    double value = std::numeric_limits<double>::quiet_NaN();
    ReadDocumentNumberText(text, &value);
    return value;
}

std::string ExactNumberText(double value)
{
    if (!std::isfinite(value))
        return std::string();
    std::string text = DoubleToDocumentText(value);
    // Room for the two characters the wider exponent adds.
    text.append(2, '\0');
    text.resize(static_cast<std::size_t>(WidenExponent(text.data(), text.data() + text.size() - 2) -
                                         text.data()));
    return text;
}

std::string FormatSignificantFigures(double value, int digits)
{
    return WithDisplayPoint(SignificantFiguresWithPoint(value, digits));
}

int NumberFormatFromFlag(bool decimalPlaces)
{
    return decimalPlaces ? kNumberFormatDecimalPlaces : kNumberFormatSignificantFigures;
}

std::string IntToString(int value) { return std::to_string(value); }

bool ParseDouble(const std::string& text, double* out)
{
    double value = 0.0;
    const bool read = ReadDecimal(text, &value);
    value = read ? ClampDoubleMagnitude(value) : std::numeric_limits<double>::quiet_NaN();
    if (out != nullptr)
        *out = value;
    return read;
}

double TextToDouble(std::string text)
{
    double value = 0.0;
    ParseDouble(text, &value);
    return value;
}

bool ParseLong(const std::string& text, long* out)
{
    std::size_t at = SkipSpace(text, 0);
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    const std::size_t end = SkipDigits(text, at);
    long value = 0;
    const bool read = end > at;
    if (read) {
        const std::string number = (negative ? "-" : "") + text.substr(at, end - at);
        const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
        // Too many digits saturate, as the C library's conversions do.
        if (result.ec == std::errc::result_out_of_range)
            value = negative ? std::numeric_limits<long>::min() : std::numeric_limits<long>::max();
    }
    if (out != nullptr)
        *out = value;
    return read;
}

long TextToLong(std::string text, int base)
{
    if (!ParseLong(text, nullptr))
        return 0;
    return std::strtol(text.c_str(), nullptr, base);
}

int LeadingIntegerClamped(const std::string& text)
{
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

bool IsAllDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), PACE::IsDigit);
}
