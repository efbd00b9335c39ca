// GUIGraphCartesian: the axis-limit editor. A single-line editor opens over an axis end label
// with the limit's text all selected; Enter applies the typed limit after its checks, Escape
// keeps the old one and Tab moves on to the next end (x min, x max, y max, y min). The editor
// can only be placed during a drawing, when the label rectangles are known: asked at another
// time, the opening waits for the next drawing.
#include <algorithm>
#include <cmath>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GFontSpec.h"
#include "GSource/Core/GInPlaceEditorHost.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Graphs/GCartesianOSData.h"
#include "GSource/Graphs/GLimitEditorPlacement.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "Resources/StringIDs.h"

namespace {

constexpr int32_t kKeyTab = 9;
constexpr int32_t kKeyEnter = 13;
constexpr int32_t kKeyEscape = 27;
constexpr int32_t kKeyUp = 38;
constexpr int32_t kKeyDown = 40;

// Each link in the chain may be null, so null here means either that there is no brain, no world,
// or no such column.
GColumn* ColumnOf(int32_t id)
{
    GApplicationBrain* brain = GetApplicationBrain();
    GDataWorld* world = brain != nullptr ? brain->GetDataWorld() : nullptr;
    return world != nullptr ? world->GetColumn(id) : nullptr;
}

// This is a range test, so the four end labels must keep consecutive ids with x min first and y
// max last.
bool IsEndLabel(int32_t area) { return area >= kHitXMinLabel && area <= kHitYMaxLabel; }

}  // namespace

// The pointer is borrowed: the OS data owns the editor, and OSEndEdit destroys it, so callers must
// not hold on to it.
GInPlaceEditor* GUIGraphCartesian::GetLimitEditor() const
{
    const GCartesianOSData* os = GetCartesianOSData();
    return os != nullptr ? os->m_pEditor.get() : nullptr;
}

void GUIGraphCartesian::OSBeginEdit(const std::string& initialText)
{
    GCartesianOSData* os = GetCartesianOSData();
    if (os == nullptr || IsPreview())
        return;
    // A null m_pDC means no drawing is under way. The request is stored and Invalidate asks for
    // the drawing that can serve it.
    if (os->m_pDC == nullptr) {
        os->m_bPendingEdit = true;
        os->m_PendingEditText = initialText;
        Invalidate();
        return;
    }
    // The range check must come before the lookup, because m_Labels is indexed by the distance
    // from kHitXMinLabel.
    const int32_t area = os->m_nPressedArea;
    if (!IsEndLabel(area))
        return;
    Platform::CanvasRect r = os->m_Labels[area - kHitXMinLabel];
    if (r.right <= r.left)
        return;  // no label was drawn at that end
    const std::string text = area == kHitXMinLabel   ? GetXMinText()
                             : area == kHitXMaxLabel ? GetXMaxText()
                             : area == kHitYMinLabel ? GetYMinText()
                                                     : GetYMaxText();
    const int fontSize = GLimitEditorPlacement::DefaultFontPoints();
    r = GLimitEditorPlacement::EditorRect(r, os->m_Bounds, area == kHitXMaxLabel, fontSize);
    GInPlaceEditorHost* host = GetInPlaceEditorHost();
    if (host == nullptr)
        return;
    GInPlaceEditorSpec spec;
    spec.m_Rect = r;
    GFontSpec font = GDrawing::GetDefaultFont(true);
    font.SetSize(fontSize);
    spec.m_Font = OSCreateFont(os->m_pDC, &font, 100, false);
    spec.m_nJustify = area == kHitXMaxLabel ? 2 : 0;
    os->m_pEditor = host->CreateLineEditor(spec, this);
    if (os->m_pEditor == nullptr)
        return;
    // OSEndEdit compares against this copy, so closing an untouched editor neither rewrites the
    // limit from its displayed text nor records an undo step.
    os->m_InitialText = text;
    Platform::TextDocument& document = os->m_pEditor->GetDocument();
    document.SetText(text);
    document.SetSelection(0, -1);
    os->m_pEditor->SetFocus();
    // The request is cleared only once an editor really exists.
    os->m_bPendingEdit = false;
    SendMessageToBrain(GQZMsg::kUpdateToolbars, nullptr);
}

