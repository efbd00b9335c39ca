// Where a rectangle can stand inside an area without covering any of the rectangles already
// taken there: new page objects look for room on their page, result boxes on their graph.
#ifndef TABULIX_GSOURCE_CORE_GFREEPLACEFINDER_H
#define TABULIX_GSOURCE_CORE_GFREEPLACEFINDER_H

#include <cstddef>
#include <optional>
#include <vector>

#include "GSource/Core/GDoubleRect.h"

class GFreePlaceFinder {
public:
    // Places are tried on a grid of this step from the area's top-left corner, and flush with
    // the area's far edges and the taken rectangles' right and bottom edges.
    static constexpr double kGridStep = 0.125;
    // An area too wide or tall for that grid to hold this many places along it (a graph a
    // document made enormous) is tried on a coarser one, so that a search takes bounded time.
    static constexpr int kMostGridPlaces = 512;
    // Among more taken rectangles than this (a page or graph a document crowded) no free place
    // is looked for, since every place tried is held against each of them: the searches find
    // none, and the best place is the one wanted.
    static constexpr std::size_t kMostTaken = 64;

    GFreePlaceFinder(const GDoubleRect& area, std::vector<GDoubleRect> taken);

    // Rectangles that share more than an edge; edges that only touch do not cover.
    static bool Covers(const GDoubleRect& a, const GDoubleRect& b);
    // The starts tried along one axis for an extent inside low..high: the grid's (at most
    // kMostGridPlaces + 1 of them), the last start that keeps the extent inside, and the flush
    // edges that lie between; sorted, without repeats.
    static std::vector<double> Starts(double low, double high, double extent,
                                      const std::vector<double>& flushEdges);
    bool CoversTaken(const GDoubleRect& r) const;

    // The first free place for a width by height rectangle, down each column from the top and
    // the columns from the left (the order in which the arranged page fills its cells); none
    // when the area has no such room or is too crowded to look.
    std::optional<GDoubleRect> FirstFree(double width, double height) const;
    // The free place nearest to r (r itself when it lies in the area and covers nothing);
    // none when the area has no room for r's size or, r covering something, is too crowded.
    std::optional<GDoubleRect> NearestFree(const GDoubleRect& r) const;
    // The nearest free place to r or, where the area has none, the place that covers the least
    // of the taken rectangles (the nearest of equals); r itself when the area is too small or
    // too crowded.
    GDoubleRect BestPlace(const GDoubleRect& r) const;

private:
    std::vector<double> Lefts(double width) const;
    std::vector<double> Tops(double height) const;
    bool IsFree(const GDoubleRect& r) const;
    bool IsTooCrowded() const { return m_Taken.size() > kMostTaken; }
    double CoveredArea(const GDoubleRect& r) const;

    GDoubleRect m_Area;
    std::vector<GDoubleRect> m_Taken;
};

#endif
