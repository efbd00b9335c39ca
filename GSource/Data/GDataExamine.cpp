/*
 * Works out what a graph's traces read at one x: a point and, if asked, a slope for each trace
 * that has one. The constructor does the computing, points first and then tangents, and
 * GetAdjacentX later works from the stored results. Columns are read at a data row or on the line
 * between neighbouring points, as m_bInterpolate decides, while function models are evaluated. A
 * trace that cannot be read adds no result, so a result is matched to its trace by the identifiers
 * it carries and not by its position.
 */
#include "GSource/Data/GDataExamine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GNumericUtilities.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GExaminedGraph.h"
#include "GSource/Data/GFunctionModel.h"

namespace {

constexpr const char* kSourceName = "GSource/GDataExamine";
// Nearer than this, x is taken to lie on a data point.
constexpr double kTiny = 1e-26;
constexpr int kNearestInAnyDirection = 2;

GDataWorld* FindDataWorld()
{
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr ? brain->GetDataWorld() : nullptr;
}

GColumn* FindColumn(int id)
{
    GDataWorld* world = FindDataWorld();
    return world != nullptr ? world->GetColumn(id) : nullptr;
}

GFunctionModel* FindFunctionModel(int id)
{
    GDataWorld* world = FindDataWorld();
    return world != nullptr ? world->GetFunctionModel(id) : nullptr;
}

// The index of the point nearest x; the first of equally near points wins.
std::size_t NearestPoint(const GXYPoints& points, double x)
{
    // The list must not be empty; InterpolateColumn has made sure of two points before it calls.
    // For x = 1 between points at 0 and 2 the answer is index 0.
    std::size_t best = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (std::abs(x - points[i].first) < std::abs(x - points[best].first))
            best = i;
    }
    return best;
}

// The first point of the segment to read x on, around the nearest point k.
std::size_t SegmentStart(const GXYPoints& points, std::size_t k, double x)
{
    // Needs at least two points and answers an index that has a successor, since the caller reads
    // both ends of the segment. At the first and last point the outermost segment is used even
    // when x lies beyond it, which extends the line past the data.
    const std::size_t last = points.size() - 1;
    if (k == 0)
        return 0;
    if (k == last)
        return k - 1;
    return IsBetween(points[k - 1].first, x, points[k].first) ? k - 1 : k;
}

}  // namespace

GDataExamine::GDataExamine(double x, bool interpolate, bool showPoints, bool showTangent,
                           std::vector<GTracePair> traces, int graphID)
    : m_X(x), m_bInterpolate(interpolate), m_bShowPoints(showPoints), m_bShowTangent(showTangent),
      m_Traces(std::move(traces)), m_nGraphID(graphID)
{
    ComputePoints();
    ComputeTangents();
}

void GDataExamine::CopyFrom(const GDataExamine* source)
{
    // The computed results are copied along with the settings, so nothing is read from the columns
    // again. A null source leaves this object as it was.
    if (AssertCheck(source != nullptr, kSourceName, __LINE__))
        *this = *source;
}

GDataExamineResult GDataExamine::MakeResult(const GTracePair& pair, const double point[2],
                                            int row) const
{
    // A row of -1 marks numbers that come from no single data row, as with interpolation and
    // function models. In a tangent result the second number is the slope and not a y value.
    return {point[0], point[1], pair.m_nBaseColumnID, pair.m_nTraceObjectID, row};
}

bool GDataExamine::ReadsFunctionModelsOnly() const
{
    // True only for a graph that interpolates and has at least one function model among the
    // traces. ComputePoints then skips the columns, and otherwise it skips the function models, so
    // its results never mix the two kinds.
    const auto* graph = dynamic_cast<const GExaminedGraph*>(GetDocumentObjectPtr(m_nGraphID));
    if (graph == nullptr || !graph->GetInterpolate())
        return false;
    return std::any_of(m_Traces.begin(), m_Traces.end(), [](const GTracePair& pair) {
        return FindFunctionModel(pair.m_nTraceObjectID) != nullptr;
    });
}

