// Text boxes: defaults and the newest box's look, options and their check, the in-place
// editor's opening and closing (at once, pending, none), typing with undo, the edit commands
// with the clipboard, drops, the stream element and the dump.
#include "GSource/PageObjects/GUIText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GPopupMenuItem.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GDropRecord.h"
#include "GSource/Document/GPage.h"
#include "GSource/Document/GPageObjectFactory.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GUITable.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/FakeClipboard.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/RecordingInPlaceEditorHost.h"
#include "tests/support/ScriptedDialogRunner.h"

namespace {

// Each colour channel has 16 bits and is full at 0xFFFF, while the canvas's COLORREF has 8 bits
// per channel with red in the low byte. So kBlue reaches the editor as MakeCOLORREF(0, 0, 0xFF),
// and kYellow reaches a fill as 0x00FFFF.
const GRGBColor kBlue{0, 0, 0xFFFF};
const GRGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
const GRGBColor kYellow{0xFFFF, 0xFFFF, 0};

// Offsets into the editor's document, where a line break counts as one position although GetText
// holds it as "\r\n". Equal ends mean a bare caret. The defaulted comparison lets EXPECT_EQ check
// both ends at once.
struct Selection {
    int32_t start;
    int32_t end;
    bool operator==(const Selection&) const = default;
};

Selection SelectionOf(const Platform::TextDocument& document)
{
    Selection selection{};
    document.GetSelection(&selection.start, &selection.end);
    return selection;
}

}  // namespace

// A real brain (its factory makes text boxes, so undo snapshots are text boxes), its current
// page of 10 by 7.5 inches at 50 screen pixels per inch, an editor host, a clipboard and
// scripted dialogs.
class GUITextTest : public CoreFixture {
protected:
    // The base runs first because Page() goes through the brain. At 50 pixels per inch with the
    // origin at 0, 0, a view pixel is just inches times 50: the default box (1, 1, 3, 2) covers
    // pixels 50 to 150 across and 50 to 100 down.
    void SetUp() override
    {
        CoreFixture::SetUp();
        Page()->SetBounds(GDoubleRect(0.0, 0.0, 10.0, 7.5));
        GDrawing::SetScreenScale(50.0);
        GDrawing::SetScreenOrigin(0, 0);
    }
    // The page must not keep a pointer to a canvas beyond the test, and it is cleared before the
    // base's teardown because Page() still needs the brain.
    void TearDown() override
    {
        Page()->SetCDC(nullptr);
        CoreFixture::TearDown();
    }
    GPage* Page() const { return Brain()->GetCurrentPage(); }
    // The page takes the box through AddChild, so callers never delete the returned pointer.
    // Bounds are in inches. The constructor gives the new box the look of the newest box of its
    // type, so tests that add several boxes set whatever options they depend on.
    GUIText* AddText(int32_t type = GObjectTypeCode::kPageText,
                     const GDoubleRect& bounds = GDoubleRect(1.0, 1.0, 3.0, 2.0))
    {
        auto* text = new GUIText(type, Page());
        text->SetBounds(bounds);
        Page()->AddChild(text);
        return text;
    }
    // The view's click into the box: the page lends its canvas for the event.
    void Click(GUIText* text)
    {
        // The press goes straight to the box, past the page's selecting and dragging, so the
        // editor opens during this call. Through Mouse the same press only selects, and the editor
        // waits for the button up.
        GMouseEvent event;
        event.m_bLeftButton = true;
        Page()->SetCDC(&m_Canvas);
        text->Message(GViewMsg::kButtonDown, &event);
        Page()->SetCDC(nullptr);
    }
    // A mouse message to the page at a view point, the page lending its canvas as the view does.
    void Mouse(int32_t message, int32_t x, int32_t y)
    {
        // The left button counts as held for every message except the button up, so a move between
        // the two is a drag. Points are pixels: (100, 75) is 2.0 by 1.5 inches.
        GMouseEvent event;
        event.m_bLeftButton = message != GViewMsg::kButtonUp;
        event.m_nX = x;
        event.m_nY = y;
        Page()->SetCDC(&m_Canvas);
        Page()->Message(message, &event);
        Page()->SetCDC(nullptr);
    }
    // A box whose editor is pending opens it here, since OSDraw finds a canvas on the page. The
    // canvas is taken back afterwards, so later commands again run as they do outside a paint.
    void Paint(GUIText* text)
    {
        Page()->SetCDC(&m_Canvas);
        text->OSDraw();
        Page()->SetCDC(nullptr);
    }
    // Null while no editor is open. Edits made by command can close one editor and open another,
    // so call this again after each step and don't hold on to the pointer.
    FakeInPlaceEditor* Editor() const { return m_Host.GetOpenEditor(); }
    // The text is set before the click, so the editor starts out holding it.
    GUIText* OpenWith(const std::string& content)
    {
        GUIText* text = AddText();
        text->SetText(content);
        Click(text);
        return text;
    }

    // gtest runs TearDown before it destroys the fixture, so these members still exist while
    // CoreFixture::TearDown runs.
    RecordingInPlaceEditorHost m_Host;
    FakeClipboard m_Clipboard;
    ScriptedDialogRunner m_Dialogs;
    // Large enough for the whole page: 10 by 7.5 inches at 50 pixels per inch is 500 by 375.
    RecordingCanvas m_Canvas{Platform::CanvasSize{600, 400}};
};

