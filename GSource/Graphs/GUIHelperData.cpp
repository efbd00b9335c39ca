/*
 * Adds to the result box a numeric range on one trace of the owning graph, with the trace and base
 * columns held as IDs and looked up when needed. New ranges and data changes first run Recompute,
 * then RebuildContent fits the box around the resulting text lines, so that order matters.
 * Placement goes through PlaceCentredAt, which steps off other boxes, stays within the graph and
 * then looks for free room. The column IDs are also kept right through copying, ID remapping,
 * deletion and the stream, where the trace must come before the base.
 */
#include "GSource/Graphs/GUIHelperData.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GIDRemapPair.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataExamine.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GNonPageRefsRequest.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIGraph.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GUIHelperData";
// The margins are added once to the whole text block in RebuildContent, not to each line.
constexpr double kWidthMargin = 0.25;
constexpr double kHeightMargin = 0.1;
constexpr double kCascadeStep = 0.25;
// Two top-left corners this close count as the same place.
constexpr double kSamePlace = 1e-26;

// The tolerance is far below the spacing of doubles near 1, so for ordinary page positions this
// asks for equal coordinates; it leaves slack only very close to zero.
bool SamePlace(const GDoublePoint& a, const GDoublePoint& b)
{
    return std::abs(a.x - b.x) <= kSamePlace && std::abs(a.y - b.y) <= kSamePlace;
}

// A range end read from the stream as it was written: a text that is no finite number keeps
// the value.
void ReadDouble(const std::string& text, double* value)
{
    double read = 0.0;
    if (ReadDocumentNumberText(text, &read) && std::isfinite(read))
        *value = read;
}

}  // namespace

GUIHelperData::GUIHelperData() = default;

GUIHelperData::GUIHelperData(int32_t type, GStdObject* parent) : GUIHelper(type, parent) {}

GUIHelperData::GUIHelperData(GStdObject* source) : GUIHelper(source) {}

void GUIHelperData::Initialize()
{
    // The base part clears the text lines and switches broadcasting on; the fields below are then
    // reset, with ID 0 meaning no column.
    GUIHelper::Initialize();
    m_dRangeMin = 0.0;
    m_dRangeMax = 0.0;
    m_nTraceColumnID = 0;
    m_nBaseColumnID = 0;
    m_bRangeSet = false;
    m_nPrecision = kDefaultPrecision;
    m_bPrecisionDecimal = false;
}

// Also replaces the base column by the one the graph pairs with this trace. Without an owning
// graph the earlier base stays, so a caller that has its own base must set it after this call.
void GUIHelperData::SetTraceColumnID(int32_t id)
{
    m_nTraceColumnID = id;
    if (GUIGraph* graph = GetOwnerGraph())
        m_nBaseColumnID = graph->GetBaseColumnForTrace(id);
}

void GUIHelperData::SetRangeAndTrace(double min, double max, int32_t traceColumnID)
{
    m_dRangeMin = min;
    m_dRangeMax = max;
    SetTraceColumnID(traceColumnID);
    Recompute();
    // Set last, so the flag still has its earlier value while Recompute runs. The two ends are
    // stored as given, without sorting them.
    m_bRangeSet = true;
}

