#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GData.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Document/GPageWindowFunctions.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Graphs/GUIGraph.h"
#include "GSource/PageObjects/GUITable.h"
#include "GSource/PageObjects/GUIText.h"
#include "Platform/CursorDisplay.h"
#include "Platform/Qt/QtCursorDisplay.h"
#include "WSource/Dialogs/CWinDataBrowserDlg.h"
#include "WSource/Shell/CWinAccelerators.h"
#include "WSource/Shell/CWinChildView.h"
#include "WSource/Shell/CWinCommandTable.h"
#include "WSource/Shell/CWinDBListBox.h"
#include "tests/WSource/Shell/ExamineGraph.h"
#include "tests/WSource/Shell/MainFrameFixture.h"
#include "tests/support/FakeClipboard.h"
#include "tests/support/FakePrinter.h"

namespace {

using MainFrameTest = MainFrameFixture;

SentMessage Sent(int32_t message, std::vector<int> data = {}) { return {message, data, false}; }

std::string Text(QAction* action) { return action->text().toStdString(); }

// The program's cursor display for one test, put back however the test ends: a failed
// assertion must not leave the next tests talking to a display that is gone.
class FrameTestCursorDisplay {
public:
    explicit FrameTestCursorDisplay(Platform::QtCursorDisplay::SurfaceFinder surface)
        : m_Display(std::move(surface)), m_pPrevious(Platform::InstallCursorDisplay(&m_Display))
    {}
    ~FrameTestCursorDisplay() { Platform::InstallCursorDisplay(m_pPrevious); }
    FrameTestCursorDisplay(const FrameTestCursorDisplay&) = delete;
    FrameTestCursorDisplay& operator=(const FrameTestCursorDisplay&) = delete;