TEST_F(GUITextTest, TheFactoryMakesBothKindsAndStaticTextStartsReadOnly)
{
    for (const int32_t type : {GObjectTypeCode::kPageText, GObjectTypeCode::kPageStaticText}) {
        const GPageObjectMakers makers = GetPageObjectMakers(type);
        ASSERT_NE(makers.m_pMakeWithParent, nullptr) << type;
        // With a null parent no page holds the object, so the unique_ptr can own it.
        std::unique_ptr<GStdObject> made(makers.m_pMakeWithParent(type, nullptr));
        auto* text = dynamic_cast<GUIText*>(made.get());
        ASSERT_NE(text, nullptr) << type;
        EXPECT_EQ(text->IsReadOnly(), type == GObjectTypeCode::kPageStaticText);
        EXPECT_EQ(text->GetText(), "");
    }
    GUIText* fixed = AddText(GObjectTypeCode::kPageStaticText);
    const std::string written =
        WriteDocumentText([&](std::ostream& out) { fixed->WriteToXMBL(out); });
    // Static text is written under the same element name as an ordinary text box; here the
    // read-only flag inside the element carries the difference.
    EXPECT_NE(written.find("<PageText>"), std::string::npos) << written;
    EXPECT_NE(written.find("<TextReadOnly> 1 </TextReadOnly>"), std::string::npos) << written;
    EXPECT_NE(written.find("<TextMakeAllTextVisible> 1 </TextMakeAllTextVisible>"),
              std::string::npos);
}

TEST_F(GUITextTest, ThePagesNewTextCommandsMakeSelectedBoxes)
{
    const struct {
        int32_t message, type;
        bool readOnly;
    } cases[] = {
        {GPageMsg::kCreateNewText, GObjectTypeCode::kPageText, false},
        {GPageMsg::kNewStaticText, GObjectTypeCode::kPageStaticText, true},
    };
    for (const auto& c : cases) {
        // The page answers a creation command with the new object's ID, which is how the test
        // finds the box.
        const int32_t id = Page()->Message(c.message, nullptr);
        auto* text = dynamic_cast<GUIText*>(Page()->FindDescendantByID(id));
        ASSERT_NE(text, nullptr) << c.message;
        EXPECT_EQ(text->GetType(), c.type);
        EXPECT_EQ(text->IsReadOnly(), c.readOnly);
        EXPECT_TRUE(text->IsSelected());
    }
}

// Insert > Text asks the user to start typing: the new box's editor opens at the next paint.
TEST_F(GUITextTest, TypingRightAfterInsertTextGoesIntoTheNewBox)
{
    SendMessageToBrain(GPageMsg::kCreateNewText, nullptr);
    // The command goes through the brain here, so the test finds the new box as the last of the
    // page's objects and not by a returned ID.
    auto* text = dynamic_cast<GUIText*>(Page()->GetObjects().back());
    ASSERT_NE(text, nullptr);
    // Kept because the second undo below removes the box, after which the pointer must not be
    // used.
    const int32_t id = text->GetID();
    Paint(text);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_GE(Editor()->m_nFocusCount, 1);
    EXPECT_TRUE(Page()->IsSubTargetID(text->GetID()));
    Editor()->Type("Title");
    EXPECT_EQ(text->GetText(), "Title");
    // Typing and inserting are separate steps: the first undo empties the box and the second takes
    // it off the page.
    PerformUndo();
    EXPECT_EQ(text->GetText(), "");
    PerformUndo();
    EXPECT_EQ(Page()->FindDescendantByID(id), nullptr);
}

// Pressing inside a selected box that is not being edited and dragging moves the box; a click
// there opens the editor.
TEST_F(GUITextTest, ASelectedBoxIsDraggedByItsInsideAndAClickThereEdits)
{
    GUIText* text = AddText(GObjectTypeCode::kPageText, GDoubleRect(1.0, 1.0, 3.0, 2.0));
    text->SetSelected(true);
    // Pixels turn into inches at 50 to one: from (100, 75) to (120, 85) is 20 by 10 pixels, or 0.4
    // by 0.2 inches, so left goes from 1.0 to 1.4 and top from 1.0 to 1.2.
    Mouse(GViewMsg::kButtonDown, 100, 75);
    Mouse(GViewMsg::kMouseMove, 110, 80);
    Mouse(GViewMsg::kMouseMove, 120, 85);
    Mouse(GViewMsg::kButtonUp, 120, 85);
    const GDoubleRect moved = text->GetBounds();
    EXPECT_NEAR(moved.left, 1.4, 1e-9);
    EXPECT_NEAR(moved.top, 1.2, 1e-9);
    EXPECT_NEAR(moved.right, 3.4, 1e-9);
    EXPECT_NEAR(moved.bottom, 2.2, 1e-9);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_TRUE(text->IsSelected());
    EXPECT_EQ(GetUndoMenuText(), "Undo Move or Resize");

    // The point (120, 85) is 2.4 by 1.7 inches, inside the box where it now lies. The press alone
    // opens nothing because it could still become a drag; only the button up without movement
    // decides for editing.
    Mouse(GViewMsg::kButtonDown, 120, 85);
    EXPECT_EQ(Editor(), nullptr);
    Mouse(GViewMsg::kButtonUp, 120, 85);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_TRUE(text->IsEditActive());
    EXPECT_TRUE(Page()->IsSubTargetID(text->GetID()));
}

