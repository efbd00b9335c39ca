// Typing into the data table's cells through the page's key road and the in-place editor seam.
#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <sstream>
#include <string>
#include <vector>

#include "GSource/Core/GClipboardText.h"
#include "GSource/Core/GKeyEvent.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GTableOSData.h"
#include "tests/GSource/PageObjects/TableOnPageFixture.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/RecordingObject.h"

namespace {

class GUITableEditTest : public TableOnPageFixture {
protected:
    void SetUp() override
    {
        TableOnPageFixture::SetUp();
        m_pSet = m_Build.Set("Run");
        m_pA = m_Build.Column(m_pSet, "A", {1.0, 2.0, 3.0});
        m_pB = m_Build.Column(m_pSet, "B", {4.0, 5.0, 6.0});
        Table()->SetColumns({A(), B()}, true);
        Target(Table());
        Paint();
    }
    int A() const { return m_pA->GetID(); }
    int B() const { return m_pB->GetID(); }
    void Key(uint32_t virtualKey)
    {
        GKeyEvent key = GKeyEvent::Key(virtualKey);
        Command(GViewMsg::kKeyBoardEvent, &key);
    }
    void Type(uint32_t codePoint)
    {
        GKeyEvent key = GKeyEvent::Character(codePoint);
        Command(GViewMsg::kKeyBoardEvent, &key);
    }
    FakeInPlaceEditor* Editor() const { return m_Editors.GetOpenEditor(); }
    std::string EditorText() const { return Editor()->m_Document.GetText(); }
    std::pair<int32_t, int32_t> EditorSelection() const
    {
        int32_t start = 0, end = 0;
        Editor()->m_Document.GetSelection(&start, &end);
        return {start, end};
    }
    // The editor opens at the paint after the request.
    void OpenBy(uint32_t character)
    {
        Type(character);
        Paint();
        ASSERT_NE(Editor(), nullptr);
    }
    GDataSelection Cell(int columnID, int row) const { return {true, {{columnID, {row}, {row}}}}; }
    // A click on the middle of the cell, as the user's, which opens its editor at the next paint.
    void ClickCell(int columnID, int row)
    {
        const GDoubleRect cell = Table()->GetCellRect(columnID, row);
        Click((cell.left + cell.right) / 2.0, (cell.top + cell.bottom) / 2.0);
    }
    // A click on the row number of the row, as the user's.
    void ClickRowNumber(int row)
    {
        const GDoubleRect cell = Table()->GetCellRect(A(), row);
        Click(Table()->GetBounds().left + Table()->GetRowLabelWidth() / 2.0,
              (cell.top + cell.bottom) / 2.0);
    }
    // A click at the page point (inches), then the paint after it.
    void Click(double x, double y)
    {
        const GPoint point = GDrawing::ToScreenPixelPoint(x, y);
        GMouseEvent event;
        event.m_bLeftButton = true;
        event.m_nX = point.x;
        event.m_nY = point.y;
        Table()->Message(GViewMsg::kButtonDown, &event);
        event.m_bLeftButton = false;
        Table()->Message(GViewMsg::kButtonUp, &event);
        Paint();
    }
    // Types the text into the open editor and presses Enter, as the user does.
    void TypeAndEnter(const std::string& text)
    {
        ASSERT_NE(Editor(), nullptr) << text;
        Editor()->m_Document.SetText(text);
        Editor()->PressKey(13);
        Paint();
    }
    // A second data set shown in the same table: Note, Time generated from 0 to 240 by 60, and
    // Temperature, after the first data set's A and B and a calculated column of B.
    void ShowACoolingLabBesideTheRun()
    {
        m_pSquared = m_Build.Column(m_pSet, "B^2", {16.0, 25.0, 36.0});
        m_pSquared->SetProtected(true);
        m_pSquared->SetDataSourceID(9999);
        GDataSet* cooling = m_Build.Set("Cooling");
        m_pNote = m_Build.Column(cooling, "Note", {});
        m_pTime = m_Build.Column(cooling, "Time", {});
        m_pTime->GenerateCells(kGenerateNumericValues, 0.0, 240.0, 60.0, 0, 0);
        m_pTemperature = m_Build.Column(cooling, "Temperature", {});
        Table()->SetColumns({A(), B(), m_pSquared->GetID(), m_pNote->GetID(), m_pTime->GetID(),
                             m_pTemperature->GetID()},
                            true);
        // Wide enough to show all six columns.
        Table()->SetBounds(GDoubleRect(0.5, 0.5, 5.0, 7.5));
        Paint(nullptr, 600);
    }

