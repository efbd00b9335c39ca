// The in-place editors over the view: the host the view registers, the rich-text editor of
// text boxes (typing reports, growing, keys and clicks handed to the owner) and the single-line
// editor of cells (its key filter and its text in characters), and a text box edited through
// the view end to end.
#include <QApplication>
#include <QFontMetrics>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "GSource/Core/GInPlaceEditorHost.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Document/GPageWindowFunctions.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GUITable.h"
#include "GSource/PageObjects/GUIText.h"
#include "Platform/Qt/QtInPlaceEditor.h"
#include "Platform/Qt/QtLineEditor.h"
#include "Platform/Qt/QtRichEditor.h"
#include "WSource/Shell/CWinChildView.h"
#include "WSource/Shell/CWinMainFrame.h"
#include "tests/WSource/Shell/RecordingPopupMenus.h"
#include "tests/WSource/Shell/ShellFixture.h"
#include "tests/support/FakeClipboard.h"

namespace {

struct RecordingClient : GInPlaceEditorClient {
    void OnEditorKey(int32_t virtualKey) override { m_Keys.push_back(virtualKey); }
    void OnEditorButtonDown() override { ++m_nButtonDowns; }
    void OnEditorBeforeCharacter() override { ++m_nBefore; }
    void OnEditorCharacterTyped() override { ++m_nTyped; }
    void OnEditorSelectionChanged(int32_t start, int32_t end) override
    {
        m_Selection = {start, end};
    }
    bool OnEditorDoubleClick(int32_t x, int32_t y) override
    {
        m_DoubleClicks.push_back({x, y});
        return m_bTakeDoubleClick;
    }
    std::vector<GPopupMenuItem> OnEditorContextMenu(int32_t x, int32_t y) override
    {
        m_Menus.push_back({x, y});
        if (!m_bTakeMenu)
            return {};
        return {{"Owner's Options...", 4242}};
    }

    std::vector<int32_t> m_Keys;
    int m_nButtonDowns = 0;
    int m_nBefore = 0;
    int m_nTyped = 0;
    std::vector<int32_t> m_Selection;
    std::vector<std::vector<int32_t>> m_DoubleClicks;
    std::vector<std::vector<int32_t>> m_Menus;
    bool m_bTakeDoubleClick = true;
    bool m_bTakeMenu = true;
};

class InPlaceEditorTest : public ShellFixture {
protected:
    void StartWithFocusOnView()
    {
        ASSERT_TRUE(Start());
        m_pView = m_pApplication->GetView();
        QApplication::setActiveWindow(m_pApplication->GetMainFrame());
        m_pView->setFocus();
        QApplication::processEvents();
        ASSERT_NE(GetInPlaceEditorHost(), nullptr);
    }
    std::unique_ptr<GInPlaceEditor> Open(bool rich, const GRect& rect, GInPlaceEditorClient* client)
    {
        GInPlaceEditorSpec spec;
        spec.m_Rect = {rect.left, rect.top, rect.right, rect.bottom};
        spec.m_Font.height = 20;
        return rich ? GetInPlaceEditorHost()->CreateRichEditor(spec, client)
                    : GetInPlaceEditorHost()->CreateLineEditor(spec, client);
    }
    static QWidget* WidgetOf(GInPlaceEditor* editor)
    {
        return static_cast<Platform::QtInPlaceEditor*>(editor)->GetWidget();
    }
    QWindow* Window() const { return m_pApplication->GetMainFrame()->windowHandle(); }
    // The cell editor on row 1 of the first column of the table the new document shows, empty,
    // with the table the page's target.
    void OpenFirstCellOfTheNewDocumentsTable()
    {
        GPage* page = Brain()->GetCurrentPage();
        const GStdObjectList tables = page->GetDescendantsOfType(GObjectTypeCode::kPageTable);
        ASSERT_FALSE(tables.empty());
        m_pTable = dynamic_cast<GUITable*>(tables.front());
        ASSERT_NE(m_pTable, nullptr);
        const int columnID = m_pTable->GetFirstColumnID();
        m_pColumn = dynamic_cast<GColumn*>(Brain()->GetDataWorld()->FindDescendantByID(columnID));
        ASSERT_NE(m_pColumn, nullptr);
        page->SetCurrentSubTarget(m_pTable->GetTypeAndID());
        Brain()->SetPageAsCurrentTarget();
        m_pTable->SetFocused(true);
        // The editor the new document opened on its first cell goes; the next paint opens this.
        m_pTable->DeactivateEdit(false);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_pTable->StartCellEdit(0, columnID);
        m_pView->InvalidateAll();
        QApplication::processEvents();
        ASSERT_NE(m_pTable->GetCellEditor(), nullptr);
        m_pCellEditor = m_pView->viewport()->findChild<Platform::QtLineEditor*>();
        ASSERT_NE(m_pCellEditor, nullptr);
        m_pCellEditor->selectAll();
    }