// A conclusion box laid over the data table: a press and drag on it moves it off the table
// (it once opened its text at the press, so that it could never be dragged), a click on it
// edits its text, and the table under it neither moves nor takes the press.
TEST_F(GUITextTest, ABoxOverATableIsDraggedOffItAndAClickThereEdits)
{
    EnsureGuiApplication();
    auto* table = new GUITable(GObjectTypeCode::kPageTable, Page());
    table->SetBounds(GDoubleRect(0.5, 0.5, 5.0, 5.0));
    Page()->AddChild(table);
    // The box lies wholly within the table's area, so the press at 2.0 by 1.5 inches falls on both
    // objects and has to go to the box.
    GUIText* text = AddText(GObjectTypeCode::kPageText, GDoubleRect(1.0, 1.0, 3.0, 2.0));
    text->SetText("Conclusion");
    ASSERT_FALSE(text->IsSelected());

    // The box isn't selected beforehand, so this one press both selects it and starts the drag.
    // The way to (200, 300) is 100 by 225 pixels, or 2.0 by 4.5 inches: the top lands at 5.5,
    // below the table's bottom edge at 5.0.
    Mouse(GViewMsg::kButtonDown, 100, 75);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_TRUE(text->IsSelected());
    Mouse(GViewMsg::kMouseMove, 150, 200);
    Mouse(GViewMsg::kMouseMove, 200, 300);
    Mouse(GViewMsg::kButtonUp, 200, 300);
    const GDoubleRect moved = text->GetBounds();
    EXPECT_NEAR(moved.left, 3.0, 1e-9);
    EXPECT_NEAR(moved.top, 5.5, 1e-9);
    EXPECT_NEAR(moved.right, 5.0, 1e-9);
    EXPECT_NEAR(moved.bottom, 6.5, 1e-9);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_FALSE(text->IsEditActive());
    EXPECT_FALSE(table->IsSelected());
    const GDoubleRect tableBounds = table->GetBounds();
    EXPECT_NEAR(tableBounds.left, 0.5, 1e-9);
    EXPECT_NEAR(tableBounds.bottom, 5.0, 1e-9);
    EXPECT_EQ(GetUndoMenuText(), "Undo Move or Resize");

    // A click without movement on a box that is not selected opens its editor at the button up.
    SendMessageToBrain(GViewMsg::kDeselect, nullptr);
    ASSERT_FALSE(text->IsSelected());
    // The point is 4.0 by 6.0 inches, inside the moved box, which spans 3.0 to 5.0 across and 5.5
    // to 6.5 down.
    Mouse(GViewMsg::kButtonDown, 200, 300);
    EXPECT_EQ(Editor(), nullptr);
    Mouse(GViewMsg::kButtonUp, 200, 300);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_TRUE(text->IsEditActive());
    EXPECT_EQ(Editor()->GetDocument().GetText(), "Conclusion");
    EXPECT_NEAR(text->GetBounds().left, 3.0, 1e-9);

    // A double click that reaches the page on the box edits its text too, and runs no dialog.
    SendMessageToBrain(GViewMsg::kDeselect, nullptr);
    ASSERT_EQ(Editor(), nullptr);
    Mouse(GViewMsg::kButtonDown, 200, 300);
    Mouse(GViewMsg::kButtonUp, 200, 300);
    // The first click has opened the editor. Closing it here means that an editor found after the
    // double click can only be one the double click opened.
    SendMessageToBrain(GViewMsg::kDeactivateEdit, nullptr);
    Mouse(GViewMsg::kButtonDoubleClick, 200, 300);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_TRUE(text->IsEditActive());
    EXPECT_TRUE(text->IsSelected());
    EXPECT_TRUE(m_Dialogs.m_TextOptions.empty());
}

TEST_F(GUITextTest, ANewBoxTakesTheNewestBoxsLookAndAnEmptyText)
{
    // The first box on a page has no earlier one to follow, so it must show the plain defaults.
    GUIText* first = AddText();
    const GTextStyleOptions defaults = GUIText::GetDefaultOptions();
    EXPECT_EQ(first->GetOptions(), defaults);
    EXPECT_EQ(defaults.textColor, GDrawing::GetNamedColor(46));
    EXPECT_EQ(defaults.backgroundColor, GDrawing::GetNamedColor(41));
    EXPECT_FALSE(defaults.backgroundTransparent);
    EXPECT_TRUE(defaults.makeAllTextVisible);

    GTextStyleOptions look = defaults;
    look.textColor = kBlue;
    look.bold = true;
    look.justification = 2;
    first->SetOptions(look);
    first->SetText("Title");
    // Only the look carries over: the colour, bold and justification set on the first box arrive
    // here, while its text "Title" does not.
    GUIText* next = AddText();
    EXPECT_EQ(next->GetTextColor(), kBlue);
    // Index 0 of the font's styles is bold; index 2, checked in the options test, is underline.
    EXPECT_EQ(next->GetFont().GetStyles()[0], 1);
    EXPECT_EQ(next->GetFont().GetJustification(), 2);
    EXPECT_EQ(next->GetText(), "");
    // A static text follows the newest static text, not the newest text box.
    EXPECT_EQ(AddText(GObjectTypeCode::kPageStaticText)->GetTextColor(), defaults.textColor);
}