    Platform::QtCursorDisplay& Display() { return m_Display; }

private:
    Platform::QtCursorDisplay m_Display;
    Platform::CursorDisplay* m_pPrevious;
};

// The texts of a menu's items, in their order.
std::vector<std::string> ItemTexts(const QMenu* menu)
{
    std::vector<std::string> texts;
    for (QAction* item : menu->actions())
        texts.push_back(Text(item));
    return texts;
}

// One row: the command, the probe the current target is (none for type 0), the message the
// probe can take, whether it is selected, and what reaches the brain.
struct CommandCase {
    int32_t id;
    int32_t probeType;
    int32_t probeTakes;
    bool selected;
    std::vector<SentMessage> expected;
};

TEST_F(MainFrameTest, EveryCommandSendsItsMessageAfterItsPrelude)
{
    const CommandCase cases[] = {
        // Commands that act on the text being edited, Restore and the debug trace reach an open
        // edit unchanged: no 8013.
        {1964, 52, 18, false, {Sent(18)}},
        {1965, 52, 19, false, {Sent(19)}},
        {1987, 52, 21, false, {Sent(21)}},
        {2137, 52, 22, false, {Sent(22)}},
        {1988, 52, 24, false, {Sent(24)}},
        {2186, 52, 28, false, {Sent(28)}},
        {2061, 0, 0, false, {Sent(57)}},
        // Every other command ends the edit first, storing its typing: Save and Save As too.
        {1982, 0, 0, false, {Sent(8013), Sent(2006)}},
        {1981, 0, 0, false, {Sent(8013), Sent(2007)}},
        {1985, 0, 0, false, {Sent(8013), Sent(2002)}},
        {1984, 0, 0, false, {Sent(8013), Sent(2003)}},
        {2038, 52, 26, false, {Sent(8013), Sent(26)}},
        {57665, 0, 0, false, {Sent(8013), Sent(2)}},
        {2057, 0, 0, false, {Sent(8013), Sent(3015)}},
        {1989, 0, 0, false, {Sent(8013), Sent(3010)}},
        {2174, 0, 0, false, {Sent(8013), Sent(1011)}},
        {2092, 0, 0, false, {Sent(8013), Sent(4000)}},
        {1999, 0, 0, false, {Sent(8013), Sent(6013)}},
        {2068, 0, 0, false, {Sent(8013), Sent(6031)}},
        {2024, 51, 0, true, {Sent(8013), Sent(6005)}},
        {2021, 48, 0, true, {Sent(8013), Sent(6003)}},
        {2119, 51, 0, false, {Sent(8013), Sent(3006)}},
        {2103, 52, 6064, false, {Sent(8013), Sent(6064)}},
        {2112, 52, 6073, false, {Sent(8013), Sent(6073)}},
        // Disabled by its rule: nothing is sent.
        {2038, 52, 0, false, {}},
        {2021, 48, 0, false, {}},
    };
    for (const CommandCase& c : cases) {
        m_pApplication.reset();
        SetUp();
        StartShell();
        if (c.probeType != 0) {
            PageObjectProbe* probe = AddProbe(c.probeType, {c.probeTakes});
            probe->SetSelected(c.selected);
            Target(probe);
        }
        EXPECT_EQ(Trigger(c.id), c.expected) << c.id;
    }
}

TEST_F(MainFrameTest, PasteIntoATableCancelsItsCellEditFirstWithoutThePrelude)
{
    FakeClipboard clipboard;
    clipboard.SetContents({{Platform::kClipboardTextFormat, "1\t2"}});
    StartShell();
    PageObjectProbe* table = AddProbe(GObjectTypeCode::kPageTable, {GCoreMsg::kEditPaste});
    Page()->SetCurrentSubTarget(table->GetTypeAndID());
    Brain()->SetPageAsCurrentTarget();
    EXPECT_EQ(Trigger(1969), (std::vector<SentMessage>{Sent(8026, {27}), Sent(20)}));
}

// Page objects on the clipboard go to the page, which the table's paste leaves them to: the cell
// being typed into keeps its typing, stored as before any other command.
TEST_F(MainFrameTest, PastingPageObjectsFromATableStoresItsCellEditFirst)
{
    FakeClipboard clipboard;
    clipboard.SetContents({{kPageObjectsClipboardFormat, "objects"}});
    StartShell();
    PageObjectProbe* table = AddProbe(GObjectTypeCode::kPageTable, {GCoreMsg::kEditPaste});
    Page()->SetCurrentSubTarget(table->GetTypeAndID());
    Brain()->SetPageAsCurrentTarget();
    EXPECT_EQ(Trigger(1969), (std::vector<SentMessage>{Sent(8013), Sent(20)}));
}

TEST_F(MainFrameTest, PrintingSuspendsTheViewsDrawingAndCtrlPPrintsWithoutTheDialog)
{
    FakePrinter printer(FakePrinter::LetterMetrics(100));
    StartShell();
    GDrawing::InitializePrinter();
    const std::vector<SentMessage> menu = Trigger(2194);
    ASSERT_EQ(menu, (std::vector<SentMessage>{Sent(8013), Sent(2008)}));
    EXPECT_FALSE(menu[0].m_bDrawingSuspended);
    EXPECT_TRUE(menu[1].m_bDrawingSuspended);
    EXPECT_FALSE(m_pApplication->GetView()->IsDrawingSuspended());

    const std::vector<SentMessage> key = Press(Qt::CTRL | Qt::Key_P);
    ASSERT_EQ(key, (std::vector<SentMessage>{Sent(8013), Sent(2009)}));
    EXPECT_TRUE(key[1].m_bDrawingSuspended);
    EXPECT_EQ(Press(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_Exclam),
              std::vector<SentMessage>{Sent(57)});
}

// Open, Save, the imports, printing, Undo and Redo, Clear All Data reach the core under the wait
// cursor, from their first message on, and it lasts until the view has drawn what the command
// left; a quick command (Select All, Insert Graph) shows no wait cursor.
TEST_F(MainFrameTest, LongCommandsRunUnderTheWaitCursorUntilTheViewIsDrawn)
{
    FakePrinter printer(FakePrinter::LetterMetrics(100));
    FrameTestCursorDisplay cursorDisplay([] { return nullptr; });
    cursorDisplay.Display().SetDrawingFinisher(&CWinTavik::PaintPendingView);
    StartShell();
    GDrawing::InitializePrinter();
    const auto waitCursor = [] {
        const QCursor* cursor = QApplication::overrideCursor();
        return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
    };
    Brain()->SetUndoLevels(5);
    ASSERT_TRUE(
        Brain()->RecordUndoCheckpoint(GPageMsg::kSelectNext, true, false, false, false, false));
    for (const int32_t id : {1984, 1982, 1981, 1978, 2194, 1966, 2174}) {
        // What the command changes is drawn after it.
        m_pApplication->GetView()->InvalidateAll();
        const std::vector<SentMessage> sent = Trigger(id);
        ASSERT_FALSE(sent.empty()) << id;
        for (const SentMessage& message : sent)
            EXPECT_TRUE(message.m_bWaitCursor) << id << " " << message.m_nMessage;
        EXPECT_TRUE(waitCursor()) << id;
        const std::vector<SentMessage> drawn = Recording([] { QApplication::processEvents(); });
        const auto draw = std::find_if(drawn.begin(), drawn.end(), [](const SentMessage& m) {
            return m.m_nMessage == GViewMsg::kDraw;
        });
        ASSERT_NE(draw, drawn.end()) << id;
        EXPECT_TRUE(draw->m_bWaitCursor) << id;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << id;
    }
    for (const int32_t id : {1988, 2092}) {
        const std::vector<SentMessage> sent = Trigger(id);
        ASSERT_FALSE(sent.empty()) << id;
        for (const SentMessage& message : sent)
            EXPECT_FALSE(message.m_bWaitCursor) << id << " " << message.m_nMessage;
    }
}

// The core asks for the wait cursor over the page while it reads, pastes or fits; when the
// long command ends, the page shows the ordinary pointer again instead of keeping the wait
// cursor while the program waits for the user.
TEST_F(MainFrameTest, TheWaitCursorTheCoreAskedForEndsWithTheLongCommand)
{
    FrameTestCursorDisplay cursorDisplay(
        [this]() -> QWidget* { return m_pApplication->GetView(); });
    StartShell();
    Commands()->m_WhileHandling = [](int32_t) { RequestWaitCursor(); };
    for (const int32_t id : {1984, 1966, 1969}) {
        m_pApplication->GetView()->setCursor(Qt::ArrowCursor);
        Trigger(id);
        QApplication::processEvents();
        EXPECT_EQ(m_pApplication->GetView()->cursor().shape(), Qt::ArrowCursor) << id;
    }
    Commands()->m_WhileHandling = nullptr;
}

bool ProgramWaitCursorShows()
{
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

// A graph that takes every graph tool over a column trace and notes, for each tool message,
// whether the program's wait cursor showed while it worked; as the analysis tools do, it asks
// the core for the wait cursor over the page. It can refuse a tool (answer 0) or fail in one.
class ToolGraph : public GUIGraph {
public:
    ToolGraph(GStdObject* page, int32_t columnID)
        : GUIGraph(GObjectTypeCode::kPageGraphCartesian, page), m_nColumnID(columnID)
    {}
    bool IsEnabledForMessage(int32_t) override { return true; }
    std::vector<GTracePair> GetTraces() const override
    {
        GTracePair pair;
        pair.m_nTraceObjectID = m_nColumnID;
        return {pair};
    }
    int32_t Message(int32_t message, void* data) override
    {
        if (message < GGraphMsg::kExamineOn || message > GGraphMsg::kAutoscale)
            return GUIGraph::Message(message, data);
        m_Worked[message] = ProgramWaitCursorShows();
        RequestWaitCursor();
        if (message == m_nFailing)
            throw std::runtime_error("the tool failed");
        return message == m_nRefused ? 0 : 1;
    }

    int32_t m_nColumnID;
    int32_t m_nFailing = 0;
    int32_t m_nRefused = 0;
    std::map<int32_t, bool> m_Worked;
};

// Every graph tool and the commands that redraw graphs (the analysis tools, Zoom, Autoscale, the
// options sheets) do their work under the program's wait cursor, shown from the moment the user
// asks, and leave no wait cursor behind: not the program's, nor the page's one the core asked
// for, which stayed animated over the idle window until the mouse moved. A tool that refuses or
// fails ends the same way.
TEST_F(MainFrameTest, GraphToolsWorkUnderTheWaitCursorAndLeaveNoneBehind)
{
    FrameTestCursorDisplay cursorDisplay(
        [this]() -> QWidget* { return m_pApplication->GetView(); });
    cursorDisplay.Display().SetDrawingFinisher(&CWinTavik::PaintPendingView);
    StartShell();
    Brain()->SetUndoLevels(0);
    Page()->DeleteAllChildren();
    GDataSet* set = Brain()->GetDataWorld()->NewEmptyNamedDataSet();
    ASSERT_NE(set, nullptr);
    GColumn* column = set->NewDefaultColumn();
    ASSERT_NE(column, nullptr);
    auto* graph = new ToolGraph(Page(), column->GetID());
    Page()->AddChild(graph);
    // What the core did at each message, for the commands that send their work to it.
    std::map<int32_t, bool> sentWorked;
    enum class Ends {
        kDone,
        kRefused,
        kFailed
    };
    struct ToolCase {
        int32_t id;
        int32_t message;       // what does the work, at the graph or at the core
        int32_t selectedType;  // an object of the type the command needs selected; 0 none
        Ends ends;
    };
    using namespace GObjectTypeCode;
    const ToolCase cases[] = {
        {2088, GGraphMsg::kExamineOn, 0, Ends::kDone},
        {2141, GGraphMsg::kInterpolateOn, 0, Ends::kDone},
        {2125, GGraphMsg::kTangentOn, 0, Ends::kDone},
        {2126, GGraphMsg::kNewIntegral, 0, Ends::kDone},
        {2127, GGraphMsg::kNewStatistics, 0, Ends::kDone},
        {2017, GGraphMsg::kNewLinearFit, 0, Ends::kDone},
        {2019, GGraphMsg::kNewCurveFit, 0, Ends::kDone},
        {2135, GGraphMsg::kLegendOn, 0, Ends::kDone},
        {2027, GGraphMsg::kZoomIn, 0, Ends::kDone},
        {2029, GGraphMsg::kZoomOut, 0, Ends::kDone},
        {2030, GGraphMsg::kHandleAutoscale, 0, Ends::kDone},
        {2143, GGraphMsg::kHandleAutoscale_From0, 0, Ends::kDone},
        {1649, GGraphMsg::kAutoscale, 0, Ends::kDone},
        {2203, GPageMsg::kHelperIntegralOptions, kPageHelperDataIntegral, Ends::kDone},
        {2200, GPageMsg::kHelperStatisticsOptions, kPageHelperDataStatistics, Ends::kDone},
        {2198, GPageMsg::kHelperExamineOptions, kPageHelperPointsTangent, Ends::kDone},
        {2199, GPageMsg::kHelperLegendOptions, kPageHelperLegend, Ends::kDone},
        {2024, GPageMsg::kTableOptions, kPageTable, Ends::kDone},
        {2017, GGraphMsg::kNewLinearFit, 0, Ends::kRefused},
        {2126, GGraphMsg::kNewIntegral, 0, Ends::kFailed},
        {2027, GGraphMsg::kZoomIn, 0, Ends::kFailed},
    };
    for (const ToolCase& c : cases) {
        SCOPED_TRACE(c.id);
        PageObjectProbe* selected = nullptr;
        if (c.selectedType != 0) {
            selected = AddProbe(c.selectedType, {});
            selected->SetSelected(true);
        }
        graph->m_Worked.clear();
        sentWorked.clear();
        graph->m_nRefused = c.ends == Ends::kRefused ? c.message : 0;
        graph->m_nFailing = c.ends == Ends::kFailed ? c.message : 0;
        Commands()->m_WhileHandling = [&sentWorked, &c](int32_t message) {
            sentWorked[message] = ProgramWaitCursorShows();
            RequestWaitCursor();
            if (c.ends == Ends::kFailed && message == c.message)
                throw std::runtime_error("the command failed");
        };
        m_pApplication->GetView()->setCursor(Qt::ArrowCursor);
        ASSERT_TRUE(IsEnabled(c.id));
        if (c.ends == Ends::kFailed)
            EXPECT_THROW(Frame()->RunCommand(c.id), std::runtime_error);
        else
            Trigger(c.id);
        const std::map<int32_t, bool>& worked =
            graph->m_Worked.count(c.message) > 0 ? graph->m_Worked : sentWorked;
        ASSERT_EQ(worked.count(c.message), 1u) << "the work never ran";
        EXPECT_TRUE(worked.at(c.message)) << "no wait cursor while the work ran";
        // What the work left is drawn; the pointer is then the ordinary one.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(m_pApplication->GetView()->cursor().shape(), Qt::ArrowCursor);
        if (selected != nullptr)
            Page()->DeleteChild(selected->GetID());
    }
    Commands()->m_WhileHandling = nullptr;
}

TEST_F(MainFrameTest, TheKeysOfTheTableAndTheDesktopEachReachOneCommand)
{
    StartShell();
    std::map<QString, int32_t> owners;
    for (QAction* action : Frame()->actions())
        for (const QKeySequence& key : action->shortcuts()) {
            EXPECT_EQ(owners.count(key.toString()), 0u) << key.toString().toStdString();
            owners[key.toString()] = action->data().toInt();
        }
    std::vector<CWinAccelerator> all = CWinAccelerators::GetTable();
    for (const CWinAccelerator& standard : CWinAccelerators::GetStandardKeys())
        all.push_back(standard);
    for (const CWinAccelerator& accelerator : all) {
        if (Frame()->GetAction(accelerator.m_nCommandID) == nullptr)
            continue;
        for (const QKeySequence& key : accelerator.m_Keys) {
            EXPECT_EQ(owners[key.toString()], accelerator.m_nCommandID)
                << key.toString().toStdString();
        }
    }
    // Ctrl+P prints at once; the menu's Print item keeps only its text.
    EXPECT_TRUE(Frame()->GetAction(2194)->shortcuts().isEmpty());
}

// Every command of the table, with and without an update rule.
void ExpectOnlyUnruledEnabled(CWinMainFrame& frame)
{
    for (const CWinCommand& command : CWinCommandTable::Build()) {
        const bool always = !command.m_Update;
        EXPECT_EQ(frame.UpdateCommand(command.m_nID).m_bEnabled, always) << command.m_nID;
        EXPECT_EQ(frame.GetAction(command.m_nID)->isEnabled(), always) << command.m_nID;
    }
}

TEST_F(MainFrameTest, WithoutACoreOrDuringPreviewOnlyCommandsWithoutARuleAreEnabled)
{
    {
        CWinMainFrame frame(*m_pApplication);
        ASSERT_EQ(GetApplicationBrain(), nullptr);
        ExpectOnlyUnruledEnabled(frame);
    }
    StartShell();
    Frame()->EnterPreviewState();
    ExpectOnlyUnruledEnabled(*Frame());
    Frame()->LeavePreviewState();
    EXPECT_TRUE(IsEnabled(1985));
}

TEST_F(MainFrameTest, ItemTextsFollowTheCore)
{
    StartShell();
    Brain()->SetUndoLevels(0);
    EXPECT_FALSE(IsEnabled(1966));
    EXPECT_EQ(Text(Frame()->GetAction(1966)), "Can't &Undo\tCtrl+Z");
    EXPECT_FALSE(IsEnabled(1986));
    EXPECT_EQ(Text(Frame()->GetAction(1986)), "Can't &Redo\tCtrl+Y");

    EXPECT_TRUE(IsEnabled(2168));
    EXPECT_EQ(Text(Frame()->GetAction(2168)), "Settings &For Untitled...");
    Document()->SetUserFileName("/home/ann/My Data.qz3");
    Frame()->UpdateCommand(2168);
    EXPECT_EQ(Text(Frame()->GetAction(2168)), "Settings &For My Data.qz3...");
    // An ampersand in the file's name is shown as it is, not taken for the item's mnemonic.
    Document()->SetUserFileName("/home/ann/R&D.qz3");
    Frame()->UpdateCommand(2168);
    EXPECT_EQ(Text(Frame()->GetAction(2168)), "Settings &For R&&D.qz3...");
    EXPECT_EQ(QKeySequence::mnemonic(Frame()->GetAction(2168)->text()),
              QKeySequence(Qt::ALT | Qt::Key_F));

    // The table as the deep target: its cells are what Delete and Clear act on.
    PageObjectProbe* table = AddProbe(GObjectTypeCode::kPageTable, {21, 22});
    Page()->SetCurrentSubTarget(table->GetTypeAndID());
    Brain()->SetPageAsCurrentTarget();
    EXPECT_TRUE(IsEnabled(2137));
    EXPECT_EQ(Text(Frame()->GetAction(2137)), "D&elete Cells\tDel");
    EXPECT_TRUE(IsEnabled(1987));
    EXPECT_EQ(Text(Frame()->GetAction(1987)), "C&lear Cells");
    table->SetEditActive(true);
    Frame()->UpdateCommand(1987);
    EXPECT_EQ(Text(Frame()->GetAction(1987)), "C&lear");
    PageObjectProbe* text = AddProbe(GObjectTypeCode::kPageText, {22});
    Target(text);
    Frame()->UpdateCommand(2137);
    EXPECT_EQ(Text(Frame()->GetAction(2137)), "D&elete\tDel");
}

TEST_F(MainFrameTest, TheWindowTitleNamesTheDocumentAndItsChanges)
{
    StartShell();
    Document()->SetUserFileName("/home/ann/Lab 3.qz3");
    Document()->SetDirty(true);
    EXPECT_EQ(Frame()->windowTitle().toStdString(), "Lab 3.qz3* Tabulix");
    // A file name is shown as it is: "[*]" in it is no modified-mark of the window system.
    Document()->SetUserFileName("/home/ann/Run [*] 2.qz3");
    Frame()->winId();
    EXPECT_EQ(Frame()->windowHandle()->title().toStdString(), "Run [*] 2.qz3* Tabulix");
}

TEST_F(MainFrameTest, TheAlignCommandsAreEnabledExactlyByTheirOwnMessage)
{
    const std::pair<int32_t, int32_t> pairs[] = {
        {2102, 6066}, {2103, 6064}, {2104, 6065}, {2105, 6067}, {2106, 6068},
        {2107, 6069}, {2108, 6070}, {2109, 6071}, {2110, 6072}, {2111, 6074},
        {2112, 6073}, {2113, 6075}, {2114, 6076}};
    StartShell();
    PageObjectProbe* target = AddProbe(GObjectTypeCode::kPageText, {});
    Target(target);
    for (const auto& [command, message] : pairs) {
        target->m_Enabled = {message};
        for (const auto& [other, otherMessage] : pairs)
            EXPECT_EQ(IsEnabled(other), other == command) << command << " " << other;
        EXPECT_EQ(Trigger(command), (std::vector<SentMessage>{Sent(8013), Sent(message)}));
    }
}

TEST_F(MainFrameTest, TheGraphToolsCheckTheCommonStateOfTheGraphs)
{
    StartShell();
    Page()->DeleteAllChildren();  // the default table and graph
    CWinCommandState none = Frame()->UpdateCommand(2088);
    EXPECT_FALSE(none.m_bEnabled);
    EXPECT_EQ(none.m_nCheck, 0);
    auto* first = new ExamineGraph(Page(), true);
    Page()->AddChild(first);
    EXPECT_EQ(Frame()->UpdateCommand(2088).m_nCheck, 1);
    auto* second = new ExamineGraph(Page(), false);
    Page()->AddChild(second);
    const CWinCommandState differ = Frame()->UpdateCommand(2088);
    EXPECT_TRUE(differ.m_bEnabled);
    EXPECT_EQ(differ.m_nCheck, 2);
    EXPECT_EQ(Frame()->GetAction(2088)->property("checkState").toInt(), 2);
    // Only the selected graphs count when there are any.
    second->SetSelected(true);
    EXPECT_EQ(Frame()->UpdateCommand(2088).m_nCheck, 0);
    // The fits need a column trace.
    EXPECT_FALSE(IsEnabled(2017));
}

TEST_F(MainFrameTest, GoToPageListsTwentyPagesAndTheChooserOpensOnTheTwentyFirst)
{
    StartShell();
    while (Document()->GetNumPages() < 21) {
        auto* page = new GPage(GObjectTypeCode::kPage, Document());
        Document()->AddChild(page);
    }
    Frame()->RebuildPageList();
    QMenu* pages = Frame()->GetMainPopup(6)->actions()[2]->menu();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->actions().size(), 21);
    EXPECT_EQ(pages->actions()[0]->data().toInt(), 2218);
    EXPECT_EQ(Text(pages->actions()[19]), "Page 20");
    EXPECT_EQ(pages->actions()[20]->data().toInt(), 2238);
    EXPECT_EQ(Text(pages->actions()[20]), "More...");
    EXPECT_EQ(Trigger(2219), std::vector<SentMessage>{Sent(6036, {1})});

    m_Dialogs.m_bAccept = false;
    EXPECT_TRUE(Trigger(2238).empty());
    ASSERT_EQ(m_Dialogs.m_NameDialogs.size(), 1u);
    EXPECT_EQ(m_Dialogs.m_NameDialogs[0].caption, "Go To Page");
    EXPECT_EQ(m_Dialogs.m_NameDialogs[0].selected, 20);
    EXPECT_EQ(m_Dialogs.m_NameDialogs[0].names.size(), 21u);
    m_Dialogs.m_bAccept = true;
    m_Dialogs.m_EditNames = [](std::vector<std::string>& names) { names = {"Page 21"}; };
    EXPECT_EQ(Trigger(2238), std::vector<SentMessage>{Sent(6036, {20})});
}

TEST_F(MainFrameTest, DeleteDataSetListsTwoOrMoreSetsAndDeletesTheOneNamed)
{
    StartShell();
    GDataWorld* world = Brain()->GetDataWorld();
    ASSERT_EQ(world->GetNormalDataSetNames().size(), 1u);
    Frame()->UpdateCommand(1989);
    QMenu* data = Frame()->GetMainPopup(2);
    QMenu* deleteSets = data->actions()[5]->menu();
    ASSERT_NE(deleteSets, nullptr);
    EXPECT_TRUE(deleteSets->actions().isEmpty());

    SendMessageToBrain(1001, nullptr);
    const std::vector<std::string> names = world->GetNormalDataSetNames();
    ASSERT_EQ(names.size(), 2u);
    Frame()->UpdateCommand(1989);
    ASSERT_EQ(deleteSets->actions().size(), 2);
    EXPECT_EQ(Text(deleteSets->actions()[1]), names[1]);
    const int second = world->FindDataSetByName(names[1])->GetID();
    EXPECT_EQ(Trigger(2292), (std::vector<SentMessage>{Sent(8013), Sent(1055, {second})}));
}

TEST_F(MainFrameTest, DataSetItemsAndTheirChoosersActOnTheSetTheyName)
{
    StartShell();
    GDataWorld* world = Brain()->GetDataWorld();
    SendMessageToBrain(1001, nullptr);
    const std::vector<std::string> names = world->GetNormalDataSetNamesWithColumns();
    ASSERT_GE(names.size(), 2u);
    ASSERT_EQ(world->GetDataSetNames()[1], names[1]);
    const int second = world->FindDataSetByName(names[1])->GetID();
    // Each chooser is answered with the second name of the list it offers.
    m_Dialogs.m_EditNames = [](std::vector<std::string>& offered) { offered = {offered[1]}; };

    const struct {
        int32_t id;
        std::vector<SentMessage> expected;
        const char* caption;  // of the chooser, none for a listed item
    } cases[] = {
        {2271, {Sent(8013), Sent(1009, {second})}, nullptr},
        {2240, {Sent(8013), Sent(1008, {second})}, nullptr},
        {2290, {Sent(8013), Sent(1009, {second})}, "Choose Data Set to Edit"},
        {2259, {Sent(8013), Sent(1008, {second})}, "Choose Data Set to Sort"},
    };
    for (const auto& c : cases) {
        m_Dialogs.m_NameDialogs.clear();
        Frame()->UpdateCommand(1989);
        EXPECT_EQ(Trigger(c.id), c.expected) << c.id;
        ASSERT_EQ(m_Dialogs.m_NameDialogs.size(), c.caption != nullptr ? 1u : 0u) << c.id;
        if (c.caption != nullptr) {
            EXPECT_EQ(m_Dialogs.m_NameDialogs[0].caption, c.caption) << c.id;
        }
    }
}

TEST_F(MainFrameTest, ColumnItemsEditTheColumnTheyNameAlsoWithAFunctionModelFirst)
{
    StartShell();
    GDataWorld* world = Brain()->GetDataWorld();
    const int dataSet = world->GetNormalDataSetIDs().front();
    const std::vector<int> columnIDs = world->GetColumnIDs(dataSet);
    ASSERT_GE(columnIDs.size(), 2u);
    // A function model standing before the columns of its data set.
    auto* set = dynamic_cast<GDataSet*>(GetDataObjectPtr(dataSet));
    auto* model = new GFunctionModel(GObjectTypeCode::kFunctionModel, set);
    std::vector<std::string> names;
    model->SetModelType(1, 0, 0.0, names);
    set->AddChild(model, columnIDs.front(), false);
    ASSERT_EQ(world->GetUniquelyNamedDataObjectIDs().front(), model->GetID());

    const std::vector<std::string> columns = world->GetColumnNames(false);
    Frame()->UpdateCommand(1989);
    QMenu* options = Frame()->GetMainPopup(2)->actions()[10]->menu();
    ASSERT_EQ(options->actions().size(), static_cast<int>(columns.size()));
    for (std::size_t k = 0; k < columns.size(); ++k) {
        QAction* item = options->actions()[static_cast<int>(k)];
        EXPECT_EQ(Text(item), columns[k]);
        EXPECT_EQ(Trigger(item->data().toInt()),
                  (std::vector<SentMessage>{
                      Sent(8013), Sent(1005, world->GetDataObjectIDsByName(columns[k]))}));
    }

    // A context menu's column list skips what is not a column but keeps the numbering.
    QMenu menu;
    const std::vector<int> listed = world->GetUniquelyNamedDataObjectIDs();
    Frame()->FillColumnMenu(&menu, 2333, {listed.begin(), listed.end()}, true, true, 2353);
    ASSERT_EQ(menu.actions().size(), static_cast<int>(listed.size()) - 1);
    QAction* second = menu.actions()[1];
    EXPECT_EQ(second->data().toInt(), 2335);
    EXPECT_EQ(Text(second), dynamic_cast<GData*>(GetDataObjectPtr(listed[2]))->GetQualifiedName());
    EXPECT_EQ(Trigger(2335), (std::vector<SentMessage>{Sent(8013), Sent(1004, {listed[2]})}));
}

// Columns of the same name in two data sets are listed each under its data set, and an item
// edits or deletes only the column it names.
TEST_F(MainFrameTest, SameNamedColumnsOfTwoSetsAreToldApartInTheColumnLists)
{
    StartShell();
    GDataWorld* world = Brain()->GetDataWorld();
    const int first = world->GetNormalDataSetIDs().front();
    auto* firstSet = dynamic_cast<GDataSet*>(GetDataObjectPtr(first));
    const int firstTime = firstSet->NewColumn("Time")->GetID();
    SendMessageToBrain(1001, nullptr);  // a new set takes the columns of the newest one
    const int second = world->GetNormalDataSetIDs().back();
    auto* secondSet = dynamic_cast<GDataSet*>(GetDataObjectPtr(second));
    ASSERT_NE(secondSet->FindColumnByName("Time"), nullptr);
    const int secondTime = secondSet->FindColumnByName("Time")->GetID();
    const int unique = secondSet->NewColumn("Only Here")->GetID();
    const std::string firstName = firstSet->GetName() + ":Time";
    const std::string secondName = secondSet->GetName() + ":Time";

    Frame()->UpdateCommand(1989);
    const struct {
        int position;     // of the submenu in the Data menu
        int32_t firstID;  // of its items
        int32_t message;
        int32_t moreID;
    } lists[] = {{10, 2145, 1005, 2165}, {11, 2312, 1055, 2332}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.firstID);
        QMenu* menu = Frame()->GetMainPopup(2)->actions()[list.position]->menu();
        const std::vector<std::string> texts = ItemTexts(menu);
        const auto at = [&texts](const std::string& text) {
            return static_cast<int32_t>(std::find(texts.begin(), texts.end(), text) -
                                        texts.begin());
        };
        ASSERT_LT(at(firstName), static_cast<int32_t>(texts.size()));
        ASSERT_EQ(at(secondName), at(firstName) + 1);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Time"), 0);
        ASSERT_LT(at("Only Here"), static_cast<int32_t>(texts.size()));
        EXPECT_EQ(Trigger(list.firstID + at(secondName)),
                  (std::vector<SentMessage>{Sent(8013), Sent(list.message, {secondTime})}));
        EXPECT_EQ(Trigger(list.firstID + at("Only Here")),
                  (std::vector<SentMessage>{Sent(8013), Sent(list.message, {unique})}));

        // The chooser offers the same entries.
        std::vector<std::string> offered;
        m_Dialogs.m_EditNames = [&offered, &firstName](std::vector<std::string>& names) {
            offered = names;
            names = {firstName};
        };
        EXPECT_EQ(Trigger(list.moreID),
                  (std::vector<SentMessage>{Sent(8013), Sent(list.message, {firstTime})}));
        EXPECT_EQ(offered, texts);
        m_Dialogs.m_EditNames = nullptr;
    }
}

