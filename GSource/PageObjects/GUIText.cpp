/*
 * Implements a text box on a page: its text, font and colours, and its answers to edit commands,
 * option changes, undo and drops. Commands enter through Message, which passes them to the edit
 * methods or, for messages it doesn't know, to GUIObject. Cut, delete, paste and drop each ask
 * RecordEditUndo before they touch the text, and the change itself is then made through the editor
 * helpers. Looks travel as a GTextStyleOptions record, whose flags tell SetOptions which parts to
 * change. The selection lives in two places, the stored fields and the open editor, and
 * GetTextSelection chooses between them.
 */
#include "GSource/PageObjects/GUIText.h"

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GClipboardText.h"
#include "GSource/Core/GDialogRunner.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GContextMenus.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GDropRecord.h"
#include "GSource/Document/GOptionRoutine.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GHitCode.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GUIText";
constexpr int kNamedWhite = 41;
constexpr int kNamedBlack = 46;
constexpr int32_t kDropText = 0;
constexpr int32_t kDropDataObjects = 2;
constexpr int32_t kUndoRecorded = 1;
constexpr int32_t kUndoCancelled = 2;

// The page's text-options routine reaches text boxes through this access.
const bool kRegistered = [] {
    // The second and third functions cast without a check, so they hold only for objects that the
    // first one accepts.
    GOptionAccess<GTextStyleOptions>::Register(GOptionAccess<GTextStyleOptions>{
        [](GUIObject* object) { return dynamic_cast<GUIText*>(object) != nullptr; },
        [](GUIObject* object) { return static_cast<GUIText*>(object)->GetOptions(); },
        [](GUIObject* object, const GTextStyleOptions& options) {
            static_cast<GUIText*>(object)->SetOptions(options);
        },
        [](GTextStyleOptions& options, int32_t) {
            return GUIText::RunTextOptionsDialog(&options);
        }});
    // A right click on a box that is not being edited shows the menu its editor shows.
    RegisterContextMenu(GUIText::kContextMenu, GUIText::GetContextMenuItems());
    return true;
}();

bool IsEnabledOnlyWithSelection(int32_t message)
{
    switch (message) {
    case GCoreMsg::kEditCut:
    case GCoreMsg::kEditCopy:
    case GCoreMsg::kEditDelete:
    case GCoreMsg::kEditSelectAll:
    case GViewMsg::kKeyBoardEvent: return true;
    default: return false;
    }
}

}  // namespace

GUIText::GUIText() { InitializeText(); }

GUIText::GUIText(GStdObject* source) : GUIObject(source)
{
    // Gives each field set there a value first, because CopyFrom returns early when the source is
    // not a GUIText and the box then keeps these defaults.
    InitializeText();
    CopyFrom(source);
}

GUIText::GUIText(int32_t type, GStdObject* parent) : GUIObject(type, parent)
{
    // Must come before the type test: InitializeText clears m_bReadOnly and would undo the setting
    // made for static text.
    InitializeText();
    if (type == GObjectTypeCode::kPageStaticText)
        m_bReadOnly = true;
}

GUIText::~GUIText()
{
    // The editor closes with the record; the page, which may be going too, is left alone.
    OSDestroy();
    DeleteAllChildren();
}

// Puts a box into its starting state: the default look, then the look of the document's
// highest-numbered box of the same type, if there is one, so a new box resembles the latest. With
// no document, a type of 0 or no such box, the defaults stand.
void GUIText::InitializeText()
{
    m_Text = LoadResourceString(GStringID::kEmptyText);
    SetOptions(GetDefaultOptions());
    GApplicationBrain* brain = GetApplicationBrain();
    GDocument* document = brain != nullptr ? brain->GetDocument() : nullptr;
    if (document != nullptr && GetType() != 0) {
        const int32_t newest = document->GetMaxIDOfType(GetType());
        auto* text =
            newest != 0 ? dynamic_cast<GUIText*>(document->FindDescendantByID(newest)) : nullptr;
        // The search can return this very box, which has nothing to offer but the defaults just
        // set.
        if (text != nullptr && text != this)
            SetOptions(text->GetOptions());
    }
    m_bReadOnly = false;
    m_nSelStart = -1;
    m_nSelEnd = -1;
    m_bHasTextSelection = false;
    IncrementBroadcastingCounter();
}

// ---- Options ----

namespace {

// The options a font gives: its name, size, justification, styles and colour.
GTextStyleOptions OptionsOfFont(const GFontSpec& font)
{
    // The positions 0 to 4 must match the ones SetOptions writes, or a look read from one box
    // would change when applied to another.
    const GFontStyles styles = font.GetStyles();
    GTextStyleOptions options;
    options.fontName = font.GetName();
    options.size = font.GetSize();
    options.justification = font.GetJustification();
    options.bold = styles[0] != 0;
    options.italic = styles[1] != 0;
    options.underline = styles[2] != 0;
    options.fourthStyle = styles[3] != 0;
    options.fifthStyle = styles[4] != 0;
    options.textColor = font.GetColor();
    return options;
}

}  // namespace