TEST_F(GUITextTest, OptionsChangeOnlyWhatIsSetAndSameColoursAreRefused)
{
    GUIText* text = AddText();
    GTextStyleOptions edit;
    edit = GTextStyleOptions{};
    // An option is applied only if its Set flag is on. The background options keep theirs and go
    // through, while underline is switched on with its flag off and must leave styles[2] at 0. The
    // size in this fresh record is ignored in the same way.
    edit.fontNameSet = edit.sizeSet = edit.justificationSet = edit.boldSet = edit.italicSet =
        edit.underlineSet = edit.fourthStyleSet = edit.fifthStyleSet = edit.textColorSet =
            edit.makeAllTextVisibleSet = false;
    edit.backgroundColor = kYellow;
    edit.backgroundTransparent = true;
    edit.underline = true;
    text->SetOptions(edit);
    EXPECT_EQ(text->GetBackgroundColor(), kYellow);
    EXPECT_TRUE(text->IsBackgroundTransparent());
    EXPECT_EQ(text->GetFont().GetStyles()[2], 0);
    EXPECT_EQ(text->GetFont().GetSize(), GUIText::GetDefaultOptions().size);

    // Options are refused only when all three conditions hold: equal colours, an opaque background
    // and a text colour that is set. Each of the later rows breaks one of them, so blue on blue
    // passes when the background is transparent or the text colour is left alone.
    const struct {
        GRGBColor text, background;
        bool transparent, textSet;
        bool refused;
    } cases[] = {
        {kBlue, kBlue, false, true, true},
        {kBlue, kBlue, true, true, false},
        {kBlue, kWhite, false, true, false},
        {kBlue, kBlue, false, false, false},  // the boxes disagree on the text colour
    };
    for (const auto& c : cases) {
        GTextStyleOptions options;
        options.textColor = c.text;
        options.textColorSet = c.textSet;
        options.backgroundColor = c.background;
        options.backgroundTransparent = c.transparent;
        if (c.refused)
            m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        // The result is true when the options were refused, after the user has been told in a
        // message box.
        EXPECT_EQ(GUIText::ConfirmTextOptions(options), c.refused);
    }
    // One text for four rows shows that the accepted rows put up no message.
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
              std::vector<std::string>{"Text and Background colors should not be the same."});
}

TEST_F(GUITextTest, ThePagesOptionRoutineAndTheBoxsOptionsRunTheTextDialog)
{
    GUIText* a = AddText();
    GUIText* b = AddText();
    b->SetTextColor(kBlue);
    // The scripted dialog changes the options in place, as a user would, and touches only the
    // size.
    m_Dialogs.m_EditTextOptions = [](GTextStyleOptions& options) { options.size = 20; };
    Page()->EditTextOptions({a, b});
    ASSERT_EQ(m_Dialogs.m_TextOptions.size(), 1u);
    // The boxes differ in text colour, so the dialog receives that option as not set. This is what
    // lets b stay blue while both boxes take size 20.
    EXPECT_FALSE(m_Dialogs.m_TextOptions[0].textColorSet);
    EXPECT_EQ(a->GetFont().GetSize(), 20);
    EXPECT_EQ(b->GetFont().GetSize(), 20);
    EXPECT_EQ(b->GetTextColor(), kBlue);

    Click(a);
    m_Dialogs.m_EditTextOptions = [](GTextStyleOptions& options) { options.size = 9; };
    // Measured at size 20, to compare with the editor that opens again after the size drops to 9.
    const int32_t before = Editor()->m_Spec.m_Font.height;
    // A double click in the text being edited is the editor's own (it selects a word).
    EXPECT_FALSE(Editor()->m_pClient->OnEditorDoubleClick(60, 60));
    EXPECT_EQ(m_Dialogs.m_TextOptions.size(), 1u);
    // The editor is open but no canvas is lent at this point, so the box can't rebuild it at once
    // and marks it as pending instead.
    a->EditOptions(60, 60);
    EXPECT_EQ(a->GetFont().GetSize(), 9);
    // The editor opens again in the new font at the next paint.
    EXPECT_TRUE(a->IsEditPending());
    Paint(a);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_LT(Editor()->m_Spec.m_Font.height, before);
}

TEST_F(GUITextTest, AClickOpensTheEditorAtOnceOverTheBox)
{
    GUIText* text = AddText(GObjectTypeCode::kPageText, GDoubleRect(1.0, 1.0, 3.0, 2.0));
    text->SetText("Hello");
    // Both ends at -1 put the caret behind the last character, so the five letters of "Hello" give
    // the selection {5, 5}.
    text->SetTextSelection(-1, -1);
    GTextStyleOptions look = GUIText::GetDefaultOptions();
    look.justification = 1;
    look.textColor = kBlue;
    look.backgroundTransparent = true;
    text->SetOptions(look);
    Page()->SetPageColor(kYellow);
    Click(text);

    FakeInPlaceEditor* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->m_Kind, FakeInPlaceEditor::Kind::Rich);
    const int32_t h = GUIObject::GetHandleSize();
    // The box covers 50 to 150 by 50 to 100 pixels, and the editor is inset by one handle size on
    // each side. Drawn text uses the same inset, so the words don't jump when editing starts.
    EXPECT_EQ(editor->m_Spec.m_Rect, (Platform::CanvasRect{50 + h, 50 + h, 150 - h, 100 - h}));
    EXPECT_EQ(editor->m_Spec.m_nJustify, 1);
    EXPECT_EQ(editor->m_Spec.m_TextColor, Platform::MakeCOLORREF(0, 0, 0xFF));  // kBlue
    // The page shows through: kYellow.
    EXPECT_EQ(editor->m_Spec.m_BackgroundColor, Platform::MakeCOLORREF(0xFF, 0xFF, 0));
    EXPECT_EQ(editor->GetDocument().GetText(), "Hello");
    EXPECT_EQ(SelectionOf(editor->GetDocument()), (Selection{5, 5}));  // the caret at the end
    EXPECT_TRUE(editor->IsVisible());
    EXPECT_GE(editor->m_nFocusCount, 1);
    EXPECT_TRUE(text->IsEditActive());
    EXPECT_TRUE(text->HasTextSelection());
    EXPECT_TRUE(Page()->IsSubTargetID(text->GetID()));

    // Escape closes the editor and deselects the box.
    text->SetSelected(true);
    // The key closes the editor, so the lines after it ask Editor() again and leave the kept
    // pointer alone.
    editor->PressKey(27);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_FALSE(text->IsEditActive());
    EXPECT_FALSE(text->IsSelected());
    EXPECT_FALSE(Page()->IsSubTargetID(text->GetID()));
    EXPECT_EQ(text->OSGetContextMenu(nullptr), GUIText::kContextMenu);

    // A box deleted while its editor is open takes the editor with it.
    Click(text);
    ASSERT_NE(Editor(), nullptr);
    Page()->DeleteChild(text->GetID());
    EXPECT_EQ(Editor(), nullptr);
    // Each editor made in this test, both the one closed by Escape and the one open at the
    // deletion, has been destroyed by now.
    EXPECT_EQ(m_Host.m_nCreated, m_Host.m_nDestroyed);
}

