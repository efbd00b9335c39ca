// GDataWorld: the data access of graphs, tables and tools. One rule (GAxisColumn) decides which
// rows of a pair of columns are data points: a cell is usable when it is a valid finite number,
// or a valid text in a text column; a text column places its rows at 1, 2, 3 ... on its axis. A
// row gives a point when both of its cells are usable; rows are looked at only up to the
// shorter column's length.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <string>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumericUtilities.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Data/GAxisColumn.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataBoundsCache.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GTableCellSelection.h"

namespace {

constexpr const char* kSourceName = "GSource/GDataWorld";
constexpr double kEmptyBoundsLow = 1e25;
constexpr double kEmptyBoundsHigh = -1e25;
constexpr int kNearestInAnyDirection = 2;

const GColumn* ColumnOf(int id) { return dynamic_cast<GColumn*>(GetDataObjectPtr(id)); }

int SharedLength(const GColumn* x, const GColumn* y)
{
    return std::min(x->GetCellCount(), y->GetCellCount());
}

// Calls visit(row, x, y) for each row of the pair from `firstRow` on where both cells are
// usable, in row order, until it answers false; nothing when either column is missing. Answers
// the row after the last one visited, the shared length when the rows ran out.
template <typename Visit>
int ForEachUsableRowFrom(int xID, int yID, int firstRow, Visit visit)
{
    const GColumn* xColumn = ColumnOf(xID);
    const GColumn* yColumn = ColumnOf(yID);
    if (xColumn == nullptr || yColumn == nullptr)
        return 0;
    const GAxisColumn x(xColumn);
    const GAxisColumn y(yColumn);
    const int length = SharedLength(xColumn, yColumn);
    for (int row = std::max(0, firstRow); row < length; ++row) {
        if (x.IsUsable(row) && y.IsUsable(row) && !visit(row, x, y))
            return row + 1;
    }
    return length;
}

template <typename Visit>
void ForEachUsableRow(int xID, int yID, Visit visit)
{
    ForEachUsableRowFrom(xID, yID, 0, visit);
}

// The points of the usable rows, and their rows when a list is given, after what the lists hold.
void AppendXYPoints(int xID, int yID, GXYPoints& points, std::vector<int32_t>* rows)
{
    // Room for every row at once: grown a point at a time, a list of millions is copied over
    // and over into fresh memory.
    const GColumn* xColumn = ColumnOf(xID);
    const GColumn* yColumn = ColumnOf(yID);
    if (xColumn != nullptr && yColumn != nullptr) {
        const auto length = static_cast<std::size_t>(std::max(0, SharedLength(xColumn, yColumn)));
        points.reserve(points.size() + length);
        if (rows != nullptr)
            rows->reserve(rows->size() + length);
    }
    ForEachUsableRow(xID, yID, [&](int row, const GAxisColumn& x, const GAxisColumn& y) {
        points.emplace_back(x.Coordinate(row), y.Coordinate(row));
        if (rows != nullptr)
            rows->push_back(row);
        return true;
    });
}

}  // namespace

GXYPoints GDataWorld::GetXYPoints(int xID, int yID, std::vector<int32_t>* rows)
{
    GXYPoints points;
    AppendXYPoints(xID, yID, points, rows);
    return points;
}

int GDataWorld::FillXYPointsFrom(int xID, int yID, int firstRow, std::size_t most,
                                 GXYPoints* points, std::vector<int32_t>* rows)
{
    if (!AssertCheck(points != nullptr, kSourceName, __LINE__))
        return firstRow;
    points->clear();
    if (rows != nullptr)
        rows->clear();
    if (most == 0)
        return firstRow;
    points->reserve(most);
    if (rows != nullptr)
        rows->reserve(most);
    return ForEachUsableRowFrom(xID, yID, firstRow,
                                [&](int row, const GAxisColumn& x, const GAxisColumn& y) {
                                    points->emplace_back(x.Coordinate(row), y.Coordinate(row));
                                    if (rows != nullptr)
                                        rows->push_back(row);
                                    return points->size() < most;
                                });
}

GRowRange GDataWorld::GetRowRangeInXRange(int xID, int yID, double a, double b)
{
    GRowRange range{-1, -1};
    // Unusable rows neither start nor end the run.
    ForEachUsableRow(xID, yID, [&](int row, const GAxisColumn& x, const GAxisColumn&) {
        if (!IsBetween(a, x.Coordinate(row), b))
            return range.first < 0;  // only the first run counts
        if (range.first < 0)
            range.first = row;
        range.second = row;
        return true;
    });
    return range;
}