// Read from the trace's points once for each state of the range, the trace and its columns'
// cells: the graph asks for them at every drawing, for the range marks.
GDoubleRect GUIHelperData::GetRangeEndPoints() const
{
    GUIGraph* graph = GetOwnerGraph();
    if (graph == nullptr)
        return GDoubleRect{};
    // The trace as the graph pairs it now.
    const GTracePair pair{graph->GetBaseColumnForTrace(m_nTraceColumnID), m_nTraceColumnID};
    // An ID that finds no column gets stamp 0, so the key can be built even when a column is gone.
    const auto stampOf = [](int32_t id) -> std::uint64_t {
        const auto* column = dynamic_cast<const GColumn*>(GetDataObjectPtr(id));
        return column != nullptr ? column->GetCellsStamp() : 0;
    };
    // Holds what the readings depend on: both column IDs, both cell stamps and both range ends.
    // Another input to the interpolation would have to be added here, or an old result could be
    // returned.
    const RangeEndsKey key{
        pair.m_nBaseColumnID,           pair.m_nTraceObjectID, stampOf(pair.m_nBaseColumnID),
        stampOf(pair.m_nTraceObjectID), m_dRangeMin,           m_dRangeMax};
    if (m_RangeEnds.IsMade() && m_RangeEnds.Get().m_Key == key)
        return m_RangeEnds.Get().m_Ends;
    RangeEnds& found = m_RangeEnds.Edit();
    found.m_Key = key;
    // Cleared before reading, so an end that cannot be interpolated stays at zero instead of
    // keeping the point of an earlier key.
    found.m_Ends = GDoubleRect{};
    ++found.m_nReadings;
    // The rectangle serves as two points: left and top hold the one at the range minimum, right
    // and bottom the one at the maximum. Readings of (2, 5) and (4, 3) give left 2, top 5, right
    // 4, bottom 3, so it must not be normalized.
    double point[2] = {0.0, 0.0};
    if (GDataExamine::InterpolateColumn(pair, m_dRangeMin, point)) {
        found.m_Ends.left = point[0];
        found.m_Ends.top = point[1];
    }
    if (GDataExamine::InterpolateColumn(pair, m_dRangeMax, point)) {
        found.m_Ends.right = point[0];
        found.m_Ends.bottom = point[1];
    }
    return found.m_Ends;
}

// Takes only the size from bounds; the position comes from centre. Without an owning graph the box
// is simply centred there, with no other adjustment.
void GUIHelperData::PlaceCentredAt(const GDoubleRect& bounds, const GDoublePoint& centre)
{
    const double w = bounds.Width();
    const double h = bounds.Height();
    GDoubleRect r(centre.x - w / 2.0, centre.y - h / 2.0, 0.0, 0.0);
    r.right = r.left + w;
    r.bottom = r.top + h;
    GUIGraph* graph = GetOwnerGraph();
    if (graph != nullptr) {
        // Off the places other boxes of the graph already hold.
        bool moved = true;
        // Passes repeat until one finds no match, because a step can land on a box already
        // checked. With boxes at (1.25, 1.25) and (1, 1) in that order and a start at (1, 1), the
        // first pass steps to (1.25, 1.25), the second to (1.5, 1.5), and the third ends the loop.
        while (moved) {
            moved = false;
            GDoublePoint p = r.GetTopLeft();
            for (GUIObject* other : graph->GetSubordinateObjects()) {
                if (other == this || !SamePlace(other->GetBounds().GetTopLeft(), p))
                    continue;
                p = GDoublePoint(p.x + kCascadeStep, p.y + kCascadeStep);
                moved = true;
            }
            if (moved)
                r.Offset(p.x - r.left, p.y - r.top);
        }
        // Right and bottom are checked last and so win when the box is larger than the graph. A
        // box 4 wide on a graph from 1 to 4 is first moved to 1 to 5, then to 0 to 4, and sticks
        // out on the left.
        const GDoubleRect g = graph->GetBounds();
        if (r.left < g.left)
            r.Offset(g.left - r.left, 0.0);
        if (r.right > g.right)
            r.Offset(g.right - r.right, 0.0);
        if (r.top < g.top)
            r.Offset(0.0, g.top - r.top);
        if (r.bottom > g.bottom)
            r.Offset(0.0, g.bottom - r.bottom);
        // Where the graph has room, the box does not cover the boxes already on it.
        r = ClearOfOtherBoxes(r);
    }
    SetBounds(r);
    UpdateOSData(2);
}

void GUIHelperData::SettleNearData()
{
    // Placed first, so that the offset from the graph is taken from the new position and not from
    // the old one.
    PlaceNearData();
    RecomputeSubordinateOffset();
}

