// GPixelColumnLine: draws a connected trace through a canvas's MoveTo and LineTo, joining the
// points that follow each other in one pixel column, or in one pixel row, into one run. A run
// is drawn as its entering point, its two extreme pixels and its leaving point: for a one-pixel
// pen, which leaves out each segment's end, in the order that sets exactly the run's pixels of
// the point-by-point line; a wider pen, whose round ends cover both end points, just runs
// through them. The lines between runs are the same. With a thousand points to a column (a
// trace in x order) or to a row (one sorted by y) this draws a few segments in place of a
// thousand. Only for surfaces that paint whole pixels, in copy mode and one colour, where
// painting a pixel again changes nothing; otherwise it passes every call straight to the
// canvas. The joined line reaches the canvas as one polyline per stretch between moves, so
// that a wide pen's canvas strokes it all in one go rather than a segment at a time; a line
// through the same points in any order draws the same pixels.
//
// Made on a list instead of a canvas, it gathers the joined line's points there, one chain from
// the first point to the last: the outline of a polygon through the same points, with the same
// pixels. Its odd-even fill is the same too: a stretch of points along one pixel column crosses
// each scan line between its entering and its leaving point once more than the parity that the
// joined run gives it, which is the same (the stretches of one pixel row cross none).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Platform/Canvas.h"

class GPixelColumnLine {
public:
    GPixelColumnLine(Platform::Canvas* dc, bool joinColumns, bool widePen)
        : m_pDC(dc), m_bJoin(joinColumns), m_bWide(widePen)
    {}
    GPixelColumnLine(const GPixelColumnLine&) = delete;
    GPixelColumnLine& operator=(const GPixelColumnLine&) = delete;
    // Gathers the points into `points` (appended) rather than drawing them; joins runs when
    // `joinColumns` is set, else gathers every point.
    GPixelColumnLine(std::vector<Platform::CanvasPoint>* points, bool joinColumns)
        : m_pDC(nullptr), m_pGathered(points), m_bJoin(joinColumns), m_bWide(false)
    {}
    ~GPixelColumnLine() { Flush(); }

    // Makes room for the polyline of a line through `count` points at once: grown a point at
    // a time, the gathered points of an unordered trace are copied over and over.
    void ExpectPoints(std::size_t count);
    void MoveTo(Platform::CanvasPoint p);
    // A line from the last point up to, not including, p.
    void LineTo(Platform::CanvasPoint p);
    // Draws the run under way; the next point starts anew with MoveTo.
    void Flush();

private:
    // Along which a run goes: undecided while it has met one pixel only.
    enum class RunDirection {
        kUndecided,
        kColumn,
        kRow
    };

    void Open(Platform::CanvasPoint p);
    // Whether p stays in the run under way; the run's second pixel decides its direction.
    bool Continues(Platform::CanvasPoint p);
    // The coordinate that changes along the run, of p; the run's pixel at that coordinate.
    int32_t Along(Platform::CanvasPoint p) const;
    Platform::CanvasPoint RunPoint(int32_t along) const;
    // Draws the run under way into the polyline.
    void FlushRun();
    // The joined line's own moves and lines, gathered into the polyline under way.
    void ChainMoveTo(Platform::CanvasPoint p);
    void ChainLineTo(Platform::CanvasPoint p);
    // Hands the polyline under way to the canvas and leaves the canvas at its last point.
    void DrawChain();
    // Appends a point to the gathered list, unless it repeats the last one.
    void Gather(Platform::CanvasPoint p);

    // A long line is handed over in pieces, which bounds the points held (8 MB at most). Each
    // piece costs the canvas a look at the pixels it may cover, the whole plot for unordered
    // points: pieces of a million points keep those looks to a few for the largest data.
    static constexpr std::size_t kLongestChain = 1 << 20;

    Platform::Canvas* m_pDC;
    std::vector<Platform::CanvasPoint>* m_pGathered = nullptr;
    bool m_bJoin;
    bool m_bWide;
    // A wide pen's run: whether it went on from its entering point, and its extreme pixels.
    bool m_bMoved = false;
    int32_t m_nLow = 0;
    int32_t m_nHigh = 0;
    bool m_bOpen = false;
    RunDirection m_Direction = RunDirection::kUndecided;
    // Where the run entered, and the last point's coordinate along the run. Coordinates along
    // the run are rows in a column, columns in a row.
    Platform::CanvasPoint m_Enter{};
    int32_t m_nLast = 0;
    // The pixels the run's segments cover, when any.
    bool m_bCovered = false;
    int32_t m_nCoveredLow = 0;
    int32_t m_nCoveredHigh = 0;
    // The points of the polyline not yet drawn; the last is where the line stands.
    std::vector<Platform::CanvasPoint> m_Chain;
};