    GDataSet* m_pSet = nullptr;
    GColumn* m_pA = nullptr;
    GColumn* m_pB = nullptr;
    GColumn* m_pSquared = nullptr;
    GColumn* m_pNote = nullptr;
    GColumn* m_pTime = nullptr;
    GColumn* m_pTemperature = nullptr;
};

using Column = std::vector<std::string>;

}  // namespace

TEST_F(GUITableEditTest, TypingSevenStoresItAsOneUndoableStep)
{
    Table()->SelectCell(A(), 1);
    RecordingObject* listener = Listen(m_pA);
    OpenBy('7');
    EXPECT_EQ(EditorText(), "7");
    EXPECT_EQ(EditorSelection(), std::make_pair(1, 1));
    Editor()->PressKey(13);
    EXPECT_EQ(Cells(m_pA), (Column{"1", "7", "3"}));
    EXPECT_EQ(listener->CountOf(GDataMsg::kDataObjectChangedData), 1);
    EXPECT_EQ(GetUndoMenuText(), "Undo Edit Cell");
    // Enter moves right (MoveTableSelectionDown off); the neighbour opens all selected.
    EXPECT_EQ(Table()->GetSelection(), Cell(B(), 1));
    Paint();
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(EditorText(), "5");
    EXPECT_EQ(EditorSelection(), std::make_pair(0, 1));
    Editor()->PressKey(27);
    Command(GUndoMsg::kUndo);
    EXPECT_EQ(Cells(m_pA), (Column{"1", "2", "3"}));
    Command(GUndoMsg::kRedo);
    EXPECT_EQ(Cells(m_pA), (Column{"1", "7", "3"}));
}

TEST_F(GUITableEditTest, KeysMoveTheCellAndWrapAtTheRowEnds)
{
    const struct {
        int column;
        int row;
        uint32_t key;
        int expectedColumn;
        int expectedRow;
    } cases[] = {
        {1, 0, 9, 0, 1},   // Tab on the last column: the next row's first
        {0, 0, 37, 1, 0},  // Left on row 0's first: row 0's last
        {0, 2, 37, 1, 1},  // Left on the first: the row above's last
        {0, 0, 38, 0, 0},  // Up on row 0 stays
        {0, 2, 40, 0, 3},  // Down past the data: an empty cell
        {0, 1, 39, 1, 1},  // Right
    };
    const int ids[] = {A(), B()};
    for (const auto& c : cases) {
        Table()->SetSelection(Cell(ids[c.column], c.row));
        Key(c.key);
        EXPECT_EQ(Table()->GetSelection(), Cell(ids[c.expectedColumn], c.expectedRow)) << c.key;
        Paint();
    }
    // Backspace outside the editor does nothing.
    Table()->DeactivateEdit(false);
    Table()->SetSelection(Cell(A(), 0));
    Key(8);
    EXPECT_EQ(Table()->GetSelection(), Cell(A(), 0));
    EXPECT_EQ(Cells(m_pA), (Column{"1", "2", "3"}));
}

