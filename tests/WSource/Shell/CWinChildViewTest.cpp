#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GViewInputHooks.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/CWinSmartScrollBar.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Graphs/GCartesianOSData.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "GSource/PageObjects/GUITable.h"
#include "Platform/Qt/QtCanvas.h"
#include "WSource/Shell/CWinChildView.h"
#include "WSource/Shell/CWinMainFrame.h"
#include "tests/WSource/Shell/RecordingPopupMenus.h"
#include "tests/WSource/Shell/ShellFixture.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/FakeClipboard.h"
#include "tests/support/FakePrinter.h"
#include "tests/support/FilledProbe.h"
#include "tests/support/PageObjectProbe.h"

namespace {

class ViewTest : public ShellFixture {
protected:
    void StartWithFocusOnView()
    {
        m_pView = StartWithFocusOnQuietView();
        ASSERT_NE(m_pView, nullptr);
        ASSERT_NE(Brain()->GetCurrentPage(), nullptr);
    }
    QWindow* Window() const { return m_pApplication->GetMainFrame()->windowHandle(); }
    QWidget* Viewport() const { return m_pView->viewport(); }
    std::size_t Received() const { return Brain()->m_Received.size(); }
    // The messages received since the count was taken.
    // (Repaints and command-status queries in between are left out.)
    std::vector<int32_t> ReceivedSince(std::size_t count) const
    {
        std::vector<int32_t> result;
        for (std::size_t i = count; i < Brain()->m_Received.size(); ++i)
            if (Brain()->m_Received[i] != GViewMsg::kDraw &&
                Brain()->m_Received[i] != GCoreMsg::kIsEnabledForMessage)
                result.push_back(Brain()->m_Received[i]);
        return result;
    }
    static bool Contains(const std::vector<int32_t>& messages, int32_t message)
    {
        return std::find(messages.begin(), messages.end(), message) != messages.end();
    }

    CWinChildView* m_pView = nullptr;
};

struct RecordingForwarder {
    CWinTavik::KeyForwarder Forward()
    {
        return [this](int virtualKey) { m_Keys.push_back(virtualKey); };
    }
    std::vector<int> m_Keys;
};

TEST_F(ViewTest, MouseInputIsIgnoredUntilStartedAndWhileSuspended)
{
    {
        // A view whose application has not started sends nothing.
        CWinChildView early(*m_pApplication);
        early.resize(200, 200);
        early.show();
        QTest::mouseClick(early.viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(m_pApplication->GetBrain(), nullptr);
    }

    StartWithFocusOnView();
    m_pView->SetMouseSuspended(true);
    const std::size_t before = Received();
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(Viewport(), Qt::RightButton, {}, QPoint(10, 10));
    QTest::mouseMove(Viewport(), QPoint(30, 30));
    EXPECT_TRUE(ReceivedSince(before).empty());
}

TEST_F(ViewTest, MousePositionsArriveInPageCoordinates)
{
    StartWithFocusOnView();
    m_pView->verticalScrollBar()->setRange(0, 500);
    m_pView->verticalScrollBar()->setValue(120);
    QTest::mouseRelease(Viewport(), Qt::RightButton, Qt::ShiftModifier, QPoint(10, 20));
    ASSERT_FALSE(Brain()->m_MouseEvents.empty());
    const GMouseEvent& event = Brain()->m_MouseEvents.back();
    EXPECT_EQ(event.m_nX, 10);
    EXPECT_EQ(event.m_nY, 140);
    EXPECT_TRUE(event.m_bShift);
    EXPECT_EQ(Brain()->m_Received.back(), GViewMsg::kAlternateButtonUp);
}

// The page answers the menu of a right click; the view shows it once, at the page point.
TEST_F(ViewTest, ARightClickShowsThePagesMenuAtThePagePoint)
{
    StartWithFocusOnView();
    Brain()->GetCurrentPage()->DeleteAllChildren();  // the default content's objects
    m_pView->verticalScrollBar()->setRange(0, 500);
    m_pView->verticalScrollBar()->setValue(120);
    const int32_t scrolled = m_pView->GetScrollOffset().y();
    RecordingPopupMenus menus;
    QTest::mousePress(Viewport(), Qt::RightButton, {}, QPoint(30, 40));
    ASSERT_EQ(menus.m_Shown.size(), 1u);
    std::vector<int32_t> commands;
    for (const GPopupMenuItem& item : menus.m_Shown[0])
        commands.push_back(item.m_nCommandID);
    std::vector<int32_t> pageCommands;
    for (const GPopupMenuItem& item : GPage::GetPageContextMenu())
        pageCommands.push_back(item.m_nCommandID);
    EXPECT_EQ(commands, pageCommands);
    EXPECT_EQ(menus.m_Points[0], (std::vector<int32_t>{30, 40 + scrolled}));
}

TEST_F(ViewTest, ARightClickWhileTheLeftButtonIsHeldIsIgnored)
{
    StartWithFocusOnView();
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    const std::size_t before = Received();
    QTest::mousePress(Viewport(), Qt::RightButton, {}, QPoint(5, 5));
    const std::vector<int32_t> sent = ReceivedSince(before);
    EXPECT_FALSE(Contains(sent, GQZMsg::kSetPageAsCurrentTarget));
    EXPECT_FALSE(Contains(sent, GViewMsg::kAlternateButtonDown));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, QPoint(5, 5));

    // Once the left button is up, a right click goes to the page again.
    const std::size_t after = Received();
    QTest::mousePress(Viewport(), Qt::RightButton, {}, QPoint(5, 5));
    const std::vector<int32_t> later = ReceivedSince(after);
    EXPECT_TRUE(Contains(later, GQZMsg::kSetPageAsCurrentTarget));
    EXPECT_TRUE(Contains(later, GViewMsg::kAlternateButtonDown));
}

// A left press that opens a window (an axis label opens the axis options) loses its release to
// that window; the next right click, with the left button up, still shows the menu.
TEST_F(ViewTest, ARightClickAfterALeftReleaseTakenByAnotherWindowGoesToThePage)
{
    StartWithFocusOnView();
    QWidget opened;
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&opened, Qt::LeftButton, {}, QPoint(5, 5));
    const std::size_t before = Received();
    QTest::mousePress(Viewport(), Qt::RightButton, {}, QPoint(5, 5));
    const std::vector<int32_t> sent = ReceivedSince(before);
    EXPECT_TRUE(Contains(sent, GQZMsg::kSetPageAsCurrentTarget));
    EXPECT_TRUE(Contains(sent, GViewMsg::kAlternateButtonDown));
    QTest::mouseRelease(Viewport(), Qt::RightButton, {}, QPoint(5, 5));
}

