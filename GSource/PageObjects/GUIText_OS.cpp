// GUIText: the editor half. The text is drawn into the current page's canvas while the page
// paints or prints; typing happens in a rich-text editor that the registered in-place editor
// host lays over the box. The editor can be made only while the page lends its canvas (a paint,
// a mouse or keyboard event), which measures its font; an opening asked for at another time, or
// with no host to make the editor, waits for the next paint. The editor reports typing,
// selection changes, keys and clicks back to the box (the GInPlaceEditorClient operations).
#include <algorithm>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GInPlaceEditorHost.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GPopupMenuItem.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Drawing/GTextDrawing.h"
#include "GSource/Drawing/stSetBkMode.h"
#include "GSource/Drawing/stSetFont.h"
#include "GSource/Drawing/stSetROP.h"
#include "GSource/Drawing/stSetTextColor.h"
#include "GSource/PageObjects/GTextOSData.h"
#include "GSource/PageObjects/GUIText.h"

using Platform::Canvas;
using Platform::CanvasRect;

namespace {

constexpr int32_t kEscape = 27;
// Measuring, fitting and drawing share these flags, so that a size found to fit breaks its lines
// just as the drawn text does.
constexpr unsigned kLayoutFlags =
    Platform::DT_WORDBREAK | Platform::DT_EXPANDTABS | Platform::DT_EDITCONTROL;

// 0 left and 2 right as the font says; anything else centres.
int32_t JustifyOf(const GFontSpec& font)
{
    const int justification = font.GetJustification();
    return justification == 0 || justification == 2 ? justification : 1;
}

// The justification as text-layout flags (DT_CENTER 1, DT_RIGHT 2) with the layout flags.
unsigned FormatOf(int32_t justify) { return static_cast<unsigned>(justify) | kLayoutFlags; }

// The number of characters of a UTF-8 text as an editor counts them: code points, a CR LF once.
int32_t CountCharacters(const std::string& text)
{
    // Worked example: "a", CR, LF, "é" is five bytes (61 0D 0A C3 A9) and counts 3, for the a, the
    // CR and the C3.
    int32_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Bytes of the form 10xxxxxx continue a code point whose first byte was already counted.
        if ((byte & 0xC0) == 0x80)
            continue;
        // The CR before it was counted; an LF standing alone counts itself.
        if (byte == '\n' && i > 0 && text[i - 1] == '\r')
            continue;
        ++count;
    }
    return count;
}

CanvasRect Inset(CanvasRect rect, int32_t by)
{
    rect.left += by;
    rect.top += by;
    rect.right -= by;
    rect.bottom -= by;
    return rect;
}

// Null stands both for no page and for a page that lends no canvas now, so callers need a single
// test.
Canvas* PageCanvas(GPage* page) { return page != nullptr ? page->GetCDC() : nullptr; }

}  // namespace

// ---- The record ----

bool GUIText::OSInitialize()
{
    // Many entry points call this first, so a second call must keep the existing record and its
    // editor.
    if (GetOSData() != nullptr)
        return true;
    SetOSData(new GTextOSData);
    // A new record resets the remembered selection to the whole text. A caller that wants another
    // selection must therefore set it after this call, as SelectAllText does.
    SetTextSelection(0, -1);
    return true;
}

void GUIText::OSDestroy()
{
    // The editor closes with the record.
    delete GetTextOSData();
    // Cleared so that GetTextOSData answers null and a later OSInitialize makes a new record
    // instead of using the freed one.
    SetOSData(nullptr);
}

GTextOSData* GUIText::GetTextOSData() const { return static_cast<GTextOSData*>(GetOSData()); }

GInPlaceEditor* GUIText::GetEditor() const
{
    const GTextOSData* record = GetTextOSData();
    // An editor object whose window is gone counts as closed, though the record still owns it
    // until CreateEditor or OSEndEdit frees it.
    if (record == nullptr || record->m_pEditor == nullptr || !record->m_pEditor->IsAlive())
        return nullptr;
    return record->m_pEditor.get();
}

bool GUIText::IsEditPending() const
{
    const GTextOSData* record = GetTextOSData();
    return record != nullptr && record->m_bEditPending;
}