TEST_F(GUITableEditTest, EscapeKeepsCellAndSelectionAndAnUnchangedEnterRecordsNothing)
{
    Table()->SelectCell(A(), 0);
    OpenBy('9');
    Editor()->PressKey(27);
    EXPECT_EQ(Cells(m_pA), (Column{"1", "2", "3"}));
    EXPECT_EQ(Table()->GetSelection(), Cell(A(), 0));
    EXPECT_EQ(Editor(), nullptr);
    // Reopened on the cell's own text, Enter without a change stores nothing.
    Table()->Message(GViewMsg::kActivate, nullptr);
    Paint();
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(EditorText(), "1");
    Editor()->PressKey(13);
    EXPECT_EQ(GetUndoMenuText(), "");
    // An emptied editor empties the cell.
    Table()->SelectCell(A(), 2);
    Table()->Message(GViewMsg::kActivate, nullptr);
    Paint();
    ASSERT_NE(Editor(), nullptr);
    Editor()->m_Document.SetText("");
    Editor()->PressKey(13);
    EXPECT_EQ(Cells(m_pA), (Column{"1", "2", "<empty>"}));
}

TEST_F(GUITableEditTest, EditCommandsActOnTheEditorsText)
{
    Table()->SelectCell(A(), 0);
    Table()->Message(GViewMsg::kActivate, nullptr);
    Paint();
    ASSERT_NE(Editor(), nullptr);
    Editor()->m_Document.SetText("123");
    Editor()->m_Document.SetSelection(1, 2);
    EXPECT_EQ(Command(GCoreMsg::kEditCut), 1);
    std::string clipboard;
    GetTextFromClipboard(&clipboard);
    EXPECT_EQ(clipboard, "2");
    EXPECT_EQ(EditorText(), "13");
    Editor()->m_Document.SetSelection(0, -1);
    Command(GCoreMsg::kEditDelete);
    EXPECT_EQ(EditorText(), "");
    EXPECT_EQ(Cells(m_pA), (Column{"1", "2", "3"}));
}

// A copy pasted with the Paste key into a clicked cell's open editor: the editor took one line of
// the copy, and Enter stored it, a line of names say, as the cell's text. Lines of cells go into
// the cells from the clicked one on, as Edit > Paste puts them, the data browser's with its
// numbers exact; the editor closes without storing a text.
TEST_F(GUITableEditTest, LinesPastedIntoAnOpenCellEditorGoIntoTheCells)
{
    GDataSet* copied = m_Build.Set("Trial");
    m_Build.Column(copied, "Time", {0.5, 1234567890123457.0});
    m_Build.Column(copied, "Height", {12.0, 9.0});
    const std::function<void()> copies[] = {
        [&] {
            std::vector<GObjectRef> selection{copied->GetTypeAndID()};
            ASSERT_EQ(World()->Message(GDataMsg::kDataBrowserCopy, &selection), 0);
        },
        [&] { ASSERT_TRUE(CopyTextToClipboard("0.5\t12\n1234567890123457\t9\n", true)); },
    };
    for (const auto& copy : copies) {
        DataWorldBuilder::Fill(m_pA, {1.0, 2.0, 3.0});
        DataWorldBuilder::Fill(m_pB, {4.0, 5.0, 6.0});
        Table()->SetColumns({A(), B()}, true);
        ClearUndoStack();
        copy();
        ClickCell(A(), 1);
        ASSERT_NE(Editor(), nullptr);
        Editor()->m_Document.SetText("77");
        Editor()->PasteKey();
        Paint();
        EXPECT_EQ(Editor(), nullptr);
        EXPECT_EQ(Cells(m_pA), (Column{"1", "0.5", "1.23457e+15"}));
        EXPECT_EQ(Cells(m_pB), (Column{"4", "12", "9"}));
        double value = 0.0;
        EXPECT_TRUE(m_pA->GetValue(2, &value));
        EXPECT_EQ(value, 1234567890123457.0);
        EXPECT_EQ(Table()->GetSelection(),
                  (GDataSelection{true, {{A(), {1}, {2}}, {B(), {1}, {2}}}}));
        // One step, the paste's: the typing was dropped, as Edit > Paste drops it.
        EXPECT_EQ(GetUndoStackSize(), 1);
        EXPECT_EQ(GetUndoMenuText(), "Undo Paste");
    }
}