// The column lists hold columns of the data sets the browser shows: a function model that shares
// a column's name, in another data set or in the hidden set of fit functions, is no entry of
// its own and goes neither to the column's options nor with it when the column is deleted.
TEST_F(MainFrameTest, ColumnListsLeaveOutFunctionModelsSharingAColumnsName)
{
    StartShell();
    GDataWorld* world = Brain()->GetDataWorld();
    auto* firstSet =
        dynamic_cast<GDataSet*>(GetDataObjectPtr(world->GetNormalDataSetIDs().front()));
    const int time = firstSet->NewColumn("Time")->GetID();
    std::string secondName = "Models";
    GDataSet* secondSet = world->AddNewDataSet(secondName);
    ASSERT_NE(secondSet, nullptr);
    ASSERT_NE(secondSet->NewFunctionModel("Time"), nullptr);
    const std::string fitName = "Time";
    world->AddFunctionToDataWorld(&fitName);
    ASSERT_EQ(world->GetDataObjectIDsByName("Time").size(), 3u);

    Frame()->UpdateCommand(1989);
    const struct {
        int position;     // of the submenu in the Data menu
        int32_t firstID;  // of its items
        int32_t message;
    } lists[] = {{10, 2145, 1005}, {11, 2312, 1055}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.firstID);
        QMenu* menu = Frame()->GetMainPopup(2)->actions()[list.position]->menu();
        const std::vector<std::string> texts = ItemTexts(menu);
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                                [](const std::string& text) {
                                    return text.find("Time") != std::string::npos;
                                }),
                  1);
        const auto at = std::find(texts.begin(), texts.end(), "Time");
        ASSERT_NE(at, texts.end());
        EXPECT_EQ(Trigger(list.firstID + static_cast<int32_t>(at - texts.begin())),
                  (std::vector<SentMessage>{Sent(8013), Sent(list.message, {time})}));
    }
}