void GUIText::CancelPendingEdit()
{
    if (GTextOSData* record = GetTextOSData()) {
        // The flag and the pending text belong together and are cleared together, here as in
        // OSDraw and OSEndEdit.
        record->m_bEditPending = false;
        record->m_PendingText.clear();
    }
}

void GUIText::BecomeSubTarget()
{
    if (GPage* page = CurrentPage())
        page->SetCurrentSubTarget(GetTypeAndID());
}

void GUIText::ReleaseSubTarget()
{
    // Giving the sub target back means naming the page itself as its own sub target.
    if (GPage* page = CurrentPage())
        page->SetCurrentSubTarget(page->GetTypeAndID());
}

// ---- Drawing ----

void GUIText::OSDraw()
{
    GPage* page = CurrentPage();
    Canvas* dc = PageCanvas(page);
    if (dc == nullptr)
        return;
    // A paint can come before any editing, and the lines below need the record.
    OSInitialize();
    GTextOSData* record = GetTextOSData();
    const bool printing = dc->IsPrinting();
    const bool onScreen = !printing && page->IsDrawingForScreen();
    record->m_TextRect = GDrawing::ClampRect16(GetPixelBounds(printing));
    stSetROP rop(dc, Platform::R2_COPYPEN);
    if (!m_bBackgroundTransparent)
        dc->FillSolidRect(record->m_TextRect, ColorToCOLORREF(m_BackgroundColor));
    // The background fills the whole bounds; the text keeps the handle size away from the edges,
    // the same inset that GetEditorRect gives the editor.
    record->m_TextRect = Inset(record->m_TextRect, GetHandleSize());

    // Printing and drawing not meant for the screen skip the editor and draw m_Text, which is
    // current even during editing because OnEditorCharacterTyped updates it.
    if (onScreen) {
        if (GInPlaceEditor* editor = GetEditor()) {
            editor->Show(true);
            return;
        }
        // When CreateEditor fails it leaves the opening pending, so the text is drawn below this
        // time and the next paint tries again.
        if (record->m_bEditPending && CreateEditor()) {
            ShowEditorWithText(true);
            record->m_bEditPending = false;
            record->m_PendingText.clear();
            return;
        }
    }
    DrawText(dc);
}

int32_t GUIText::GetVisibleFontSize(Canvas* dc, const CanvasRect& rect, unsigned format) const
{
    const int32_t size = m_Font.GetSize();
    if (!m_bMakeAllTextVisible || dc == nullptr)
        return size;
    // The text is measured at the chosen size first; the search for a smaller size runs only when
    // that one overflows.
    stSetFont font(dc, OSCreateFont(dc, &m_Font, 100, true));
    CanvasRect measured{};
    CalcTextRect(&measured, dc, m_Text, rect, format);
    // A measured rectangle without height, as for a text that takes no room, never counts as
    // overflowing. Otherwise one side is enough: with a rectangle ending at 100 across and 40
    // down, a text ending at 80 and 55 overflows.
    const bool overflows = measured.bottom > measured.top &&
                           (measured.bottom > rect.bottom || measured.right > rect.right);
    if (!overflows)
        return size;
    // Measured through the same mapping the text is drawn with (zoom or printer).
    return FitFontSizeToRect(dc, rect, m_Text, &m_Font, true, format);
}

void GUIText::DrawText(Canvas* dc)
{
    GTextOSData* record = GetTextOSData();
    record->m_nJustify = JustifyOf(m_Font);
    record->m_nFormat = FormatOf(record->m_nJustify);
    // The fitted size goes into a copy; m_Font keeps the size the user chose, so enlarging the box
    // lets the text grow back.
    GFontSpec shown = m_Font;
    shown.SetSize(GetVisibleFontSize(dc, record->m_TextRect, record->m_nFormat));
    stSetFont font(dc, OSCreateFont(dc, &shown, 100, true));
    stSetTextColor color(dc, ColorToCOLORREF(m_Font.GetColor()));
    stSetBkMode mode(dc, Platform::BK_TRANSPARENT);
    DrawClippedText(dc, m_Text, record->m_TextRect, record->m_nFormat);
}

// ---- Opening and closing the editor ----