TEST_F(GUITableEditTest, AnyCharacterOpensTheEditorWithItAsUtf8)
{
    Table()->SelectCell(B(), 0);
    OpenBy(0xE9);
    EXPECT_EQ(EditorText(), "\xC3\xA9");
    // The editor lies over the cell, in page pixels, one pixel wider and taller.
    const GRect cell = GDrawing::ToScreenPixelRect(Table()->GetCellRect(B(), 0));
    EXPECT_EQ(Editor()->m_Spec.m_Rect,
              (Platform::CanvasRect{cell.left, cell.top, cell.right + 1, cell.bottom + 1}));
}

// A character typed on a calculated or locked column is refused with a message that says why;
// the cell keeps its value and the keys still move.
TEST_F(GUITableEditTest, LockedColumnsOpenNoEditorButKeysStillMove)
{
    const struct {
        const char* name;
        int sourceID;  // a calculated column has a source
        const char* message;
    } cases[] = {
        {"locked", 0, "The column %s is locked: its cells cannot be typed into."},
        {"calculated", 9999, "The cells of the column %s are calculated and cannot be typed into."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_pA->SetProtected(true);
        m_pA->SetDataSourceID(c.sourceID);
        Table()->SelectCell(A(), 0);
        m_Fakes.m_Boxes.Forget();
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        Type('5');
        Paint();
        EXPECT_EQ(Editor(), nullptr);
        std::string message = c.message;
        message.replace(message.find("%s"), 2, m_pA->GetQualifiedName());
        EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), std::vector<std::string>{message});
        EXPECT_EQ(Cells(m_pA), (Column{"1", "2", "3"}));
        EXPECT_EQ(GetUndoStackSize(), 0);
        Key(39);
        EXPECT_EQ(Table()->GetSelection(), Cell(B(), 0));
    }
    m_pA->SetDataSourceID(0);
}

// Enter goes on to the next cell that takes typing: past calculated and locked columns, and
// into the next row's first such cell. Tab still stops on every cell; with no column that takes
// typing Enter moves as Tab does.
TEST_F(GUITableEditTest, EnterGoesOnToTheNextCellThatTakesTyping)
{
    GColumn* calculated = m_Build.Column(m_pSet, "Calc", {1.0, 4.0, 9.0});
    calculated->SetProtected(true);
    calculated->SetDataSourceID(9999);
    GColumn* locked = m_Build.Column(m_pSet, "Locked", {0.0, 60.0, 120.0});
    locked->SetProtected(true);
    const int c = calculated->GetID();
    const int l = locked->GetID();
    const struct {
        std::list<int> columns;
        uint32_t key;
        int fromColumn;
        int fromRow;
        int toColumn;
        int toRow;
    } cases[] = {
        {{A(), c, B()}, 13, A(), 0, B(), 0},     // past a calculated column in the row
        {{A(), B(), c}, 13, B(), 0, A(), 1},     // past the row's end into the next row
        {{l, A(), B()}, 13, B(), 1, A(), 2},     // the next row's first cell is locked
        {{A(), l, c, B()}, 13, A(), 2, B(), 2},  // past two
        {{c, l}, 13, c, 0, l, 0},                // none takes typing: as Tab
        {{A(), c, B()}, 9, A(), 0, c, 0},        // Tab stops on every cell
    };
    for (const auto& k : cases) {
        Table()->SetColumns(k.columns, true);
        Table()->SetSelection(Cell(k.fromColumn, k.fromRow));
        Key(k.key);
        EXPECT_EQ(Table()->GetSelection(), Cell(k.toColumn, k.toRow))
            << k.key << " from " << k.fromColumn << ", " << k.fromRow;
        Paint();
        Table()->DeactivateEdit(false);
    }
    calculated->SetDataSourceID(0);
}