TEST_F(GUITextTest, OpeningsWithoutACanvasOrAHostWaitForThePaint)
{
    GUIText* text = AddText();
    text->SetText("abc");
    // Select All while the editor is closed only marks the opening.
    EXPECT_EQ(text->Message(GCoreMsg::kEditSelectAll, nullptr), 1);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_TRUE(text->IsEditPending());
    // The box remembered the Select All from before there was an editor, and hands it to the new
    // one as {0, 3}.
    Paint(text);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_FALSE(text->IsEditPending());
    EXPECT_EQ(SelectionOf(Editor()->GetDocument()), (Selection{0, 3}));
    EXPECT_TRUE(text->HasTextSelection());
    EXPECT_TRUE(text->IsEditActive());
    text->Message(GViewMsg::kDeactivateEdit, nullptr);
    EXPECT_EQ(Editor(), nullptr);

    // An opening outside any paint or event makes no editor until the next paint.
    text->ActivateEdit(std::string());
    // The count is still the one editor from the Select All above, so ActivateEdit has made none
    // yet.
    EXPECT_EQ(m_Host.m_nCreated, 1);
    EXPECT_TRUE(text->IsEditPending());
    Paint(text);
    EXPECT_NE(Editor(), nullptr);
    text->Message(GViewMsg::kDeselect, nullptr);
    EXPECT_EQ(Editor(), nullptr);

    // With no host a click makes no editor and nothing breaks; the paint keeps waiting.
    m_Host.m_bCanCreate = false;
    Click(text);
    Paint(text);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_TRUE(text->IsEditPending());
    // With the opening still pending, Delete is answered as handled but takes nothing from the
    // text.
    EXPECT_EQ(text->Message(GCoreMsg::kEditDelete, nullptr), 1);
    EXPECT_EQ(text->GetText(), "abc");
    // A deselected box does not open later.
    text->Message(GViewMsg::kDeselect, nullptr);
    EXPECT_FALSE(text->IsEditPending());
}

TEST_F(GUITextTest, EditorsReportingEveryChangeOpenWithTheRememberedSelection)
{
    // This host reports selection changes made by the program as well as by the user. Filling a
    // new editor moves its selection, and those reports must not overwrite the {0, 3} that the box
    // remembers for it.
    m_Host.m_bReportEverySelectionChange = true;
    GUIText* text = AddText();
    text->SetText("abc");
    text->Message(GCoreMsg::kEditSelectAll, nullptr);
    Paint(text);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(SelectionOf(Editor()->GetDocument()), (Selection{0, 3}));
    // Lending the canvas lets InsertText open the editor again straight away instead of at the
    // next paint. "Z" replaces the selected "abc", which leaves the caret at 1.
    Page()->SetCDC(&m_Canvas);
    text->InsertText("Z");
    Page()->SetCDC(nullptr);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(text->GetText(), "Z");
    EXPECT_EQ(SelectionOf(Editor()->GetDocument()), (Selection{1, 1}));
}

TEST_F(GUITextTest, TypingIsOneUndoStepPerRunAndUndoReopensTheEditor)
{
    GUIText* text = OpenWith("");
    // Setting up the box may have marked the document as changed, so the mark is cleared to prove
    // that typing sets it.
    Brain()->GetDocument()->SetDirty(false);
    Editor()->Type("abc");
    EXPECT_EQ(text->GetText(), "abc");
    EXPECT_TRUE(Brain()->GetDocument()->IsDirty());
    ASSERT_EQ(GetUndoStackSize(), 1);
    EXPECT_EQ(GetUndoMenuText(), "Undo Text Edit");

    // A click starts another run; typing over a selection reaching the end starts one too.
    Editor()->ClickIn();
    // The steps are "abc", then "abcde" since "d" and "e" share a run, then "abcX". An end of -1
    // in SelectByUser means the end of the text, so 3 to -1 selects "de".
    Editor()->Type("d");
    EXPECT_EQ(GetUndoStackSize(), 2);
    Editor()->Type("e");
    Editor()->SelectByUser(3, -1);
    Editor()->Type("X");
    EXPECT_EQ(text->GetText(), "abcX");
    EXPECT_EQ(GetUndoStackSize(), 3);

    // Undo runs outside any paint: the editor opens again at the next one.
    PerformUndo();
    EXPECT_EQ(text->GetText(), "abcde");
    EXPECT_TRUE(text->IsEditPending());
    Paint(text);
    ASSERT_NE(Editor(), nullptr);
    // The first of these undos goes back from "abcde" to "abc", the second to the empty text. The
    // second runs without a paint in between, so undo doesn't depend on an open editor.
    PerformUndo();
    PerformUndo();
    EXPECT_EQ(text->GetText(), "");
}