GRect GUIText::GetEditorRect() const
{
    // Works from the screen bounds, whereas OSDraw takes its rectangle from GetPixelBounds with
    // the printing flag.
    const CanvasRect clamped =
        Inset(GDrawing::ClampRect16(GetScreenPixelBounds()), GetHandleSize());
    return GRect(clamped.left, clamped.top, clamped.right, clamped.bottom);
}

Platform::CanvasFont GUIText::MakeEditorFont(Canvas* dc, int32_t size) const
{
    // Set on a copy for the same reason as in DrawText: a reduced size must not reach m_Font.
    GFontSpec font = m_Font;
    font.SetSize(size);
    return OSCreateFont(dc, &font, 100, true);
}

bool GUIText::CreateEditor()
{
    OSInitialize();
    GTextOSData* record = GetTextOSData();
    if (GetEditor() != nullptr)
        return true;
    // An editor whose window went away is only freed.
    record->m_pEditor.reset();
    GPage* page = CurrentPage();
    Canvas* dc = PageCanvas(page);
    GInPlaceEditorHost* host = GetInPlaceEditorHost();
    // The canvas is needed to measure the editor's font, and a printer's canvas would give the
    // wrong measure for the screen.
    if (dc == nullptr || dc->IsPrinting() || host == nullptr) {
        record->m_bEditPending = true;
        return false;
    }
    // A new editor starts without a selection; OnEditorSelectionChanged turns the flag on once one
    // is reported.
    m_bHasTextSelection = false;
    GInPlaceEditorSpec spec;
    const GRect r = GetEditorRect();
    spec.m_Rect = {r.left, r.top, r.right, r.bottom};
    record->m_nJustify = JustifyOf(m_Font);
    spec.m_nJustify = record->m_nJustify;
    spec.m_Font =
        MakeEditorFont(dc, GetVisibleFontSize(dc, spec.m_Rect, FormatOf(spec.m_nJustify)));
    spec.m_TextColor = ColorToCOLORREF(m_Font.GetColor());
    // The editor gets one plain background colour, so a transparent box borrows the page's colour
    // to look unchanged while it is edited.
    spec.m_BackgroundColor =
        ColorToCOLORREF(m_bBackgroundTransparent ? page->GetPageColor() : m_BackgroundColor);
    // The box passes itself as the client that receives the OnEditor reports, while the record
    // owns the editor.
    record->m_pEditor = host->CreateRichEditor(spec, this);
    if (record->m_pEditor == nullptr) {
        record->m_bEditPending = true;
        return false;
    }
    return true;
}

void GUIText::ShowEditorWithText(bool rememberedSelectionAsIs)
{
    // The caller must have an open editor, as after a CreateEditor that answered true; the pointer
    // is not tested here.
    GInPlaceEditor* editor = GetEditor();
    GTextOSData* record = GetTextOSData();
    Platform::TextDocument& document = editor->GetDocument();
    // The editor reports the caret that setting its text leaves: take the selection first.
    const int32_t start = m_nSelStart;
    const int32_t end = m_nSelEnd;
    editor->Show(false);
    document.SetText(m_Text);
    // A pending opening from OSDraw applies the remembered pair unchanged, so 0 and -1 go to the
    // document as they are. OSBeginEdit passes false: there an end of -1 puts the caret behind the
    // last character, and an empty text gets no selection call at all.
    if (rememberedSelectionAsIs) {
        document.SetSelection(start, end);
    } else if (!m_Text.empty()) {
        if (end == -1)
            document.SetSelection(document.GetLength(), document.GetLength());
        else
            document.SetSelection(start, end);
    }
    if (Canvas* dc = PageCanvas(CurrentPage())) {
        const GRect r = GetEditorRect();
        const CanvasRect area{r.left, r.top, r.right, r.bottom};
        // The font is made again for the present text and bounds, since an editor that was already
        // open may have been created for others.
        editor->SetFont(
            MakeEditorFont(dc, GetVisibleFontSize(dc, area, FormatOf(JustifyOf(m_Font)))));
    }
    // The first character typed after the opening records an undo step.
    record->m_bNewTypingRun = true;
    editor->SetFocus();
    SetEditActive(true);
    BecomeSubTarget();
    editor->Show(true);
    int32_t shownStart = 0;
    int32_t shownEnd = 0;
    // Whatever setting the text reported on the way, the selection the document really ended with
    // is the one remembered.
    document.GetSelection(&shownStart, &shownEnd);
    OnEditorSelectionChanged(shownStart, shownEnd);
}

