// Every item of the main menu has a command, and every command that speaks to the core reaches a
// handler: run on the started program, its message goes where the brain's route table (or, for
// a command that speaks to the page, the page) hands it, and the receiver has a case for it
// rather than leaving it to the base object's default.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GDialogRunner.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GPageObjectKind.h"
#include "GSource/Core/GTestHooks.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Math/GMathEngine.h"
#include "GSource/Sources/GSourceServer.h"
#include "WSource/Shell/CWinCommandTable.h"
#include "WSource/Shell/CWinMainFrame.h"
#include "WSource/Shell/CWinMainMenu.h"
#include "tests/WSource/Shell/ShellFixture.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/FakeFileDialogs.h"
#include "tests/support/FakePrinter.h"
#include "tests/support/SampleDocument.h"
#include "tests/support/ScriptedDialogRunner.h"
#include "tests/support/ScriptedPrintDialog.h"
#include "tests/support/TestGraph.h"

namespace {

// The file chooser a command asks for first, cancelled here.
enum class Chooser {
    kNone,
    kOpen,
    kSave
};

// Where a command's message goes: to the brain, which routes it, or straight to the current
// page (the graph tools, which draw on the view while they run).
enum class Path {
    kBrain,
    kPage
};

// One command of the main menu: its item, the message it sends the core and where it sends
// it, 0 for a command the shell carries out itself (About, Help, Page Setup, Print Preview,
// Paste from the clipboard).
struct MenuCommand {
    int32_t m_nID;
    int32_t m_nMessage;
    Chooser m_Chooser = Chooser::kNone;
    Path m_Path = Path::kBrain;
};

const MenuCommand kMenuCommands[] = {
    // File
    {1985, GDocMsg::kFileNew},
    {1984, GDocMsg::kFileOpen, Chooser::kOpen},
    {1982, GDocMsg::kFileSave, Chooser::kSave},
    {1981, GDocMsg::kFileSaveAs, Chooser::kSave},
    {1979, GQZMsg::kImportFromTICalculator},
    {1978, GSourceMsg::kImportText, Chooser::kOpen},
    {1977, GQZMsg::kFileExportText, Chooser::kSave},
    {1975, 0},
    {2118, GQZMsg::kPrintOptions},
    {2175, 0},
    {2194, GDocMsg::kFilePrint},
    {2119, GQZMsg::kFilePrintData},
    {2356, GQZMsg::kFilePrintGraph},
    {2167, GDocMsg::kUserPreferences},
    {2168, GDocMsg::kFileSettings},
    {57665, GCoreMsg::kFileQuit},
    // Edit
    {1966, GUndoMsg::kUndo},
    {1986, GUndoMsg::kRedo},
    {1964, GCoreMsg::kEditCut},
    {1965, GCoreMsg::kEditCopy},
    {2038, GCoreMsg::kEditDuplicate},
    {1969, 0},
    {1987, GCoreMsg::kEditClear},
    {2137, GCoreMsg::kEditDelete},
    {1988, GCoreMsg::kEditSelectAll},
    {2266, GPageMsg::kSelectNext},
    {2268, GPageMsg::kSelectPrevious},
    {2185, GCoreMsg::kStrikeThroughDataCells},
    {2186, GCoreMsg::kRestoreDataCells},
    // Data
    {1989, GQZMsg::kShowDataBrowser},
    {1990, GDataMsg::kCreateNewDataSet},
    {1991, GDataMsg::kCreateNewManualColumn},
    {1993, GDataMsg::kCreateNewCalculatedColumn},
    {2174, GDataMsg::kClearAllData},
    // Analyze
    {2088, GGraphMsg::kExamineOnOrOff, Chooser::kNone, Path::kPage},
    {2141, GGraphMsg::kInterpolateOnOrOff, Chooser::kNone, Path::kPage},
    {2125, GGraphMsg::kTangentOnOrOff, Chooser::kNone, Path::kPage},
    {2126, GGraphMsg::kNewIntegral, Chooser::kNone, Path::kPage},
    {2127, GGraphMsg::kNewStatistics, Chooser::kNone, Path::kPage},
    {2017, GGraphMsg::kNewLinearFit, Chooser::kNone, Path::kPage},
    {2019, GGraphMsg::kNewCurveFit, Chooser::kNone, Path::kPage},
    {2135, GGraphMsg::kLegendOnOrOff, Chooser::kNone, Path::kPage},
    {2027, GGraphMsg::kZoomIn},
    {2029, GGraphMsg::kZoomOut},
    {2030, GGraphMsg::kHandleAutoscale},
    {2143, GGraphMsg::kHandleAutoscale_From0},
    // Insert
    {2092, GGraphMsg::kNewGraphCartesian},
    {2094, GGraphMsg::kNewGraphHistogram},
    {2096, GGraphMsg::kNewGraphFFT},
    {1999, GPageMsg::kCreateNewTable},
    {2006, GPageMsg::kCreateNewText},
    {2075, GPageMsg::kCreateNewRectangle},
    {2074, GPageMsg::kCreateNewOval},
    // Options
    {2097, GGraphMsg::kOnGraphCartesianOptions},
    {2099, GGraphMsg::kOnGraphHistogramOptions},
    {2101, GGraphMsg::kOnGraphFFTOptions},
    {2024, GPageMsg::kTableOptions},
    {2042, GPageMsg::kTextOptions},
    {2021, GPageMsg::kOvalOptions},
    {2022, GPageMsg::kRectangleOptions},
    {2198, GPageMsg::kHelperExamineOptions},
    {2203, GPageMsg::kHelperIntegralOptions},
    {2200, GPageMsg::kHelperStatisticsOptions},
    {2201, GPageMsg::kHelperLinearFitOptions},
    {2202, GPageMsg::kHelperCurveFitOptions},
    {2199, GPageMsg::kHelperLegendOptions},
    // Page
    {2065, GPageMsg::kPreviousPage},
    {2066, GPageMsg::kNextPage},
    {2064, GPageMsg::kCreateNewPage},
    {2076, GPageMsg::kDeletePage},
    {2034, GPageMsg::kPageLayoutView},
    {2068, GPageMsg::kPageOptions},
    {2045, GPageMsg::kGroupObjects},
    {2046, GPageMsg::kUngroupObjects},
    {2189, GPageMsg::kMoveToFront},
    {2191, GPageMsg::kMoveForward},
    {2192, GPageMsg::kMoveBackward},
    {2190, GPageMsg::kMoveToBack},
    {2102, GPageMsg::kAlignTop},
    {2103, GPageMsg::kAlignLeft},
    {2104, GPageMsg::kAlignRight},
    {2105, GPageMsg::kAlignBottom},
    {2106, GPageMsg::kAlignTopLeft},
    {2107, GPageMsg::kAlignTopRight},
    {2108, GPageMsg::kAlignBottomLeft},
    {2109, GPageMsg::kAlignBottomRight},
    {2110, GPageMsg::kAlignCenter},
    {2111, GPageMsg::kAlignVerticalCenter},
    {2112, GPageMsg::kAlignHorizontalCenter},
    {2113, GPageMsg::kAlignSpaceEvenlyAcross},
    {2114, GPageMsg::kAlignSpaceEvenlyDown},
    {2195, GPageMsg::kLockObjects},
    {2196, GPageMsg::kUnlockObjects},
    {2051, GPageMsg::kAutoArrange},
    // Help
    {2055, 0},
    {2057, GQZMsg::kHelpTips},
    {2188, 0},
    {2357, 0},
};

// The command items of the menus and their submenus (the numbered lists are the lists' own).
void CollectItems(const std::vector<CWinMenuEntry>& entries, std::vector<int32_t>* items)
{
    for (const CWinMenuEntry& entry : entries) {
        if (entry.m_Kind == CWinMenuEntry::Kind::kCommand)
            items->push_back(entry.m_nCommandID);
        CollectItems(entry.m_Items, items);
    }
}

const MenuCommand* RowOf(int32_t id)
{
    for (const MenuCommand& row : kMenuCommands)
        if (row.m_nID == id)
            return &row;
    return nullptr;
}

TEST(MenuCommands, EveryItemOfTheMainMenuHasACommandAndARowHere)
{
    std::set<int32_t> commands;
    for (const CWinCommand& command : CWinCommandTable::Build())
        commands.insert(command.m_nID);
    std::vector<int32_t> items;
    CollectItems(CWinMainMenu::GetPopups(), &items);
    ASSERT_FALSE(items.empty());
    for (int32_t id : items) {
        EXPECT_EQ(commands.count(id), 1u) << "menu item " << id << " has no command";
        EXPECT_NE(RowOf(id), nullptr) << "menu item " << id << " has no row in kMenuCommands";
    }
    for (const MenuCommand& row : kMenuCommands)
        EXPECT_NE(std::find(items.begin(), items.end(), row.m_nID), items.end())
            << "row " << row.m_nID << " is no item of the main menu";
}

// The messages that fell through to a base object's default, by the object that had them.
class UnhandledMessages {
public:
    UnhandledMessages()
        : m_Previous(
              SetUnhandledMessageObserver([this](const GStdObject& receiver, int32_t message) {
                  m_Seen.insert({&receiver, message});
              }))
    {}
    ~UnhandledMessages() { SetUnhandledMessageObserver(std::move(m_Previous)); }
    UnhandledMessages(const UnhandledMessages&) = delete;
    UnhandledMessages& operator=(const UnhandledMessages&) = delete;