TEST_F(GUITextTest, DeleteRemovesTheSelectionOrTheNextCharacter)
{
    GUIText* empty = OpenWith("");
    // With no selection and no character after the caret there is nothing to remove, so the answer
    // is kNo and no undo step is recorded.
    EXPECT_EQ(empty->Message(GCoreMsg::kEditDelete, nullptr), GMessageResult::kNo);
    EXPECT_EQ(GetUndoStackSize(), 0);

    GUIText* text = OpenWith("a\r\nbc");
    // The caret stays at 0 through the next two deletes. The first takes "a", the second takes
    // "\r\n" as a whole, since removing half of it would leave a stray control character in the
    // text.
    Editor()->SelectByUser(0, 0);
    EXPECT_EQ(text->Message(GCoreMsg::kEditDelete, nullptr), 1);
    EXPECT_EQ(text->GetText(), "\r\nbc");
    EXPECT_EQ(text->Message(GCoreMsg::kEditDelete, nullptr), 1);  // the line break is one
    EXPECT_EQ(text->GetText(), "bc");
    Editor()->SelectByUser(0, 2);
    EXPECT_TRUE(text->HasSelectedText());
    EXPECT_EQ(text->Message(GCoreMsg::kEditDelete, nullptr), 1);
    EXPECT_EQ(text->GetText(), "");
    // Each Delete command is its own step; they don't join into one as typed characters do.
    EXPECT_EQ(GetUndoStackSize(), 3);
    EXPECT_EQ(GetUndoMenuText(), "Undo Delete");
}

TEST_F(GUITextTest, CutCopyAndPasteGoThroughTheClipboard)
{
    GUIText* text = OpenWith("one\r\ntwo");
    // In the editor's positions "one" is 0 to 2, the line break is 3 and "t" is 4, so 0 to 5
    // covers "one", the break and "t". On the clipboard the break is a single "\n".
    Editor()->SelectByUser(0, 5);
    EXPECT_EQ(text->Message(GCoreMsg::kEditCopy, nullptr), 1);
    EXPECT_EQ(m_Clipboard.Contents().at(Platform::kClipboardTextFormat), "one\nt");

    // A clipboard that refuses the text leaves it in the box.
    m_Clipboard.RefusePuts("busy");
    // The box reports the failed put to the user, so an answer has to be queued before the cut
    // runs.
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    EXPECT_EQ(text->Message(GCoreMsg::kEditCut, nullptr), 0);
    EXPECT_EQ(text->GetText(), "one\r\ntwo");
    EXPECT_EQ(GetUndoStackSize(), 0);
    m_Clipboard.RefusePuts("");
    // The failed cut kept the selection, so repeating the command now removes "one\r\nt" and
    // leaves "wo".
    EXPECT_EQ(text->Message(GCoreMsg::kEditCut, nullptr), 1);
    EXPECT_EQ(text->GetText(), "wo");
    EXPECT_EQ(GetUndoMenuText(), "Undo Cut");

    // Paste inserts at the caret; the editor reopens with the caret after the insertion.
    Editor()->SelectByUser(1, 1);
    // The clipboard's "one\nt" goes in between "w" and "o", and its "\n" is widened to "\r\n" on
    // the way: the text becomes "wone\r\nto".
    EXPECT_EQ(text->Message(GCoreMsg::kEditPaste, nullptr), 1);
    EXPECT_EQ(text->GetText(), "wone\r\nto");
    EXPECT_EQ(GetUndoMenuText(), "Undo Paste");
    EXPECT_EQ(text->Message(GCoreMsg::kEditCopy, nullptr), 0);  // nothing selected now

    text->Message(GViewMsg::kDeactivateEdit, nullptr);
    // Without an open editor there is no caret to paste at, so the command does nothing.
    EXPECT_EQ(text->Message(GCoreMsg::kEditPaste, nullptr), 0);
    EXPECT_EQ(text->GetText(), "wone\r\nto");
}

TEST_F(GUITextTest, CommandsAreEnabledWhileTheBoxHoldsASelection)
{
    GUIText* text = AddText();
    const int32_t commands[] = {GCoreMsg::kEditCut,       GCoreMsg::kEditCopy,
                                GCoreMsg::kEditDelete,    GCoreMsg::kEditPaste,
                                GViewMsg::kKeyBoardEvent, GCoreMsg::kEditDuplicate};
    EXPECT_TRUE(text->IsEnabledForMessage(GCoreMsg::kEditSelectAll));
    for (const int32_t command : commands)
        EXPECT_FALSE(text->IsEnabledForMessage(command)) << command;
    // The flag alone enables the commands; no editor is open in this test. Paste also needs text
    // on the clipboard, which is still empty here, and Duplicate stays off for a text box in
    // either state.
    text->SetHasTextSelection(true);
    for (const int32_t command : commands) {
        const bool expected =
            command != GCoreMsg::kEditPaste && command != GCoreMsg::kEditDuplicate;
        EXPECT_EQ(text->IsEnabledForMessage(command), expected) << command;
    }
    m_Clipboard.SetContents({{Platform::kClipboardTextFormat, "x"}});
    EXPECT_TRUE(text->IsEnabledForMessage(GCoreMsg::kEditPaste));
}

TEST_F(GUITextTest, DroppedColumnsAreNamedOnePerLineIntoAnOpenEditor)
{
    DataWorldBuilder build;
    GDataSet* set = build.Set("Run");
    GColumn* time = build.Column(set, "Time", {1.0});
    GColumn* height = build.Column(set, "Height", {2.0});
    GDropRecord drop;
    drop.m_nKind = 2;
    drop.m_Objects = {time->GetTypeAndID(), height->GetTypeAndID()};

    GUIText* closed = AddText();
    // A box that isn't being edited ignores the drop and records no undo step for it.
    closed->Message(GQZMsg::kDropRequest, &drop);
    EXPECT_EQ(closed->GetText(), "");
    EXPECT_EQ(GetUndoStackSize(), 0);

    // The view lends the page its canvas while it hands on a drop.
    GUIText* text = OpenWith("");
    // The canvas stays lent for both drops, so the editor can open again within each call and the
    // second drop finds a caret after the first one's text.
    Page()->SetCDC(&m_Canvas);
    text->Message(GQZMsg::kDropRequest, &drop);
    EXPECT_EQ(text->GetText(), "Dropped objects:\r\n" + time->GetQualifiedName() + "\r\n" +
                                   height->GetQualifiedName() + "\r\n");
    EXPECT_EQ(GetUndoMenuText(), "Undo Drag and Drop");
    GDropRecord dropped;
    dropped.m_Text = "!";
    // Drop returns false even though the text went in, so the result can't be read as a sign of
    // failure.
    EXPECT_FALSE(text->Drop(0, &dropped, 0, 0));
    EXPECT_EQ(text->GetText().back(), '!');
    Page()->SetCDC(nullptr);
    for (const int32_t kind : {0, 1, 2, 3, 5})
        EXPECT_TRUE(text->CanAcceptDrop(kind, 0, 0)) << kind;
    EXPECT_FALSE(text->CanAcceptDrop(4, 0, 0));
}