    CWinChildView* m_pView = nullptr;
    GUITable* m_pTable = nullptr;
    GColumn* m_pColumn = nullptr;
    Platform::QtLineEditor* m_pCellEditor = nullptr;
};

}  // namespace

TEST_F(InPlaceEditorTest, TheRichEditorReportsTypingAndGrowsInsideItsRectangle)
{
    StartWithFocusOnView();
    RecordingClient client;
    std::unique_ptr<GInPlaceEditor> editor = Open(true, GRect(40, 30, 240, 130), &client);
    auto* widget = dynamic_cast<Platform::QtRichEditor*>(WidgetOf(editor.get()));
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(m_pApplication->HasActiveRichEdit());
    EXPECT_EQ(widget->parentWidget(), m_pView->viewport());
    EXPECT_EQ(widget->GetMaximumRect(), QRect(40, 30, 200, 100));
    EXPECT_EQ(widget->geometry().topLeft(), QPoint(40, 30));
    EXPECT_LT(widget->height(), 100);  // one empty line

    editor->SetFocus();
    QTest::keyClicks(widget, QStringLiteral("ab"));
    QTest::keyClick(widget, Qt::Key_Return);
    QTest::keyClick(widget, Qt::Key_Left);  // moves the caret: no typing
    EXPECT_EQ(client.m_nBefore, 3);
    EXPECT_EQ(client.m_nTyped, 3);
    EXPECT_EQ(editor->GetDocument().GetText(), "ab\r\n");
    EXPECT_EQ(client.m_Selection, (std::vector<int32_t>{2, 2}));

    // Deleting keys change the text as typing does, so the owner keeps it.
    QTest::keyClick(widget, Qt::Key_Delete);
    QTest::keyClick(widget, Qt::Key_Backspace);
    EXPECT_EQ(client.m_nTyped, 5);
    EXPECT_EQ(editor->GetDocument().GetText(), "a");
    QTest::keyClicks(widget, QStringLiteral("b"));
    QTest::keyClick(widget, Qt::Key_Return);

    // Its own paste and undo are left to the program's commands.
    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->GetDocument().GetText(), "ab\r\n");

    editor->GetDocument().SetText(std::string(40, '\n'));
    EXPECT_EQ(widget->geometry(), QRect(40, 30, 200, 100));

    // Scrolling the view keeps the editor over its place on the page.
    m_pView->verticalScrollBar()->setRange(0, 500);
    m_pView->verticalScrollBar()->setValue(20);
    ASSERT_NE(m_pView->GetScrollOffset().y(), 0);
    EXPECT_EQ(widget->geometry(), QRect(40, 30 - m_pView->GetScrollOffset().y(), 200, 100));
    m_pView->verticalScrollBar()->setValue(0);

    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(client.m_nButtonDowns, 1);
    QTest::mouseDClick(widget->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    RecordingPopupMenus menus;
    QTest::mousePress(widget->viewport(), Qt::RightButton, {}, QPoint(6, 7));
    const QPoint page = widget->mapToParent(widget->viewport()->mapToParent(QPoint(6, 7))) +
                        m_pView->GetScrollOffset();
    ASSERT_EQ(client.m_Menus.size(), 1u);
    EXPECT_EQ(client.m_Menus[0], (std::vector<int32_t>{page.x(), page.y()}));
    // The owner's menu shows at the point of the click.
    ASSERT_EQ(menus.m_Shown.size(), 1u);
    ASSERT_EQ(menus.m_Shown[0].size(), 1u);
    EXPECT_EQ(menus.m_Shown[0][0].m_nCommandID, 4242);
    EXPECT_EQ(menus.m_Points[0], (std::vector<int32_t>{page.x(), page.y()}));
    EXPECT_EQ(client.m_DoubleClicks.size(), 1u);

    // Escape reaches the owner through the application's key routing.
    QTest::keyClick(Window(), Qt::Key_Escape);
    EXPECT_EQ(client.m_Keys, (std::vector<int32_t>{27}));

    QPointer<QWidget> watched = widget;
    editor.reset();
    EXPECT_FALSE(m_pApplication->HasActiveRichEdit());
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

TEST_F(InPlaceEditorTest, TheLineEditorHandsNavigationAtItsEndsToItsOwner)
{
    StartWithFocusOnView();
    RecordingClient client;
    std::unique_ptr<GInPlaceEditor> editor = Open(false, GRect(10, 10, 110, 32), &client);
    auto* widget = dynamic_cast<Platform::QtLineEditor*>(WidgetOf(editor.get()));
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(m_pApplication->HasActiveEdit());
    EXPECT_EQ(widget->geometry(), QRect(10, 10, 100, 22));
    Platform::TextDocument& text = editor->GetDocument();
    text.SetText("12\xC2\xB5");
    editor->SetFocus();

    const struct {
        int32_t start, end;
        Qt::Key key;
        std::vector<int32_t> forwarded;
    } cases[] = {
        {0, 0, Qt::Key_Left, {37}},  {1, 1, Qt::Key_Left, {}},   {0, 3, Qt::Key_Left, {37}},
        {3, 3, Qt::Key_Right, {39}}, {1, 2, Qt::Key_Right, {}},  {1, 1, Qt::Key_Tab, {9}},
        {1, 1, Qt::Key_Up, {38}},    {1, 1, Qt::Key_Down, {40}},
    };
    for (const auto& c : cases) {
        client.m_Keys.clear();
        text.SetSelection(c.start, c.end);
        QTest::keyClick(widget, c.key);
        EXPECT_EQ(client.m_Keys, c.forwarded) << c.start << " " << c.end << " " << c.key;
    }
    text.SetSelection(1, 1);
    QTest::keyClick(widget, Qt::Key_Left);
    int32_t start = -1;
    int32_t end = -1;
    text.GetSelection(&start, &end);
    EXPECT_EQ(start, 0);  // the caret moved inside the text

    // Characters count as the editors count them; (0, -1) selects everything.
    EXPECT_EQ(text.GetLength(), 3);
    text.SetSelection(0, -1);
    EXPECT_EQ(text.GetSelectedText(), "12\xC2\xB5");
    text.SetSelection(2, -1);
    text.ReplaceSelection("3");
    EXPECT_EQ(text.GetText(), "123");

    // Without an owner the keys are swallowed.
    widget->SetOwner(nullptr);
    text.SetSelection(0, 0);
    QTest::keyClick(widget, Qt::Key_Tab);
    EXPECT_EQ(text.GetText(), "123");
    widget->SetOwner(&client);

    // A right click the owner does not take opens the page's menu there.
    client.m_bTakeMenu = false;
    const std::size_t before = Brain()->m_Received.size();
    QTest::mousePress(widget, Qt::RightButton, {}, QPoint(3, 4));
    EXPECT_EQ(client.m_Menus.size(), 1u);
    const std::vector<int32_t> received(Brain()->m_Received.begin() + static_cast<long>(before),
                                        Brain()->m_Received.end());
    EXPECT_NE(std::find(received.begin(), received.end(), GViewMsg::kAlternateButtonDown),
              received.end());
    ASSERT_FALSE(Brain()->m_MouseEvents.empty());
    EXPECT_EQ(Brain()->m_MouseEvents.back().m_nX, 13 + m_pView->GetScrollOffset().x());

    editor.reset();
    EXPECT_FALSE(m_pApplication->HasActiveEdit());
}

// Ctrl+H types the Backspace character, which both editors take as Backspace.
TEST_F(InPlaceEditorTest, CtrlHIsBackspaceInBothEditors)
{
    StartWithFocusOnView();
    RecordingClient client;
    {
        std::unique_ptr<GInPlaceEditor> editor = Open(false, GRect(10, 10, 110, 32), &client);
        QWidget* widget = WidgetOf(editor.get());
        editor->GetDocument().SetText("123");
        editor->SetFocus();
        editor->GetDocument().SetSelection(3, 3);
        QTest::keyClick(widget, Qt::Key_H, Qt::ControlModifier);
        EXPECT_EQ(editor->GetDocument().GetText(), "12");
        EXPECT_TRUE(client.m_Keys.empty());
    }
    std::unique_ptr<GInPlaceEditor> editor = Open(true, GRect(40, 30, 240, 130), &client);
    QWidget* widget = WidgetOf(editor.get());
    editor->SetFocus();
    QTest::keyClicks(widget, QStringLiteral("ab"));
    const int typed = client.m_nTyped;
    QTest::keyClick(widget, Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(editor->GetDocument().GetText(), "a");
    EXPECT_EQ(client.m_nTyped, typed + 1);  // the owner keeps the text, as after typing
}

// Ctrl+Z and Ctrl+Y in the cell editor undo and redo its own typing; with none they are the
// program's Undo and Redo, which end the edit first; and with nothing to undo either, the key
// types nothing, in the editor or, without one, on the page.
TEST_F(InPlaceEditorTest, UndoAndRedoKeysUndoTheEditorsTypingThenTheDocuments)
{
    m_Answers[GUndoMsg::kUndo] = 0;
    m_Answers[GUndoMsg::kRedo] = 0;
    StartWithFocusOnView();
    const auto press = [](QWidget* widget, Qt::Key key, const char* control) {
        QTest::sendKeyEvent(QTest::Click, widget, key, QString::fromLatin1(control),
                            Qt::ControlModifier);
    };
    RecordingClient client;
    std::unique_ptr<GInPlaceEditor> editor = Open(false, GRect(10, 10, 110, 32), &client);
    QWidget* widget = WidgetOf(editor.get());
    Platform::TextDocument& text = editor->GetDocument();
    text.SetText("12");
    editor->SetFocus();
    ClearUndoStack();
    ClearRedoStack();
    RecordUndoStep(GDataMsg::kEditColumn, GObjectTypeCode::kDataColumn, 999);

    QTest::keyClicks(widget, QStringLiteral("3"));
    press(widget, Qt::Key_Z, "\x1a");
    EXPECT_EQ(text.GetText(), "12");
    press(widget, Qt::Key_Y, "\x19");
    EXPECT_EQ(text.GetText(), "123");
    EXPECT_EQ(Brain()->CountOf(GUndoMsg::kUndo) + Brain()->CountOf(GUndoMsg::kRedo), 0);

    // Nothing of its own to undo: the edit ends, then the document's step is undone.
    text.SetText("45");
    Brain()->m_Received.clear();
    press(widget, Qt::Key_Z, "\x1a");
    EXPECT_EQ(text.GetText(), "45");
    ASSERT_EQ(Brain()->CountOf(GUndoMsg::kUndo), 1);
    const auto& received = Brain()->m_Received;
    const auto ended = std::find(received.begin(), received.end(), GViewMsg::kDeactivateEdit);
    EXPECT_LT(ended - received.begin(),
              std::find(received.begin(), received.end(), GUndoMsg::kUndo) - received.begin());

    // Nothing to redo anywhere: no command, no character.
    press(widget, Qt::Key_Y, "\x19");
    EXPECT_EQ(Brain()->CountOf(GUndoMsg::kRedo), 0);
    EXPECT_EQ(text.GetText(), "45");
    PerformUndo();  // the step on the redo stack
    press(widget, Qt::Key_Y, "\x19");
    EXPECT_EQ(Brain()->CountOf(GUndoMsg::kRedo), 1);

    // Without an editor a control character reaches no object as typing.
    editor.reset();
    ClearUndoStack();
    ClearRedoStack();
    m_pView->setFocus();
    Brain()->m_KeyEvents.clear();
    press(m_pView, Qt::Key_Z, "\x1a");
    press(m_pView, Qt::Key_A, "\x01");
    EXPECT_TRUE(Brain()->m_KeyEvents.empty());
    QTest::keyClicks(m_pView, QStringLiteral("a"));
    EXPECT_EQ(Brain()->m_KeyEvents.size(), 1u);
}

// The cell editor pastes text; when the clipboard holds none (page objects copied from a page,
// with their picture) the Paste key is the program's Paste, which puts them where they fit.
TEST_F(InPlaceEditorTest, APasteKeyWithNoTextOnTheClipboardIsTheProgramsPaste)
{
    m_Answers[GCoreMsg::kEditPaste] = 0;
    StartWithFocusOnView();
    FakeClipboard clipboard;
    RecordingClient client;
    std::unique_ptr<GInPlaceEditor> editor = Open(false, GRect(10, 10, 110, 32), &client);
    QWidget* widget = WidgetOf(editor.get());
    editor->SetFocus();
    const struct {
        std::map<std::string, std::string> contents;
        int programPastes;
    } cases[] = {
        {{{kPageObjectsClipboardFormat, "objects"}, {Platform::kClipboardDIBFormat, "picture"}}, 1},
        {{{Platform::kClipboardTextFormat, "2.5"}}, 0},
    };
    for (const auto& c : cases) {
        clipboard.SetContents(c.contents);
        Brain()->m_Received.clear();
        QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Brain()->CountOf(GCoreMsg::kEditPaste), c.programPastes)
            << c.contents.begin()->first;
    }
}

TEST_F(InPlaceEditorTest, ATextBoxIsTypedIntoThroughTheView)
{
    StartWithFocusOnView();
    GPage* page = Brain()->GetCurrentPage();
    auto* box = new GUIText(GObjectTypeCode::kPageText, page);
    box->SetBounds(GDoubleRect(1.0, 1.0, 3.5, 2.0));
    box->SetText("Title");
    page->AddChild(box);
    m_pView->InvalidateAll();
    QApplication::processEvents();

    const GRect pixels = box->GetScreenPixelBounds();
    const QPoint inside =
        m_pView->LogicalToClientRect(QRect(pixels.left + 20, pixels.top + 15, 1, 1)).topLeft();
    QTest::mouseClick(m_pView->viewport(), Qt::LeftButton, {}, inside);
    ASSERT_TRUE(box->IsEditorOpen());
    EXPECT_TRUE(m_pApplication->HasActiveRichEdit());
    auto* widget = m_pView->viewport()->findChild<Platform::QtRichEditor*>();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->toPlainText(), QStringLiteral("Title"));
    const int handle = GUIObject::GetHandleSize();
    EXPECT_EQ(widget->geometry().topLeft(),
              m_pView->LogicalToClientRect(QRect(pixels.left + handle, pixels.top + handle, 1, 1))
                  .topLeft());

    ClearUndoStack();
    QTest::keyClicks(widget, QStringLiteral(" two"));
    EXPECT_EQ(box->GetText(), "Title two");
    EXPECT_EQ(GetUndoStackSize(), 1);

    m_pView->InvalidateAll();
    QApplication::processEvents();
    const QImage shot = m_pView->grab().toImage();
    const std::string path = ::testing::TempDir() + "text_box_editing.png";
    EXPECT_TRUE(shot.save(QString::fromStdString(path))) << path;

    // Escape closes the editor and deselects the box.
    QTest::keyClick(Window(), Qt::Key_Escape);
    EXPECT_FALSE(box->IsEditorOpen());
    EXPECT_FALSE(m_pApplication->HasActiveRichEdit());

    // Select All while closed: the view's next paint opens the editor with everything selected.
    EXPECT_EQ(box->Message(GCoreMsg::kEditSelectAll, nullptr), 1);
    EXPECT_FALSE(box->IsEditorOpen());
    m_pView->InvalidateAll();
    QApplication::processEvents();
    ASSERT_TRUE(box->IsEditorOpen());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<Platform::QtRichEditor*> open =
        m_pView->viewport()->findChildren<Platform::QtRichEditor*>();
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open.front()->textCursor().selectedText(), QStringLiteral("Title two"));
    EXPECT_EQ(box->GetEditorSelStart(), 0);
    EXPECT_EQ(box->GetEditorSelEnd(), 9);
    box->DeactivateEdit(true);
}

