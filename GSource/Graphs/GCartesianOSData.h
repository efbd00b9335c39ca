// GCartesianOSData: the window-side record of a cartesian graph. The drawing fills in the
// rectangles of the graph's active areas in pixels; the mouse handling hit-tests them until
// the next drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GSource/Core/GInPlaceEditor.h"
#include "GSource/Core/GViewTimers.h"
#include "GSource/Graphs/GGraphPicture.h"
#include "GSource/Graphs/GRangeMark.h"
#include "Platform/Canvas.h"

// The active areas of a cartesian graph, as the hit test answers them.
enum GCartesianHitArea : int32_t {
    kHitNone = 0,
    kHitXMinLabel = 1,
    kHitXMaxLabel = 2,
    kHitYMinLabel = 3,
    kHitYMaxLabel = 4,
    kHitXLeftArrow = 5,
    kHitXRightArrow = 6,
    kHitYDownArrow = 7,
    kHitYUpArrow = 8,
    kHitXTickBand = 9,
    kHitYTickBand = 10,
    kHitXTitle = 11,
    kHitYTitle = 12,
    kHitPlot = 15,
    kHitRangeStart = 16,
    kHitRangeEnd = 17,
};

class GUIGraph;

// Passes the ticks of the view's graph timer to the graph holding an axis arrow.
class GGraphTimerTarget : public GViewTimerTarget {
public:
    explicit GGraphTimerTarget(GUIGraph* graph) : m_pGraph(graph) {}
    void OnViewTimer(int32_t timerID) override;

private:
    GUIGraph* m_pGraph;
};

struct GCartesianOSData {
    explicit GCartesianOSData(GUIGraph* graph) : m_TimerTarget(graph) {}

    // The canvas of the drawing under way; null outside drawing.
    Platform::Canvas* m_pDC = nullptr;
    bool m_bPrinting = false;
    Platform::CanvasRect m_Bounds{};
    Platform::CanvasRect m_Plot{};
    int32_t m_nTickLength = 0;
    int32_t m_nTextHeight = 0;
    double m_dTextHeightInches = 0.0;
    // x min, x max, y min, y max labels, each widened to the plot edge.
    Platform::CanvasRect m_Labels[4]{};
    // x left, x right, y down, y up.
    Platform::CanvasRect m_Arrows[4]{};
    Platform::CanvasRect m_XTitle{};
    Platform::CanvasRect m_YTitle{};
    Platform::CanvasRect m_XTickBand{};
    Platform::CanvasRect m_YTickBand{};
    std::vector<GRangeMark> m_RangeMarks;
    // A trace's points are read a part at a time: a list of a million points fills the cache
    // over and over and, kept, holds 16 MB for every million rows a graph shows. (Tests draw
    // in smaller parts.)
    std::size_t m_nTracePartPoints = 1 << 14;
    // Set: every trace is read point by point (FillXYPointsFrom), as traces with error bars
    // are, rather than mapped from its columns' values where they lie. (Tests compare both.)
    bool m_bReadTracesPointByPoint = false;
    // The part of the trace being drawn and its rows, kept between redraws so that each part
    // does not allocate them anew.
    std::vector<std::pair<double, double>> m_TracePoints;
    std::vector<int32_t> m_TraceRows;
    std::vector<Platform::CanvasPoint> m_TracePixels;
    // Beyond so many corners for each pixel of the plot's sides, an integral's area polygon is
    // filled by the graph, a scan line at a time, rather than by the canvas. (Tests set fewer,
    // so that small polygons go that way too.)
    std::size_t m_nPainterCornersPerSidePixel = 8;
    // The extent of the points the drawing traced, for the axis arrows.
    bool m_bTracedAny = false;
    double m_TracedX[2]{};
    double m_TracedY[2]{};
    int32_t m_nHitRangeBox = 0;
    int32_t m_nPressedArea = kHitNone;
    bool m_bPendingEdit = false;
    std::string m_PendingEditText;
    // The open axis-limit editor, or null.
    std::unique_ptr<GInPlaceEditor> m_pEditor;
    std::string m_InitialText;
    bool m_bSelecting = false;
    bool m_bDraggingRange = false;
    int32_t m_nMouseX = -1;
    int32_t m_nMouseY = -1;
    Platform::CanvasRect m_CursorStatusBox{};
    bool m_bStretchingX = false;
    bool m_bStretchingY = false;
    double m_dAnchorX = 0.0;
    double m_dAnchorY = 0.0;
    bool m_bFirstMove = false;
    bool m_bTimerRunning = false;
    GGraphTimerTarget m_TimerTarget;
    // What the last whole drawing showed on the screen before the mouse read-outs.
    GGraphPicture m_Picture;
    // How many drawings drew the graph whole (the others copied the kept picture).
    int32_t m_nContentDrawings = 0;
};
