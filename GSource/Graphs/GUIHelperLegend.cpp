/*
 * Builds the lines that name a graph's traces and sizes the box around them. ComposeLines is the
 * one source of content: it walks the traces of the owner graph and pairs each text with its
 * drawing entry. Layout stores those pairs in two parallel lists, while RebuildContent composes
 * them afresh just to measure them, so a change to the lines reaches both. The box is anchored at
 * its top-right corner, which ResetBounds sets and RebuildContent keeps. Deleting the legend also
 * switches off the graph's own legend setting.
 */
#include "GSource/Graphs/GUIHelperLegend.h"

#include <algorithm>
#include <ostream>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GDialogRunner.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Document/GContextMenus.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GOptionRoutine.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Graphs/GResultBoxOptions.h"
#include "GSource/Graphs/GUIGraph.h"
#include "GSource/Graphs/GUIGraphFFT.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GUIHelperLegend";
constexpr double kOwnerInset = 0.25;
// Width added beside the text for the line and symbol samples.
constexpr double kSampleColumn = 0.25;
constexpr double kSizeMargin = 0.0625;

// The page's option routine and context menu reach legends through this access.
const bool kRegistered = [] {
    GResultBoxOptions::RegisterOptionAccess<GUIHelperLegend>(
        &GUIHelperLegend::RunLegendOptionsDialog);
    RegisterContextMenu(GUIHelperLegend::kContextMenu, GUIHelperLegend::GetContextMenuItems());
    return true;
}();

// Keeps the order of first appearance: {4, 7} with {7, 9, 9} becomes {4, 7, 9}. Duplicates already
// in the target list stay. Each id is searched for in turn, which suits short trace lists.
void AppendDistinct(std::vector<int32_t>* ids, const std::vector<int32_t>& more)
{
    for (int32_t id : more)
        if (std::find(ids->begin(), ids->end(), id) == ids->end())
            ids->push_back(id);
}

}  // namespace

GUIHelperLegend::GUIHelperLegend() { Initialize(); }

GUIHelperLegend::GUIHelperLegend(GStdObject* source) : GUIHelper(source)
{
    Initialize();
    // No null test is needed here, as CopyFrom makes its own.
    CopyFrom(source);
}

GUIHelperLegend::GUIHelperLegend(int32_t type, GStdObject* parent) : GUIHelper(type, parent)
{
    Initialize();
}

GUIHelperLegend::~GUIHelperLegend()
{
    DeactivateEdit(true);
    DeleteAllChildren();
}

void GUIHelperLegend::Initialize()
{
    GUIHelper::Initialize();
    // Entries describe traces and not settings, so they start empty while the options below are
    // filled in.
    m_Entries.clear();
    SetOptions(GetDefaultOptions());
    if (auto* newest = GResultBoxOptions::NewestOfType<GUIHelperLegend>(
            GObjectTypeCode::kPageHelperLegend, this))
        SetOptions(newest->GetOptions());
}

// ---- Options ----

GLegendOptions GUIHelperLegend::GetOptions() const
{
    return GResultBoxOptions::ReadFont<GLegendOptions>(*this);
}

void GUIHelperLegend::SetOptions(const GLegendOptions& options)
{
    BeginOptionsChange();
    GResultBoxOptions::ApplyFont(*this, options);
    EndOptionsChange();
}

GLegendOptions GUIHelperLegend::GetDefaultOptions()
{
    return GResultBoxOptions::FontDefaults<GLegendOptions>();
}

bool GUIHelperLegend::RunLegendOptionsDialog(GLegendOptions* options)
{
    return RunDialogOnCopy(options, [](GLegendOptions& edited) {
        return GetDialogRunner().RunLegendOptionsDialog(&edited);
    });
}

// ---- Copying ----