void GUIGraphCartesian::OSEndEdit(bool keep)
{
    GCartesianOSData* os = GetCartesianOSData();
    if (os == nullptr || os->m_pEditor == nullptr)
        return;
    // Ownership leaves the OS data first, so a nested call made while the editor is being torn
    // down finds a null m_pEditor and returns at once.
    std::unique_ptr<GInPlaceEditor> editor = std::move(os->m_pEditor);
    if (!editor->IsAlive())
        return;
    // The text must be read before the reset destroys the document. The editor is then gone before
    // any message box can appear.
    const std::string text = editor->GetDocument().GetText();
    editor.reset();
    if (text == os->m_InitialText || !keep || ColumnOf(m_nBaseColumnID) == nullptr)
        return;
    // The checkpoint has to precede the change to capture the old limits. If it returns false the
    // edit is dropped; with no brain the limit is applied without one.
    GApplicationBrain* brain = GetApplicationBrain();
    if (brain != nullptr &&
        !brain->RecordUndoCheckpoint(GGraphMsg::kGraphChange, true, false, false, false, false))
        return;
    const bool set = ApplyTypedLimit(os->m_nPressedArea, text);
    // The redraw is asked for even after a refusal, but the zoom stack is cleared only when a
    // limit was really set.
    Invalidate();
    if (set)
        ClearZoomStack();
}

// A text that reads as no number and names no row is refused with one message.
bool GUIGraphCartesian::ApplyTypedLimit(int32_t area, const std::string& text)
{
    const bool isX = area == kHitXMinLabel || area == kHitXMaxLabel;
    const bool isMin = area == kHitXMinLabel || area == kHitYMinLabel;
    double value = TextToDouble(text);
    GColumn* base = ColumnOf(m_nBaseColumnID);
    // On a text column the typed text is looked up as a row, and the row number replaces the
    // parsed value. A match in row 3 gives the limit 3; rows count from 1, so anything lower means
    // not found.
    if (isX && base != nullptr && base->IsTextColumn()) {
        const int row = base->FindRowForAxisText(text);
        if (row < 1) {
            MessageBoxOK(GStringID::kStringNoSuchRow);
            return false;
        }
        value = row;
    }
    // This is the opposite end of the same axis. On an axis from 0 to 10, typing 10 as the minimum
    // is refused because the axis would have no length.
    const double other = isX ? (isMin ? m_dXMax : m_dXMin) : (isMin ? m_dYMax : m_dYMin);
    if (!std::isfinite(value) || value == other) {
        MessageBoxOK(GStringID::kStringAxisLimitsEqual);
        return false;
    }
    const double min = isX ? m_dXMin : m_dYMin;
    const double max = isX ? m_dXMax : m_dYMax;
    // Only an axis that now runs forwards prompts the question. From 0 to 10, a minimum of 12 or a
    // maximum of -3 asks first; an axis already running from 10 to 0 takes new limits without
    // asking.
    const bool reverses = max > min && (isMin ? value > max : value < min);
    if (reverses && !MessageBoxYesNo(GStringID::kReverseAxis))
        return false;
    if (isX && isMin)
        SetXMin(value);
    else if (isX)
        SetXMax(value);
    else if (isMin)
        SetYMin(value);
    else
        SetYMax(value);
    return true;
}

void GUIGraphCartesian::OSKeyEvent(int32_t key)
{
    GCartesianOSData* os = GetCartesianOSData();
    if (os == nullptr)
        return;
    switch (key) {
    case kKeyTab: {
        // The edit is closed before m_nPressedArea moves on, since OSEndEdit applies the text to
        // the end named there. No result is checked, so Tab advances even when the limit was
        // refused.
        DeactivateEdit(true);
        // The table is indexed by the current label id, with slot 0 as filler, so it depends on
        // the ids running 1 to 4 as x min, x max, y min, y max. From x max, slot 2 leads to y max.
        static constexpr int32_t kNext[] = {0, kHitXMaxLabel, kHitYMaxLabel, kHitXMinLabel,
                                            kHitYMinLabel};
        if (IsEndLabel(os->m_nPressedArea))
            os->m_nPressedArea = kNext[os->m_nPressedArea];
        // The next editor waits for the redraw because a new limit can change the labels and their
        // rectangles.
        os->m_bPendingEdit = true;
        os->m_PendingEditText.clear();
        Invalidate();
        break;
    }
    case kKeyEnter:
    // The up and down arrows accept the text just as Enter does, and no further editor opens.
    case kKeyUp:
    case kKeyDown:
        DeactivateEdit(true);
        Invalidate();
        break;
    case kKeyEscape:
        DeactivateEdit(false);
        Invalidate();
        break;
    default: break;
    }
}