GTextStyleOptions GUIText::GetDefaultOptions()
{
    GFontSpec font;
    GDrawing::MakeDefaultFont(font, false);
    GTextStyleOptions options = OptionsOfFont(font);
    // Replaces the colour that came with the font, so the default text is the named black whatever
    // MakeDefaultFont chose.
    options.textColor = GDrawing::GetNamedColor(kNamedBlack);
    options.backgroundColor = GDrawing::GetNamedColor(kNamedWhite);
    options.backgroundTransparent = false;
    options.makeAllTextVisible = true;
    return options;
}

// Joins the two places a look is kept: the font holds name, size, justification, styles and text
// colour, while the background and the make-all-visible switch are fields of the box.
GTextStyleOptions GUIText::GetOptions() const
{
    GTextStyleOptions options = OptionsOfFont(m_Font);
    options.backgroundColor = m_BackgroundColor;
    options.backgroundTransparent = m_bBackgroundTransparent;
    options.makeAllTextVisible = m_bMakeAllTextVisible;
    return options;
}

// Applies only the parts whose flag is set and leaves the rest as they are, so one record can
// change a single property on boxes that differ in others. The whole change stays between
// BeginOptionsChange and EndOptionsChange; an early return added here would skip the closing call.
void GUIText::SetOptions(const GTextStyleOptions& options)
{
    BeginOptionsChange();
    if (options.fontNameSet)
        m_Font.SetName(options.fontName);
    if (options.sizeSet)
        m_Font.SetSize(options.size);
    if (options.justificationSet)
        m_Font.SetJustification(options.justification);
    // The styles are read, altered and written back as a set, so an unset flag keeps the font's
    // present value. With styles 0,1,0,0,0 and only bold set to true, the result is 1,1,0,0,0 and
    // the italic survives.
    GFontStyles styles = m_Font.GetStyles();
    const auto apply = [&styles](bool set, bool value, std::size_t flag) {
        if (set)
            styles[flag] = value ? 1 : 0;
    };
    apply(options.boldSet, options.bold, 0);
    apply(options.italicSet, options.italic, 1);
    apply(options.underlineSet, options.underline, 2);
    apply(options.fourthStyleSet, options.fourthStyle, 3);
    apply(options.fifthStyleSet, options.fifthStyle, 4);
    m_Font.SetStyles(styles);
    if (options.textColorSet)
        m_Font.SetColor(options.textColor);
    // One flag covers both transparency and colour, so a record that sets it must carry valid
    // values for the two.
    if (options.backgroundSet) {
        SetBackgroundTransparent(options.backgroundTransparent);
        SetBackgroundColor(options.backgroundColor);
    }
    if (options.makeAllTextVisibleSet)
        m_bMakeAllTextVisible = options.makeAllTextVisible;
    EndOptionsChange();
}

// Returns true when the text would be invisible, after telling the user, and false when there is
// no objection. Black text on an opaque black background gives true; the same colours with a
// transparent background give false.
bool GUIText::ConfirmTextOptions(const GTextStyleOptions& options)
{
    // Colours the record leaves unset differ between the boxes edited and are not compared.
    const bool hidden = options.textColorSet && options.backgroundSet &&
                        !options.backgroundTransparent &&
                        options.textColor == options.backgroundColor;
    if (hidden)
        MessageBoxOK(GStringID::kSameColors);
    return hidden;
}

bool GUIText::RunTextOptionsDialog(GTextStyleOptions* options)
{
    return RunDialogOnCopy(options, [](GTextStyleOptions& edited) {
        return GetDialogRunner().RunTextOptionsDialog(&edited);
    });
}

void GUIText::EditOptions(int32_t, int32_t)
{
    GPage* page = CurrentPage();
    if (page == nullptr)
        return;
    // Noted before the options are edited, since that may close the editor. Reopening needs both
    // answers: a box that was not being edited stays closed, and so does one whose editor went
    // away meanwhile.
    const bool editing = IsEditorOpen();
    page->EditTextOptions({this});
    // An open editor takes the new font, justification and colours by opening again.
    if (editing && IsEditorOpen()) {
        DeactivateEdit(true);
        ActivateEdit(std::string());
    }
}

// ---- Fields ----

void GUIText::SetTextSelection(int32_t start, int32_t end)
{
    // Stores the range only; the selection in an open editor does not move.
    m_nSelStart = start;
    m_nSelEnd = end;
}