    bool FellThrough(const GStdObject* receiver, int32_t message) const
    {
        return m_Seen.count({receiver, message}) > 0;
    }

private:
    GUnhandledMessageObserver m_Previous;
    std::set<std::pair<const GStdObject*, int32_t>> m_Seen;
};

class MenuCommandsTest : public ShellFixture {
protected:
    // Whether the message found a case where it went. Through the brain: the brain had it, and
    // the router's receiver, or one of the managers when the brain offered it to them in turn,
    // had a case for it (a manager that passed it on to all its children, as a document to
    // every page, had none). Straight to the page: the page had a case and passed it on to the
    // graph the walk selected there (a toggle as its On or Off message).
    static bool ReachedAHandler(ScriptedShellBrain& brain, const MenuCommand& row, GPage* page,
                                const TestGraph* graph, const UnhandledMessages& unhandled)
    {
        const int32_t message = row.m_nMessage;
        if (row.m_Path == Path::kPage) {
            if (page == nullptr || graph == nullptr || unhandled.FellThrough(page, message))
                return false;
            return std::any_of(graph->m_Received.begin(), graph->m_Received.end(),
                               [](int32_t received) { return GPage::IsGraphCommand(received); });
        }
        if (brain.CountOf(message) == 0)
            return false;
        if (GStdObject* receiver = brain.ReceiverOf(message))
            return !unhandled.FellThrough(receiver, message);
        // The temporary objects are left out: they have no switch of their own and pass every
        // message to what they hold, so they never fall through.
        const GStdObject* const managers[] = {brain.GetDataWorld(), brain.GetDocument(),
                                              brain.GetMathEngine(), brain.GetMainWindow(),
                                              brain.GetSourceServer()};
        for (const GStdObject* manager : managers)
            if (manager != nullptr && !unhandled.FellThrough(manager, message))
                return true;
        return false;
    }