TEST_F(ViewTest, AClickOnEmptyPageMakesThePageTheTargetAndUpdatesTheToolbars)
{
    StartWithFocusOnView();
    Brain()->GetCurrentPage()->DeleteAllChildren();  // the default content's objects
    const std::size_t before = Received();
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, QPoint(40, 40));
    const std::vector<int32_t> sent = ReceivedSince(before);
    EXPECT_TRUE(Contains(sent, GViewMsg::kDeactivateEdit));
    EXPECT_TRUE(Contains(sent, GQZMsg::kSetPageAsCurrentTarget));
    EXPECT_FALSE(Contains(sent, GViewMsg::kButtonDown));  // nothing was hit
    EXPECT_EQ(sent.back(), GQZMsg::kUpdateToolbars);
}

TEST_F(ViewTest, ArrowsReachTheCoreAsKeysAndDoNotScroll)
{
    StartWithFocusOnView();
    Brain()->GetCurrentPage()->DeleteAllChildren();  // no table cell editor takes the keys
    m_pView->horizontalScrollBar()->setValue(0);
    const int scrolled = m_pView->horizontalScrollBar()->value();
    QTest::keyClick(Window(), Qt::Key_Right);
    ASSERT_EQ(Brain()->m_KeyEvents.size(), 1u);
    EXPECT_FALSE(Brain()->m_KeyEvents[0].m_bCharacter);
    EXPECT_EQ(Brain()->m_KeyEvents[0].m_nCode, 39u);
    EXPECT_EQ(m_pView->horizontalScrollBar()->value(), scrolled);

    // '(' shares its code with Down: it arrives as a character.
    QTest::keyClick(Window(), '(');
    ASSERT_EQ(Brain()->m_KeyEvents.size(), 2u);
    EXPECT_TRUE(Brain()->m_KeyEvents[1].m_bCharacter);
    EXPECT_EQ(Brain()->m_KeyEvents[1].m_nCode, 40u);
}

