/*
 * Looks for a place for a rectangle inside an area where other rectangles already lie. Starts
 * lists candidate positions along one axis, Lefts and Tops apply it to both axes, and the searches
 * try the combinations. FirstFree takes the first free one, NearestFree the one closest to the
 * wanted place, and BestPlace falls back to the least covered one when none is free. The area and
 * the taken rectangles are normalized on construction, and the searches change neither.
 */
#include "GSource/Core/GFreePlaceFinder.h"

#include "GSource/Core/GRectOperations.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Candidate edges this close are one place; it also keeps rounding from letting a place that
// lies flush with the area's far edge count as outside it.
constexpr double kSameEdge = 1e-9;

}  // namespace

using GRectOperations::Normalized;

GFreePlaceFinder::GFreePlaceFinder(const GDoubleRect& area, std::vector<GDoubleRect> taken)
    : m_Area(Normalized(area)), m_Taken(std::move(taken))
{
    for (GDoubleRect& r : m_Taken)
        r.Normalize();
}

// Lists the positions from low to high - extent at which something of length extent fits. With low
// 0, high 100, extent 30 and a step of 20 these are 0, 20, 40, 60 and 70; a flush edge at 45 is
// added, one at 80 is dropped because the end would pass 100.
std::vector<double> GFreePlaceFinder::Starts(double low, double high, double extent,
                                             const std::vector<double>& flushEdges)
{
    std::vector<double> starts;
    const double last = high - extent;
    // Too large an extent gives an empty list, and so no candidates at all. Written as a negation
    // so that a NaN, which fails any comparison, also ends here.
    if (!(last >= low - kSameEdge))
        return starts;
    // Counted too, so that the steps end even where one is too small to change a start as
    // large as the area's edges.
    const double step = std::max(kGridStep, (last - low) / kMostGridPlaces);
    int places = 0;
    for (double s = low; s <= last + kSameEdge && places <= kMostGridPlaces; s += step, ++places)
        starts.push_back(std::min(s, last));
    // The steps seldom land on the last position, so it is added by itself to have the place flush
    // with the far edge tried.
    starts.push_back(last);
    for (double edge : flushEdges) {
        if (edge >= low && edge <= last + kSameEdge)
            starts.push_back(std::min(edge, last));
    }
    // unique compares neighbours only, so the list must be sorted first; the ascending order also
    // decides which place the searches meet first.
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end(),
                             [](double a, double b) { return std::abs(a - b) <= kSameEdge; }),
                 starts.end());
    return starts;
}

// Touching is not covering: a rectangle ending at 10 and one starting at 10 fail the first line's
// test, so places may lie flush against each other.
bool GFreePlaceFinder::Covers(const GDoubleRect& a, const GDoubleRect& b)
{
    const GDoubleRect p = Normalized(a);
    const GDoubleRect q = Normalized(b);
    return p.left < q.right - kSameEdge && q.left < p.right - kSameEdge &&
           p.top < q.bottom - kSameEdge && q.top < p.bottom - kSameEdge;
}

bool GFreePlaceFinder::CoversTaken(const GDoubleRect& r) const
{
    return std::any_of(m_Taken.begin(), m_Taken.end(),
                       [&r](const GDoubleRect& taken) { return Covers(r, taken); });
}

bool GFreePlaceFinder::IsFree(const GDoubleRect& r) const
{
    const GDoubleRect n = Normalized(r);
    const bool inside = n.left >= m_Area.left - kSameEdge && n.right <= m_Area.right + kSameEdge &&
                        n.top >= m_Area.top - kSameEdge && n.bottom <= m_Area.bottom + kSameEdge;
    return inside && !CoversTaken(n);
}

// The right edges of the taken rectangles are the flush starts, so a gap narrower than the grid
// step can still be found.
std::vector<double> GFreePlaceFinder::Lefts(double width) const
{
    std::vector<double> edges;
    for (const GDoubleRect& r : m_Taken)
        edges.push_back(r.right);
    return Starts(m_Area.left, m_Area.right, width, edges);
}

