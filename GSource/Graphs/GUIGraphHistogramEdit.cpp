// GUIGraphHistogram: the interactive half. Hit tests on the parts the last drawing recorded,
// cursors, the in-place editor over the axis limits and the bin size box, the examine line
// under the mouse, the context menu and the options sheet.
#include <algorithm>
#include <cmath>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GDialogRunner.h"
#include "GSource/Core/GInPlaceEditorHost.h"
#include "GSource/Core/GInPlaceEditorSpec.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Document/GContextMenus.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Graphs/GHistogramOSData.h"
#include "GSource/Graphs/GLimitEditorPlacement.h"
#include "GSource/Graphs/GUIGraphHistogram.h"
#include "Platform/TextDocument.h"
#include "Resources/StringIDs.h"

using Platform::CanvasRect;

namespace {

constexpr const char* kSourceName = "GSource/GUIGraphHistogramEdit";
// Autoscale does not take this as a scaling mode but as a request to use the stored mode of each
// axis. It compares with a constant of the same name in its own file, so the two must keep the
// same value.
constexpr int32_t kAutoscaleEachAxis = 3;
constexpr int32_t kInsideHitCode = 13;
constexpr int32_t kEditCursor = 8;
constexpr int32_t kArrowCursor = 0;
constexpr int32_t kKeyTab = 9;
constexpr int32_t kKeyEnter = 13;
constexpr int32_t kKeyEscape = 27;
constexpr int32_t kKeyUp = 38;
constexpr int32_t kKeyDown = 40;

// Left and top edges inside, right and bottom edges outside.
bool Contains(const CanvasRect& r, int32_t x, int32_t y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Bin min, bin size, counts min, counts max, bin max, and round again.
int32_t NextPart(int32_t part)
{
    // The default takes the bin max and also a part that is none of these, so the round starts
    // again at the bin min from any state.
    switch (part) {
    case kHistogramEditBinMin: return kHistogramEditBinSize;
    case kHistogramEditBinSize: return kHistogramEditCountsMin;
    case kHistogramEditCountsMin: return kHistogramEditCountsMax;
    case kHistogramEditCountsMax: return kHistogramEditBinMax;
    default: return kHistogramEditBinMin;
    }
}

}  // namespace

// The rectangles are canvas pixels recorded by LayoutPlot and DrawAxes. When an axis shows a
// single label, DrawAxes records it as both min and max, and the order of the tests here then
// makes a click edit the min.
GHistogramEditPart GUIGraphHistogram::HitTestPart(int32_t x, int32_t y) const
{
    const GHistogramOSData* os = GetOSRecord();
    if (os == nullptr)
        return kHistogramEditNone;
    if (Contains(os->m_BinMinLabel, x, y))
        return kHistogramEditBinMin;
    if (Contains(os->m_BinMaxLabel, x, y))
        return kHistogramEditBinMax;
    if (Contains(os->m_CountsMinLabel, x, y))
        return kHistogramEditCountsMin;
    if (Contains(os->m_CountsMaxLabel, x, y))
        return kHistogramEditCountsMax;
    if (Contains(os->m_BinSizeBox, x, y))
        return kHistogramEditBinSize;
    return kHistogramEditNone;
}

int32_t GUIGraphHistogram::GetCursorType(int32_t code, const GMouseEvent* event)
{
    if (code != kInsideHitCode)
        return GUIObject::GetCursorType(code, event);
    if (event == nullptr)
        return kArrowCursor;
    return HitTestPart(event->m_nX, event->m_nY) != kHistogramEditNone ? kEditCursor : kArrowCursor;
}

int32_t GUIGraphHistogram::OSMouse(int32_t message, GMouseEvent* event)
{
    if (event == nullptr)
        return 0;
    if (message == GViewMsg::kButtonDown) {
        const GHistogramEditPart part = HitTestPart(event->m_nX, event->m_nY);
        if (part != kHistogramEditNone && GetOSRecord() != nullptr) {
            // The part has to be stored before ActivateEdit, because OpenEditor picks the
            // rectangle and the starting text by m_nEditedPart.
            GetOSRecord()->m_nEditedPart = part;
            ActivateEdit("");
        }
    } else if (message == GViewMsg::kMouseMove && m_bShowPoints) {
        // With false the stored units per pixel are used as they are. The page gets a pointer to
        // this local, which is valid only while Message runs.
        GDoublePoint value = PixelToValue(event->m_nX, event->m_nY, false);
        SetExamineX(value.x, true);
        GPage* page = CurrentPage();
        if (m_bShowPoints && page != nullptr)
            page->Message(GGraphMsg::kShowPoints, &value);
    }
    return 0;
}

// ---- The in-place editor ----

void GUIGraphHistogram::OSBeginEdit(const std::string& initialText)
{
    if (m_pOSData == nullptr)
        OSInitialize();
    GHistogramOSData* os = GetOSRecord();
    // The record has a canvas only while OSDraw runs, and OpenEditor needs it for the font. At
    // other times the request is parked here and a repaint asked for; the end of OSDraw takes it
    // up, when the label rectangles have been recorded afresh.
    if (os->m_pDC == nullptr) {
        os->m_bPendingEdit = true;
        os->m_PendingEditText = initialText;
        Invalidate();
        return;
    }
    OpenEditor();
}

// Needs m_pDC set and m_nEditedPart naming a part. The rectangle is that of a drawn label, but the
// text comes from the stored value: the first and last labels belong to ticks, which need not
// stand at the limits themselves.
void GUIGraphHistogram::OpenEditor()
{
    GHistogramOSData* os = GetOSRecord();
    CanvasRect r;
    std::string text;
    switch (os->m_nEditedPart) {
    case kHistogramEditBinMin:
        r = os->m_BinMinLabel;
        text = GetBinMinText();
        break;
    case kHistogramEditBinMax:
        r = os->m_BinMaxLabel;
        text = GetBinMaxText();
        break;
    case kHistogramEditCountsMin:
        r = os->m_CountsMinLabel;
        text = GetCountsMinText();
        break;
    case kHistogramEditCountsMax:
        r = os->m_CountsMaxLabel;
        text = GetCountsMaxText();
        break;
    case kHistogramEditBinSize:
        r = os->m_BinSizeBox;
        text = NumberToText(GetBaseStep(), 0, kNumberFormatGeneral);
        break;
    default: AssertCheck(false, kSourceName, __LINE__); return;
    }
    const bool rightAligned = os->m_nEditedPart == kHistogramEditBinMax;
    r = GLimitEditorPlacement::EditorRect(r, os->m_Bounds, rightAligned,
                                          GLimitEditorPlacement::DefaultFontPoints());

    GInPlaceEditorHost* host = GetInPlaceEditorHost();
    if (host == nullptr)
        return;
    GInPlaceEditorSpec spec;
    spec.m_Rect = r;
    spec.m_Font = OSCreateFont(os->m_pDC, nullptr, 100, false);
    spec.m_nJustify = rightAligned ? 2 : 0;
    os->m_pEditor = host->CreateLineEditor(spec, this);
    if (os->m_pEditor == nullptr)
        return;
    // OSEndEdit and RefuseTypedBinSize compare with this text to tell whether anything was
    // changed. It can be a rounded form of the limit, so storing it untouched could lose digits: a
    // limit of 33.3333 shown as 33 would become 33.
    os->m_InitialText = text;
    Platform::TextDocument& document = os->m_pEditor->GetDocument();
    document.SetText(text);
    document.SetSelection(0, document.GetLength());
    os->m_pEditor->SetFocus();
    os->m_bPendingEdit = false;
    SendMessageToBrain(GQZMsg::kUpdateToolbars, nullptr);
}

void GUIGraphHistogram::OSEndEdit(bool keep)
{
    GHistogramOSData* os = GetOSRecord();
    if (os == nullptr || os->m_pEditor == nullptr)
        return;
    // Both are read before the reset, which lets go of the editor and its document. The editor is
    // gone before ApplyEditedLimit runs, which may put up a message box.
    const bool alive = os->m_pEditor->IsAlive();
    const std::string text = os->m_pEditor->GetDocument().GetText();
    os->m_pEditor.reset();
    if (!alive || !keep || text == os->m_InitialText)
        return;
    GApplicationBrain* brain = GetApplicationBrain();
    // The checkpoint has to come before the limit changes, so that undo has the old state to go
    // back to. When none is recorded, the typed value is dropped.
    if (brain == nullptr ||
        !brain->RecordUndoCheckpoint(GGraphMsg::kGraphChange, true, false, false, false, false))
        return;
    // The bin size is read by the rule of bins, which refuses a value beyond the number
    // reader's limit instead of taking the limit.
    const double value = os->m_nEditedPart == kHistogramEditBinSize ? GHistogramBins::Read(text)
                                                                    : TextToDouble(text);
    ApplyEditedLimit(os->m_nEditedPart, value);
    Invalidate();
}

// Returns true when the text was refused, and then the editor is still open with the text
// selected. The test is the one ApplyEditedLimit makes, run earlier because OSEndEdit has closed
// the editor by then. Unchanged text passes, since OSEndEdit stores nothing for it.
bool GUIGraphHistogram::RefuseTypedBinSize()
{
    GHistogramOSData* os = GetOSRecord();
    if (os == nullptr || os->m_pEditor == nullptr || !os->m_pEditor->IsAlive() ||
        os->m_nEditedPart != kHistogramEditBinSize)
        return false;
    Platform::TextDocument& document = os->m_pEditor->GetDocument();
    const std::string text = document.GetText();
    if (text == os->m_InitialText)
        return false;
    const int32_t refusal = RefusalOfBinning(GHistogramBins::Read(text), m_BinStart);
    if (refusal == 0)
        return false;
    MessageBoxOK(refusal);
    document.SetSelection(0, document.GetLength());
    os->m_pEditor->SetFocus();
    return true;
}

// A value that is no number counts as equal to the other limit (refused), and a bin size must
// be one the bins can be counted with over the graph's columns.
bool GUIGraphHistogram::ApplyEditedLimit(int32_t part, double value)
{
    if (part == kHistogramEditBinSize) {
        if (const int32_t refusal = RefusalOfBinning(value, m_BinStart); refusal != 0) {
            MessageBoxOK(refusal);
            return false;
        }
        // The start stays as it is. Autoscale comes after SetBinning because the bin axis maximum
        // depends on the step; an axis in manual mode keeps its limits.
        SetBinning(value, m_BinStart);
        Autoscale(kAutoscaleEachAxis);
        return true;
    }
    double* limit = nullptr;
    double other = 0.0;
    // Becomes true only when an axis that now runs upward would be turned round, so one that is
    // already reversed raises no question. On an axis from 0 to 100 a typed min of 120 asks, and a
    // yes leaves it running from 120 to 100.
    bool reverses = false;
    switch (part) {
    case kHistogramEditBinMin:
        limit = &m_BinAxisMin;
        other = m_BinAxisMax;
        reverses = m_BinAxisMax > m_BinAxisMin && value > m_BinAxisMax;
        break;
    case kHistogramEditBinMax:
        limit = &m_BinAxisMax;
        other = m_BinAxisMin;
        reverses = m_BinAxisMax > m_BinAxisMin && value < m_BinAxisMin;
        break;
    case kHistogramEditCountsMin:
        limit = &m_CountsAxisMin;
        other = m_CountsAxisMax;
        reverses = m_CountsAxisMax > m_CountsAxisMin && value > m_CountsAxisMax;
        break;
    case kHistogramEditCountsMax:
        limit = &m_CountsAxisMax;
        other = m_CountsAxisMin;
        reverses = m_CountsAxisMax > m_CountsAxisMin && value < m_CountsAxisMin;
        break;
    default: AssertCheck(false, kSourceName, __LINE__); return false;
    }
    // Equal limits would make the range zero, and the pixel conversions divide by a figure taken
    // from that range. NaN needs its own test, since it compares unequal to everything.
    if (std::isnan(value) || value == other) {
        MessageBoxOK(GStringID::kStringAxisLimitsEqual);
        return false;
    }
    if (reverses && !MessageBoxYesNo(GStringID::kReverseAxis))
        return false;
    *limit = value;
    return true;
}

void GUIGraphHistogram::OSKeyEvent(int32_t key)
{
    GHistogramOSData* os = GetOSRecord();
    if (os == nullptr)
        return;
    // Keys that would store the text keep the editor open on a bin size that is refused.
    if ((key == kKeyTab || key == kKeyEnter || key == kKeyUp || key == kKeyDown) &&
        RefuseTypedBinSize())
        return;
    switch (key) {
    case kKeyTab:
        // The editor is closed while m_nEditedPart still names the part its text belongs to; only
        // then does the part move on. Opening the next editor is left to the coming paint, because
        // the value just stored may have moved the labels.
        DeactivateEdit(true);
        os->m_nEditedPart = NextPart(os->m_nEditedPart);
        os->m_bPendingEdit = true;
        os->m_PendingEditText.clear();
        Invalidate();
        break;
    case kKeyEnter:
    case kKeyUp:
    case kKeyDown: EndEditWithKey(true); break;
    case kKeyEscape: EndEditWithKey(false); break;
    default: break;
    }
}

void GUIGraphHistogram::EndEditWithKey(bool keep)
{
    DeactivateEdit(keep);
    Invalidate();
}

// ---- Menu and options sheet ----

int32_t GUIGraphHistogram::OSGetContextMenu(const GMouseEvent*) { return kContextMenu; }

std::vector<GPopupMenuItem> GUIGraphHistogram::GetContextMenuItems()
{
    return WithEditItems(
        {{"&Histogram Graph Options...", 2099}, {"Column Options", 0, {{"ColumnIDs", 2024}}}},
        2207);
}

void GUIGraphHistogram::EditOptions(int32_t, int32_t)
{
    if (GPage* page = CurrentPage())
        page->EditOptionsOfSelectionWith(this);
}

bool GUIGraphHistogram::RunOptionsSheet(GHistogramGraphOptions& options)
{
    const std::string caption = LoadResourceString(GStringID::kOptionsCaption);
    return RunDialogOnCopy(&options, [&caption](GHistogramGraphOptions& edited) {
        return GetDialogRunner().RunHistogramGraphOptionsDialog(caption, &edited);
    });
}