void GDataExamine::ComputePoints()
{
    m_PointResults.clear();
    m_nRow = -1;
    GDataWorld* world = FindDataWorld();
    if (!AssertCheck(world != nullptr, kSourceName, __LINE__))
        return;
    // With neither points nor tangents wanted the examination becomes inactive and holds no
    // points. When only tangents are wanted the points are still computed.
    if (!m_bShowPoints && !m_bShowTangent) {
        m_bActive = false;
        return;
    }
    const bool modelsOnly = ReadsFunctionModelsOnly();
    for (const GTracePair& pair : m_Traces) {
        double point[2] = {0.0, 0.0};
        if (world->GetColumn(pair.m_nTraceObjectID) != nullptr) {
            if (modelsOnly)
                continue;
            // The lookup writes the row straight into the member, so m_nRow is left with what the
            // last such lookup wrote. Interpolated readings do not touch it.
            if (!m_bInterpolate) {
                if (world->GetValueAtX(&pair, m_X, point, &m_nRow))
                    m_PointResults.push_back(MakeResult(pair, point, m_nRow));
            } else if (InterpolateColumn(pair, m_X, point)) {
                m_PointResults.push_back(MakeResult(pair, point, -1));
            }
        } else if (const GFunctionModel* model = world->GetFunctionModel(pair.m_nTraceObjectID)) {
            if (!modelsOnly)
                continue;
            point[0] = m_X;
            point[1] = model->Evaluate(m_X);
            m_PointResults.push_back(MakeResult(pair, point, -1));
        }
    }
}

void GDataExamine::ComputeTangents()
{
    m_TangentResults.clear();
    if (!m_bShowTangent)
        return;
    // Columns and function models both get tangents here, without the either-or choice made for
    // the points.
    for (const GTracePair& pair : m_Traces) {
        double slope[2] = {0.0, 0.0};
        if (FindColumn(pair.m_nTraceObjectID) != nullptr) {
            int row = -1;
            if (!m_bInterpolate && GetColumnTangent(pair, slope, &row))
                m_TangentResults.push_back(MakeResult(pair, slope, row));
            else if (m_bInterpolate && GetInterpolatedTangent(pair, slope))
                m_TangentResults.push_back(MakeResult(pair, slope, -1));
        } else if (FindFunctionModel(pair.m_nTraceObjectID) != nullptr &&
                   GetFunctionTangent(pair, slope)) {
            m_TangentResults.push_back(MakeResult(pair, slope, -1));
        }
    }
}

bool GDataExamine::InterpolateColumn(const GTracePair& pair, double x, double out[2])
{
    if (FindColumn(pair.m_nBaseColumnID) == nullptr || FindColumn(pair.m_nTraceObjectID) == nullptr)
        return false;
    GDataWorld* world = FindDataWorld();
    if (!AssertCheck(world != nullptr, kSourceName, __LINE__))
        return false;
    const GXYPoints points =
        world->GetXYPoints(pair.m_nBaseColumnID, pair.m_nTraceObjectID, nullptr);
    if (points.size() < 2)
        return false;
    const std::size_t k = NearestPoint(points, x);
    // On a data point the point's own values are returned, free of the rounding that the line
    // formula would add.
    if (std::abs(x - points[k].first) < kTiny) {
        out[0] = points[k].first;
        out[1] = points[k].second;
        return true;
    }
    // For points (0, 0), (2, 4) and (3, 5) and x = 2.4, the nearest point is index 1 and x does
    // not lie between 0 and 2, so the segment starts at 1. Its slope is 1 and its intercept 2,
    // which gives y = 4.4.
    const std::size_t i = SegmentStart(points, k, x);
    const auto [x0, y0] = points[i];
    const auto [x1, y1] = points[i + 1];
    out[0] = x;
    if (x1 - x0 != 0.0) {
        const double slope = (y1 - y0) / (x1 - x0);
        out[1] = slope * x + (y0 - slope * x0);
    } else {
        // A vertical segment would divide by zero, so the middle of its two y values is taken: 2
        // and 6 give 4.
        out[1] = (y0 + y1) / 2.0;
    }
    return true;
}

