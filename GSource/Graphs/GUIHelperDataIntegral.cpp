/*
 * Sums the area under one trace of a graph with the trapezoid rule, and shows it as a titled
 * two-line box. Compute drives the work: it fetches the points within the x range, builds the sum
 * and the outline polygon in one pass, then passes the text to the base box and tells listeners.
 * The polygon is the shared state. Compute fills it, GetAreaPoints hands it out and PlaceNearData
 * averages it, so placing the box near its data needs a Compute first. Options, copying and
 * streaming mostly pass through to the base class and the GResultBoxOptions templates.
 */
#include "GSource/Graphs/GUIHelperDataIntegral.h"

#include <ostream>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GDialogRunner.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Document/GContextMenus.h"
#include "GSource/Document/GOptionRoutine.h"
#include "GSource/Graphs/GResultBoxOptions.h"
#include "GSource/Graphs/GUIGraph.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GUIHelperDataIntegral";

// The page's option routine and context menu reach integral boxes through this access.
const bool kRegistered = [] {
    // Initialising kRegistered is what runs these calls. The constant's value is not read
    // afterwards.
    GResultBoxOptions::RegisterOptionAccess<GUIHelperDataIntegral>(
        &GUIHelperDataIntegral::RunOptionsDialog);
    RegisterContextMenu(GUIHelperDataIntegral::kContextMenu,
                        GUIHelperDataIntegral::GetContextMenuItems());
    return true;
}();

}  // namespace

GUIHelperDataIntegral::GUIHelperDataIntegral() { Initialize(); }

GUIHelperDataIntegral::GUIHelperDataIntegral(GStdObject* source) : GUIHelperData(source)
{
    // Initialise first, so that the values copied from the source replace the defaults and not the
    // other way round.
    Initialize();
    if (AssertCheck(source != nullptr, kSourceName, __LINE__))
        CopyFrom(source);
}

GUIHelperDataIntegral::GUIHelperDataIntegral(int32_t type, GStdObject* parent)
    : GUIHelperData(type, parent)
{
    Initialize();
}

GUIHelperDataIntegral::~GUIHelperDataIntegral()
{
    // Done here because a base destructor runs after this class's part is gone, when virtual calls
    // no longer reach its overrides.
    DeactivateEdit(true);
    DeleteAllChildren();
}

void GUIHelperDataIntegral::Initialize()
{
    GUIHelperData::Initialize();
    m_AreaPoints.clear();
    // Defaults go in first and the newest box's options on top. Only values with their set flag on
    // are applied, so whatever the newest box leaves unset keeps its default, as everything does
    // when there is no such box.
    SetOptions(GetDefaultOptions());
    if (auto* newest = GResultBoxOptions::NewestOfType<GUIHelperDataIntegral>(
            GObjectTypeCode::kPageHelperDataIntegral, this))
        SetOptions(newest->GetOptions());
}

// ---- Options ----

GIntegralOptions GUIHelperDataIntegral::GetOptions() const
{
    return GResultBoxOptions::Read<GIntegralOptions>(*this);
}

void GUIHelperDataIntegral::SetOptions(const GIntegralOptions& options)
{
    // Keep the begin and end calls paired, with no early return between them.
    BeginOptionsChange();
    GResultBoxOptions::Apply(*this, options);
    EndOptionsChange();
}

GIntegralOptions GUIHelperDataIntegral::GetDefaultOptions()
{
    return GResultBoxOptions::Defaults<GIntegralOptions>();
}

bool GUIHelperDataIntegral::RunOptionsDialog(GIntegralOptions* options)
{
    return RunDialogOnCopy(options, [](GIntegralOptions& edited) {
        return GetDialogRunner().RunIntegralOptionsDialog(&edited);
    });
}

std::vector<GPopupMenuItem> GUIHelperDataIntegral::GetContextMenuItems()
{
    return {{"Integral Helper &Options...", 2203},
            {"Integral &Help...", 2267},
            {},
            {"&Delete\tDel", 2137}};
}

// Must stay the id under which the items were registered above.
int32_t GUIHelperDataIntegral::OSGetContextMenu(const GMouseEvent*) { return kContextMenu; }

// ---- Copying ----