// While the box is being edited the editor knows the current range and the stored fields may be
// out of date. Otherwise the stored pair is returned, which is -1, -1 until something sets it.
std::pair<int32_t, int32_t> GUIText::GetTextSelection() const
{
    if (IsEditActive() && IsEditorOpen())
        return {GetEditorSelStart(), GetEditorSelEnd()};
    return {m_nSelStart, m_nSelEnd};
}

// ---- Copying and undo ----

void GUIText::CopyFrom(GStdObject* source)
{
    auto* text = dynamic_cast<GUIText*>(source);
    // Checked before the base class copies anything, so a source of the wrong type leaves this box
    // wholly unchanged.
    if (!AssertCheck(text != nullptr, kSourceName, __LINE__))
        return;
    GUIObject::CopyFrom(source);
    m_bReadOnly = text->m_bReadOnly;
    m_Font = text->m_Font;
    m_Text = text->m_Text;
    // Has to follow the assignment of m_Font, which would otherwise overwrite the colour.
    m_Font.SetColor(text->GetTextColor());
    m_bHasTextSelection = text->m_bHasTextSelection;
    // Asked through the method rather than read from the fields, so a source that is being edited
    // passes on its live selection.
    const std::pair<int32_t, int32_t> selection = text->GetTextSelection();
    SetTextSelection(selection.first, selection.second);
    m_bMakeAllTextVisible = text->m_bMakeAllTextVisible;
}

// Hands RestoreFrom a step that opens the editor again if the snapshot was taken with a text
// selection. A snapshot that is not a GUIText restores nothing and gives 0.
int32_t GUIText::CopyDataFrom(GStdObject* snapshot)
{
    auto* text = dynamic_cast<GUIText*>(snapshot);
    if (!AssertCheck(text != nullptr, kSourceName, __LINE__))
        return 0;
    return RestoreFrom(snapshot, [&] {
        if (text->m_bHasTextSelection)
            ActivateEdit(std::string());
    });
}

GDoublePoint GUIText::GetMinimumSize() { return {kTextMinimumSize, kTextMinimumSize}; }

// ---- Mouse ----

int32_t GUIText::GetCursorType(int32_t code, const GMouseEvent* event)
{
    // Inside the box the answer is always 0; other hit codes keep the cursor the base class gives
    // them.
    return code == GHitCode::kInterior ? 0 : GUIObject::GetCursorType(code, event);
}

bool GUIText::HitTestInterior(const GMouseEvent* event)
{
    if (!AssertCheck(event != nullptr, kSourceName, __LINE__))
        return false;
    return ContainsPixelPoint(event->m_nX, event->m_nY);
}

// ---- Messages ----

int32_t GUIText::Message(int32_t message, void* data)
{
    // The type behind data depends on the message, so each case that uses it makes its own cast
    // and checks for null first.
    switch (message) {
    case GCoreMsg::kEditCut: return HasSelectedText() ? CutText() : 0;
    case GCoreMsg::kEditCopy: return HasSelectedText() ? CopyText() : 0;
    case GCoreMsg::kEditPaste: return PasteFromClipboard();
    case GCoreMsg::kEditDelete: return DeleteSelection(false);
    case GCoreMsg::kEditSelectAll:
        SelectAllText();
        Invalidate();
        return 1;
    case GCoreMsg::kDebugTrace: DebugTrace(); return 0;
    case GQZMsg::kDropRequest:  // data: GDropRecord*
        if (const auto* drop = static_cast<GDropRecord*>(data))
            Drop(drop->m_nKind, data, drop->m_nX, drop->m_nY);
        return 0;
    case GViewMsg::kDeselect:
        SetSelected(false);
        if (IsEditActive())
            DeactivateEdit(true);
        CancelPendingEdit();
        return 0;
    case GViewMsg::kDeactivateEdit:
    case GTempMsg::kAboutToBeDeleted: DeactivateEdit(true); return 0;
    case GViewMsg::kButtonDown: OnButtonDown(); return 0;
    case GGraphMsg::kInitFromCreateNewUIObject:
        // Insert > Text: what the user types next goes into the new box.
        if (GetType() == GObjectTypeCode::kPageText)
            ActivateEdit(std::string());
        return 0;
    case GTempMsg::kWriteToXMBLStream:  // data: the std::ostream to write the element to
        if (data != nullptr)
            WriteToXMBL(*static_cast<std::ostream*>(data));
        return 0;
    default: return GUIObject::Message(message, data);
    }
}