// Ctrl+S while a cell is being typed into stores the typing first, as its own undo step that
// marks the document changed, and only then saves: the file holds what the table shows.
TEST_F(InPlaceEditorTest, SavingWhileACellIsTypedIntoStoresTheTypingFirst)
{
    StartWithFocusOnView();
    OpenFirstCellOfTheNewDocumentsTable();
    ASSERT_NE(m_pCellEditor, nullptr);
    GUITable* table = m_pTable;
    GColumn* column = m_pColumn;
    Platform::QtLineEditor* widget = m_pCellEditor;
    QTest::keyClicks(widget, QStringLiteral("55.5"));
    Brain()->GetDocument()->SetDirty(false);
    ClearUndoStack();
    // The save itself is scripted: what counts is what the document holds when it runs.
    Brain()->m_Answers[GDocMsg::kFileSave] = 1;
    Brain()->m_Received.clear();
    QTest::keyClick(widget, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Brain()->CountOf(GDocMsg::kFileSave), 1);
    const auto deactivate = std::find(Brain()->m_Received.begin(), Brain()->m_Received.end(),
                                      GViewMsg::kDeactivateEdit);
    const auto save =
        std::find(Brain()->m_Received.begin(), Brain()->m_Received.end(), GDocMsg::kFileSave);
    EXPECT_LT(deactivate, save);
    double value = 0.0;
    EXPECT_TRUE(column->GetValue(0, &value));
    EXPECT_EQ(value, 55.5);
    EXPECT_EQ(GetUndoStackSize(), 1);
    EXPECT_TRUE(Brain()->GetDocument()->IsDirty());
    EXPECT_EQ(table->GetCellEditor(), nullptr);
}

