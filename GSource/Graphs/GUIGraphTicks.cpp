// The tick, label-decimal and nice-bound arithmetic of graph axes. None of it depends on a
// graph's state.
#include <algorithm>
#include <cmath>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Graphs/GUIGraph.h"

namespace {

constexpr int kDecimalPlaces = 1;
constexpr int kGeneral = 0;
constexpr int kGeneralPrecision = 12;
constexpr int kMostDecimals = 7;
// Two minor steps this close (relative) count as the same grid.
constexpr double kSameStep = 1e-9;

struct TickStep {
    double step;
    int32_t minor;
};

// The major step for a range of ratio times the decade, ratio in [1, 10).
TickStep ChooseStep(double ratio, double decade)
{
    if (ratio <= 1.0)
        return {2.0 * decade / 10.0, 1};
    if (ratio <= 2.5)
        return {5.0 * decade / 10.0, 4};
    if (ratio <= 5.0)
        return {decade, 4};
    return {2.0 * decade, 1};
}

bool SameStep(double a, double b)
{
    return std::abs(a - b) <= kSameStep * std::max(std::abs(a), std::abs(b));
}

// The first value start + j * m (j = 0, 1, ...) at which keepGoing is false. Each value is
// computed from start, so the walk ends even where m is below the spacing of doubles.
template <typename KeepGoing>
double WalkGrid(double start, double m, KeepGoing keepGoing)
{
    double t = start;
    for (double j = 1.0; keepGoing(t); j += 1.0)
        t = start + j * m;
    return t;
}

}  // namespace

std::vector<double> GUIGraph::ComputeTicks(double a, double b, int32_t* minorCount)
{
    const bool reversed = a > b;
    if (reversed)
        std::swap(a, b);
    const double range = b - a;
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(range) || !(range > 0.0))
        return {};
    const double decade = std::pow(10.0, std::floor(std::log10(range)));
    const double start = std::floor(a / decade) * decade;
    const TickStep choice = ChooseStep(range / decade, decade);
    if (minorCount != nullptr)
        *minorCount = choice.minor;

    const double tolerance = range / 1000.0;
    std::vector<double> ticks;
    for (double k = 0.0; choice.step > 0.0; k += 1.0) {
        const double t = k * choice.step + start;
        if (!(b - tolerance > t)) {
            ticks.push_back(t);
            break;
        }
        if (t + choice.step > a + tolerance)
            ticks.push_back(t);
    }
    if (reversed)
        std::reverse(ticks.begin(), ticks.end());
    return ticks;
}

int32_t GUIGraph::GetLabelDecimals(double first, double last)
{
    const double d = std::abs(last - first);
    if (!(d > 0.0))
        return 0;
    const double e = std::floor(std::log10(d));
    if (e > 0.0)
        return 0;
    return static_cast<int32_t>(1.0 - e);
}

std::vector<std::string> GUIGraph::MakeTickLabels(const std::vector<double>& ticks,
                                                  int32_t axisColumnID)
{
    std::vector<std::string> labels;
    if (ticks.empty())
        return labels;
    GApplicationBrain* brain = GetApplicationBrain();
    GDataWorld* world = brain != nullptr ? brain->GetDataWorld() : nullptr;
    const GColumn* column =
        world != nullptr && axisColumnID != 0 ? world->GetColumn(axisColumnID) : nullptr;
    if (column != nullptr && column->IsTextColumn()) {
        for (double tick : ticks)
            labels.push_back(column->GetAxisLabelForPosition(tick));
        return labels;
    }
    const int32_t decimals = GetLabelDecimals(ticks.front(), ticks.back());
    const bool general = decimals > kMostDecimals;
    for (double tick : ticks)
        labels.push_back(general ? NumberToText(tick, kGeneralPrecision, kGeneral)
                                 : NumberToText(tick, decimals, kDecimalPlaces));
    return labels;
}

// Two passes: the second recomputes the ticks on the widened range and, when they have
// another minor step, widens the original bounds again with it. The grid is walked from its
// start by whole steps and compared with a small allowance, so rounding never decides a
// bound and a step too small for the magnitude of the data still ends the walk.
GValueRange GUIGraph::ComputeNiceBounds(double lo, double hi)
{
    const double lo0 = lo;
    const double hi0 = hi;
    double m0 = 0.0;
    for (int pass = 0; pass < 2; ++pass) {
        int32_t minor = 0;
        const std::vector<double> ticks = ComputeTicks(lo, hi, &minor);
        if (ticks.size() < 2)
            continue;
        const double m = (ticks[1] - ticks[0]) / (minor + 1);
        if (!(m > 0.0) || !std::isfinite(m))
            continue;
        if (pass == 1 && SameStep(m, m0))
            break;
        m0 = m;
        lo = lo0;
        hi = hi0;
        const double allowance = m / 1000.0;
        if (lo != 0.0) {
            const double low = lo;
            lo = WalkGrid(ticks.front() - m, m, [&](double t) { return low - m > t + allowance; });
        }
        if (hi != 0.0) {
            const double high = hi;
            hi = WalkGrid(ticks[ticks.size() - 2], m,
                          [&](double t) { return high + 0.9 * m > t + allowance; });
        }
    }
    return {lo, hi};
}