TEST_F(GUITextTest, TheEditorsMenuIsTheTextBoxMenu)
{
    OpenWith("x");
    // The editor has no menu of its own and asks its client, the text box, for the items. The size
    // is asserted first because items[11] is read below.
    const std::vector<GPopupMenuItem> items = Editor()->m_pClient->OnEditorContextMenu(10, 10);
    ASSERT_EQ(items.size(), 12u);
    EXPECT_EQ(items[0].m_Text, "Text Options...");
    EXPECT_EQ(items[0].m_nCommandID, 2042);
    EXPECT_EQ(items[11].m_nCommandID, 2215);
}

TEST_F(GUITextTest, TheElementReadsBackWhateverTheTextHolds)
{
    GUIText* text = AddText();
    // Written unescaped, "</TextText>" would end the element early and "&#38;" would read back as
    // a plain "&". The last character but the word is two bytes of UTF-8, which must come through
    // unchanged.
    text->SetText("</TextText> a < b & c\r\n&#38; \xC2\xB5 line");
    GTextStyleOptions look = GUIText::GetDefaultOptions();
    look.size = 18;
    look.textColor = kBlue;
    text->SetOptions(look);
    text->SetMakeAllTextVisible(false);
    const std::string written =
        WriteDocumentText([&](std::ostream& out) { text->WriteToXMBL(out); });
    EXPECT_NE(written.find("<TextMakeAllTextVisible> 0 </TextMakeAllTextVisible>"),
              std::string::npos);

    GUIText read;
    // Reading starts at the second line of what was written, so ReadFromXMBL is not given the
    // first.
    DocumentTextReader reader(written.substr(written.find('\n') + 1));
    read.ReadFromXMBL(reader.Reader());
    EXPECT_EQ(read.GetText(), text->GetText());
    EXPECT_EQ(read.GetFont().GetSize(), 18);
    EXPECT_EQ(read.GetTextColor(), kBlue);
    EXPECT_FALSE(read.GetMakeAllTextVisible());
    EXPECT_FALSE(read.IsReadOnly());

    // Elements as files written before the text was escaped hold them.
    const char* const elements[] = {
        "<TextText>one\ntwo\rthree</TextText>",
        "<TextReadOnly> 1 </TextReadOnly>",
        "<TextMakeAllTextVisible>1</TextMakeAllTextVisible>",
    };
    GUIText old;
    for (const char* element : elements) {
        DocumentTextReader leaf(element);
        // ReadTag takes the opening tag off the stream, and ReadElement then reads the value that
        // belongs to it. It returns true when it knows the tag.
        const int tag = leaf.Reader().ReadTag();
        EXPECT_TRUE(old.ReadElement(leaf.Reader(), tag)) << element;
    }
    // A lone "\n" and a lone "\r" both become "\r\n", the only form of line break the text holds.
    // Flags read the same with or without spaces around the digit.
    EXPECT_EQ(old.GetText(), "one\r\ntwo\r\nthree");
    EXPECT_TRUE(old.IsReadOnly());
    EXPECT_TRUE(old.GetMakeAllTextVisible());
}