TEST_F(ViewTest, ARegisteredCellEditorTakesDeleteEnterAndEscape)
{
    StartWithFocusOnView();
    auto* edit = new QLineEdit(QStringLiteral("abc"), Viewport());
    edit->show();
    edit->setFocus();
    edit->setCursorPosition(0);
    RecordingForwarder forwarder;
    m_pApplication->SetActiveEdit(edit, forwarder.Forward(), false);
    const std::size_t before = Received();

    QTest::keyClick(Window(), Qt::Key_Delete);
    EXPECT_EQ(edit->text(), QStringLiteral("bc"));
    EXPECT_TRUE(forwarder.m_Keys.empty());

    QTest::keyClick(Window(), Qt::Key_Return);
    QTest::keyClick(Window(), Qt::Key_Escape);
    EXPECT_EQ(forwarder.m_Keys, (std::vector<int>{13, 27}));
    // The core saw none of these keys.
    EXPECT_TRUE(ReceivedSince(before).empty());

    // With takes-Enter the editor keeps Enter to itself.
    m_pApplication->SetActiveEdit(edit, forwarder.Forward(), true);
    QTest::keyClick(Window(), Qt::Key_Return);
    EXPECT_EQ(forwarder.m_Keys.size(), 2u);
    m_pApplication->ClearActiveEdit();
}

TEST_F(ViewTest, NoKeysAreRoutedWhileADialogIsOpen)
{
    StartWithFocusOnView();
    Brain()->GetCurrentPage()->DeleteAllChildren();  // no table cell editor takes the keys
    m_pApplication->SetDialogActive(true);
    m_pApplication->SetDialogActive(true);
    m_pApplication->SetDialogActive(false);  // a nested dialog closed; the outer one is open
    QTest::keyClick(Window(), Qt::Key_Right);
    EXPECT_TRUE(Brain()->m_KeyEvents.empty());
    m_pApplication->SetDialogActive(false);
    QTest::keyClick(Window(), Qt::Key_Right);
    EXPECT_EQ(Brain()->m_KeyEvents.size(), 1u);
}

TEST_F(ViewTest, TheTipsAreOfferedOnceAfterTheSecondPaint)
{
    for (const bool tipsOn : {true, false}) {
        m_pApplication.reset();
        SetUp();
        m_bShowTips = tipsOn;
        m_Answers = {{GQZMsg::kHelpTips, 1}};
        StartWithFocusOnView();
        for (int paint = 0; paint < 5; ++paint) {
            m_pView->InvalidateAll();
            Viewport()->repaint();
            QApplication::processEvents();
        }
        EXPECT_EQ(Brain()->CountOf(GQZMsg::kHelpTips), tipsOn ? 1 : 0);
        EXPECT_EQ(m_pView->GetPaintCount(), 3);
    }
}

TEST_F(ViewTest, EveryPaintOfAnInvalidatedViewHasTheCoreDrawIt)
{
    StartWithFocusOnView();
    const int before = Brain()->CountOf(GViewMsg::kDraw);
    m_pView->InvalidateAll();
    Viewport()->repaint();
    EXPECT_EQ(Brain()->CountOf(GViewMsg::kDraw), before + 1);
    // A paint with nothing invalidated only copies the image.
    Viewport()->repaint();
    EXPECT_EQ(Brain()->CountOf(GViewMsg::kDraw), before + 1);
    // While drawing is suspended nothing is drawn.
    m_pView->SetDrawingSuspended(true);
    m_pView->InvalidateAll();
    Viewport()->repaint();
    EXPECT_EQ(Brain()->CountOf(GViewMsg::kDraw), before + 1);
}

TEST_F(ViewTest, ALineInvertedTwiceOutsideAPaintLeavesTheViewUnchanged)
{
    StartWithFocusOnView();
    Viewport()->repaint();
    const QImage before = Viewport()->grab().toImage();
    for (int pass = 0; pass < 2; ++pass) {
        std::unique_ptr<Platform::QtCanvas> canvas = m_pView->CreateViewCanvas();
        canvas->SetROP2(Platform::R2_NOT);
        canvas->MoveTo(5, 5);
        canvas->LineTo(120, 80);
        canvas.reset();
        if (pass == 0) {
            Viewport()->repaint();
            EXPECT_NE(Viewport()->grab().toImage(), before);
        }
    }
    Viewport()->repaint();
    EXPECT_EQ(Viewport()->grab().toImage(), before);
}

}  // namespace

