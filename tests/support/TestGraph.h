// A graph kind for tests of the graph base: it keeps (and copies) a base column, trace pairs
// and the display flags the base leaves to the kinds, maps values linearly from set limits
// onto a set plot rectangle (y growing upward), counts its Autoscale calls and records the
// inverted marks it is asked to draw, and records the messages it receives.
#pragma once

#include <cstdint>
#include <vector>

#include "GSource/Core/GObjectType.h"
#include "GSource/Graphs/GUIGraph.h"

class GPage;

class TestGraph : public GUIGraph {
public:
    TestGraph() = default;
    // Broadcasting on, as the kinds turn it on once they are set up.
    TestGraph(int32_t type, GStdObject* parent) : GUIGraph(type, parent)
    {
        IncrementBroadcastingCounter();
    }
    explicit TestGraph(GStdObject* source) : GUIGraph(source) { CopyFrom(source); }

    // A new cartesian test graph appended to the page.
    static TestGraph* AddTo(GPage* page, int32_t type = GObjectTypeCode::kPageGraphCartesian);

    void CopyFrom(GStdObject* source) override;
    // Records the message; the graph tools set the flags they name (on and off of examine,
    // tangent and interpolate); everything goes on to the graph base.
    int32_t Message(int32_t message, void* data) override;
    GStdObject* Clone() override { return CloneAs<TestGraph>(); }

    int32_t GetBaseColumnID() const override { return m_nBase; }
    void SetBaseColumnID(int32_t id, bool listen) override;
    std::vector<GTracePair> GetTraces() const override { return m_Traces; }
    void SetTraces(std::vector<GTracePair> traces, bool listen) override;
    void ClearTraces() override { m_Traces.clear(); }
    bool GetInterpolate() const override { return m_bInterpolate; }
    void SetInterpolate(bool on) override { m_bInterpolate = on; }
    bool GetShowTangent() const override { return m_bTangent; }
    void SetShowTangent(bool on) override { m_bTangent = on; }
    bool GetShowPointProtectors() const override { return m_bProtectors; }
    void SetShowPointProtectors(bool on) override { m_bProtectors = on; }
    bool GetShowBaseErrorBars() const override { return m_bBaseErrors; }
    void SetShowBaseErrorBars(bool on) override { m_bBaseErrors = on; }
    bool GetShowTraceErrorBars() const override { return m_bTraceErrors; }
    void SetShowTraceErrorBars(bool on) override { m_bTraceErrors = on; }
    GValueRange GetXRange() const override { return {m_Limits.left, m_Limits.right}; }
    GDoubleRect GetAxisLimits() const override { return m_Limits; }
    using GUIGraph::PixelToValue;
    using GUIGraph::ValueToPixel;
    GPoint ValueToPixel(double x, double y, bool refresh) override;
    GDoublePoint PixelToValue(int32_t px, int32_t py, bool refresh) override;
    void Autoscale(int32_t mode) override { m_AutoscaleModes.push_back(mode); }
    void OSDrawExamineMarker(double x, bool interpolate) override;
    void OSDrawTangentLine(double x) override { m_TangentLines.push_back(x); }

    // Left, bottom (the smaller y), right, top (the larger y) in data units.
    void SetLimits(double left, double bottom, double right, double top)
    {
        m_Limits = GDoubleRect(left, bottom, right, top);
    }

    std::vector<int32_t> m_Received;
    std::vector<int32_t> m_AutoscaleModes;
    std::vector<double> m_ExamineMarkers;
    std::vector<double> m_TangentLines;

private:
    int32_t m_nBase = 0;
    std::vector<GTracePair> m_Traces;
    bool m_bInterpolate = false;
    bool m_bTangent = false;
    bool m_bProtectors = false;
    bool m_bBaseErrors = false;
    bool m_bTraceErrors = false;
    GDoubleRect m_Limits{0.0, 0.0, 10.0, 10.0};
};