void GUIHelperData::PlaceCentredOnSelectionOrLimits()
{
    GUIGraph* graph = GetOwnerGraph();
    if (!AssertCheck(graph != nullptr, kSourceName, __LINE__))
        return;
    const GDoubleRect r =
        graph->HasSelection() ? graph->GetSelectionRect() : graph->GetAxisLimits();
    // The midpoint is taken in axis values and converted afterwards: limits of 0 to 10 and 0 to 4
    // give the point (5, 2), whichever end is stored first.
    PlaceCentredAt(GetBounds(), graph->ValueToPageInches((r.left + r.right) / 2.0,
                                                         (r.top + r.bottom) / 2.0, false));
}

void GUIHelperData::OnDependentObjectDeleted(int32_t id)
{
    // Only the trace column decides the box's fate; deletion of the base column alone leaves it in
    // place.
    if (id != m_nTraceColumnID)
        return;
    // The page that holds the box records it, whichever page is shown.
    GPage* page = GetPage();
    // The undo recording comes before the tag, so it catches the box still untagged. If the page
    // does not record, the box stays untagged; a box without a page is tagged with no recording.
    if (page != nullptr && !page->RecordIntoNewestStep(GTempMsg::kDependentObjectDeleted))
        return;
    SetTagged(true);
}

// ---- Copying ----

void GUIHelperData::CopyFrom(GStdObject* source)
{
    if (!AssertCheck(source != nullptr, kSourceName, __LINE__))
        return;
    auto* box = dynamic_cast<GUIHelperData*>(source);
    AssertCheck(box != nullptr, kSourceName, __LINE__);
    // The text lines come across with this part, so the copy has its text without a Recompute
    // here.
    GUIHelper::CopyFrom(source);
    if (box == nullptr)
        return;
    m_dRangeMin = box->m_dRangeMin;
    m_dRangeMax = box->m_dRangeMax;
    SetTraceColumnID(box->m_nTraceColumnID);
    // The source's base wins over the one found on the graph.
    m_nBaseColumnID = box->m_nBaseColumnID;
    m_bRangeSet = box->m_bRangeSet;
    SetPrecision(box->GetPrecision());
    SetPrecisionDecimal(box->GetPrecisionDecimal());
}

// ---- Messages ----

// The columns the box analyses go with a copy as its graph's columns do (they are its graph's
// columns already, unless the graph has since stopped plotting one), with the sources that
// compute them: a copy that left one out would not paste again.
void GUIHelperData::AddColumnRefs(GNonPageRefsRequest* request) const
{
    // Requests marked as owning their data get no column IDs from the box.
    if (request == nullptr || request->m_bOwnedData)
        return;
    for (int32_t id : {m_nBaseColumnID, m_nTraceColumnID}) {
        const auto* column = dynamic_cast<const GColumn*>(GetDataObjectPtr(id));
        if (column == nullptr)
            continue;
        request->m_IDs.push_back(id);
        // Two columns computed by one source add its ID twice; duplicates are not filtered here.
        if (column->HasDataSource())
            request->m_IDs.push_back(column->GetDataSourceID());
    }
}