GXYPoints GDataWorld::GetXYPointsInXRange(int xID, int yID, double a, double b)
{
    GXYPoints points;
    const GRowRange range = GetRowRangeInXRange(xID, yID, a, b);
    const GColumn* xColumn = ColumnOf(xID);
    const GColumn* yColumn = ColumnOf(yID);
    if (xColumn == nullptr || yColumn == nullptr || range.first < 0)
        return points;
    const GAxisColumn x(xColumn);
    const GAxisColumn y(yColumn);
    const int last = std::min(range.second, SharedLength(xColumn, yColumn) - 1);
    for (int row = range.first; row <= last; ++row) {
        if (x.IsUsable(row) && y.IsUsable(row))
            points.emplace_back(x.Coordinate(row), y.Coordinate(row));
    }
    return points;
}

namespace {

// A text where a number belongs: a valid, non-empty text cell of a column that is not a text
// column.
bool HoldsStrayText(const GAxisColumn& axis, int row)
{
    return !axis.text && axis.column->IsValidText(row) && !axis.column->GetCellText(row).empty();
}

}  // namespace

int GDataWorld::CountTextRowsInXRange(int xID, int yID, double a, double b)
{
    const GColumn* xColumn = ColumnOf(xID);
    const GColumn* yColumn = ColumnOf(yID);
    if (xColumn == nullptr || yColumn == nullptr)
        return 0;
    const GRowRange run = GetRowRangeInXRange(xID, yID, a, b);
    const GAxisColumn x(xColumn);
    const GAxisColumn y(yColumn);
    const int length = SharedLength(xColumn, yColumn);
    int count = 0;
    for (int row = 0; row < length; ++row) {
        if (!HoldsStrayText(x, row) && !HoldsStrayText(y, row))
            continue;
        // A row whose x is a number is in the range by its x; one whose x is a text by its
        // place among the rows that are.
        const bool inRange = x.IsUsable(row)
                                 ? IsBetween(a, x.Coordinate(row), b)
                                 : run.first >= 0 && row >= run.first && row <= run.second;
        count += inRange ? 1 : 0;
    }
    return count;
}

bool GDataWorld::GetValueAtX(const GTracePair* pair, double x, double out[2], int* row)
{
    if (pair == nullptr || out == nullptr || row == nullptr)
        return false;
    *row = -1;
    const auto* base = dynamic_cast<GColumn*>(FindDescendantByID(pair->m_nBaseColumnID));
    const auto* trace = dynamic_cast<GColumn*>(FindDescendantByID(pair->m_nTraceObjectID));
    if (base == nullptr || trace == nullptr)
        return false;
    const int nearest = base->FindClosestCell(x, kNearestInAnyDirection);
    if (base->GetCellStatus(nearest) != kCellStruckThrough &&
        trace->GetCellStatus(nearest) != kCellStruckThrough)
        *row = nearest;
    return base->GetValue(nearest, &out[0]) && trace->GetValue(nearest, &out[1]);
}

namespace {

// What a column of a pair reads into the pair's bounds; its error column is the one given.
GDataBoundsCache::ColumnInputs BoundsInputsOf(const GColumn* column, bool withErrors,
                                              const GColumn* errors)
{
    GDataBoundsCache::ColumnInputs inputs;
    inputs.column = column;
    inputs.cellsStamp = column->GetCellsStamp();
    inputs.treatAsText = column->IsTreatAsText();
    inputs.withErrors = withErrors;
    if (!withErrors || !column->GetUseErrorCalculations())
        return inputs;
    inputs.useErrors = true;
    inputs.errorFixed = column->GetErrorFixed();
    inputs.errorConstant = column->GetErrorConstant();
    inputs.errorValueBits = std::bit_cast<std::uint64_t>(column->GetErrorValue());
    inputs.errorColumnID = column->GetErrorColumnID();
    inputs.errorColumn = errors;
    inputs.errorCellsStamp = errors != nullptr ? errors->GetCellsStamp() : 0;
    return inputs;
}

// Whether bounds read from these inputs may be kept: a column whose error amounts come from an
// error column that this world does not find looks for it elsewhere on every row.
bool MayKeepBounds(const GDataBoundsCache::ColumnInputs& inputs)
{
    return !inputs.useErrors || inputs.errorConstant || inputs.errorColumn != nullptr;
}

// The bounds of the pair's points, every usable row read in order.
GPairBounds ReadPairBounds(const GTracePair& pair, const GColumn* xColumn, const GColumn* yColumn,
                           const GColumn* xErrors, const GColumn* yErrors, bool withXErrors,
                           bool withYErrors)
{
    GPairBounds bounds;
    // The points are visited where they stand, without a copy of them.
    ForEachUsableRow(pair.m_nBaseColumnID, pair.m_nTraceObjectID,
                     [&](int row, const GAxisColumn& xAxis, const GAxisColumn& yAxis) {
                         const double ex =
                             withXErrors ? xColumn->GetErrorAmount(row, xErrors) : 0.0;
                         const double ey =
                             withYErrors ? yColumn->GetErrorAmount(row, yErrors) : 0.0;
                         const double x = xAxis.Coordinate(row);
                         const double y = yAxis.Coordinate(row);
                         const double ends[4] = {x - ex, x + ex, y - ey, y + ey};
                         bounds.Note(ends);
                         return true;
                     });
    return bounds;
}

}  // namespace

