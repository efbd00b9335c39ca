// GDataExamine: the read-out behind a graph's examine cursor. For one x it holds, for every
// trace of the graph, the point of the trace there (the nearest data point, or one read
// between points) and, when the tangent is shown, the trace's slope there. Everything is
// computed on construction; a new cursor position or a data change needs a new object. A
// trace whose look-up fails is left out; the object as a whole never fails.
#pragma once

#include <cstdint>
#include <vector>

#include "GSource/Data/GDataExamineResult.h"
#include "GSource/Data/GTracePair.h"

class GDataExamine {
public:
    GDataExamine(double x, bool interpolate, bool showPoints, bool showTangent,
                 std::vector<GTracePair> traces, int graphID);
    GDataExamine(const GDataExamine& source) = default;
    GDataExamine& operator=(const GDataExamine& source) = default;
    // Every field of the source; nothing (with an assertion) without one.
    void CopyFrom(const GDataExamine* source);

    // The x the read-out was made for.
    double GetX() const { return m_X; }
    bool IsInterpolating() const { return m_bInterpolate; }
    bool GetShowPoints() const { return m_bShowPoints; }
    bool GetShowTangent() const { return m_bShowTangent; }
    const std::vector<GTracePair>& GetTracePairs() const { return m_Traces; }
    const std::vector<GDataExamineResult>& GetPointResults() const { return m_PointResults; }
    const std::vector<GDataExamineResult>& GetTangentResults() const { return m_TangentResults; }
    int GetGraphID() const { return m_nGraphID; }
    bool IsActive() const { return m_bActive; }
    void SetActive(bool active) { m_bActive = active; }

    // The column trace read at x on the line through its two points nearest x (extrapolated
    // beyond the data); a data point nearer than tiny is taken as it is.
    static bool InterpolateColumn(const GTracePair& pair, double x, double out[2]);
    // At the data row nearest x: the mean of the difference quotients to the neighbouring
    // usable rows (0 without neighbours); fails when a neighbour has the same x.
    bool GetColumnTangent(const GTracePair& pair, double out[2], int* row) const;
    // The chord from the nearest data point to the interpolated point; on a data point, the
    // column tangent there.
    bool GetInterpolatedTangent(const GTracePair& pair, double out[2]) const;
    // The central difference of the function model around x, with a step relative to x.
    bool GetFunctionTangent(const GTracePair& pair, double out[2]) const;
    // Where the cursor goes for the next arrow key when not interpolating: the nearest x of
    // the next (or previous) usable row of the traces read; x itself when there is none.
    double GetAdjacentX(bool forward) const;

private:
    void ComputePoints();
    void ComputeTangents();
    bool ReadsFunctionModelsOnly() const;
    GDataExamineResult MakeResult(const GTracePair& pair, const double point[2], int row) const;

    double m_X;
    bool m_bInterpolate;
    bool m_bShowPoints;
    bool m_bShowTangent;
    bool m_bActive = true;
    std::vector<GTracePair> m_Traces;
    std::vector<GDataExamineResult> m_PointResults;
    std::vector<GDataExamineResult> m_TangentResults;
    int32_t m_nGraphID;
    int32_t m_nRow = -1;
};
