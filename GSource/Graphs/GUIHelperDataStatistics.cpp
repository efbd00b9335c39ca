/*
 * Turns the y values of one trace into a few lines of text: extremes with their x, mean, median,
 * standard deviation and count. Compute looks up the trace and its base column, gets the points in
 * range from the data world, has Summarise reduce them to plain numbers, and formats those with
 * the box's own precision. Summarise touches no box state, so the arithmetic can be followed on
 * its own. The finished lines go to the base box, which is rebuilt before listeners are told.
 * Options and streaming follow the shared result-box path.
 */
#include "GSource/Graphs/GUIHelperDataStatistics.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <utility>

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
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GContextMenus.h"
#include "GSource/Document/GOptionRoutine.h"
#include "GSource/Graphs/GResultBoxOptions.h"
#include "GSource/Graphs/GUIGraph.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GUIHelperDataStatistics";

// The summary of the y values; min and max keep the earliest of equal values.
struct Summary {
    // Zero means there were no points, and the other fields then hold only their initial zeros.
    // Test this before showing them.
    std::size_t n = 0;
    double min = 0.0, xMin = 0.0, max = 0.0, xMax = 0.0;
    double mean = 0.0, median = 0.0, stdDev = 0.0;
};

// For (1,4), (2,1), (3,4), (4,3) this gives min 1 at x 2, max 4 at x 1, mean 3, median 3.5 and a
// standard deviation of the square root of 6 / 3, about 1.41.
Summary Summarise(const GXYPoints& points)
{
    Summary s;
    double sum = 0.0;
    std::vector<double> ys;
    ys.reserve(points.size());
    for (const GXYPoint& p : points) {
        sum += p.second;
        // The first point is taken whatever its value. Without the count test, the initial zero
        // would win as minimum over all-positive data, and as maximum over all-negative data.
        if (s.n == 0 || p.second < s.min) {
            s.min = p.second;
            s.xMin = p.first;
        }
        if (s.n == 0 || p.second > s.max) {
            s.max = p.second;
            s.xMax = p.first;
        }
        // Counted after both comparisons, since each relies on n still being zero for the first
        // point.
        ++s.n;
        ys.push_back(p.second);
    }
    if (s.n == 0)
        return s;
    s.mean = sum / static_cast<double>(s.n);
    // Sorting works on the copied y values, so the points keep their order and their x.
    std::sort(ys.begin(), ys.end());
    const std::size_t half = s.n / 2;
    // With 5 values the median is the one at index 2; with 4 it is the average of those at indexes
    // 1 and 2. The early return for no points keeps half - 1 from wrapping below zero.
    s.median = s.n % 2 == 1 ? ys[half] : (ys[half - 1] + ys[half]) / 2.0;
    // The sum of squares is divided by n - 1, so a single point would mean 0 / 0. It keeps a
    // deviation of 0 instead.
    if (s.n > 1) {
        double squares = 0.0;
        for (double y : ys)
            squares += (y - s.mean) * (y - s.mean);
        s.stdDev = std::sqrt(squares / static_cast<double>(s.n - 1));
    }
    return s;
}

// The page's option routine and context menu reach statistics boxes through this access.
const bool kRegistered = [] {
    GResultBoxOptions::RegisterOptionAccess<GUIHelperDataStatistics>(
        &GUIHelperDataStatistics::RunOptionsDialog);
    RegisterContextMenu(GUIHelperDataStatistics::kContextMenu,
                        GUIHelperDataStatistics::GetContextMenuItems());
    return true;
}();

}  // namespace

GUIHelperDataStatistics::GUIHelperDataStatistics() { Initialize(); }

GUIHelperDataStatistics::GUIHelperDataStatistics(GStdObject* source) : GUIHelperData(source)
{
    // The copy below has to come after this, or the defaults would overwrite it.
    Initialize();
    if (AssertCheck(source != nullptr, kSourceName, __LINE__))
        CopyFrom(source);
}

GUIHelperDataStatistics::GUIHelperDataStatistics(int32_t type, GStdObject* parent)
    : GUIHelperData(type, parent)
{
    Initialize();
}

GUIHelperDataStatistics::~GUIHelperDataStatistics()
{
    DeactivateEdit(true);
    DeleteAllChildren();
}

void GUIHelperDataStatistics::Initialize()
{
    GUIHelperData::Initialize();
    // Two layers: the defaults, then the flagged values of the newest statistics box if there is
    // one.
    SetOptions(GetDefaultOptions());
    if (auto* newest = GResultBoxOptions::NewestOfType<GUIHelperDataStatistics>(
            GObjectTypeCode::kPageHelperDataStatistics, this))
        SetOptions(newest->GetOptions());
}

// ---- Options ----

GStatisticsOptions GUIHelperDataStatistics::GetOptions() const
{
    return GResultBoxOptions::Read<GStatisticsOptions>(*this);
}

void GUIHelperDataStatistics::SetOptions(const GStatisticsOptions& options)
{
    BeginOptionsChange();
    GResultBoxOptions::Apply(*this, options);
    EndOptionsChange();
}

GStatisticsOptions GUIHelperDataStatistics::GetDefaultOptions()
{
    return GResultBoxOptions::Defaults<GStatisticsOptions>();
}

