// GUIText: the text box, a block of free text in one font on a page (titles, captions, notes).
// Type 52; type 50, the static text, is the same object started read-only. The text is typed
// in place in a rich-text editor that the in-place editor host lays over the box; dropped text
// and data-object names are inserted into it; the font, justification, styles, colours and the
// make-all-text-visible flag come from the Text Options dialog (GTextStyleOptions). The editor
// half (opening, closing, drawing, what the editor reports) is in GUIText_OS.cpp; the stream
// and the dump in GUITextStream.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "GSource/Core/GFontSpec.h"
#include "GSource/Core/GInPlaceEditor.h"
#include "GSource/Core/GInPlaceEditorClient.h"
#include "GSource/Core/GObjectRef.h"
#include "GSource/PageObjects/GTextStyleOptions.h"
#include "GSource/PageObjects/GUIObject.h"

struct GTextOSData;

class GUIText : public GUIObject, public GInPlaceEditorClient {
public:
    // The smallest width and height of a text box, in inches.
    static constexpr double kTextMinimumSize = 0.33;
    // The context menu resource of text boxes.
    static constexpr int32_t kContextMenu = 1046;

    // An unfilled snapshot copy.
    GUIText();
    explicit GUIText(GStdObject* source);
    // Type 50 starts read-only.
    GUIText(int32_t type, GStdObject* parent);
    ~GUIText() override;

    // ---- Base-object operations ----
    void CopyFrom(GStdObject* source) override;
    // Restores the snapshot; an editor that was open in it opens again.
    int32_t CopyDataFrom(GStdObject* snapshot) override;
    int32_t Message(int32_t message, void* data) override;
    bool IsEnabledForMessage(int32_t message) override;
    void DebugTrace() override;
    bool CanAcceptDrop(int32_t dropKind, int32_t x, int32_t y) override;
    // Kind 0 (items: GDropRecord* with the text, or const std::string*) inserts the text,
    // kind 2 (items: GDropRecord*) the names of the dropped data objects; answers false.
    bool Drop(int32_t dropKind, void* items, int32_t x, int32_t y) override;
    // Kind 0 (data: const std::string*) inserts the text; true when taken.
    bool PasteData(int32_t kind, void* data) override;
    bool OSInitialize() override;
    // The PageText element (also for type 50).
    void WriteToXMBL(std::ostream& out) override;
    bool ReadElement(GFileIO& reader, int32_t tag) override;
    GDoublePoint GetMinimumSize() override;
    bool IsBackgroundTransparent() const override { return m_bBackgroundTransparent; }
    int32_t GetCursorType(int32_t code, const GMouseEvent* event) override;
    bool HitTestInterior(const GMouseEvent* event) override;
    // The page's text-options routine on this box.
    void EditOptions(int32_t x, int32_t y) override;
    void OSBeginEdit(const std::string& initialText) override;
    void OSEndEdit(bool keep) override;
    void OptionsChanged() override {}
    // Escape (27) while editing closes the editor and deselects the box.
    void OSKeyEvent(int32_t key) override;
    int32_t OSGetContextMenu(const GMouseEvent* event) override;
    void OSUpdateOSData(int32_t) override {}
    void OSUpdateFromOSData(int32_t) override {}
    void OSDraw() override;
    void OSDestroy() override;

    // ---- Fields ----
    std::string GetText() const { return m_Text; }
    void SetText(const std::string& text) { m_Text = text; }
    GFontSpec GetFont() const { return m_Font; }
    void SetFont(const GFontSpec& font) { m_Font = font; }
    GRGBColor GetTextColor() const { return m_Font.GetColor(); }
    void SetTextColor(const GRGBColor& color) { m_Font.SetColor(color); }
    bool IsReadOnly() const { return m_bReadOnly; }
    void SetReadOnly(bool readOnly) { m_bReadOnly = readOnly; }
    bool GetMakeAllTextVisible() const { return m_bMakeAllTextVisible; }
    void SetMakeAllTextVisible(bool visible) { m_bMakeAllTextVisible = visible; }
    bool HasTextSelection() const { return m_bHasTextSelection; }
    void SetHasTextSelection(bool has) { m_bHasTextSelection = has; }
    // The selection the editor opens with next (an end of -1 stands for the end of the text).
    void SetTextSelection(int32_t start, int32_t end);
    // The remembered selection; the open editor's own while one is.
    std::pair<int32_t, int32_t> GetTextSelection() const;