int32_t GUIHelperData::Message(int32_t message, void* data)
{
    switch (message) {
    case GCoreMsg::kObjectRestoredFromUndo:
    case GDataMsg::kDataObjectChanged:
    case GDataMsg::kDataObjectChangedData:
    case GGraphMsg::kGraphChange:
    case GTempMsg::kObjectChanged:
        // The results must be renewed before the box is sized, since RebuildContent measures the
        // lines it finds.
        Recompute();
        RebuildContent(true);
        return 0;
    // data: the renamed or changed object (or the graph passing it on). A column's options
    // dialog renames it while its notices are held, and announces the change as new attributes.
    case GDataMsg::kObjectNameChanged:
    case GDataMsg::kColumnAttributesChanged:
    // Retitle comes first because the base class answers these messages with RebuildContent, which
    // then measures the new title.
    case GTempMsg::kObjectOptionsChanged: Retitle(); return GUIHelper::Message(message, data);
    case GCoreMsg::kValidateDocument: RebuildContent(true); return 0;
    case GPageMsg::kGetNonPageRefs:  // data: GNonPageRefsRequest*
        AddColumnRefs(static_cast<GNonPageRefsRequest*>(data));
        return 0;
    case GDataMsg::kClearAllData:
        // Posted to the box itself, so the Recompute and resize wait for the queue instead of
        // running inside the clearing. The refresh is posted second, after the box's own update.
        PostAsyncMessage(GetID(), GDataMsg::kDataObjectChanged);
        PostAsyncMessage(GFixedObjectID::kBrain, GViewMsg::kRefresh);
        return 0;
    case GGraphMsg::kUpdateHelperDataCalculation:
        // Renews the results without refitting the box; its size stays until a message that calls
        // RebuildContent.
        Recompute();
        SendMessageToBrain(GViewMsg::kRefresh, nullptr);
        return 0;
    case GGraphMsg::kGraphDataBoundsChanged: Broadcast(message, data); return 0;
    case GTempMsg::kWriteToXMBLStream:  // data: the std::ostream to write the element to
        if (data != nullptr)
            WriteToXMBL(*static_cast<std::ostream*>(data));
        return 0;
    case GTempMsg::kChangeOldIDToNewID:  // data: GIDRemapPair*
        // The base class gets the remapping too, before the two column IDs held here are changed.
        GUIHelper::Message(message, data);
        if (data != nullptr)
            OnChangeOldIDToNewID(*static_cast<const GIDRemapPair*>(data));
        return 0;
    case GTempMsg::kDependentObjectDeleted:  // data: int* the deleted object's ID, or null
        if (data != nullptr)
            OnDependentObjectDeleted(*static_cast<int32_t*>(data));
        return 0;
    default: return GUIHelper::Message(message, data);
    }
}

void GUIHelperData::OnChangeOldIDToNewID(const GIDRemapPair& ids)
{
    // ID 0 means no column; without this test a box with an unset column would be given the new
    // ID.
    if (ids.m_nOldID == 0)
        return;
    // Assigned directly, because SetTraceColumnID would also replace the base with the graph's
    // current answer. Trace and base are tested separately, so both change if they hold the same
    // ID.
    if (m_nTraceColumnID == ids.m_nOldID)
        m_nTraceColumnID = ids.m_nNewID;
    if (m_nBaseColumnID == ids.m_nOldID)
        m_nBaseColumnID = ids.m_nNewID;
}

void GUIHelperData::DebugTrace()
{
    GUIHelper::DebugTrace();
    WriteDebugTrace("    min: " + DoubleToDocumentText(m_dRangeMin) +
                    " max: " + DoubleToDocumentText(m_dRangeMax) +
                    " TraceColumnID: " + std::to_string(m_nTraceColumnID) + "\n" + "    Color" +
                    ColorToString(GetTextColor()) + " Precision " + std::to_string(GetPrecision()) +
                    " Prec Decimal? " + (GetPrecisionDecimal() ? "1" : "0") + "\n");
}

// ---- Stream ----

void GUIHelperData::WriteToXMBL(std::ostream& out)
{
    GUIHelper::WriteToXMBL(out);
    GFileIO::WriteLeaf(out, GXMBLTag::kGUIHelperRangeMin, DoubleToDocumentText(m_dRangeMin));
    GFileIO::WriteLeaf(out, GXMBLTag::kGUIHelperRangeMax, DoubleToDocumentText(m_dRangeMax));
    // The trace is written before the base on purpose of the reader: reading the trace looks up a
    // base on the graph, and the stored base that follows then replaces it.
    GFileIO::WriteLeaf(out, GXMBLTag::kGUIHelperTraceColumnID, std::to_string(m_nTraceColumnID));
    GFileIO::WriteLeaf(out, GXMBLTag::kGUIHelperBaseColumnID, std::to_string(m_nBaseColumnID));
    GFileIO::WriteLeaf(out, GXMBLTag::kGUIHelperPrecision, std::to_string(GetPrecision()));
    GFileIO::WriteLeaf(out, GXMBLTag::kGUIHelperPrecisionDecimal,
                       GetPrecisionDecimal() ? "1" : "0");
}