void GUIText::OSBeginEdit(const std::string& initialText)
{
    OSInitialize();
    GTextOSData* record = GetTextOSData();
    // Without a canvas CreateEditor is not even tried. The opening is noted instead, and
    // Invalidate asks for the paint in which OSDraw carries it out.
    if (PageCanvas(CurrentPage()) == nullptr || !CreateEditor()) {
        record->m_bEditPending = true;
        record->m_PendingText = initialText;
        Invalidate();
        return;
    }
    ShowEditorWithText(false);
}

void GUIText::OSEndEdit(bool)
{
    GTextOSData* record = GetTextOSData();
    if (record == nullptr)
        return;
    if (record->m_pEditor != nullptr) {
        if (record->m_pEditor->IsAlive()) {
            m_bHasTextSelection = false;
            SetEditActive(false);
        }
        // The text needs no reading back: every keystroke has already set it.
        record->m_pEditor.reset();
    }
    // Also reached without an editor, so that ending the edit calls off an opening still waiting
    // for a paint.
    record->m_bEditPending = false;
    record->m_PendingText.clear();
    ReleaseSubTarget();
}

void GUIText::OnButtonDown()
{
    OSInitialize();
    // The result is not needed: a failed attempt has already marked the opening as pending.
    if (GetEditor() == nullptr)
        CreateEditor();
    ActivateEdit(std::string());
    m_bHasTextSelection = true;
    SetEditActive(true);
    BecomeSubTarget();
}

void GUIText::OSKeyEvent(int32_t key)
{
    // Other keys, and Escape outside editing, are left alone; OnEditorKey sends every key the
    // editor reports through here.
    if (key != kEscape || !IsEditActive())
        return;
    DeactivateEdit(false);
    Message(GViewMsg::kDeselect, nullptr);
    Invalidate();
}

// ---- Editing the editor's text ----

void GUIText::SelectAllText()
{
    OSInitialize();
    if (GInPlaceEditor* editor = GetEditor()) {
        m_bHasTextSelection = true;
        SetEditActive(true);
        BecomeSubTarget();
        Platform::TextDocument& document = editor->GetDocument();
        // Positions come from the document itself here, and the same pair is remembered in case
        // the editor is opened again.
        document.SetSelection(0, document.GetLength());
        SetTextSelection(0, document.GetLength());
        return;
    }
    GetTextOSData()->m_bEditPending = true;
    // Selection positions count characters, not bytes: "é" takes two bytes but moves the end by
    // one. OSDraw opens the editor with this pair as it stands.
    SetTextSelection(0, CountCharacters(m_Text));
}

std::string GUIText::GetSelectedText() const
{
    GInPlaceEditor* editor = GetEditor();
    if (editor == nullptr)
        return {};
    return editor->GetDocument().GetSelectedText();
}

void GUIText::DeleteSelectedText()
{
    GInPlaceEditor* editor = GetEditor();
    if (editor == nullptr)
        return;
    Platform::TextDocument& document = editor->GetDocument();
    m_Text = document.GetText();
    int32_t start = 0;
    int32_t end = 0;
    document.GetSelection(&start, &end);
    // With a bare caret the character after it is deleted: a caret at 3 becomes the selection 3 to
    // 4.
    if (start == end)
        document.SetSelection(start, start + 1);
    document.ClearSelection();
    // Read back at once, because the box's text must match the editor's at every moment; OSEndEdit
    // does not fetch it.
    m_Text = document.GetText();
    document.GetSelection(&start, &end);
    SetTextSelection(start, end);
}