bool GDataExamine::GetColumnTangent(const GTracePair& pair, double out[2], int* row) const
{
    const GColumn* base = FindColumn(pair.m_nBaseColumnID);
    const GColumn* trace = FindColumn(pair.m_nTraceObjectID);
    if (base == nullptr || trace == nullptr)
        return false;
    // The base column alone chooses the row. If the trace has no number there, no other row is
    // tried and there is no tangent.
    const int r = base->FindClosestCell(m_X, kNearestInAnyDirection);
    if (!base->IsValidNumber(r) || !trace->IsValidNumber(r))
        return false;
    const double x0 = base->GetValueAt(r);
    const double y0 = trace->GetValueAt(r);
    double sum = 0.0;
    int count = 0;
    // The slope is the mean of the slopes to the rows before and after: (1, 1), (2, 4) and (3, 9)
    // give 3 and 5 at the middle point, so 4. A neighbour without numbers is left out of the mean.
    for (int neighbour : {r - 1, r + 1}) {
        if (!base->IsValidNumber(neighbour) || !trace->IsValidNumber(neighbour))
            continue;
        const double dx = base->GetValueAt(neighbour) - x0;
        // A neighbour at the same x has no finite slope, and it rules out the tangent even when
        // the other side has one.
        if (dx == 0.0)
            return false;
        sum += (trace->GetValueAt(neighbour) - y0) / dx;
        ++count;
    }
    out[0] = x0;
    // A point with no usable neighbour gets slope 0 and still counts as a success.
    out[1] = count > 0 ? sum / count : 0.0;
    if (row != nullptr)
        *row = r;
    return true;
}

bool GDataExamine::GetInterpolatedTangent(const GTracePair& pair, double out[2]) const
{
    GDataWorld* world = FindDataWorld();
    if (!AssertCheck(world != nullptr, kSourceName, __LINE__))
        return false;
    double nearest[2] = {0.0, 0.0};
    double interpolated[2] = {0.0, 0.0};
    int row = -1;
    if (!world->GetValueAtX(&pair, m_X, nearest, &row) ||
        !InterpolateColumn(pair, m_X, interpolated))
        return false;
    // The slope runs from the data point to the interpolated one: (2, 4) and (2.4, 4.4) give 1. On
    // a data point the two coincide and leave nothing to divide by, so the slope from the
    // neighbouring rows is used instead.
    const double dx = interpolated[0] - nearest[0];
    if (std::abs(dx) < kTiny)
        return GetColumnTangent(pair, out, nullptr);
    out[0] = interpolated[0];
    out[1] = (interpolated[1] - nearest[1]) / dx;
    return true;
}

bool GDataExamine::GetFunctionTangent(const GTracePair& pair, double out[2]) const
{
    const GFunctionModel* model = FindFunctionModel(pair.m_nTraceObjectID);
    if (model == nullptr)
        return false;
    // A step relative to x: small enough for the slope, large enough that x - h, x and x + h
    // are different numbers.
    const double h = 1e-6 * std::max(1.0, std::abs(m_X));
    // Stepping equally far to both sides centres the slope on x. For a model x squared at x = 3
    // the difference is 12h, and dividing by 2h gives 6.
    const double ahead = model->Evaluate(m_X + h);
    const double behind = model->Evaluate(m_X - h);
    const double slope = (ahead - behind) / (2.0 * h);
    // A model that is undefined or overflows beside x gives no tangent, so no infinite or
    // not-a-number slope reaches the results.
    if (!std::isfinite(ahead) || !std::isfinite(behind) || !std::isfinite(slope))
        return false;
    out[0] = m_X;
    out[1] = slope;
    return true;
}

double GDataExamine::GetAdjacentX(bool forward) const
{
    const bool tangentOnly = !m_bShowPoints && m_bShowTangent;
    const std::vector<GDataExamineResult>& results =
        tangentOnly ? m_TangentResults : m_PointResults;
    const int step = forward ? 1 : -1;
    double best = 0.0;
    for (const GDataExamineResult& result : results) {
        const GColumn* base = FindColumn(result.m_nBaseColumnID);
        if (base == nullptr)
            continue;
        // The search starts one row beyond the result's own and passes over cells without a
        // number. If it runs off the column, the validity test after the loop drops this trace.
        int r = result.m_nRow + step;
        while (r >= 0 && r < base->GetCellCount() && !base->IsValidNumber(r))
            r += step;
        if (!base->IsValidNumber(r))
            continue;
        // The distance keeps its sign, because a step forward through descending values leads to a
        // smaller x. The smallest step wins: from x = 5, candidates 7 and 6 give distances 2 and
        // 1, and the answer is 6.
        const double d = base->GetValueAt(r) - m_X;
        if (best == 0.0)
            best = d;
        else if (best > 0.0)
            best = std::min(best, d);
        else
            best = std::max(best, d);
    }
    // When no trace offers a candidate, best is still 0 and the answer is the current x.
    return m_X + best;
}