namespace {

struct CountingTimerTarget : GViewTimerTarget {
    void OnViewTimer(int32_t timerID) override { m_Ticks.push_back(timerID); }
    std::vector<int32_t> m_Ticks;
};

TEST_F(ViewTest, TheViewsTimersTickTheirRegisteredTargetsUntilKilled)
{
    StartWithFocusOnView();
    EXPECT_EQ(&GetViewTimers(), m_pView);
    CountingTimerTarget table;
    GetViewTimers().SetTimerTarget(GViewTimers::kObjectTimer, &table);
    GetViewTimers().StartTimer(GViewTimers::kObjectTimer);
    GetViewTimers().StartTimer(GViewTimers::kGraphTimer);  // no target: ticks call nothing
    ASSERT_TRUE(RunEventLoopUntil([&] { return table.m_Ticks.size() >= 2; }));
    EXPECT_EQ(table.m_Ticks.front(), GViewTimers::kObjectTimer);

    // After the kill, the other timer ticking a few times shows the killed one stays still.
    GetViewTimers().KillTimer(GViewTimers::kObjectTimer);
    const std::size_t ticks = table.m_Ticks.size();
    CountingTimerTarget graph;
    GetViewTimers().SetTimerTarget(GViewTimers::kGraphTimer, &graph);
    ASSERT_TRUE(RunEventLoopUntil([&] { return graph.m_Ticks.size() >= 3; }));
    EXPECT_EQ(table.m_Ticks.size(), ticks);
    GetViewTimers().KillTimer(GViewTimers::kGraphTimer);
    GetViewTimers().SetTimerTarget(GViewTimers::kGraphTimer, nullptr);
}

TEST_F(ViewTest, LogicalRectanglesMoveByTheScrollPosition)
{
    StartWithFocusOnView();
    m_pView->verticalScrollBar()->setRange(0, 500);
    m_pView->verticalScrollBar()->setValue(120);
    EXPECT_EQ(m_pView->LogicalToClientRect(QRect(10, 140, 30, 20)), QRect(10, 20, 30, 20));
}

}  // namespace

namespace {

// Pixel positions on the page: the drawing layer's screen mapping turns inches into pixels.
QPoint PixelOf(double xInches, double yInches)
{
    const GRect pixels = GDrawing::ToScreenPixelRect(GDoubleRect(0, 0, xInches, yInches));
    return {pixels.right, pixels.bottom};
}

TEST_F(ViewTest, ClicksAndRubberBandsSelectThePagesObjects)
{
    StartWithFocusOnView();
    GPage* page = Brain()->GetCurrentPage();
    page->DeleteAllChildren();  // the default content's objects
    PageObjectProbe* probe = PageObjectProbe::AddTo(page, GDoubleRect(1, 1, 2, 2));
    probe->m_bAcceptsInterior = true;
    page->SelectAllObjects(true);
    ASSERT_TRUE(probe->IsSelected());

    // A click on empty page without movement deselects everything.
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, PixelOf(4, 4));
    EXPECT_FALSE(probe->IsSelected());

    // A band around the object selects it; with Shift held, the selection is kept.
    QTest::mousePress(Viewport(), Qt::LeftButton, Qt::ShiftModifier, PixelOf(0.5, 0.5));
    QTest::mouseMove(Viewport(), PixelOf(2.5, 2.5));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::ShiftModifier, PixelOf(2.5, 2.5));
    EXPECT_TRUE(probe->IsSelected());
    QTest::mouseClick(Viewport(), Qt::LeftButton, Qt::ShiftModifier, PixelOf(4, 4));
    EXPECT_TRUE(probe->IsSelected());

    // A press on the object goes to the page as a button-down.
    const int downs = Brain()->CountOf(GViewMsg::kButtonDown);
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, PixelOf(1.5, 1.5));
    EXPECT_EQ(Brain()->CountOf(GViewMsg::kButtonDown), downs + 1);
}

}  // namespace

namespace {

TEST_F(ViewTest, ARegisteredTextBoxEditorTakesArrowsAndEscape)
{
    StartWithFocusOnView();
    Brain()->GetCurrentPage()->DeleteAllChildren();  // no table cell editor takes the keys
    auto* editor = new QTextEdit(Viewport());
    editor->setPlainText(QStringLiteral("abc"));
    editor->show();
    editor->setFocus();
    QTextCursor start = editor->textCursor();
    start.setPosition(0);
    editor->setTextCursor(start);
    RecordingForwarder forwarder;
    m_pApplication->SetActiveRichEdit(editor, forwarder.Forward(), true);

    QTest::keyClick(Window(), Qt::Key_Right);
    EXPECT_EQ(editor->textCursor().position(), 1);
    EXPECT_TRUE(Brain()->m_KeyEvents.empty());
    QTest::keyClick(Window(), Qt::Key_Escape);
    EXPECT_EQ(forwarder.m_Keys, std::vector<int>{27});
    m_pApplication->ClearActiveRichEdit();
}

}  // namespace