void GUIText::InsertTextIntoEditor(const std::string& text)
{
    GInPlaceEditor* editor = GetEditor();
    if (editor == nullptr)
        return;
    Platform::TextDocument& document = editor->GetDocument();
    // Replaces the selected text, or inserts at the caret when nothing is selected.
    document.ReplaceSelection(text);
    m_Text = document.GetText();
    int32_t start = 0;
    int32_t end = 0;
    document.GetSelection(&start, &end);
    // The caret behind the inserted text must be remembered before the edit is ended and started
    // again, since ShowEditorWithText restores the selection from these fields. The editor and
    // document fetched above must not be used after that, as OSEndEdit frees the editor.
    SetTextSelection(start, end);
    DeactivateEdit(true);
    ActivateEdit(std::string());
    SetFocused(true);
}

int32_t GUIText::GetEditorSelStart() const
{
    GInPlaceEditor* editor = GetEditor();
    // Zero is a valid position, so -1 marks the closed editor.
    if (editor == nullptr)
        return -1;
    int32_t start = 0;
    int32_t end = 0;
    editor->GetDocument().GetSelection(&start, &end);
    return start;
}

int32_t GUIText::GetEditorSelEnd() const
{
    GInPlaceEditor* editor = GetEditor();
    if (editor == nullptr)
        return -1;
    int32_t start = 0;
    int32_t end = 0;
    editor->GetDocument().GetSelection(&start, &end);
    return end;
}

// ---- What the editor reports ----

void GUIText::OnEditorKey(int32_t virtualKey) { OSKeyEvent(virtualKey); }

void GUIText::OnEditorButtonDown()
{
    // A click can move the caret elsewhere, so the next character starts a new undo step.
    if (GTextOSData* record = GetTextOSData())
        record->m_bNewTypingRun = true;
}

void GUIText::OnEditorBeforeCharacter()
{
    GInPlaceEditor* editor = GetEditor();
    GTextOSData* record = GetTextOSData();
    if (editor == nullptr)
        return;
    // The flag goes down only when the step was recorded; after a cancel it stays up and the next
    // character asks again. The return keeps one character from recording two steps.
    if (record->m_bNewTypingRun) {
        if (RecordEditUndo(GViewMsg::kTextEdit))
            record->m_bNewTypingRun = false;
        return;
    }
    // Typing over a selection that reaches the end of the text starts a step of its own.
    const Platform::TextDocument& document = editor->GetDocument();
    int32_t start = 0;
    int32_t end = 0;
    document.GetSelection(&start, &end);
    // In a text of 10 characters, typing over 4 to 10 records a step, while typing over 4 to 7
    // stays in the current one.
    if (start < end && end == document.GetLength())
        RecordEditUndo(GViewMsg::kTextEdit);
}

void GUIText::OnEditorCharacterTyped()
{
    GInPlaceEditor* editor = GetEditor();
    if (editor == nullptr)
        return;
    // Drawing, saving and closing all rely on this copy being made after each character.
    m_Text = editor->GetDocument().GetText();
    GApplicationBrain* brain = GetApplicationBrain();
    if (GDocument* document = brain != nullptr ? brain->GetDocument() : nullptr)
        document->SetDirty(true);
}

void GUIText::OnEditorSelectionChanged(int32_t start, int32_t end)
{
    // A bare caret is remembered too, but only a real selection raises the flag and makes the box
    // the sub target.
    SetTextSelection(start, end);
    if (start == end)
        return;
    m_bHasTextSelection = true;
    BecomeSubTarget();
}

std::vector<GPopupMenuItem> GUIText::OnEditorContextMenu(int32_t, int32_t)
{
    // The position of the click plays no part; the menu is the same everywhere in the editor.
    return GetContextMenuItems();
}

int32_t GUIText::OSGetContextMenu(const GMouseEvent*) { return kContextMenu; }

std::vector<GPopupMenuItem> GUIText::GetContextMenuItems()
{
    // In the labels the ampersand marks the access key and the tab sets off the shortcut text, as
    // Windows menus write them.
    return {{"Text Options...", 2042},
            {},
            {"Cu&t\tCtrl+X", 1964},
            {"&Copy\tCtrl+C", 1965},
            {"&Duplicate\tCtrl-D", 2038},
            {"&Paste\tCtrl+V", 1969},
            {"D&elete\tDel", 2137},
            {},
            {"Move To &Front", 2189},
            {"Move To &Back", 2190},
            {},
            {"Help...", 2215}};
}