void GUIHelperLegend::CopyFrom(GStdObject* source)
{
    if (!AssertCheck(source != nullptr, kSourceName, __LINE__))
        return;
    auto* legend = dynamic_cast<GUIHelperLegend*>(source);
    // Unlike the null check, this one does not stop the copy: a source of another type still
    // passes on its base part, and only the entries are skipped.
    AssertCheck(legend != nullptr, kSourceName, __LINE__);
    GUIHelper::CopyFrom(source);
    if (legend != nullptr)
        SetEntries(legend->GetEntries());
}

// ---- Messages and stream ----

int32_t GUIHelperLegend::Message(int32_t message, void* data)
{
    switch (message) {
    case GTempMsg::kAboutToBeDeleted:
        // Deleting the legend turns the graph's legend off.
        if (GUIGraph* graph = GetOwnerGraph(); graph != nullptr && graph->GetShowLegend()) {
            // Reached only while the setting is on, so a graph whose legend is already off is
            // neither changed nor repainted.
            graph->SetShowLegend(false);
            graph->Invalidate();
        }
        // And, as for every box, the view repaints once it is gone.
        return GUIHelper::Message(message, data);
    default: return GUIHelper::Message(message, data);
    }
}

void GUIHelperLegend::WriteToXMBL(std::ostream& out)
{
    if (!GetWriteOn())
        return;
    GFileIO::WriteBeginTag(out, GXMBLTag::kPageHelperLegend, true);
    // The entries are not written by this class, since they can be composed again from the graph's
    // traces.
    GUIHelper::WriteToXMBL(out);
    GFileIO::WriteEndTag(out, GXMBLTag::kPageHelperLegend, true);
}

// ---- Content ----

std::vector<int32_t> GUIHelperLegend::GetLegendObjects() const
{
    std::vector<int32_t> objects;
    GUIGraph* graph = GetOwnerGraph();
    if (graph == nullptr)
        return objects;
    // Column traces come first and function models after them, and this order becomes the order of
    // the lines.
    std::vector<int32_t> traces = graph->GetColumnTraceIDs();
    AppendDistinct(&traces, graph->GetDistinctFunctionTraceIDs());
    // An id whose object no longer exists raises the check and is left out, so the rest of the
    // legend still appears.
    for (int32_t id : traces)
        if (AssertCheck(GetObjectPtrFromID(id) != nullptr, kSourceName, __LINE__))
            objects.push_back(id);
    return objects;
}

bool GUIHelperLegend::ShowsPeak() const
{
    // The cast gives null both without an owner and for a graph of another kind, so either one
    // means no peak lines.
    auto* graph = dynamic_cast<GUIGraphFFT*>(GetOwner());
    return graph != nullptr && graph->GetShowPeakFrequency();
}

std::pair<double, double> GUIHelperLegend::GetPeakValues(const GColumn* column)
{
    std::pair<double, double> values{0.0, 0.0};
    double largest = 0.0;
    // An empty or missing column yields the pair 0, 0.
    if (column == nullptr || !column->GetMaxValue(&largest))
        return values;
    // The row of the peak in this column is used below to read the same row, and the one before
    // it, in the other column.
    const int row = column->FindClosestCell(largest, 2);
    auto* set = dynamic_cast<GDataSet*>(column->GetParent());
    if (!AssertCheck(set != nullptr, kSourceName, __LINE__))
        return values;
    for (GStdObject* child : set->GetChildren()) {
        auto* other = dynamic_cast<GColumn*>(child);
        // Columns are told apart by name and not by pointer. The loop stops at the first one with
        // another name, so the order of the columns in the data set decides which supplies the
        // frequencies.
        if (other == nullptr || other->GetName() == column->GetName())
            continue;
        // With the peak in row 5, the values of rows 4 and 5 are read. If they are 10 and 12, the
        // legend shows the range 10 - 12.
        other->GetNthValidValue(row - 1, &values.first);
        other->GetNthValidValue(row, &values.second);
        break;
    }
    return values;
}