    // A recording graph on the current page, the only object selected there, for a command
    // sent straight to the page to reach.
    static TestGraph* SelectedRecordingGraph(GPage* page)
    {
        if (page == nullptr)
            return nullptr;
        page->Message(GPageMsg::kUnselectAll, nullptr);
        TestGraph* graph = TestGraph::AddTo(page);
        graph->Message(GViewMsg::kSelect, nullptr);
        graph->m_Received.clear();
        return graph;
    }
};

// Each command runs on a program just started (its update rule left aside, so that each runs
// whatever the page holds), with dialogs answered OK on their records, file choosers and
// printing cancelled and every message box answered OK.
TEST_F(MenuCommandsTest, EveryCommandReachesAHandlerThroughTheBrain)
{
    for (const MenuCommand& row : kMenuCommands) {
        if (row.m_nMessage == 0)
            continue;
        SCOPED_TRACE("menu item " + std::to_string(row.m_nID));
        m_pApplication.reset();
        SetUp();
        ASSERT_TRUE(Start());
        ScriptedDialogRunner dialogs;
        ScriptedPrintDialog printDialog;
        printDialog.m_bAccept = false;
        FakePrinter printer;
        FakeFileDialogs files;
        if (row.m_Chooser == Chooser::kOpen)
            files.ExpectOpen({});
        if (row.m_Chooser == Chooser::kSave)
            files.ExpectSave({});
        m_Fakes.m_Boxes.AnswerAnyWithOK();
        const CWinCommand* command = m_pApplication->GetMainFrame()->FindCommand(row.m_nID);
        ASSERT_NE(command, nullptr);
        GPage* page = Brain()->GetCurrentPage();
        const TestGraph* graph = row.m_Path == Path::kPage ? SelectedRecordingGraph(page) : nullptr;
        UnhandledMessages unhandled;
        Brain()->m_Received.clear();
        command->m_Action(*m_pApplication->GetMainFrame());
        QApplication::processEvents();
        EXPECT_TRUE(ReachedAHandler(*Brain(), row, page, graph, unhandled))
            << "message " << row.m_nMessage << " (" << GetMessageDescription(row.m_nMessage)
            << ") reaches no case: the item's action sends it nowhere, or a route or its "
               "receiver's case is missing";
        m_Fakes.m_Boxes.Forget();
    }
}

// Every dialog of the core's table and the command of the main menu (a numbered list's first
// item, or its "More...") that opens it. An options command runs with the objects of its kind
// selected.
struct DialogCommand {
    GDialogKind m_Kind;
    int32_t m_nItem;
};

const DialogCommand kDialogCommands[] = {
    {GDialogKind::kManualColumn, 1991},
    // Every column chosen, manual and calculated: the options they share.
    {GDialogKind::kColumnOptions, CWinCommandTable::kMoreColumnOptions},
    {GDialogKind::kDataSetOptions, CWinCommandTable::kFirstDataSetOptions},
    {GDialogKind::kSortDataSet, CWinCommandTable::kFirstSortDataSet},
    {GDialogKind::kPreferences, 2167},
    {GDialogKind::kTips, 2057},
    {GDialogKind::kSelectOneName, CWinCommandTable::kMoreDataSetOptions},
    {GDialogKind::kSelectNames, CWinCommandTable::kMoreColumnOptions},
    {GDialogKind::kPrintOptions, 2118},
    {GDialogKind::kTIImport, 1979},
    {GDialogKind::kPageOptions, 2068},
    {GDialogKind::kFileSettings, 2168},
    {GDialogKind::kAddNewPage, 2064},
    {GDialogKind::kOvalAndRectOptions, 2021},
    {GDialogKind::kTextOptions, 2042},
    {GDialogKind::kCalculatedColumn, 1993},
    {GDialogKind::kTableOptions, 2024},
    {GDialogKind::kCurveFit, 2019},
    {GDialogKind::kPointsTangentOptions, 2198},
    {GDialogKind::kLegendOptions, 2199},
    {GDialogKind::kCurveFitOptions, 2201},
    {GDialogKind::kIntegralOptions, 2203},
    {GDialogKind::kStatisticsOptions, 2200},
    {GDialogKind::kCartesianGraphOptions, 2097},
    {GDialogKind::kFFTGraphOptions, 2101},
    {GDialogKind::kHistogramGraphOptions, 2099},
};

// The dialogs no command of the main menu opens, and what does.
const GDialogKind kNotFromTheMainMenu[] = {
    GDialogKind::kPageInfo,          // a page opened with its information to show
    GDialogKind::kXAxisOptions,      // a double click on a graph's x axis
    GDialogKind::kYAxisOptions,      // a double click on a graph's y axis
    GDialogKind::kRecordUndoFailed,  // recording an undo step out of memory
};

const char* NameOfDialog(GDialogKind kind)
{
    switch (kind) {
#define TABULIX_DIALOG(name, answer, parameters, cancelled)                                        \
    case GDialogKind::k##name:                                                                     \
        return #name;
#include "GSource/Core/GDialogTable.inc"
#undef TABULIX_DIALOG
    }
    return "?";
}

// The runs the scripted runner recorded under other rows than the dialog's: when the dialog's
// own count is 0 and its run is here, the kind its Run<Name>Dialog gives Answer in
// tests/support/ScriptedDialogRunner.cpp is another row's, and the command itself is sound.
std::string RunsRecordedUnderOtherRows(const ScriptedDialogRunner& dialogs, GDialogKind kind)
{
    std::string others;
    for (GDialogKind run : dialogs.m_Runs)
        if (run != kind)
            others += std::string(" ") + NameOfDialog(run);
    if (others.empty())
        return {};
    return std::string("runs recorded under other rows:") + others + " (a run of " +
           NameOfDialog(kind) + " among them is its Run" + NameOfDialog(kind) +
           "Dialog in tests/support/ScriptedDialogRunner.cpp giving Answer another row's kind)";
}

// Selects every object below the object (group members and result boxes included) of the type.
void SelectAllOfType(GStdObject* object, GObjectType type)
{
    for (GStdObject* child : object->GetChildren()) {
        if (child->GetType() == type)
            child->Message(GViewMsg::kSelect, nullptr);
        SelectAllOfType(child, type);
    }
}

TEST(MenuCommands, EveryDialogOfTheCoreHasOneCommandOrIsNamedAsOpenedElsewhere)
{
    for (int kind = 0; kind < kDialogKindCount; ++kind) {
        const auto dialog = static_cast<GDialogKind>(kind);
        const auto opens = [dialog](const DialogCommand& row) { return row.m_Kind == dialog; };
        const int commands = static_cast<int>(
            std::count_if(std::begin(kDialogCommands), std::end(kDialogCommands), opens));
        const int elsewhere = static_cast<int>(
            std::count(std::begin(kNotFromTheMainMenu), std::end(kNotFromTheMainMenu), dialog));
        EXPECT_EQ(commands + elsewhere, 1)
            << NameOfDialog(dialog) << " needs one row in kDialogCommands or kNotFromTheMainMenu";
    }
}

// The numbered lists a menu may hold, each with the numbers of its items, its "More..." last.
struct MenuListNumbers {
    CWinMenuEntry::Kind m_Kind;
    int32_t m_nFirst;
    int32_t m_nMore;
};

const MenuListNumbers kMenuListNumbers[] = {
    {CWinMenuEntry::Kind::kPageList, CWinCommandTable::kFirstPage, CWinCommandTable::kMorePages},
    {CWinMenuEntry::Kind::kDataSetOptions, CWinCommandTable::kFirstDataSetOptions,
     CWinCommandTable::kMoreDataSetOptions},
    {CWinMenuEntry::Kind::kSortDataSet, CWinCommandTable::kFirstSortDataSet,
     CWinCommandTable::kMoreSortDataSet},
    {CWinMenuEntry::Kind::kDeleteDataSet, CWinCommandTable::kFirstDeleteDataSet,
     CWinCommandTable::kMoreDeleteDataSet},
    {CWinMenuEntry::Kind::kColumnOptions, CWinCommandTable::kFirstColumnOptions,
     CWinCommandTable::kMoreColumnOptions},
    {CWinMenuEntry::Kind::kDeleteColumn, CWinCommandTable::kFirstDeleteColumn,
     CWinCommandTable::kMoreDeleteColumn},
};

// Whether the menus show the number: as an item of their own or in one of their lists.
bool IsShownByTheMenus(const std::vector<CWinMenuEntry>& entries, int32_t id)
{
    for (const CWinMenuEntry& entry : entries) {
        if (entry.m_Kind == CWinMenuEntry::Kind::kCommand && entry.m_nCommandID == id)
            return true;
        for (const MenuListNumbers& list : kMenuListNumbers)
            if (entry.m_Kind == list.m_Kind && id >= list.m_nFirst && id <= list.m_nMore)
                return true;
        if (IsShownByTheMenus(entry.m_Items, id))
            return true;
    }
    return false;
}

// A dialog's command that the table has but no menu shows would still open its dialog when run
// by its number here: the user could never choose it.
TEST(MenuCommands, EachDialogsCommandIsShownByTheMainMenu)
{
    for (const DialogCommand& row : kDialogCommands)
        EXPECT_TRUE(IsShownByTheMenus(CWinMainMenu::GetPopups(), row.m_nItem))
            << "the command " << row.m_nItem << " that opens " << NameOfDialog(row.m_Kind)
            << " is in no menu: give it its Item(" << row.m_nItem
            << ") in WSource/Shell/CWinMainMenu.cpp and its row in kMenuCommands";
}

// A page that keeps every message it is sent, for a test to see which page a command reached.
class MenuTestRecordingPage : public GPage {
public:
    explicit MenuTestRecordingPage(GStdObject* document) : GPage(GObjectTypeCode::kPage, document)
    {}
    int32_t Message(int32_t message, void* data) override
    {
        m_Received.push_back(message);
        return GPage::Message(message, data);
    }