TEST_F(MainFrameTest, ContextMenusComeAsDataAndItemsWithoutAHandlerAreDisabled)
{
    StartShell();
    GDataWorld* world = Brain()->GetDataWorld();
    const int dataSet = world->GetNormalDataSetIDs().front();
    std::vector<GPopupMenuItem> items = Page()->GetPageContextMenu();
    GPopupMenuItem columns{"Column Options", 0};
    columns.m_bColumnMenu = true;
    columns.m_ColumnIDs = world->GetColumnIDs(dataSet);
    items.push_back(columns);
    std::unique_ptr<QMenu> menu(Frame()->BuildPopupMenu(items));
    std::map<int, bool> enabled;
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->menu() == nullptr)
            enabled[action->data().toInt()] = action->isEnabled();
    EXPECT_FALSE(enabled[2065]);  // the first page has no previous one
    EXPECT_FALSE(enabled[2067]);  // no command handles it
    EXPECT_TRUE(enabled[2068]);
    EXPECT_TRUE(enabled[2213]);
    QMenu* columnMenu = menu->actions().back()->menu();
    ASSERT_NE(columnMenu, nullptr);
    EXPECT_EQ(columnMenu->actions().size(), static_cast<int>(columns.m_ColumnIDs.size()));
    EXPECT_EQ(Frame()->GetRememberedColumnIDs(),
              std::vector<int32_t>(columns.m_ColumnIDs.begin(), columns.m_ColumnIDs.end()));
}