bool GUIHelperData::ReadElement(GFileIO& reader, int32_t tag)
{
    switch (tag) {
    case GXMBLTag::kGUIHelperRangeMin:
    case GXMBLTag::kGUIHelperRangeMax:
    case GXMBLTag::kGUIHelperTraceColumnID:
    case GXMBLTag::kGUIHelperBaseColumnID:
    case GXMBLTag::kGUIHelperPrecision:
    case GXMBLTag::kGUIHelperPrecisionDecimal: break;
    // Other tags leave before the counter is touched, since the base class does its own pairing.
    default: return GUIHelper::ReadElement(reader, tag);
    }
    DecrementBroadcastingCounter();
    const std::string text = reader.ReadContents();
    switch (tag) {
    case GXMBLTag::kGUIHelperRangeMin: ReadDouble(text, &m_dRangeMin); break;
    case GXMBLTag::kGUIHelperRangeMax: ReadDouble(text, &m_dRangeMax); break;
    case GXMBLTag::kGUIHelperTraceColumnID: SetTraceColumnID(LeadingIntegerClamped(text)); break;
    case GXMBLTag::kGUIHelperBaseColumnID: m_nBaseColumnID = LeadingIntegerClamped(text); break;
    case GXMBLTag::kGUIHelperPrecision: SetPrecision(LeadingIntegerClamped(text)); break;
    // Takes the decimal flag, the one tag left from the list above. A new tag needs a case in both
    // switches, or its text would end up here. Numbers other than 1 read as false.
    default: SetPrecisionDecimal(LeadingIntegerClamped(text) == 1); break;
    }
    IncrementBroadcastingCounter();
    return true;
}

// ---- Size ----

void GUIHelperData::RebuildContent(bool update)
{
    // Without a graph, or once the trace ID no longer names a data column, the box keeps its last
    // size.
    if (GetOwnerGraph() == nullptr ||
        GetDataObjectType(m_nTraceColumnID) != GObjectTypeCode::kDataColumn)
        return;
    double width = 0.0;
    double height = 0.0;
    for (const std::string& line : m_TextLines) {
        const GDoublePoint size = MeasureText(line);
        width = std::max(width, size.x);
        height += size.y;
    }
    SetBounds(GDoubleRect(m_Bounds.left, m_Bounds.top, m_Bounds.left + width + kWidthMargin,
                          m_Bounds.top + height + kHeightMargin));
    if (update)
        UpdateOSData(1);
}

bool GUIHelperData::TextFits() const
{
    // Needs at least one text line, as it divides by their number and reads the first. One line's
    // height speaks for the rest because they share a font. A box 0.4 high with two lines allows
    // 0.2 each, enough for text 0.15 high.
    const double lineShare = m_Bounds.Height() / static_cast<double>(m_TextLines.size());
    if (lineShare < MeasureText(m_TextLines.front()).y)
        return false;
    return std::none_of(m_TextLines.begin(), m_TextLines.end(), [this](const std::string& line) {
        return MeasureText(line).x > m_Bounds.Width();
    });
}

std::string GUIHelperData::TextRowsLeftOutLine() const
{
    GApplicationBrain* brain = GetApplicationBrain();
    GDataWorld* world = brain != nullptr ? brain->GetDataWorld() : nullptr;
    GUIGraph* graph = GetOwnerGraph();
    if (world == nullptr || graph == nullptr)
        return std::string();
    // The base is asked from the graph, as in GetRangeEndPoints, so the count follows the pairing
    // now plotted and not the stored base ID.
    const int rows = world->CountTextRowsInXRange(graph->GetBaseColumnForTrace(m_nTraceColumnID),
                                                  m_nTraceColumnID, m_dRangeMin, m_dRangeMax);
    // A count of zero gives an empty string, so a caller can tell that there is no line to show.
    return rows > 0 ? LoadResourceString(GStringID::kTextCellsLeftOut) + std::to_string(rows)
                    : std::string();
}