    // ---- Options ----
    static GTextStyleOptions GetDefaultOptions();
    GTextStyleOptions GetOptions() const;
    // Applies the values whose set flag is on; listeners hear one options change.
    void SetOptions(const GTextStyleOptions& options);
    // True, after telling the user, when the text would not show: text and background of the
    // same colour on a background that is not transparent.
    static bool ConfirmTextOptions(const GTextStyleOptions& options);
    // The Text Options dialog on a copy of the record: true (record taken back) on OK.
    static bool RunTextOptionsDialog(GTextStyleOptions* options);

    // ---- Edit commands ----
    // Into the open editor at its selection; nothing without an open editor.
    void InsertText(const std::string& text);
    bool HasSelectedText() const;
    // The selected text onto the clipboard: 1, or 0 when nothing is selected or the clipboard
    // refused it.
    int32_t CopyText();
    // The selected text onto the clipboard and, once it is there, out of the text: the result of
    // DeleteSelection; 0 when the clipboard refused it (the text stays), -1 when nothing is
    // selected.
    int32_t CutText();
    // 3 for an empty text; 0 when the user cancelled the undo record; else the selection (or the
    // character after the caret) is deleted: 1.
    int32_t DeleteSelection(bool cut);
    // The clipboard's text through PasteData: 1 when taken.
    int32_t PasteFromClipboard();

    // ---- Editor half (GUIText_OS.cpp) ----
    // A click in the box: opens the editor at once.
    void OnButtonDown();
    // Select All: the whole text selected in the open editor, else at the next paint.
    void SelectAllText();
    std::string GetSelectedText() const;
    void DeleteSelectedText();
    void InsertTextIntoEditor(const std::string& text);
    // The editor's selection; -1 without an open editor.
    int32_t GetEditorSelStart() const;
    int32_t GetEditorSelEnd() const;
    bool IsEditorOpen() const { return GetEditor() != nullptr; }
    bool IsEditPending() const;
    static std::vector<GPopupMenuItem> GetContextMenuItems();

    // ---- What the open editor reports ----
    void OnEditorKey(int32_t virtualKey) override;
    void OnEditorButtonDown() override;
    void OnEditorBeforeCharacter() override;
    void OnEditorCharacterTyped() override;
    void OnEditorSelectionChanged(int32_t start, int32_t end) override;
    std::vector<GPopupMenuItem> OnEditorContextMenu(int32_t x, int32_t y) override;

private:
    void InitializeText();
    GTextOSData* GetTextOSData() const;
    GInPlaceEditor* GetEditor() const;
    // Creates the editor when none is open, using the page's canvas of the moment; without a
    // canvas or an editor host the opening is left pending. True when an editor is open.
    bool CreateEditor();
    // A deselected box does not open its editor at the next paint.
    void CancelPendingEdit();
    // The text, selection and font into the editor, which then takes the keyboard and shows.
    void ShowEditorWithText(bool rememberedSelectionAsIs);
    // The box's point size, or the largest smaller one at which the text fits the rectangle
    // when all text is to be visible.
    int32_t GetVisibleFontSize(Platform::Canvas* dc, const Platform::CanvasRect& rect,
                               unsigned format) const;
    // The editor's font at the size, for the screen.
    Platform::CanvasFont MakeEditorFont(Platform::Canvas* dc, int32_t size) const;
    // The editor's rectangle: the bounds in screen pixels, clamped and inset by the handle size.
    GRect GetEditorRect() const;
    void DrawText(Platform::Canvas* dc);
    // Records the box's undo step for the edit; false when the user cancelled recording.
    bool RecordEditUndo(int32_t message);
    void BecomeSubTarget();
    void ReleaseSubTarget();
    // The text of a drop of data objects: a heading line, then one name per line.
    static std::string DroppedObjectsText(const std::vector<GObjectRef>& objects);

    GFontSpec m_Font;
    std::string m_Text;
    bool m_bReadOnly = false;
    bool m_bHasTextSelection = false;
    int32_t m_nSelStart = -1;
    int32_t m_nSelEnd = -1;
    bool m_bMakeAllTextVisible = true;
};
