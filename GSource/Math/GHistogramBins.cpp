#include "GSource/Math/GHistogramBins.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <string_view>

#include "GSource/Core/GNumberText.h"

namespace {

// The digits after the point of the shortest text that reads back as the value (2 for 0.25,
// 1 for 1234567.1, 5 for 1e-05).
int DecimalsOf(double value)
{
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::scientific);
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(written.ptr - buffer.data()));
    const std::size_t e = text.find('e');
    const std::size_t point = text.find('.');
    const int mantissaDecimals =
        point == std::string_view::npos || point > e ? 0 : static_cast<int>(e - point - 1);
    int exponent = 0;
    const std::string_view digits = text.substr(e + 1);
    const std::size_t skip = !digits.empty() && digits.front() == '+' ? 1 : 0;
    std::from_chars(digits.data() + skip, digits.data() + digits.size(), exponent);
    return std::max(0, mantissaDecimals - exponent);
}

// The value rounded to the decimals, or itself where it has more figures than that leaves.
double RoundedToDecimals(double value, int decimals)
{
    constexpr double kLargestWithDecimals = 1e15;
    if (!(std::fabs(value) < kLargestWithDecimals) || decimals > 20)
        return value;
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, decimals);
    double rounded = value;
    std::from_chars(buffer.data(), written.ptr, rounded);
    return rounded;
}

// The gap between the value's magnitude and the next double above it.
double Ulp(double value)
{
    const double magnitude = std::fabs(value);
    return std::nextafter(magnitude, std::numeric_limits<double>::infinity()) - magnitude;
}

// How far from a whole number of bins a value may lie and still count as on the edge, in bins.
constexpr double kEdgeTolerance = 1e-9;
// The most a value's own rounding may move it across an edge, in bins: beyond it the bins are
// narrower than the figures the data holds, and no tolerance would tell them apart.
constexpr double kLargestEdgeTolerance = 0.25;

// A double's shortest decimal text as whole figures times a power of ten (0.25 is 25e-2).
struct DecimalFigures {
    bool negative = false;
    std::uint64_t digits = 0;  // at most seventeen figures
    int exponent = 0;
};

DecimalFigures FiguresOf(double value)
{
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::scientific);
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(written.ptr - buffer.data()));
    DecimalFigures figures;
    std::size_t at = 0;
    if (!text.empty() && text.front() == '-') {
        figures.negative = true;
        at = 1;
    }
    int decimals = 0;
    bool afterPoint = false;
    for (; at < text.size() && text[at] != 'e'; ++at) {
        if (text[at] == '.') {
            afterPoint = true;
            continue;
        }
        figures.digits = figures.digits * 10 + static_cast<std::uint64_t>(text[at] - '0');
        decimals += afterPoint ? 1 : 0;
    }
    int exponent = 0;
    const std::string_view digits = text.substr(std::min(at + 1, text.size()));
    const std::size_t skip = !digits.empty() && digits.front() == '+' ? 1 : 0;
    std::from_chars(digits.data() + skip, digits.data() + digits.size(), exponent);
    figures.exponent = exponent - decimals;
    return figures;
}

using WideWhole = unsigned __int128;

// The double nearest to digits x 10^exponent.
double DoubleOfFigures(WideWhole digits, int exponent)
{
    std::string text;
    do {
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(digits % 10)));
        digits /= 10;
    } while (digits != 0);
    text += 'e' + std::to_string(exponent);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The start moved by whole sizes into [0, size), exact for the doubles themselves; for a pair
// whose decimal figures are too many to be reckoned with exactly.
double BinaryNearStart(double size, double start)
{
    const double remainder = std::fmod(start, size);
    return remainder < 0.0 ? remainder + size : remainder;
}

// The number of whole sizes from the near start to the bin that holds x.
double WholeBinsBelow(double size, double nearStart, double x, double tolerance)
{
    const double q = (x - nearStart) / size;
    const double whole = std::floor(q);
    return GHistogramBins::IsNearWhole(q, whole + 1.0, tolerance) ? whole + 1.0 : whole;
}

// The tolerance, in bins, that values up to the magnitude need: what their own rounding and
// the reckoning of their place can move them, or the plain tolerance where that is less.
double ToleranceForMagnitude(double size, double magnitude)
{
    const double rounding = 3.0 * Ulp(magnitude) / size;
    return std::min(std::max(kEdgeTolerance, rounding), kLargestEdgeTolerance);
}