// A page-setup dialog that turns the orientation.
class TurningSetupDialog : public Platform::PrintDialog {
public:
    TurningSetupDialog() : m_pPrevious(Platform::InstallPrintDialog(this)) {}
    ~TurningSetupDialog() override { Platform::InstallPrintDialog(m_pPrevious); }
    bool Run(Platform::Printer&) override { return false; }
    bool RunSetup(Platform::Printer&, Platform::PrintChoice& choice) override
    {
        choice.portrait = !choice.portrait;
        return m_bAccept;
    }
    bool m_bAccept = true;

private:
    Platform::PrintDialog* m_pPrevious;
};

TEST_F(MainFrameTest, PageSetupAsksOnceWhenObjectsNoLongerFitAndNoSkipsTheResize)
{
    FakePrinter printer(FakePrinter::LetterMetrics(100));
    TurningSetupDialog dialog;
    StartShell();
    AddProbe(GObjectTypeCode::kPageRectangle, {})->SetBounds(GDoubleRect(40, 40, 41, 41));
    const bool portrait = Document()->IsPortrait();
    const int32_t undoSteps = GetUndoStackSize();

    dialog.m_bAccept = false;
    Trigger(1975);
    EXPECT_EQ(Document()->IsPortrait(), portrait);
    EXPECT_TRUE(m_Fakes.m_Boxes.Shown().empty());

    dialog.m_bAccept = true;
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::No);
    Trigger(1975);
    EXPECT_EQ(Document()->IsPortrait(), !portrait);
    ASSERT_EQ(m_Fakes.m_Boxes.ShownTexts().size(), 1u);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts()[0], "This action will force some objects to be "
                                               "resized to fit within page margins.  Is this OK?");
    EXPECT_EQ(GetUndoStackSize(), undoSteps);

    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::Yes);
    Trigger(1975);
    EXPECT_EQ(Document()->IsPortrait(), portrait);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts().size(), 2u);
    EXPECT_EQ(GetUndoStackSize(), undoSteps + 1);
}