void GUIHelperDataIntegral::CopyFrom(GStdObject* source)
{
    if (!AssertCheck(source != nullptr, kSourceName, __LINE__))
        return;
    // A source of another type copies nothing at all, not even the base part. The polygon is not
    // copied here either; Compute fills it.
    if (!AssertCheck(dynamic_cast<GUIHelperDataIntegral*>(source) != nullptr, kSourceName,
                     __LINE__))
        return;
    GUIHelperData::CopyFrom(source);
}

// ---- Stream ----

void GUIHelperDataIntegral::DebugTrace()
{
    GUIHelperData::DebugTrace();
    WriteDebugTrace("");
}

void GUIHelperDataIntegral::WriteToXMBL(std::ostream& out)
{
    if (!GetWriteOn())
        return;
    RequestWaitCursor();
    GFileIO::WriteBeginTag(out, GXMBLTag::kPageHelperDataIntegral, true);
    GUIHelperData::WriteToXMBL(out);
    GFileIO::WriteEndTag(out, GXMBLTag::kPageHelperDataIntegral, true);
}

// ---- The area ----

void GUIHelperDataIntegral::Compute()
{
    RequestWaitCursor();
    // Cleared before any test, so a box without a graph or with too few points keeps no outline
    // from an earlier run.
    m_AreaPoints.clear();
    std::string line2 = LoadResourceString(GStringID::kIntegralLabel);
    if (GUIGraph* graph = GetOwnerGraph()) {
        const int32_t base = graph->GetBaseColumnForTrace(m_nTraceColumnID);
        GApplicationBrain* brain = GetApplicationBrain();
        GDataWorld* world = brain != nullptr ? brain->GetDataWorld() : nullptr;
        const GXYPoints points =
            world != nullptr
                ? world->GetXYPointsInXRange(base, m_nTraceColumnID, m_dRangeMin, m_dRangeMax)
                : GXYPoints{};
        const std::size_t n = points.size();
        double area = 0.0;
        // For points (1,2), (3,4), (4,4) the steps add 6 and 4, giving 10, and the polygon becomes
        // (1,0), (1,2), (3,4), (4,4), (4,0). With no point or one point the loop does not run, so
        // the polygon stays empty and n - 1 is never taken of zero.
        for (std::size_t i = 1; i < n; ++i) {
            const GXYPoint& p = points[i - 1];
            const GXYPoint& q = points[i];
            if (i == 1)
                m_AreaPoints.emplace_back(p.first, 0.0);
            // A step without width adds no area. Skipping it also keeps an infinite height times
            // zero from turning the sum into NaN.
            if (q.first != p.first)
                area += (p.second + q.second) / 2.0 * (q.first - p.first);
            m_AreaPoints.push_back(p);
            if (i == n - 1) {
                m_AreaPoints.push_back(q);
                m_AreaPoints.emplace_back(q.first, 0.0);
            }
        }
        // This text replaces the label, while the area is appended to it. A missing data world
        // also ends up here, through its empty point list.
        if (n < 2)
            line2 = LoadResourceString(GStringID::kTooFewPoints);
        else if (dynamic_cast<GColumn*>(GetDataObjectPtr(m_nTraceColumnID)) != nullptr)
            line2 +=
                NumberToText(area, GetPrecision(), NumberFormatFromFlag(GetPrecisionDecimal()));
    }
    std::string line1 = LoadResourceString(GStringID::kIntegralTitle);
    if (auto* trace = dynamic_cast<GData*>(GetDataObjectPtr(m_nTraceColumnID)))
        line1 += trace->GetQualifiedName();
    // The text is set before the rebuild, and listeners are told last, when both are done.
    SetTextLines({line1, line2});
    RebuildContent(true);
    Broadcast(GTempMsg::kObjectChanged, this);
}

void GUIHelperDataIntegral::PlaceNearData()
{
    GUIGraph* graph = GetOwnerGraph();
    if (graph == nullptr)
        return;
    GDoublePoint mean(0.0, 0.0);
    // An empty polygon leaves the mean at (0, 0), so the box is centred on that data position.
    // Otherwise the two points on the zero line count as well: the polygon in the example above
    // averages to (2.6, 2).
    if (!m_AreaPoints.empty()) {
        for (const GXYPoint& p : m_AreaPoints) {
            mean.x += p.first;
            mean.y += p.second;
        }
        mean.x /= static_cast<double>(m_AreaPoints.size());
        mean.y /= static_cast<double>(m_AreaPoints.size());
    }
    PlaceCentredAt(GetBounds(), graph->ValueToPageInches(mean.x, mean.y, false));
}