std::vector<std::pair<std::string, GLegendEntry>> GUIHelperLegend::ComposeLines() const
{
    std::vector<std::pair<std::string, GLegendEntry>> lines;
    const bool peak = ShowsPeak();
    // Two columns and one model give three lines, or five when peaks are shown, as models get no
    // peak line. An object that is neither kind adds nothing.
    for (int32_t id : GetLegendObjects()) {
        GStdObject* object = GetObjectPtrFromID(id);
        if (auto* model = dynamic_cast<GFunctionModel*>(object)) {
            // A model's line is measured as it is shown, and has a line sample too.
            lines.push_back({" " + model->GetModelString(), {model->GetColor(), 0, true}});
        } else if (auto* column = dynamic_cast<GColumn*>(object)) {
            const GLegendEntry entry{column->GetColor(), column->GetPointProtectorStyle(), true};
            lines.push_back({" " + column->GetQualifiedName(), entry});
            if (!peak)
                continue;
            const std::pair<double, double> values = GetPeakValues(column);
            const int format = NumberFormatFromFlag(column->IsPrecisionDecimal());
            // The peak line repeats the colour and symbol style of its column, but its last flag
            // is false where the name line has true.
            lines.push_back({LoadResourceString(GStringID::kPeakLabel) +
                                 NumberToText(values.first, column->GetPrecision(), format) +
                                 " - " +
                                 NumberToText(values.second, column->GetPrecision(), format),
                             {entry.m_Color, entry.m_nPointProtectorStyle, false}});
        }
    }
    return lines;
}

void GUIHelperLegend::Layout(void*)
{
    // Both lists are cleared and refilled together, so index i means the same line in each. Change
    // one only along with the other.
    m_TextLines.clear();
    m_Entries.clear();
    for (const auto& [text, entry] : ComposeLines()) {
        m_TextLines.push_back(text);
        m_Entries.push_back(entry);
    }
}

void GUIHelperLegend::RebuildContent(bool update)
{
    if (GetOwnerGraph() == nullptr)
        return;
    double width = 0.0;
    double height = 0.0;
    // Measured from freshly composed lines, so the result does not depend on whether Layout has
    // run, and the stored lists stay untouched.
    const std::vector<std::pair<std::string, GLegendEntry>> lines = ComposeLines();
    for (const auto& line : lines) {
        const GDoublePoint size = MeasureText(line.first);
        width = std::max(width, size.x);
        // Every line gets the height of the tallest one.
        height = std::max(height, size.y);
    }
    const double count = static_cast<double>(lines.size());
    // Only the left and bottom edges move. With the right edge at 6, the top at 1, and three lines
    // at most 1.5 wide and 0.2 high, the left edge becomes 4.1875 and the bottom 1.6625. Without
    // lines, just the sample column and margins remain.
    SetBounds(GDoubleRect(m_Bounds.right - (width + kSampleColumn + kSizeMargin), m_Bounds.top,
                          m_Bounds.right, m_Bounds.top + count * height + kSizeMargin));
    if (update)
        UpdateOSData(1);
}

void GUIHelperLegend::ResetBounds()
{
    GUIObject* owner = GetOwner();
    if (owner == nullptr) {
        SetBounds(GDoubleRect());
        return;
    }
    const GDoubleRect o = owner->GetBounds();
    const double top = o.top + kOwnerInset;
    const double right = o.right - kOwnerInset;
    // Left equals right and top equals bottom, so this only sets the corner from which
    // RebuildContent grows the box left and down. An owner with its right edge at 6 and top at 1
    // gives the corner (5.75, 1.25).
    SetBounds(GDoubleRect(right, top, right, top));
}

std::vector<GPopupMenuItem> GUIHelperLegend::GetContextMenuItems()
{
    return {
        {"Legend Helper &Options...", 2199}, {"Legend &Help...", 2264}, {}, {"&Delete\tDel", 2137}};
}

// The items are registered under this same id, so the two must change together.
int32_t GUIHelperLegend::OSGetContextMenu(const GMouseEvent*) { return kContextMenu; }