// The cell editor shows its text where the cell shows it, at the right: a click on the text that
// was typed puts the caret there, so that retyping a digit changes that digit instead of adding
// a second number after the first.
TEST_F(InPlaceEditorTest, AClickOnACellsTypedTextPutsTheCaretWhereClicked)
{
    StartWithFocusOnView();
    OpenFirstCellOfTheNewDocumentsTable();
    ASSERT_NE(m_pCellEditor, nullptr);
    QTest::keyClicks(m_pCellEditor, QStringLiteral("8.5"));
    // The editor places its text as it paints, as on the screen.
    m_pCellEditor->repaint();
    const QRect area = m_pCellEditor->contentsRect();
    const int width = QFontMetrics(m_pCellEditor->font()).horizontalAdvance(QStringLiteral("8.5"));
    // The middle of the text as the cell draws it, right-aligned.
    const QPoint middle(area.right() - 2 - width / 2, area.center().y());
    QTest::mouseClick(m_pCellEditor, Qt::LeftButton, {}, middle);
    EXPECT_GT(m_pCellEditor->cursorPosition(), 0);
    EXPECT_LT(m_pCellEditor->cursorPosition(), 3);
    EXPECT_EQ(m_pCellEditor->text(), QStringLiteral("8.5"));
    EXPECT_NE(m_pTable->GetCellEditor(), nullptr);
}