// The lower edge of the bin `whole` sizes from the near start, written with no more decimals
// than the start and size have where the reckoning left only rounding behind.
double EdgeOfWhole(double size, double start, double nearStart, double whole)
{
    const double shift = whole * size;
    const double edge = nearStart + shift;
    const double carried = 4.0 * (Ulp(nearStart) + Ulp(shift) + Ulp(edge));
    const double tolerance = std::max(kEdgeTolerance * size, carried < size / 1e3 ? carried : 0.0);
    const double tidy = RoundedToDecimals(edge, std::max(DecimalsOf(start), DecimalsOf(size)));
    return std::fabs(tidy - edge) <= tolerance ? tidy : edge;
}

}  // namespace

double GHistogramBins::Read(const std::string& text)
{
    if (!ParseDouble(text, nullptr))
        return std::numeric_limits<double>::quiet_NaN();
    // The reader took a decimal number from the first character that is no blank.
    std::size_t at = text.find_first_not_of(" \t\r\n\f\v");
    if (text[at] == '+')
        ++at;
    double value = 0.0;
    const auto read = std::from_chars(text.data() + at, text.data() + text.size(), value,
                                      std::chars_format::general);
    // Beyond the range of a double either way: nothing the limit would keep.
    if (read.ec != std::errc())
        return std::numeric_limits<double>::infinity();
    return value;
}

bool GHistogramBins::IsUsableSize(double size)
{
    return size > 0.0 && IsWithinStoredMagnitudes(size);
}

bool GHistogramBins::IsUsableStart(double start) { return IsHeldAsWritten(start); }

double GHistogramBins::NearStart(double size, double start)
{
    if (!(size > 0.0) || !std::isfinite(size) || !std::isfinite(start) ||
        (0.0 <= start && start < size))
        return start;
    const DecimalFigures s = FiguresOf(start);
    const DecimalFigures b = FiguresOf(size);
    // Both in units of the last decimal figure of either: start = S units, size = B units.
    const int unitExponent = std::min(s.exponent, b.exponent);
    constexpr WideWhole kLargestModulus = WideWhole{1} << 120;  // so that 10 x it still fits
    WideWhole modulus = b.digits;
    for (int e = unitExponent; e < b.exponent; ++e) {
        if (modulus > kLargestModulus / 10)
            return BinaryNearStart(size, start);
        modulus *= 10;
    }
    // S mod B, one decimal figure of S's power of ten at a time.
    WideWhole remainder = s.digits % modulus;
    for (int e = unitExponent; e < s.exponent; ++e)
        remainder = remainder * 10 % modulus;
    if (s.negative && remainder != 0)
        remainder = modulus - remainder;
    return DoubleOfFigures(remainder, unitExponent);
}

double GHistogramBins::EdgeBelow(double size, double start, double x)
{
    const double nearStart = NearStart(size, start);
    const double whole =
        WholeBinsBelow(size, nearStart, x, ToleranceForMagnitude(size, std::fabs(x)));
    return EdgeOfWhole(size, start, nearStart, whole);
}

GHistogramBins::Grid GHistogramBins::Lay(double size, double start, double minimum, double maximum)
{
    Grid grid;
    grid.nearStart = NearStart(size, start);
    // One tolerance for every value of the range, so that a larger value never lies in a lower
    // bin than a smaller one.
    grid.tolerance =
        ToleranceForMagnitude(size, std::max(std::fabs(minimum), std::fabs(maximum)));
    grid.firstWhole = WholeBinsBelow(size, grid.nearStart, minimum, grid.tolerance);
    const double lastWhole = WholeBinsBelow(size, grid.nearStart, maximum, grid.tolerance);
    grid.count = lastWhole - grid.firstWhole + 1.0;
    grid.start = EdgeOfWhole(size, start, grid.nearStart, grid.firstWhole);
    return grid;
}

double GHistogramBins::BinOf(const Grid& grid, double size, double x)
{
    return WholeBinsBelow(size, grid.nearStart, x, grid.tolerance) - grid.firstWhole;
}

bool GHistogramBins::FitsWithinLimit(double size, double start, double minimum, double maximum)
{
    if (!std::isfinite(minimum) || !std::isfinite(maximum))
        return true;
    return Lay(size, start, minimum, maximum).count <= kMaxBins;
}

std::optional<std::pair<double, double>>
GHistogramBins::FiniteRange(const std::vector<double>& values)
{
    bool anyFinite = false;
    double minimum = 0.0;
    double maximum = 0.0;
    for (double v : values) {
        if (!std::isfinite(v))
            continue;
        minimum = anyFinite ? std::min(minimum, v) : v;
        maximum = anyFinite ? std::max(maximum, v) : v;
        anyFinite = true;
    }
    if (!anyFinite)
        return std::nullopt;
    return std::make_pair(minimum, maximum);
}