// A run of typing begins where the user clicks or moves with an arrow key; Enter goes right
// through the columns of that data set that take typing, and after the row's last comes back to
// where the run began, one row down. It never enters another data set's columns, never goes left
// of where the run began, and passes a generated series unless the run began on it.
TEST_F(GUITableEditTest, EnterComesBackToWhereTheRunOfTypingBegan)
{
    ShowACoolingLabBesideTheRun();
    const int a = A(), b = B(), note = m_pNote->GetID(), time = m_pTime->GetID(),
              temperature = m_pTemperature->GetID();
    const struct {
        const char* what;
        int column;
        int row;
        uint32_t arrow;  // 0 for none, else pressed after the click
        std::vector<std::pair<int, int>> landings;
    } cases[] = {
        {"the second data set's last column",
         temperature,
         0,
         0,
         {{temperature, 1}, {temperature, 2}}},
        {"the first data set's last typed column", b, 3, 0, {{b, 4}, {b, 5}}},
        {"a row of the first data set", a, 0, 0, {{b, 0}, {a, 1}, {b, 1}}},
        {"past the generated series", note, 0, 0, {{temperature, 0}, {note, 1}}},
        {"on the generated series", time, 0, 0, {{temperature, 0}, {time, 1}}},
        {"an arrow begins a new run", a, 0, 39, {{b, 1}}},
        {"an arrow onto the series", temperature, 0, 37, {{temperature, 0}, {time, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClickCell(c.column, c.row);
        if (c.arrow != 0) {
            Key(c.arrow);
            Paint();
        }
        for (const auto& [column, row] : c.landings) {
            ASSERT_NE(Editor(), nullptr);
            Editor()->PressKey(13);
            EXPECT_EQ(Table()->GetSelection(), Cell(column, row));
            Paint();
        }
        Table()->DeactivateEdit(false);
    }
    m_pSquared->SetDataSourceID(0);
}

// Values typed by hand with Enter into the second data set of a table land where they were
// aimed: none in the first data set's columns, none over the generated times.
TEST_F(GUITableEditTest, ValuesTypedIntoASecondDataSetStayThereAndKeepItsGeneratedTimes)
{
    ShowACoolingLabBesideTheRun();
    ClickCell(m_pTemperature->GetID(), 0);
    for (const char* value : {"80.0", "71.5", "65.2"})
        TypeAndEnter(value);
    EXPECT_EQ(Cells(m_pTemperature), (Column{"80", "71.5", "65.2"}));
    EXPECT_EQ(Cells(m_pTime), (Column{"0", "60", "120", "180", "240"}));
    EXPECT_EQ(Cells(m_pA), (Column{"1", "2", "3"}));
    EXPECT_EQ(Cells(m_pB), (Column{"4", "5", "6"}));
    EXPECT_TRUE(Cells(m_pNote).empty());
    m_pSquared->SetDataSourceID(0);
}

// Values typed one after the other with Enter in a table whose last column is calculated each
// land in a cell that keeps them: none goes to the calculated column, none to the wrong row.
TEST_F(GUITableEditTest, ValuesTypedWithEnterBesideACalculatedColumnAreAllKept)
{
    GColumn* squared = m_Build.Column(m_pSet, "B^2", {16.0, 25.0, 36.0});
    squared->SetProtected(true);
    squared->SetDataSourceID(9999);
    Table()->SetColumns({A(), B(), squared->GetID()}, true);
    Table()->SelectCell(A(), 3);
    OpenBy('0');
    for (const char* value : {"1.2", "2.2", "1.4", "2.37"}) {
        SCOPED_TRACE(value);
        ASSERT_NE(Editor(), nullptr);
        Editor()->m_Document.SetText(value);
        Editor()->PressKey(13);
        Paint();
    }
    EXPECT_EQ(Cells(m_pA), (Column{"1", "2", "3", "1.2", "1.4"}));
    EXPECT_EQ(Cells(m_pB), (Column{"4", "5", "6", "2.2", "2.37"}));
    EXPECT_EQ(Cells(squared), (Column{"16", "25", "36"}));
    EXPECT_EQ(Table()->GetSelection(), Cell(A(), 5));
    squared->SetDataSourceID(0);
}

// A calculated cell reached by Tab or a double click leaves the table edit-active with no editor
// open; a character typed there is still refused with the message, at every try.
TEST_F(GUITableEditTest, TypingOnACalculatedCellReachedByAKeyOrAClickIsRefusedEveryTime)
{
    m_pB->SetProtected(true);
    m_pB->SetDataSourceID(9999);
    std::string message = "The cells of the column %s are calculated and cannot be typed into.";
    message.replace(message.find("%s"), 2, m_pB->GetQualifiedName());
    const std::function<void()> reach[] = {
        [&] {
            Table()->SelectCell(A(), 0);
            Key(9);
        },
        [&] { Table()->StartCellEdit(1, B()); },
    };
    for (const auto& reachTheCell : reach) {
        reachTheCell();
        Paint();
        ASSERT_TRUE(Table()->IsEditActive());
        m_Fakes.m_Boxes.Forget();
        for (const uint32_t character : {'1', '.', '4'}) {
            m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
            Type(character);
            Paint();
            EXPECT_EQ(Editor(), nullptr);
        }
        EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), (std::vector<std::string>(3, message)));
        EXPECT_EQ(Cells(m_pB), (Column{"4", "5", "6"}));
        Table()->DeactivateEdit(false);
    }
    m_pB->SetDataSourceID(0);
}

// Cut, Clear and Delete on a calculated cell reached by a click, where no editor opens, say why
// the cell stays, as a character typed there does; Copy still copies without a word.
TEST_F(GUITableEditTest, CellCommandsOnACalculatedCellWithoutAnEditorSayWhyItStays)
{
    m_pB->SetProtected(true);
    m_pB->SetDataSourceID(9999);
    std::string message = "The cells of the column %s are calculated and cannot be typed into.";
    message.replace(message.find("%s"), 2, m_pB->GetQualifiedName());
    Table()->StartCellEdit(1, B());
    Paint();
    ASSERT_TRUE(Table()->IsEditActive());
    ASSERT_EQ(Editor(), nullptr);
    m_Fakes.m_Boxes.Forget();
    for (const int32_t command :
         {GCoreMsg::kEditCut, GCoreMsg::kEditClear, GCoreMsg::kEditDelete}) {
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        Command(command);
    }
    Command(GCoreMsg::kEditCopy);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), (std::vector<std::string>(3, message)));
    EXPECT_EQ(Cells(m_pB), (Column{"4", "5", "6"}));
    EXPECT_EQ(GetUndoStackSize(), 0);
    Table()->DeactivateEdit(false);
    m_pB->SetDataSourceID(0);
}