// Ctrl+R, a data set selected, Ctrl+C, File > New, a click on the first cell, Ctrl+V: the cell
// editor took a line of the copy, and Enter stored it as the cell's text, the column becoming a
// text column. The Paste key in the open cell editor pastes the copy's cells from that cell on,
// as Edit > Paste does, with the copy's numbers exact.
TEST_F(InPlaceEditorTest, ThePasteKeyInAClickedCellPastesTheDataBrowsersCopy)
{
    StartWithFocusOnView();
    FakeClipboard clipboard;
    GDataWorld* world = Brain()->GetDataWorld();
    GDataSet* copied = world->NewEmptyNamedDataSet();
    ASSERT_NE(copied, nullptr);
    GColumn* counts = copied->NewColumn("Counts");
    GColumn* rows = copied->NewColumn("Rows");
    ASSERT_TRUE(counts != nullptr && rows != nullptr);
    const std::vector<double> big{1234567890123456.0, 1234567890123457.0};
    for (int row = 0; row < 2; ++row) {
        counts->SetValueAt(row, big[static_cast<std::size_t>(row)]);
        rows->SetValueAt(row, 20.0 * (row + 1));
    }
    std::vector<GObjectRef> selection{copied->GetTypeAndID()};
    ASSERT_EQ(world->Message(GDataMsg::kDataBrowserCopy, &selection), 0);

    OpenFirstCellOfTheNewDocumentsTable();
    ASSERT_NE(m_pCellEditor, nullptr);
    const QPointer<Platform::QtLineEditor> editor = m_pCellEditor;
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_pTable->GetCellEditor(), nullptr);
    EXPECT_TRUE(editor.isNull());
    ASSERT_EQ(m_pColumn->GetCellCount(), 2);
    for (int row = 0; row < 2; ++row) {
        double value = 0.0;
        EXPECT_TRUE(m_pColumn->GetValue(row, &value)) << row;
        EXPECT_EQ(value, big[static_cast<std::size_t>(row)]) << row;
    }
    EXPECT_FALSE(m_pColumn->IsTreatAsText());
    // The second column of the copy lands in the table's second column.
    const int second = m_pTable->GetColumnAfter(m_pColumn->GetID());
    const auto* beside = dynamic_cast<GColumn*>(world->FindDescendantByID(second));
    ASSERT_NE(beside, nullptr);
    EXPECT_EQ(beside->GetValueAt(0), 20.0);
    EXPECT_EQ(beside->GetValueAt(1), 40.0);
}