bool GUIHelperDataStatistics::RunOptionsDialog(GStatisticsOptions* options)
{
    return RunDialogOnCopy(options, [](GStatisticsOptions& edited) {
        return GetDialogRunner().RunStatisticsOptionsDialog(&edited);
    });
}

std::vector<GPopupMenuItem> GUIHelperDataStatistics::GetContextMenuItems()
{
    return {{"Statistics Helper &Options...", 2200},
            {"Statistics &Help...", 2263},
            {},
            {"&Delete\tDel", 2137}};
}

int32_t GUIHelperDataStatistics::OSGetContextMenu(const GMouseEvent*) { return kContextMenu; }

// ---- Copying ----

void GUIHelperDataStatistics::CopyFrom(GStdObject* source)
{
    // Both checks come before the base copy, so a null or wrongly typed source leaves this box as
    // it was.
    if (!AssertCheck(source != nullptr, kSourceName, __LINE__))
        return;
    if (!AssertCheck(dynamic_cast<GUIHelperDataStatistics*>(source) != nullptr, kSourceName,
                     __LINE__))
        return;
    GUIHelperData::CopyFrom(source);
}

// ---- Stream ----

void GUIHelperDataStatistics::WriteToXMBL(std::ostream& out)
{
    // With writing switched off, not even an empty block appears in the stream.
    if (!GetWriteOn())
        return;
    RequestWaitCursor();
    GFileIO::WriteBeginTag(out, GXMBLTag::kPageHelperDataStatistics, true);
    GUIHelperData::WriteToXMBL(out);
    GFileIO::WriteEndTag(out, GXMBLTag::kPageHelperDataStatistics, true);
}

// ---- The summary ----

std::string GUIHelperDataStatistics::XText(const GColumn* base, double x) const
{
    // On a text base, x is a row position counted from 1: 3.7 is floored to 3 and asks for cell 2.
    // The base pointer is not tested here, so callers must pass a real column, as Compute does.
    if (base->IsTextColumn())
        return base->GetCellText(static_cast<int>(std::floor(x)) - 1);
    return NumberToText(x, GetPrecision(), NumberFormatFromFlag(GetPrecisionDecimal()));
}

void GUIHelperDataStatistics::Compute()
{
    RequestWaitCursor();
    std::vector<std::string> lines;
    GUIGraph* graph = GetOwnerGraph();
    // The casts give null for a missing object as well as for one that is not a column, so the
    // single test below covers both.
    auto* trace = dynamic_cast<GColumn*>(GetDataObjectPtr(m_nTraceColumnID));
    auto* base = graph != nullptr ? dynamic_cast<GColumn*>(GetDataObjectPtr(
                                        graph->GetBaseColumnForTrace(m_nTraceColumnID)))
                                  : nullptr;
    GApplicationBrain* brain = GetApplicationBrain();
    GDataWorld* world = brain != nullptr ? brain->GetDataWorld() : nullptr;
    if (trace != nullptr && base != nullptr && world != nullptr) {
        const Summary s = Summarise(
            world->GetXYPointsInXRange(base->GetID(), trace->GetID(), m_dRangeMin, m_dRangeMax));
        const int p = GetPrecision();
        const int format = NumberFormatFromFlag(GetPrecisionDecimal());
        // The format is fixed but the digits are passed on each call, because the standard
        // deviation is shown with one more than the rest.
        auto f = [format](double v, int digits) { return NumberToText(v, digits, format); };
        // The title stays when there is nothing to summarise (the data cleared, the range
        // moved off the points), so that the box still says what it is for.
        lines.push_back(LoadResourceString(GStringID::kStatisticsFor) + trace->GetQualifiedName());
        // Tested on the count, because a minimum or mean of 0 is also a valid result.
        if (s.n < 1) {
            lines.push_back(LoadResourceString(GStringID::kShouldSelectLeast));
        } else {
            const std::string at = LoadResourceString(GStringID::kAtLabel);
            lines.push_back(LoadResourceString(GStringID::kMinLabel) + f(s.min, p) + at +
                            XText(base, s.xMin) + " " + LoadResourceString(GStringID::kMaxLabel) +
                            f(s.max, p) + at + XText(base, s.xMax));
            lines.push_back(LoadResourceString(GStringID::kMeanLabel) + f(s.mean, p) + " " +
                            LoadResourceString(GStringID::kMedianLabel) + f(s.median, p));
            // With a precision of 2, the deviation is formatted with 3 digits.
            lines.push_back(LoadResourceString(GStringID::kStdDevLabel) + f(s.stdDev, p + 1) + " " +
                            LoadResourceString(GStringID::kCountLabel) + std::to_string(s.n));
        }
        // A typo kept as text is no point: the box says how many such rows it left out.
        if (std::string leftOut = TextRowsLeftOutLine(); !leftOut.empty())
            lines.push_back(std::move(leftOut));
    }
    // Runs for an empty list too, which removes the text of an earlier trace. The drawing code
    // shows nothing for a box without lines.
    SetTextLines(lines);
    RebuildContent(true);
    Broadcast(GTempMsg::kObjectChanged, this);
}