// A page-setup dialog that chooses the paper and orientation it is given.
class PaperSetupDialog : public Platform::PrintDialog {
public:
    explicit PaperSetupDialog(FakePrinter& printer)
        : m_Printer(printer), m_pPrevious(Platform::InstallPrintDialog(this))
    {}
    ~PaperSetupDialog() override { Platform::InstallPrintDialog(m_pPrevious); }
    bool Run(Platform::Printer&) override { return false; }
    bool RunSetup(Platform::Printer&, Platform::PrintChoice& choice) override
    {
        // The printable page in hundredths of an inch, turned as the orientation asks.
        Platform::PrinterMetrics metrics = FakePrinter::LetterMetrics(100);
        metrics.paperWidth = metrics.printableWidth = m_bPortrait ? m_nShort : m_nLong;
        metrics.paperHeight = metrics.printableHeight = m_bPortrait ? m_nLong : m_nShort;
        m_Printer.SetMetrics(metrics);
        choice.portrait = m_bPortrait;
        return true;
    }
    void Choose(int shortSide, int longSide, bool portrait)
    {
        m_nShort = shortSide;
        m_nLong = longSide;
        m_bPortrait = portrait;
    }

private:
    FakePrinter& m_Printer;
    Platform::PrintDialog* m_pPrevious;
    int m_nShort = 850;
    int m_nLong = 1100;
    bool m_bPortrait = true;
};