// Control characters (Ctrl+Z that nothing took gives SUB) type nothing: no editor opens on an
// invisible character that Enter would then store.
TEST_F(GUITableEditTest, ControlCharactersTypeNothing)
{
    for (const uint32_t control : {0x1Au, 0x01u, 0x19u, 0x7Fu, 0x9Bu}) {
        SCOPED_TRACE(control);
        Table()->SelectCell(A(), 0);
        Type(control);
        Paint();
        EXPECT_EQ(Editor(), nullptr);
        Key(13);
        Paint();
        if (Editor() != nullptr)
            Editor()->PressKey(27);
        EXPECT_EQ(Cells(m_pA), (Column{"1", "2", "3"}));
        EXPECT_EQ(GetUndoStackSize(), 0);
    }
}

TEST_F(GUITableEditTest, ScrollingWithABarDropsTheTyping)
{
    Table()->SelectCell(A(), 0);
    OpenBy('4');
    Table()->OSScroll(GPageMsg::kTableVerticalScroll, 1);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(Cells(m_pA), (Column{"1", "2", "3"}));
}

TEST_F(GUITableEditTest, UndoOfACellTypedBelowTheColumnCutsItBack)
{
    Table()->SelectCell(A(), 5);
    OpenBy('9');
    Editor()->PressKey(13);
    EXPECT_EQ(Cells(m_pA).size(), 6u);
    Command(GUndoMsg::kUndo);
    EXPECT_EQ(Cells(m_pA), (Column{"1", "2", "3"}));
}