namespace {

TEST_F(ViewTest, PrintingWithoutTheDialogPrintsEveryPageAndKeepsTheCurrentOne)
{
    StartWithFocusOnView();
    FakePrinter printer(FakePrinter::LetterMetrics(300));
    GDocument* document = Brain()->GetDocument();
    for (int added = document->GetNumPages(); added < 3; ++added)
        document->AddChild(new GPage(GObjectTypeCode::kPage, document));
    ASSERT_EQ(document->GetNumPages(), 3);
    document->SetCurrentPage(1, true);
    Brain()->SetLargeText(true);
    const int draws = Brain()->CountOf(GViewMsg::kDraw);

    EXPECT_TRUE(m_pView->PrintDocument(false));
    EXPECT_EQ(printer.Pages().size(), 3u);
    EXPECT_EQ(printer.JobsEnded(), 1);
    EXPECT_EQ(Brain()->CountOf(GViewMsg::kDraw), draws + 3);
    EXPECT_EQ(document->GetCurrentPageIndex(), 1);
    EXPECT_TRUE(Brain()->GetLargeText());
}

TEST_F(ViewTest, AFailedPrintJobStillRestoresTheCurrentPage)
{
    StartWithFocusOnView();
    FakePrinter printer(FakePrinter::LetterMetrics(300));
    printer.FailBegin(true);
    GDocument* document = Brain()->GetDocument();
    document->AddChild(new GPage(GObjectTypeCode::kPage, document));
    const int32_t last = document->GetNumPages() - 1;
    document->SetCurrentPage(last, true);
    EXPECT_FALSE(m_pView->PrintDocument(false));
    EXPECT_EQ(document->GetCurrentPageIndex(), last);
}

}  // namespace