// How far down the table's rows the point lies, in rows from row 0's top.
double RowsDownOnTable(const GUITable& table, int columnID, double y)
{
    const GDoubleRect row0 = table.GetCellRect(columnID, 0);
    return (y - row0.top) / (row0.bottom - row0.top);
}

// A page laid out on Letter portrait, then put on A4 landscape with Yes to the resize: a text
// box over the table's empty rows, below ten typed values, stays over those empty rows.
TEST_F(MainFrameTest, PageSetupsResizeLeavesABoxOverTheSameEmptyRowsOfATable)
{
    FakePrinter printer(FakePrinter::LetterMetrics(100));
    PaperSetupDialog dialog(printer);
    StartShell();
    // The page makes the group that scales its objects as the program's brain makes objects.
    Commands()->m_Routed.insert(GCoreMsg::kAllocateStdObject);
    // On the paper, as Page > Page Layout View shows it, laid out for Letter portrait.
    SendMessageToBrain(GPageMsg::kPageLayoutView, nullptr);
    ASSERT_NE(Document()->GetPageView(), 0);
    if (!Document()->IsPortrait()) {
        dialog.Choose(850, 1100, true);
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::Yes);
        Trigger(1975);
        ASSERT_TRUE(Document()->IsPortrait());
    }
    GPage* page = Page();
    const GStdObjectList tables = page->GetDescendantsOfType(GObjectTypeCode::kPageTable);
    ASSERT_EQ(tables.size(), 1u);
    auto* table = dynamic_cast<GUITable*>(tables.front());
    ASSERT_NE(table, nullptr);
    table->DeactivateEdit(false);
    const int columnID = table->GetFirstColumnID();
    auto* column = dynamic_cast<GColumn*>(Brain()->GetDataWorld()->FindDescendantByID(columnID));
    ASSERT_NE(column, nullptr);
    ASSERT_TRUE(column->SetValues(0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // A text box over rows 14 to 16, below the ten typed values.
    const GDoubleRect row14 = table->GetCellRect(columnID, 13);
    auto* box = new GUIText(GObjectTypeCode::kPageText, page);
    box->SetBounds(GDoubleRect(row14.left, row14.top, row14.right, row14.top + 3 * row14.Height()));
    box->SetText("Note");
    page->AddChild(box);
    const double rowsDown = RowsDownOnTable(*table, columnID, box->GetBounds().top);
    const GDoubleRect tableBefore = table->GetBounds();
    const std::size_t boxesBefore = m_Fakes.m_Boxes.ShownTexts().size();

    dialog.Choose(827, 1169, false);
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::Yes);
    Trigger(1975);
    ASSERT_EQ(m_Fakes.m_Boxes.ShownTexts().size(), boxesBefore + 1);
    ASSERT_FALSE(Document()->IsPortrait());
    // The table was made shorter; its rows kept their height.
    ASSERT_LT(table->GetBounds().Height(), tableBefore.Height());

    const GDoubleRect row10 = table->GetCellRect(columnID, 9);
    EXPECT_GE(box->GetBounds().top, row10.bottom) << "the box covers typed values";
    EXPECT_NEAR(RowsDownOnTable(*table, columnID, box->GetBounds().top), rowsDown, 1e-9);
    EXPECT_EQ(table->GetColumnAtPoint(box->GetBounds().GetTopLeft()), columnID);
    GDoubleRect pageBounds = page->GetBounds();
    pageBounds.Normalize();
    EXPECT_TRUE(box->GetBounds().IsInside(pageBounds));
}