    std::vector<int32_t> m_Received;
};

// Each dialog's command runs on a document of two pages, the second one current and holding
// every kind of object, the first one empty, its dialog answered OK and then Cancel: its dialog
// opens once, and the command reaches the current page only. A page command that no route
// sends to the current page goes to the document, which offers it to its pages in order until
// one answers: the first page, not the current one, gets it, and a page whose handler answers
// nothing passes it on, so that the dialog opens once per page.
TEST_F(MenuCommandsTest, EachDialogOpensOnceFromItsCommandOnADocumentOfTwoPages)
{
    for (const DialogCommand& row : kDialogCommands) {
        for (const bool accept : {true, false}) {
            SCOPED_TRACE(std::string("dialog ") + NameOfDialog(row.m_Kind) + ", menu item " +
                         std::to_string(row.m_nItem) + (accept ? ", OK" : ", Cancel"));
            m_pApplication.reset();
            SetUp();
            ASSERT_TRUE(Start());
            m_Fakes.m_Boxes.AnswerAnyWithOK();
            DataWorldBuilder build;
            BuildEveryKindDocument(Brain(), build);
            GDocument* document = Brain()->GetDocument();
            GPage* page = Brain()->GetCurrentPage();
            ASSERT_NE(page, nullptr);
            // The empty page the sample appends gives way to one before the current page.
            ASSERT_EQ(document->GetNumPages(), 2);
            document->DeleteChild(document->GetPage(1)->GetID());
            auto* other = new MenuTestRecordingPage(document);
            document->AddChild(other, page->GetID());
            ASSERT_EQ(document->GetNumPages(), 2);
            ASSERT_EQ(document->GetPage(0), other);
            ASSERT_EQ(document->GetPage(1), page);
            ASSERT_EQ(Brain()->GetCurrentPage(), page);
            page->Message(GPageMsg::kUnselectAll, nullptr);
            const MenuCommand* item = RowOf(row.m_nItem);
            if (item != nullptr)
                if (const GObjectType type = GetTypeOfOptionsCommand(item->m_nMessage))
                    SelectAllOfType(page, type);
            ScriptedDialogRunner dialogs;
            // The name choosers answer OK, so that the dialog they lead to opens.
            dialogs.m_bAccept = accept || row.m_Kind == GDialogKind::kColumnOptions;
            const CWinCommand* command = m_pApplication->GetMainFrame()->FindCommand(row.m_nItem);
            ASSERT_NE(command, nullptr);
            other->m_Received.clear();
            command->m_Action(*m_pApplication->GetMainFrame());
            QApplication::processEvents();
            EXPECT_EQ(dialogs.CountRuns(row.m_Kind), 1)
                << RunsRecordedUnderOtherRows(dialogs, row.m_Kind);
            if (item != nullptr && item->m_nMessage != 0)
                EXPECT_EQ(std::count(other->m_Received.begin(), other->m_Received.end(),
                                     item->m_nMessage),
                          0)
                    << "message " << item->m_nMessage << " ("
                    << GetMessageDescription(item->m_nMessage)
                    << ") reached a page that is not current: its route to the current page "
                       "is missing";
            m_Fakes.m_Boxes.Forget();
        }
    }
}

// The Data menu's five lists, filled when the menu opens: each shows the items of its own
// command family only (a data set's options under Data Set Options, a column's deletion under
// Delete Column), wherever the main menu puts it among the fixed items.
TEST_F(MenuCommandsTest, EachListOfTheDataMenuShowsItsOwnItems)
{
    ASSERT_TRUE(Start());
    DataWorldBuilder build;
    for (const char* name : {"Run 1", "Run 2"}) {
        GDataSet* set = build.Set(name);
        build.Column(set, "Time", {1.0, 2.0});
        build.Column(set, "Height", {3.0, 4.0});
    }
    CWinMainFrame* frame = m_pApplication->GetMainFrame();
    frame->RebuildDataMenus();
    std::map<std::string, const MenuListNumbers*> listsByTitle;
    for (const CWinMenuEntry& popup : CWinMainMenu::GetPopups())
        for (const CWinMenuEntry& entry : popup.m_Items)
            for (const MenuListNumbers& list : kMenuListNumbers)
                if (entry.m_Kind == list.m_Kind && entry.m_Kind != CWinMenuEntry::Kind::kPageList)
                    listsByTitle[entry.m_Text] = &list;
    ASSERT_EQ(listsByTitle.size(), 5u);
    int listsSeen = 0;
    for (QAction* item : frame->GetMainPopup(2)->actions()) {
        const auto list = listsByTitle.find(item->text().toStdString());
        if (item->menu() == nullptr || list == listsByTitle.end())
            continue;
        ++listsSeen;
        SCOPED_TRACE(list->first);
        const QList<QAction*> shown = item->menu()->actions();
        EXPECT_FALSE(shown.isEmpty());
        for (QAction* action : shown)
            EXPECT_TRUE(action->data().toInt() >= list->second->m_nFirst &&
                        action->data().toInt() <= list->second->m_nMore)
                << "item " << action->text().toStdString() << " (" << action->data().toInt()
                << ") belongs to another list";
    }
    EXPECT_EQ(listsSeen, 5);
}

}  // namespace
