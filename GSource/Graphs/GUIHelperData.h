// GUIHelperData: the abstract result box that computes something over an x range of one trace of
// its graph (the curve and linear fit, integral and statistics boxes). It adds the range, the
// trace column and its base column on the graph, and the precision of the numbers it shows;
// it sizes itself to its lines, moves itself beside its data and draws a leader line from the
// data to the box (GUIHelperData_OS.cpp).
#pragma once

#include <cstdint>
#include <string>

#include "GSource/Core/GDoublePoint.h"
#include "GSource/Core/GDoubleRect.h"
#include "GSource/Core/GLazyValue.h"
#include "GSource/Graphs/GUIHelper.h"

class GUIGraph;
struct GIDRemapPair;
struct GNonPageRefsRequest;

class GUIHelperData : public GUIHelper {
public:
    static constexpr int32_t kDefaultPrecision = 3;

    // ---- Fields ----
    double GetRangeMin() const { return m_dRangeMin; }
    void SetRangeMin(double x) { m_dRangeMin = x; }
    double GetRangeMax() const { return m_dRangeMax; }
    void SetRangeMax(double x) { m_dRangeMax = x; }
    int32_t GetTraceColumnID() const { return m_nTraceColumnID; }
    // Also takes the trace's base column on the owner graph, when the owner is a graph.
    void SetTraceColumnID(int32_t id);
    int32_t GetBaseColumnID() const { return m_nBaseColumnID; }
    void SetBaseColumnID(int32_t id) { m_nBaseColumnID = id; }
    bool IsRangeSet() const { return m_bRangeSet; }
    void SetRangeSet(bool set) { m_bRangeSet = set; }

    // ---- Operations the kinds refine ----
    virtual void SetPrecision(int32_t digits) { m_nPrecision = digits; }
    virtual int32_t GetPrecision() const { return m_nPrecision; }
    virtual void SetPrecisionDecimal(bool decimal) { m_bPrecisionDecimal = decimal; }
    virtual bool GetPrecisionDecimal() const { return m_bPrecisionDecimal; }
    // Each kind computes its result from the trace's points in the range and its lines.
    virtual void Compute() {}
    // The lines again after the trace column or its data set was renamed, since they name it:
    // computed anew here; a kind whose computing is costly composes them from its last result.
    virtual void Retitle() { Recompute(); }
    // Moves the box next to its data (through PlaceCentredAt); nothing here: the kinds place
    // themselves.
    virtual void PlaceNearData() {}
    // A line from the trace's point at a range end inside the axis limits to the box centre.
    virtual void OSDrawLeaderLine();

    // ---- Services ----
    // Compute, counted: how many times the box computed its result (tests read it to tell
    // whether a change computed it again).
    void Recompute()
    {
        ++m_nComputations;
        Compute();
    }
    int CountComputations() const { return m_nComputations; }
    // The range, the trace (and its base), computed; the range then counts as chosen.
    void SetRangeAndTrace(double min, double max, int32_t traceColumnID);
    // The trace's points at the range start (top-left) and end (bottom-right); a point that
    // cannot be read stays (0, 0); all zero when the owner is not a graph.
    GDoubleRect GetRangeEndPoints() const;
    // How many times the range's end points were read from the trace's points.
    int CountRangeEndReadings() const
    {
        return m_RangeEnds.IsMade() ? m_RangeEnds.Get().m_nReadings : 0;
    }
    // The bounds' size centred on the point, moved off other boxes of the graph by quarter
    // inches, then shifted inside the graph; when it still covers another box there, it goes to
    // the nearest place in the graph where it covers none, if there is one.
    void PlaceCentredAt(const GDoubleRect& bounds, const GDoublePoint& centre);
    // Placed next to its data again once its lines have given it its final size, its offset
    // from the graph kept from there.
    void SettleNearData();
    // The trace column is gone: the box goes too (in the undo step of the deletion).
    void OnDependentObjectDeleted(int32_t id);
    // Pasted or opened with renumbered objects: the box follows its columns to their new
    // identifiers.
    void OnChangeOldIDToNewID(const GIDRemapPair& ids);
    // Adds the columns it analyses, and their sources, to what a copy of it carries.
    void AddColumnRefs(GNonPageRefsRequest* request) const;

    // ---- Overrides ----
    void Initialize() override;
    // The result-box part, then range, trace, base, precision and its kind.
    void CopyFrom(GStdObject* source) override;
    int32_t Message(int32_t message, void* data) override;
    void DebugTrace() override;
    void WriteToXMBL(std::ostream& out) override;
    bool ReadElement(GFileIO& reader, int32_t tag) override;
    // Keeps the top-left corner; fits the widest line plus a quarter inch and the lines plus a
    // tenth of an inch.
    void RebuildContent(bool update) override;
    // Leader line, box and lines; a box its lines do not fit grows first and is drawn at the
    // next paint.
    void OSDraw() override;

protected:
    // Centred on the graph's selection, or on its axis limits without one.
    void PlaceCentredOnSelectionOrLimits();
    // The line that says how many rows of the range hold a text where a number belongs, which
    // the result leaves out; empty when none does.
    std::string TextRowsLeftOutLine() const;
    GUIHelperData();
    GUIHelperData(int32_t type, GStdObject* parent);
    explicit GUIHelperData(GStdObject* source);

    double m_dRangeMin = 0.0;
    double m_dRangeMax = 0.0;
    int32_t m_nTraceColumnID = 0;
    int32_t m_nBaseColumnID = 0;
    bool m_bRangeSet = false;
    int32_t m_nPrecision = kDefaultPrecision;
    bool m_bPrecisionDecimal = false;
    int m_nComputations = 0;
    // The range's end points as of the range, the trace and its columns' cells.
    struct RangeEndsKey {
        int32_t m_nBaseID = 0;
        int32_t m_nTraceID = 0;
        std::uint64_t m_nBaseStamp = 0;
        std::uint64_t m_nTraceStamp = 0;
        double m_dMin = 0.0;
        double m_dMax = 0.0;
        bool operator==(const RangeEndsKey&) const = default;
    };
    struct RangeEnds {
        RangeEndsKey m_Key;
        GDoubleRect m_Ends;
        int m_nReadings = 0;
    };
    mutable GLazyValue<RangeEnds> m_RangeEnds;

private:
    // Whether every line fits the box's height share and its width.
    bool TextFits() const;
};