TEST_F(GUITextTest, TheDumpNamesTextFontAndFlags)
{
    GUIText* text = AddText();
    text->SetText("Note");
    GTextStyleOptions look = GUIText::GetDefaultOptions();
    look.italic = true;
    text->SetOptions(look);
    // Setting up the box may have traced something already, so only the dump's own output is kept.
    m_Fakes.m_DebugOutput.clear();
    text->Message(GCoreMsg::kDebugTrace, nullptr);
    std::string dump;
    // The dump arrives in pieces that need not end where lines do, so they are joined before whole
    // lines are searched for.
    for (const std::string& piece : m_Fakes.m_DebugOutput)
        dump += piece;
    EXPECT_NE(dump.find("    Text: Note\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("    Font name: " + text->GetFont().GetName() +
                        " size 12 Text Color 0x0 0x0 0x0\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("    Bold 0 Italic 1 Under 0\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("    VisibleFlag: 1\n"), std::string::npos) << dump;
}

TEST_F(GUITextTest, DrawingFillsTheBackgroundAndFitsLongTextWhenAskedTo)
{
    // Sixty letters without a space offer no place to break at a word, and the box is only 100
    // pixels wide at full size, so the text fits only when drawn smaller.
    const std::string longText(60, 'w');
    for (const bool fit : {true, false}) {
        m_Canvas.ClearCalls();
        GUIText* text = AddText(GObjectTypeCode::kPageText, GDoubleRect(1.0, 1.0, 3.0, 2.0));
        text->SetText(longText);
        // Set in each pass because the second box would otherwise take over the first one's
        // setting along with its look.
        text->SetMakeAllTextVisible(fit);
        text->SetBackgroundColor(kYellow);
        Paint(text);
        const std::vector<RecordedCall> fills = m_Canvas.CallsNamed("FillSolidRect");
        ASSERT_FALSE(fills.empty());
        // The background covers the whole box, 50 to 150 by 50 to 100 pixels, and not just the
        // inset area the text is drawn in.
        EXPECT_EQ(fills[0].ToString(),
                  "FillSolidRect(50,50,150,100," + std::to_string(0x00FFFF) + ")");
        // The font in the canvas when the text is drawn (not measured).
        int64_t height = 0;
        int64_t drawnHeight = 0;
        std::vector<int64_t> drawnRect;
        // The calls are replayed in order, keeping the height of the font last selected. A
        // DrawText with DT_CALCRECT only measures, as the box does when it looks for a size that
        // fits, so it is passed over. The first four values are the rectangle and the fifth holds
        // the flags.
        for (const RecordedCall& call : m_Canvas.Calls()) {
            if (call.name == "SelectFont")
                height = call.values[0];
            if (call.name == "DrawText" && (call.values[4] & Platform::DT_CALCRECT) == 0) {
                drawnHeight = height;
                drawnRect.assign(call.values.begin(), call.values.begin() + 4);
            }
        }
        const int32_t h = GUIObject::GetHandleSize();
        EXPECT_EQ(drawnRect, (std::vector<int64_t>{50 + h, 50 + h, 150 - h, 100 - h}));
        GFontSpec font = text->GetFont();
        // The box's font at its full size, for comparison. The shrunk case compares absolute
        // heights because a font height can be negative, where the smaller font has the larger
        // number.
        const int64_t fullHeight = GUIObject::OSCreateFont(&m_Canvas, &font, 100, true).height;
        if (fit)
            EXPECT_LT(std::abs(drawnHeight), std::abs(fullHeight)) << fullHeight;
        else
            EXPECT_EQ(drawnHeight, fullHeight);
    }
}

TEST_F(GUITextTest, TextBoxesOnAnImage)
{
    EnsureGuiApplication();
    // This test works at 100 pixels per inch, so the 640 by 300 canvas holds 6.4 by 3.0 inches;
    // SetUp puts the scale back to 50 for the next test.
    GDrawing::SetScreenScale(100.0);
    std::unique_ptr<Platform::Canvas> canvas = Platform::CreateMemoryCanvas(640, 300);
    ASSERT_NE(canvas, nullptr);
    // A known grey behind the boxes makes it possible to tell transparent and untouched areas by
    // their pixels.
    canvas->FillSolidRect({0, 0, 640, 300}, 0xE0E0E0);

    GUIText* plain = AddText(GObjectTypeCode::kPageText, GDoubleRect(0.2, 0.2, 2.2, 1.2));
    plain->SetText("Left justified\r\nsecond line");
    GUIText* styled = AddText(GObjectTypeCode::kPageText, GDoubleRect(2.4, 0.2, 4.4, 1.2));
    GTextStyleOptions look = GUIText::GetDefaultOptions();
    look.textColor = kBlue;
    look.bold = true;
    look.justification = 2;
    look.backgroundColor = kYellow;
    look.size = 16;
    styled->SetOptions(look);
    styled->SetText("Right, bold, blue");
    const std::string longText =
        "A long note that does not fit its box at twelve points: with all text visible it is "
        "drawn smaller, else it is cut off at the box's edge.";
    look = GUIText::GetDefaultOptions();
    // Both boxes with long text end at 2.2 inches, which is pixel row 220. The last check starts
    // at row 221 and goes to column 450, past the right-hand box's edge at 440.
    GUIText* fitted = AddText(GObjectTypeCode::kPageText, GDoubleRect(0.2, 1.5, 2.2, 2.2));
    // Without this the box would take over bold, blue and right-justified text on yellow from the
    // styled box before it.
    fitted->SetOptions(look);
    fitted->SetText(longText);
    GUIText* clipped = AddText(GObjectTypeCode::kPageText, GDoubleRect(2.4, 1.5, 4.4, 2.2));
    clipped->SetText(longText);
    clipped->SetOptions(look);
    // This has to follow SetOptions, whose look carries makeAllTextVisible as true and would
    // switch it on again.
    clipped->SetMakeAllTextVisible(false);
    look = GUIText::GetDefaultOptions();
    look.backgroundTransparent = true;
    look.justification = 1;
    GUIText* centred = AddText(GObjectTypeCode::kPageText, GDoubleRect(4.6, 0.2, 6.2, 2.2));
    centred->SetOptions(look);
    centred->SetText("Centred on a transparent background");

    Page()->SetCDC(canvas.get());
    for (GUIText* text : {plain, styled, fitted, clipped, centred})
        text->OSDraw();
    // The canvas is local to this test, so the page must let go of it before it is destroyed.
    Page()->SetCDC(nullptr);
    const std::string path = ::testing::TempDir() + "text_boxes.png";
    EXPECT_TRUE(Platform::SaveCanvasAsPNG(*canvas, path)) << path;
    // The pixel is 2.45 by 0.25 inches, just inside the corner of the styled box at 2.4 by 0.2.
    // Its text is right-justified, so only background shows there. The next point lies in the same
    // corner of the transparent box, which starts at 4.6.
    EXPECT_EQ(canvas->GetPixel(245, 25), 0x00FFFFu);  // the yellow background
    EXPECT_EQ(canvas->GetPixel(465, 25), 0xE0E0E0u);  // the transparent box shows what is behind
    // Neither long text reaches below its box.
    for (int y = 221; y < 300; ++y)
        for (int x = 0; x < 450; ++x)
            ASSERT_EQ(canvas->GetPixel(x, y), 0xE0E0E0u) << x << "," << y;
}