std::vector<double> GFreePlaceFinder::Tops(double height) const
{
    std::vector<double> edges;
    for (const GDoubleRect& r : m_Taken)
        edges.push_back(r.bottom);
    return Starts(m_Area.top, m_Area.bottom, height, edges);
}

std::optional<GDoubleRect> GFreePlaceFinder::FirstFree(double width, double height) const
{
    if (IsTooCrowded())
        return std::nullopt;
    const std::vector<double> tops = Tops(height);
    // Goes down a whole column of tops before moving right, so the leftmost free place wins, and
    // the topmost within it. Candidates lie inside the area by the way Starts makes them, so only
    // the taken rectangles are tested.
    for (double left : Lefts(width)) {
        for (double top : tops) {
            const GDoubleRect candidate(left, top, left + width, top + height);
            if (!CoversTaken(candidate))
                return candidate;
        }
    }
    return std::nullopt;
}

std::optional<GDoubleRect> GFreePlaceFinder::NearestFree(const GDoubleRect& r) const
{
    const GDoubleRect wanted = Normalized(r);
    // Comes before the crowding test, so a wanted place that is already free is confirmed however
    // many rectangles there are.
    if (IsFree(wanted))
        return wanted;
    if (IsTooCrowded())
        return std::nullopt;
    const double width = wanted.Width();
    const double height = wanted.Height();
    std::optional<GDoubleRect> best;
    double bestDistance = 0.0;
    const std::vector<double> tops = Tops(height);
    for (double left : Lefts(width)) {
        for (double top : tops) {
            const double distance = std::hypot(left - wanted.left, top - wanted.top);
            // The cheap distance test spares the walk over the taken rectangles. Distance runs
            // between top left corners, so a move of 3 across and 4 down counts as 5; on a tie the
            // earlier candidate stays.
            if (best && distance >= bestDistance)
                continue;
            const GDoubleRect candidate(left, top, left + width, top + height);
            if (!CoversTaken(candidate)) {
                best = candidate;
                bestDistance = distance;
            }
        }
    }
    return best;
}

// Adds up the overlap with each taken rectangle, so a spot under two of them counts twice. Expects
// r with its sides in order, as it is not normalized here.
double GFreePlaceFinder::CoveredArea(const GDoubleRect& r) const
{
    double area = 0.0;
    for (const GDoubleRect& taken : m_Taken) {
        const double w = std::min(r.right, taken.right) - std::max(r.left, taken.left);
        const double h = std::min(r.bottom, taken.bottom) - std::max(r.top, taken.top);
        // Both must be positive: two negative gaps would multiply to a positive area.
        if (w > 0.0 && h > 0.0)
            area += w * h;
    }
    return area;
}

GDoubleRect GFreePlaceFinder::BestPlace(const GDoubleRect& r) const
{
    if (const std::optional<GDoubleRect> free = NearestFree(r))
        return *free;
    const GDoubleRect wanted = Normalized(r);
    // When there are too many rectangles to search, the wanted place is returned even though it is
    // covered or outside the area.
    if (IsTooCrowded())
        return wanted;
    const double width = wanted.Width();
    const double height = wanted.Height();
    GDoubleRect best = wanted;
    // Real areas are zero or more, so -1 marks that no candidate has been taken yet. If the
    // rectangle does not fit the area, no candidate comes and the wanted place is returned.
    double bestCovered = -1.0;
    double bestDistance = 0.0;
    const std::vector<double> tops = Tops(height);
    for (double left : Lefts(width)) {
        for (double top : tops) {
            const GDoubleRect candidate(left, top, left + width, top + height);
            const double covered = CoveredArea(candidate);
            const double distance = std::hypot(left - wanted.left, top - wanted.top);
            // Less cover wins at any distance, so 40 beats 50 even from farther away; between
            // equal covers, within the tolerance, the nearer place wins.
            const bool better = bestCovered < 0.0 || covered < bestCovered - kSameEdge ||
                                (covered <= bestCovered + kSameEdge && distance < bestDistance);
            if (better) {
                best = candidate;
                bestCovered = covered;
                bestDistance = distance;
            }
        }
    }
    return best;
}
