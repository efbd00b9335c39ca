#include "GSource/Math/GHistogramBins.h"

#include <algorithm>
#include <array>
#include <charconv>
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

bool GHistogramBins::IsUsableStart(double start)
{
    return start == 0.0 || IsWithinStoredMagnitudes(start);
}

double GHistogramBins::EdgeBelow(double size, double start, double x)
{
    const double q = (x - start) / size;
    double whole = std::floor(q);
    if (IsNearWhole(q, whole + 1.0, kEdgeTolerance))
        whole += 1.0;
    const double shift = whole * size;
    const double edge = start + shift;
    // What the start and the move carry of rounding: a start of many figures (1234567.1) is
    // held to about a ten-thousand-millionth, and moving it leaves that much beside the edge.
    const double carried = 4.0 * (Ulp(start) + Ulp(shift) + Ulp(edge));
    const double tolerance = std::max(kEdgeTolerance * size, carried < size / 1e3 ? carried : 0.0);
    const double tidy = RoundedToDecimals(edge, std::max(DecimalsOf(start), DecimalsOf(size)));
    return std::fabs(tidy - edge) <= tolerance ? tidy : edge;
}

GHistogramBins::Grid GHistogramBins::Lay(double size, double start, double minimum, double maximum)
{
    Grid grid;
    grid.start = EdgeBelow(size, start, minimum);
    const double q = (maximum - grid.start) / size;
    grid.count = std::ceil(q);
    if (IsNearWhole(q, grid.count, size / 1e9))
        grid.count += 1.0;  // a maximum on a bin edge opens a bin of its own
    return grid;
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
