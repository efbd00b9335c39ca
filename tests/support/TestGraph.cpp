/*
 * Implements a graph that stores what it is told in plain members and records the messages and
 * examine markers it receives. Message and SetBaseColumnID also pass on to GUIGraph, so the base
 * class still does its part. The two coordinate conversions are linear maps between m_Limits and
 * m_PlotRect and undo each other apart from pixel rounding.
 */
#include "tests/support/TestGraph.h"

#include <cmath>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Document/GPage.h"

TestGraph* TestGraph::AddTo(GPage* page, int32_t type)
{
    auto* graph = new TestGraph(type, page);
    page->AddChild(graph);
    return graph;
}

void TestGraph::CopyFrom(GStdObject* source)
{
    GUIGraph::CopyFrom(source);
    // A source of another graph type gives only the base class part. Received messages and examine
    // markers are not copied.
    const auto* graph = dynamic_cast<TestGraph*>(source);
    if (graph == nullptr)
        return;
    m_nBase = graph->m_nBase;
    m_Traces = graph->m_Traces;
    m_bInterpolate = graph->m_bInterpolate;
    m_bTangent = graph->m_bTangent;
    m_bProtectors = graph->m_bProtectors;
    m_bBaseErrors = graph->m_bBaseErrors;
    m_bTraceErrors = graph->m_bTraceErrors;
    m_Limits = graph->m_Limits;
}

int32_t TestGraph::Message(int32_t message, void* data)
{
    // Recorded before the switch, so messages that it does not handle are kept too.
    m_Received.push_back(message);
    switch (message) {
    case GGraphMsg::kExamineOn:
    case GGraphMsg::kExamineOff: SetShowPoints(message == GGraphMsg::kExamineOn); break;
    case GGraphMsg::kTangentOn:
    case GGraphMsg::kTangentOff: m_bTangent = message == GGraphMsg::kTangentOn; break;
    case GGraphMsg::kInterpolateOn:
    case GGraphMsg::kInterpolateOff: m_bInterpolate = message == GGraphMsg::kInterpolateOn; break;
    default: break;
    }
    return GUIGraph::Message(message, data);
}

void TestGraph::SetBaseColumnID(int32_t id, bool listen)
{
    m_nBase = id;
    GUIGraph::SetBaseColumnID(id, listen);
}

void TestGraph::SetTraces(std::vector<GTracePair> traces, bool listen)
{
    m_Traces = std::move(traces);
    if (!listen)
        return;
    for (const GTracePair& pair : m_Traces) {
        // IDs that find no object are skipped. A base column shared by two traces gets AddListener
        // twice.
        for (int32_t id : {pair.m_nBaseColumnID, pair.m_nTraceObjectID}) {
            if (GStdObject* object = GetDataObjectPtr(id))
                object->AddListener(GetID());
        }
    }
}

GPoint TestGraph::ValueToPixel(double x, double y, bool)
{
    // Pixels grow downwards, so m_Limits.top is the value at the plot's bottom edge. With limits 0
    // to 10 and a plot from pixel 0 to 100, y = 2 lands on pixel 80. The two limits of an axis
    // must differ.
    const double fx = (x - m_Limits.left) / (m_Limits.right - m_Limits.left);
    const double fy = (y - m_Limits.top) / (m_Limits.bottom - m_Limits.top);
    return GPoint(static_cast<int32_t>(std::lround(m_PlotRect.left + fx * m_PlotRect.Width())),
                  static_cast<int32_t>(std::lround(m_PlotRect.bottom - fy * m_PlotRect.Height())));
}

GDoublePoint TestGraph::PixelToValue(int32_t px, int32_t py, bool)
{
    // The cast comes before the division to keep the fraction.
    const double fx = static_cast<double>(px - m_PlotRect.left) / m_PlotRect.Width();
    const double fy = static_cast<double>(m_PlotRect.bottom - py) / m_PlotRect.Height();
    return GDoublePoint(m_Limits.left + fx * (m_Limits.right - m_Limits.left),
                        m_Limits.top + fy * (m_Limits.bottom - m_Limits.top));
}

void TestGraph::OSDrawExamineMarker(double x, bool) { m_ExamineMarkers.push_back(x); }