GPairBounds GDataWorld::PairBounds(const GTracePair& pair, const GColumn* xColumn,
                                   const GColumn* yColumn, bool withXErrors, bool withYErrors)
{
    const GColumn* xErrors = GetColumn(xColumn->GetErrorColumnID());
    const GColumn* yErrors = GetColumn(yColumn->GetErrorColumnID());
    const GDataBoundsCache::Inputs inputs{BoundsInputsOf(xColumn, withXErrors, xErrors),
                                          BoundsInputsOf(yColumn, withYErrors, yErrors)};
    const int xID = pair.m_nBaseColumnID;
    const int yID = pair.m_nTraceObjectID;
    if (const GPairBounds* kept = m_DataBounds.Find(xID, yID, inputs))
        return *kept;
    const GPairBounds bounds =
        ReadPairBounds(pair, xColumn, yColumn, xErrors, yErrors, withXErrors, withYErrors);
    if (MayKeepBounds(inputs.x) && MayKeepBounds(inputs.y))
        m_DataBounds.Keep(xID, yID, inputs, bounds);
    return bounds;
}

bool GDataWorld::GetDataBounds(std::vector<GTracePair> pairs, double xRange[2], double yRange[2],
                               bool withXErrors, bool withYErrors)
{
    // x low, x high, y low, y high.
    double range[4] = {kEmptyBoundsLow, kEmptyBoundsHigh, kEmptyBoundsLow, kEmptyBoundsHigh};
    bool found = false;
    for (const GTracePair& pair : pairs) {
        const GColumn* xColumn = ColumnOf(pair.m_nBaseColumnID);
        const GColumn* yColumn = ColumnOf(pair.m_nTraceObjectID);
        if (xColumn == nullptr || yColumn == nullptr)
            continue;
        PairBounds(pair, xColumn, yColumn, withXErrors, withYErrors).JoinInto(range, &found);
    }
    xRange[0] = range[GPairBounds::kXLow];
    xRange[1] = range[GPairBounds::kXHigh];
    yRange[0] = range[GPairBounds::kYLow];
    yRange[1] = range[GPairBounds::kYHigh];
    return found;
}

std::vector<GTracePair> GDataWorld::KeepValidTracePairs(std::vector<GTracePair> pairs)
{
    std::erase_if(pairs, [this](const GTracePair& pair) {
        const GData* trace = GetDataObject(pair.m_nTraceObjectID);
        if (trace == nullptr)
            return true;
        // A function model needs no base column.
        const bool baseIsColumn =
            dynamic_cast<GColumn*>(GetDataObject(pair.m_nBaseColumnID)) != nullptr;
        return !baseIsColumn && trace->GetType() != GObjectTypeCode::kFunctionModel;
    });
    return pairs;
}

std::vector<int32_t> GDataWorld::RemoveMissingIDs(std::vector<int32_t> ids)
{
    std::erase_if(ids, [this](int32_t id) { return GetDataObject(id) == nullptr; });
    return ids;
}

void GDataWorld::GetCurrentTableCell(int* row, int* columnID)
{
    *row = -1;
    *columnID = 0;
    GStdObject* page = GetCurrentPageStdObject();
    GObjectRef subTarget;
    if (page == nullptr || page->Message(GCoreMsg::kGetDeepCurrentTarget, &subTarget) != 1)
        return;
    if (subTarget.m_nType != GObjectTypeCode::kPageTable)
        return;
    auto* table = dynamic_cast<GTableCellSelection*>(GetDocumentObjectPtr(subTarget.m_nID));
    if (!AssertCheck(table != nullptr, kSourceName, __LINE__))
        return;
    table->GetFirstSelectedCell(row, columnID);
    if (*row < 0 || *columnID == 0)
        table->GetSelectionAnchor(row, columnID);
}