namespace {

TEST(ViewClipboardTest, TheViewAddsATextUnderAFormatAndShowsARefusal)
{
    PlatformFakes fakes;
    FakeClipboard clipboard;
    EXPECT_STREQ(CWinChildView::GetObjectsClipboardFormat(), "Quorvane Tavik GUIObjects (1.0)");
    EXPECT_STREQ(CWinChildView::GetDataWorldClipboardFormat(), "Quorvane Tavik DataWorld (1.0)");
    clipboard.SetContents({{Platform::kClipboardTextFormat, "x\ty"}});
    EXPECT_TRUE(CWinChildView::PutTextOnClipboard("<DataSet/>",
                                                  CWinChildView::GetDataWorldClipboardFormat()));
    // What the caller put on first stays beside it.
    EXPECT_EQ(clipboard.Get(Platform::kClipboardTextFormat), "x\ty");
    EXPECT_EQ(clipboard.Get(CWinChildView::GetDataWorldClipboardFormat()), "<DataSet/>");

    clipboard.RefusePuts("The clipboard is busy.");
    fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    EXPECT_FALSE(
        CWinChildView::PutTextOnClipboard("<Page/>", CWinChildView::GetObjectsClipboardFormat()));
    ASSERT_EQ(fakes.m_Boxes.ShownTexts().size(), 1u);
    EXPECT_NE(fakes.m_Boxes.ShownTexts()[0].find("busy"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(ViewTest, ThePagesInputHooksReachTheFrameAndTheMouseCapture)
{
    StartWithFocusOnView();
    ASSERT_EQ(&GetViewInputHooks(), m_pView);
    GPage* page = Brain()->GetCurrentPage();
    page->DeleteAllChildren();
    PageObjectProbe::AddTo(page, GDoubleRect(1, 1, 2, 2));

    // A mouse message the page receives clears the frame's focus-return flag.
    m_pApplication->GetMainFrame()->SetBrowserHadFocus(true);
    QTest::mouseMove(Viewport(), PixelOf(1.5, 1.5));
    EXPECT_FALSE(m_pApplication->GetMainFrame()->GetBrowserHadFocus());

    // A capture taken again while the drag's button is held is given up at its button up.
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, PixelOf(1.5, 1.5));
    GetViewInputHooks().ReleaseMouseCapture();
    GetViewInputHooks().TakeMouseCapture();
    EXPECT_EQ(QWidget::mouseGrabber(), Viewport());
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, PixelOf(1.5, 1.5));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    GetViewInputHooks().TakeMouseCapture();
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

}  // namespace

namespace {

// With Examine on, hovering over the plot with no button held moves the examine position to
// the value under the mouse, and the cursor-status text follows.
TEST_F(ViewTest, HoveringOverAGraphsPlotMovesItsExaminePosition)
{
    StartWithFocusOnView();
    GPage* page = Brain()->GetCurrentPage();
    const auto graphs = page->GetAllGraphs();
    ASSERT_EQ(graphs.size(), 1U);
    auto* graph = dynamic_cast<GUIGraphCartesian*>(graphs.front());
    ASSERT_NE(graph, nullptr);
    SendMessageToBrain(GGraphMsg::kExamineOn, nullptr);
    m_pView->InvalidateAll();
    QApplication::processEvents();
    ASSERT_NE(graph->GetCartesianOSData(), nullptr);
    const Platform::CanvasRect plot = graph->GetCartesianOSData()->m_Plot;
    ASSERT_GT(plot.right - plot.left, 20);

    for (const double fraction : {0.25, 0.75}) {
        const QPoint at(plot.left + static_cast<int>((plot.right - plot.left) * fraction),
                        (plot.top + plot.bottom) / 2);
        QTest::mouseMove(Viewport(), at);
        EXPECT_NEAR(graph->GetExamineX(), graph->PixelToValue(at.x(), at.y(), false).x, 1e-9)
            << fraction;
    }
    EXPECT_FALSE(graph->HasSelection());  // hovering drags out no selection
}

}  // namespace

namespace {

// The page keys, the wheel and the drawn bar's thumb scroll a long data table.
TEST_F(ViewTest, PageKeysTheWheelAndTheThumbScrollALongTable)
{
    StartWithFocusOnView();
    GPage* page = Brain()->GetCurrentPage();
    auto* table = dynamic_cast<GUITable*>(page->GetFirstSelectedTable());
    ASSERT_NE(table, nullptr);
    constexpr int kRows = 100000;
    std::vector<Cell> cells;
    cells.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        cells.emplace_back(static_cast<double>(i));
    DataWorldBuilder::Fill(Brain()->GetDataWorld()->GetColumn(table->GetFirstColumnID()), cells);
    m_pView->InvalidateAll();
    QApplication::processEvents();
    const int step = table->GetRowPageStep();
    ASSERT_GT(step, 1);
    const auto lastRowShown = [table] {
        return table->GetStartIndex() + table->GetVerticalBar()->GetPageSize() >= kRows;
    };

    QTest::keyClick(m_pView, Qt::Key_PageDown);
    EXPECT_EQ(table->GetStartIndex(), step);
    QTest::keyClick(m_pView, Qt::Key_PageUp);
    EXPECT_EQ(table->GetStartIndex(), 0);
    QTest::keyClick(m_pView, Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(lastRowShown()) << table->GetStartIndex();
    QTest::keyClick(m_pView, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(table->GetStartIndex(), 0);

    const GRect bounds = GDrawing::ToScreenPixelRect(table->GetBounds());
    const QPoint inside((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    QWheelEvent notch(inside, Viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Viewport(), &notch);
    EXPECT_EQ(table->GetStartIndex(), 3);

    // The thumb is dragged to the bottom of its bar.
    m_pView->InvalidateAll();
    QApplication::processEvents();
    const Platform::CanvasRect thumb = table->GetVerticalBar()->GetThumbRect();
    const Platform::CanvasRect bar = table->GetVerticalBar()->GetBarRect();
    ASSERT_GE(thumb.bottom - thumb.top, 3);
    const QPoint grab((thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, grab);
    QTest::mouseMove(Viewport(), QPoint(grab.x(), bar.bottom + 20));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, QPoint(grab.x(), bar.bottom + 20));
    EXPECT_TRUE(lastRowShown()) << table->GetStartIndex();
}

}  // namespace

namespace {

// A print to file is offered beside the document with its name; a document never saved gets
// its name in the user's documents folder.
TEST(ViewPrintFileTest, TheDefaultPDFFollowsTheDocument)
{
    EXPECT_EQ(CWinChildView::DefaultPdfFileName("/data/lab/run1.qz3", "run1"),
              "/data/lab/run1.pdf");
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(CWinChildView::DefaultPdfFileName("", "Untitled"),
              QDir(documents).filePath("Untitled.pdf").toStdString());
}

}  // namespace

namespace {

// A4 at 100 dots per inch, with a quarter inch the printer cannot reach on every side.
Platform::PrinterMetrics A4Metrics()
{
    Platform::PrinterMetrics metrics;
    metrics.dotsPerInchX = metrics.dotsPerInchY = 100;
    metrics.paperWidth = 827;
    metrics.paperHeight = 1169;
    metrics.offsetX = metrics.offsetY = 25;
    metrics.printableWidth = metrics.paperWidth - 50;
    metrics.printableHeight = metrics.paperHeight - 50;
    return metrics;
}

// The view's whole scroll range, in its pixels: how far it lets the user see.
QSize ScrollableSize(const CWinChildView* view)
{
    return {view->horizontalScrollBar()->maximum() + view->viewport()->width(),
            view->verticalScrollBar()->maximum() + view->viewport()->height()};
}

// The document, set to print in portrait on the printer there is now.
GDocument* PortraitDocument(GApplicationBrain* brain)
{
    GDocument* document = brain->GetDocument();
    document->SetPortrait(true);
    GDrawing::InitializePrinter();
    return document;
}

// In page-layout view the pages are the printer's page. The view sets the screen up again
// whenever its size changes; that must not turn the shown page back into the window's shape,
// or the view stops short of the paper and every page last shown prints cut to the window.
TEST_F(ViewTest, PageLayoutViewKeepsThePrintersPageScrollsOverThePaperAndPrintsEveryPageWhole)
{
    StartWithFocusOnView();
    FakePrinter printer(A4Metrics());
    GDocument* document = PortraitDocument(Brain());
    document->AddChild(new GPage(GObjectTypeCode::kPage, document));
    Brain()->GetMainWindow()->SetPageView(3);
    document->SetCurrentPage(1, true);
    const GDoubleRect printerPage = GDrawing::GetPrinterPageBounds();
    ASSERT_EQ(printerPage, GDoubleRect(0, 0, 7.77, 11.19));
    FilledProbe::AddTo(Brain()->GetCurrentPage(),
                       GDoubleRect(printerPage.right - 1, printerPage.bottom - 1,
                                   printerPage.right - 0.5, printerPage.bottom - 0.5));

    m_pView->UpdateScrollSizes();  // as every resize of the view does
    for (GStdObject* page : document->GetChildren())
        EXPECT_EQ(static_cast<GPage*>(page)->GetBounds(), printerPage);

    // The paper, its margins and its shadow all lie within reach.
    const GPrinterMargins& margins = GDrawing::GetPrinterMargins();
    const GRect onScreen = GDrawing::ToScreenPixelRect(printerPage);
    const QSize paperEnd(
        onScreen.right + GDrawing::ToScreenPixels(margins.right) + GDrawing::kPageLayoutBorder,
        onScreen.bottom + GDrawing::ToScreenPixels(margins.bottom) + GDrawing::kPageLayoutBorder);
    EXPECT_GE(ScrollableSize(m_pView).width(), paperEnd.width());
    EXPECT_GE(ScrollableSize(m_pView).height(), paperEnd.height());

    // Each sheet is drawn on the whole printable page, down to the object in its corner.
    document->Print(false);
    ASSERT_EQ(printer.Pages().size(), 2u);
    for (const auto& sheet : printer.Pages()) {
        // The page clips first; its objects clip inside that.
        const auto clips = sheet->CallsNamed("IntersectClipRect");
        ASSERT_FALSE(clips.empty());
        EXPECT_EQ(clips[0].values, (std::vector<int64_t>{0, 0, 777, 1119 + 25}));
    }
    const auto fills = printer.Pages()[1]->CallsNamed("FillSolidRect");
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.back().values.at(2), 727);  // the probe's right edge, inside the clip
    EXPECT_EQ(fills.back().values.at(3), 1069);
}

// Objects that lie past the page (a page made smaller than they need, a document laid out on
// a larger screen) stay within reach: the view scrolls over them and draws them.
TEST_F(ViewTest, InScreenViewTheViewScrollsOverAndDrawsObjectsPastThePage)
{
    StartWithFocusOnView();
    GPage* page = Brain()->GetCurrentPage();
    ASSERT_EQ(Brain()->GetDocument()->GetPageView(), 0);
    const GDoubleRect bounds = page->GetBounds();
    const GDoubleRect below(1.0, bounds.bottom + 1.0, 2.0, bounds.bottom + 2.0);
    FilledProbe::AddTo(page, below);
    m_pView->UpdateScrollSizes();
    const GRect belowPixels = GDrawing::ToScreenPixelRect(below);
    EXPECT_GE(ScrollableSize(m_pView).height(), belowPixels.bottom);

    m_pView->verticalScrollBar()->setValue(m_pView->verticalScrollBar()->maximum());
    m_pView->InvalidateAll();
    Viewport()->repaint();
    const QPoint inside =
        m_pView->LogicalToClientRect(QRect(belowPixels.left + 5, belowPixels.top + 5, 1, 1))
            .topLeft();
    ASSERT_TRUE(Viewport()->rect().contains(inside));
    EXPECT_EQ(Viewport()->grab().toImage().pixelColor(inside), QColor(0x20, 0x90, 0x40));
}

// File > New and Open show the new document from the page's top-left corner: a view left
// scrolled down over the old one once showed the new table from row 14 on, and the values
// typed into its top visible cell went to row 18 with the rows above left empty.
TEST_F(ViewTest, ANewOrOpenedDocumentIsShownFromThePagesTopLeftCorner)
{
    StartWithFocusOnView();
    GDocument* document = Brain()->GetDocument();
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("tabulix-view-origin-" + std::to_string(::getpid()) + ".qz3");
    document->GetFileRef().AssignPath(path.string());
    document->SetUserFileName(path.filename().string());
    ASSERT_TRUE(document->Save());

    const auto scrollFarOver = [this] {
        GPage* page = Brain()->GetCurrentPage();
        const GDoubleRect bounds = page->GetBounds();
        FilledProbe::AddTo(page, GDoubleRect(bounds.right + 1.0, bounds.bottom + 1.0,
                                             bounds.right + 2.0, bounds.bottom + 2.0));
        Brain()->GetDocument()->SetDirty(false);
        m_pView->UpdateScrollSizes();
        m_pView->horizontalScrollBar()->setValue(m_pView->horizontalScrollBar()->maximum());
        m_pView->verticalScrollBar()->setValue(m_pView->verticalScrollBar()->maximum());
        return m_pView->GetScrollOffset();
    };
    const std::string commands[] = {"File > New", "File > Open"};
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        const QPoint before = scrollFarOver();
        ASSERT_GT(before.x(), 0);
        ASSERT_GT(before.y(), 0);
        if (command == "File > New") {
            SendMessageToBrain(GDocMsg::kFileNew, nullptr);
        } else {
            GFileRef ref;
            ref.AssignPath(path.string());
            ASSERT_EQ(SendMessageToBrain(GDocMsg::kFileOpen, &ref), 0);
        }
        EXPECT_EQ(m_pView->GetScrollOffset(), QPoint(0, 0));
    }

    // An open that fails leaves the view where the user had it.
    const QPoint kept = scrollFarOver();
    GFileRef missing;
    missing.AssignPath(path.string() + ".gone");
    SendMessageToBrain(GDocMsg::kFileOpen, &missing);
    EXPECT_EQ(m_pView->GetScrollOffset(), kept);
    std::filesystem::remove(path);
}

// Leaving page-layout view keeps the page the paper it was: objects laid out on the paper stay
// as they are, and the view scrolls over the whole paper, however small the window.
TEST_F(ViewTest, LeavingPageLayoutViewKeepsThePaperAndScrollsOverIt)
{
    StartWithFocusOnView();
    FakePrinter printer(A4Metrics());
    GDocument* document = PortraitDocument(Brain());
    GPage* page = Brain()->GetCurrentPage();
    page->DeleteAllChildren();
    FilledProbe::AddTo(page, GDoubleRect(0.5, 0.5, 5.0, 6.0));
    Brain()->GetMainWindow()->SetPageView(3);
    const GDoubleRect tall(0.5, 0.5, 7.0, 10.5);  // as laid out on the paper
    page->GetObjectsVector().front()->SetBounds(tall);
    document->SetFitObjectsToPage(true);
    Brain()->GetMainWindow()->SetPageView(0);
    EXPECT_EQ(page->GetObjectsVector().front()->GetBounds(), tall);
    EXPECT_EQ(page->GetBounds(), GDrawing::GetPrinterPageBounds());
    const GRect paper = GDrawing::ToScreenPixelRect(GDrawing::GetPrinterPageBounds());
    EXPECT_EQ(ScrollableSize(m_pView).height(),
              std::max(paper.Height(), m_pView->viewport()->height()));
}

}  // namespace
