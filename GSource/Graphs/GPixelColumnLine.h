// GPixelColumnLine: draws a connected trace through a canvas's MoveTo and LineTo, joining the
// points that follow each other in one pixel column into one run. A run is drawn as its
// entering point, its lowest and highest pixel and its leaving point: for a one-pixel pen,
// which leaves out each segment's end, in the order that sets exactly the column's pixels of
// the point-by-point line; a wider pen, whose round ends cover both end points, just runs
// through them. The lines between columns are the same. With a thousand points to a column
// this draws a few segments in place of a thousand. Only for surfaces that paint whole pixels,
// in copy mode and one colour, where painting a pixel again changes nothing; otherwise it
// passes every call straight to the canvas. The joined line reaches the canvas as one polyline
// per stretch between moves, so that a wide pen's canvas strokes it all in one go rather than
// a segment at a time; a line through the same points in any order draws the same pixels.
#pragma once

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
    ~GPixelColumnLine() { Flush(); }

    void MoveTo(Platform::CanvasPoint p);
    // A line from the last point up to, not including, p.
    void LineTo(Platform::CanvasPoint p);
    // Draws the run under way; the next point starts anew with MoveTo.
    void Flush();

private:
    void Open(Platform::CanvasPoint p);
    // Draws the column run under way into the polyline.
    void FlushRun();
    // The joined line's own moves and lines, gathered into the polyline under way.
    void ChainMoveTo(Platform::CanvasPoint p);
    void ChainLineTo(Platform::CanvasPoint p);
    // Hands the polyline under way to the canvas and leaves the canvas at its last point.
    void DrawChain();

    Platform::Canvas* m_pDC;
    bool m_bJoin;
    bool m_bWide;
    // A wide pen's run: whether it went on from its entering point, and its extreme rows.
    bool m_bMoved = false;
    int32_t m_nLow = 0;
    int32_t m_nHigh = 0;
    bool m_bOpen = false;
    // Where the run entered its column, and the last point's pixel row.
    Platform::CanvasPoint m_Enter{};
    int32_t m_nLast = 0;
    // The rows the run's segments inside the column cover, when any.
    bool m_bCovered = false;
    int32_t m_nCoveredLow = 0;
    int32_t m_nCoveredHigh = 0;
    // The points of the polyline not yet drawn; the last is where the line stands.
    std::vector<Platform::CanvasPoint> m_Chain;
};