// The order of the tests matters. Select All is available even with no selection, and everything
// else is refused while m_bHasTextSelection is false, so Paste stays off then even if the
// clipboard holds text. With the flag set, Paste depends on the clipboard and the remaining
// messages on the list above; the base class is not asked.
bool GUIText::IsEnabledForMessage(int32_t message)
{
    if (message == GCoreMsg::kEditSelectAll)
        return true;
    if (!m_bHasTextSelection)
        return false;
    if (message == GCoreMsg::kEditPaste)
        return IsClipboardTextAvailable();
    return IsEnabledOnlyWithSelection(message);
}

// ---- Edit commands ----

bool GUIText::RecordEditUndo(int32_t message)
{
    // Three outcomes: recorded adds the undo step and returns true, cancelled returns false, and
    // any other answer returns true without adding a step, so the edit still goes ahead.
    const int32_t answer = RecordUndo(message);
    if (answer == kUndoRecorded)
        RecordUndoStep(message, GetType(), GetID());
    return answer != kUndoCancelled;
}

void GUIText::InsertText(const std::string& text) { InsertTextIntoEditor(text); }

bool GUIText::HasSelectedText() const { return !GetSelectedText().empty(); }

int32_t GUIText::CopyText()
{
    const std::string selected = GetSelectedText();
    if (selected.empty())
        return 0;
    // Line ends are shortened for the clipboard, so "a\r\nb" is copied as "a\nb". The result is 0
    // if the clipboard does not take the text.
    return CopyTextToClipboard(ReplaceAll(selected, "\r\n", "\n"), true) ? 1 : 0;
}

// Gives -1 with nothing selected and 0 when the clipboard refuses the text. If the undo question
// is then cancelled, the result is also 0 and the box keeps its text, though the clipboard already
// holds the copy.
int32_t GUIText::CutText()
{
    const std::string selected = GetSelectedText();
    if (selected.empty())
        return -1;
    // The text leaves the box only once the clipboard holds it.
    if (!CopyTextToClipboard(ReplaceAll(selected, "\r\n", "\n"), true))
        return 0;
    return DeleteSelection(true);
}

int32_t GUIText::DeleteSelection(bool cut)
{
    // An empty box answers before RecordEditUndo is called, so no undo step arises for a deletion
    // that has nothing to remove.
    if (m_Text.empty())
        return GMessageResult::kNo;
    if (!RecordEditUndo(cut ? GCoreMsg::kEditCut : GCoreMsg::kEditDelete))
        return 0;
    DeleteSelectedText();
    return 1;
}

int32_t GUIText::PasteFromClipboard()
{
    std::string text;
    if (!GetTextFromClipboard(&text))
        return 0;
    return PasteData(kDropText, &text) ? 1 : 0;
}

// For the text kind, data must point to a std::string, unlike Drop, whose items pointer is a
// GDropRecord for text as well.
bool GUIText::PasteData(int32_t kind, void* data)
{
    // Pasted text goes into the open editor; with none there is nothing to change or undo.
    if (kind != kDropText || data == nullptr || !IsEditorOpen())
        return false;
    if (!RecordEditUndo(GCoreMsg::kEditPaste))
        return false;
    InsertText(*static_cast<const std::string*>(data));
    return true;
}

// ---- Drops ----

bool GUIText::CanAcceptDrop(int32_t dropKind, int32_t, int32_t)
{
    switch (dropKind) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 5: return true;
    default: return false;
    }
}

// Builds a heading line followed by one line per object. Two objects named A and B give the
// heading, "A" and "B", each ended by a line break. Without a data world the names are missing but
// their line breaks remain, so the line count still matches.
std::string GUIText::DroppedObjectsText(const std::vector<GObjectRef>& objects)
{
    std::string text = LoadResourceString(GStringID::kDroppedObjects) + "\n";
    GApplicationBrain* brain = GetApplicationBrain();
    GDataWorld* world = brain != nullptr ? brain->GetDataWorld() : nullptr;
    for (const GObjectRef& object : objects) {
        if (world != nullptr)
            text += world->GetObjectNameByTypeAndID(object.m_nType, object.m_nID);
        text += "\n";
    }
    return text;
}

// The drop position is not used: the text goes in through InsertText, just as pasted text does.
bool GUIText::Drop(int32_t dropKind, void* items, int32_t, int32_t)
{
    const auto* drop = static_cast<const GDropRecord*>(items);
    // Dropped text goes into the open editor; with none there is nothing to change or undo.
    if ((dropKind != kDropText && dropKind != kDropDataObjects) || drop == nullptr ||
        !IsEditorOpen())
        return false;
    if (!RecordEditUndo(GViewMsg::kDragAndDrop))
        return false;
    // Plain text is inserted as it came, while data objects are first turned into a list of their
    // names.
    InsertText(dropKind == kDropText ? drop->m_Text : DroppedObjectsText(drop->m_Objects));
    return false;
}