TEST_F(MainFrameTest, ClosingWithUnsavedChangesAnsweredCancelLeavesTheWindowOpen)
{
    StartShell();
    Document()->SetDirty(true);
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::Cancel);
    EXPECT_FALSE(Frame()->close());
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_EQ(m_Fakes.m_Boxes.Shown().size(), 1u);

    Document()->SetDirty(false);
    EXPECT_TRUE(Frame()->close());
}

// The started program with its menus, grabbed to look at (TABULIX_KEEP_GRAB names a folder).
TEST_F(MainFrameTest, TheMainWindowShowsItsMenus)
{
    StartShell();
    QMenuBar* bar = Frame()->menuBar();
    QStringList titles;
    for (QAction* action : bar->actions())
        titles << action->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&Data", "&Analyze", "&Insert", "&Options",
                                   "&Page", "&Help"}));
    QMenu* page = Frame()->GetMainPopup(6);
    page->popup(Frame()->mapToGlobal(QPoint(200, 30)));
    QApplication::processEvents();
    EXPECT_FALSE(page->actions()[0]->isEnabled());  // Previous Page on the first page
    if (const char* keep = std::getenv("TABULIX_KEEP_GRAB")) {
        Frame()->grab().save(QString::fromLocal8Bit(keep) + "/frame.png");
        page->grab().save(QString::fromLocal8Bit(keep) + "/page-menu.png");
        Frame()->GetMainPopup(0)->popup(Frame()->mapToGlobal(QPoint(10, 30)));
        QApplication::processEvents();
        Frame()->GetMainPopup(0)->grab().save(QString::fromLocal8Bit(keep) + "/file-menu.png");
    }
    page->hide();
}

}  // namespace

namespace {

TEST_F(MainFrameFixture, ACommandChosenFromTheBrowserLeavesTheFocusThereUntilThePageIsClicked)
{
    StartShell();
    Page()->DeleteAllChildren();  // the default table and graph
    SendMessageToBrain(GQZMsg::kShowDataBrowser, nullptr);
    CWinDataBrowserDlg* browser = m_pApplication->GetView()->GetDataBrowserWindow();
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(browser->isVisible());
    QApplication::setActiveWindow(browser);
    browser->GetList()->setFocus();
    QApplication::processEvents();
    QApplication::setActiveWindow(Frame());
    m_pApplication->GetView()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(Frame()->GetBrowserHadFocus());

    // With the browser shown, New Data Set is the browser's own.
    EXPECT_EQ(Trigger(1990), (std::vector<SentMessage>{Sent(8013), Sent(1001)}));
    QApplication::processEvents();
    EXPECT_EQ(browser->focusWidget(), browser->GetList());
    EXPECT_TRUE(browser->isActiveWindow());

    QTest::mouseClick(m_pApplication->GetView()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(Frame()->GetBrowserHadFocus());
}

}  // namespace

namespace {

TEST_F(MainFrameFixture, AColumnListEndsWithMoreBeforeItsNumbersRunOut)
{
    StartShell();
    GDataWorld* world = Brain()->GetDataWorld();
    const int dataSet = world->GetNormalDataSetIDs().front();
    auto* set = dynamic_cast<GDataSet*>(GetDataObjectPtr(dataSet));
    while (world->GetColumnIDs(dataSet).size() < 20)
        set->NewColumn("C" + std::to_string(world->GetColumnIDs(dataSet).size()));
    // Three objects that are not columns, then twenty columns: the twentieth column would take
    // the number of "More..." itself.
    std::vector<int32_t> ids = {dataSet, dataSet, dataSet};
    for (int id : world->GetColumnIDs(dataSet))
        ids.push_back(id);
    QMenu menu;
    Frame()->FillColumnMenu(&menu, 2333, ids, true, true, 2353);
    ASSERT_EQ(menu.actions().size(), 18);
    EXPECT_EQ(menu.actions()[16]->data().toInt(), 2352);
    EXPECT_EQ(menu.actions()[17]->data().toInt(), 2353);
    EXPECT_EQ(Text(menu.actions()[17]), "More...");

    // Its chooser offers every remembered column and opens on the twenty-first.
    m_Dialogs.m_EditNames = [](std::vector<std::string>& names) { names = {names[18]}; };
    const std::vector<SentMessage> sent = Trigger(2353);
    ASSERT_EQ(m_Dialogs.m_NameDialogs.size(), 1u);
    EXPECT_EQ(m_Dialogs.m_NameDialogs[0].selected, 20);
    EXPECT_EQ(m_Dialogs.m_NameDialogs[0].caption, "Choose Columns to Edit");
    EXPECT_EQ(sent, (std::vector<SentMessage>{Sent(8013), Sent(1005, {ids[21]})}));
}

}  // namespace