TEST_F(GUITableEditTest, ASavedOpenEditReopensWithItsCellSelectedAndTheEditorOpen)
{
    Table()->SelectCell(B(), 2);
    OpenBy('8');
    const std::string text =
        WriteDocumentText([&](std::ostream& out) { Table()->WriteToXMBL(out); });
    Editor()->PressKey(27);
    Table()->ClearSelection();
    Table()->DeactivateEdit(false);
    // Read back; the document resumes the edit once the whole file is read.
    DocumentTextReader reader(text);
    ASSERT_EQ(reader.Reader().ReadTag(), GXMBLTag::kPageTable);
    Table()->PrepareForRead();
    Table()->ReadFromXMBL(reader.Reader());
    Brain()->GetDocument()->ResumePendingTableEdit();
    Paint();
    EXPECT_EQ(Table()->GetSelection(), Cell(B(), 2));
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(EditorText(), "6");
}

TEST_F(GUITableEditTest, PastingWhileEditingStoresTheEditAsItsOwnStepFirst)
{
    Table()->SelectCell(B(), 2);
    OpenBy('5');
    ASSERT_TRUE(CopyTextToClipboard("8", true));
    EXPECT_EQ(Command(GCoreMsg::kEditPaste), 1);
    // The paste lands on the cell that was being edited, not on the table's first cell.
    EXPECT_EQ(Cells(m_pB), (Column{"4", "5", "8"}));
    EXPECT_EQ(Cells(m_pA), (Column{"1", "2", "3"}));
    EXPECT_EQ(GetUndoMenuText(), "Undo Paste");
    Command(GUndoMsg::kUndo);
    EXPECT_EQ(Cells(m_pB), (Column{"4", "5", "5"}));
    EXPECT_EQ(GetUndoMenuText(), "Undo Edit Cell");
}

// A click on a row number chooses the row, also in a table of one column: no editor opens on its
// cell, so Delete Cells deletes the row and the rows below move up, instead of emptying the text
// of an editor that showed the row empty until Escape.
TEST_F(GUITableEditTest, ARowChosenByItsNumberIsDeletedWithoutAnEditorOpening)
{
    struct Case {
        std::list<int> columns;
        Column a;
        Column b;
    };
    const std::vector<Case> cases{
        {{A()}, {"1", "3"}, {"4", "5", "6"}},
        {{A(), B()}, {"1", "3"}, {"4", "6"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << each.columns.size() << " column(s)");
        DataWorldBuilder::Fill(m_pA, {1.0, 2.0, 3.0});
        DataWorldBuilder::Fill(m_pB, {4.0, 5.0, 6.0});
        Table()->SetColumns(each.columns, true);
        Paint();
        ClickRowNumber(1);
        EXPECT_EQ(Editor(), nullptr);
        EXPECT_FALSE(Table()->IsEditActive());
        Command(GCoreMsg::kEditDelete);
        Paint();
        EXPECT_EQ(Cells(m_pA), each.a);
        EXPECT_EQ(Cells(m_pB), each.b);
        EXPECT_EQ(Editor(), nullptr);
    }
}
