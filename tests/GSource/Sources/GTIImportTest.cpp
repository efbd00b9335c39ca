// Import From TI Calculator: the list the dialog shows, and the whole command against scripted
// calculators behind port names, with a scripted dialog that searches, reads the catalog and
// picks rows as the real one does.
#include "GSource/Sources/GTIImport.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataBrowserState.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GPage.h"
#include "GSource/Sources/GSourceServer.h"
#include "GSource/Sources/GTICatalogNames.h"
#include "GSource/Sources/GTILinkParams.h"
#include "Platform/MemoryCheck.h"
#include "Platform/MessageBoxes.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/MessageRecordingBrain.h"
#include "tests/support/ScriptedCableMaker.h"
#include "tests/support/ScriptedCalculator.h"
#include "tests/support/ScriptedDialogRunner.h"
#include "tests/support/TICBLScripts.h"
#include "tests/support/TICalculatorBytes.h"
#include "tests/support/TICalculatorScripts.h"
#include "tests/support/TIImportScripts.h"

namespace {

using Names = std::vector<std::string>;

// The pair is used like kTI83Plus and kTI83PlusID: the first byte goes with the device's answers
// and is the model that a search reports, the second goes with the computer's requests.
constexpr uint8_t kInterface = 0x42;
constexpr uint8_t kInterfaceID = 0x32;

// The length is passed separately because a name may hold a zero byte. L1 is "\x5D\x00", and a
// string built from the pointer alone would end after the first byte and lose the list's number.
std::string Z80List(const char* nameBytes, size_t length)
{
    return Z80HeaderBytes(0x01, std::string(nameBytes, length), 29);
}

// The byte after \x5D counts lists from zero, so 0 is L1 and 1 is L2.
const std::string kL1Header = Z80List("\x5D\x00", 2);
const std::string kL2Header = Z80List("\x5D\x01", 2);

// The computer's request for the TI-83 Plus list with that header.
std::string TI83PlusListRequest(const std::string& header)
{
    // The request repeats eight bytes of the list's own header, from offset 3. Building it from
    // the same string that the calculator later answers with keeps request and answer on the same
    // list.
    return TIPacketBytes(kTI83PlusID, 0xA2, TIBytes({0, 0, 0}) + header.substr(3, 8));
}

// A TI-83 Plus list fetched as usual, except that its data arrive with a wrong checksum.
void ScriptDamagedTI83PlusList(ScriptedCalculator& calculator, const std::string& header,
                               const std::vector<double>& values)
{
    constexpr uint8_t kACK = 0x56, kCTS = 0x09, kVAR = 0x06, kXDP = 0x15;
    std::string data = TIPacketBytes(kTI83Plus, kXDP, Z80ListBytes(values, false));
    // Flipping one bit of the finished packet's last byte changes it whatever its value was, while
    // the length and the list's data stay as they were built.
    data.back() = static_cast<char>(data.back() ^ 0x01);
    // The exchange runs as for a good list up to the data. The script ends with the damaged
    // packet, so no acknowledgement of it is expected.
    calculator.Expect(TI83PlusListRequest(header))
        .Answer(TIHeaderBytes(kTI83Plus, kACK) + TIPacketBytes(kTI83Plus, kVAR, header))
        .Expect(TIHeaderBytes(kTI83PlusID, kACK) + TIHeaderBytes(kTI83PlusID, kCTS))
        .Answer(TIHeaderBytes(kTI83Plus, kACK) + data);
}

}  // namespace

// ---- The list the dialog shows ----

TEST(GTIImportList, RowsGoGroupByGroupWithTheirHeadingsAndFolders)
{
    // m_Rows holds the headings as well as the names, because the dialog's row numbers count both.
    // m_ListFolder is the folder taken off the names in m_Lists, with its trailing backslash.
    struct Case {
        const char* m_Name;
        Names m_Lists, m_CBLData, m_Saved;
        Names m_Rows;
        std::string m_ListFolder;
    };
    // A group without names gets no heading either, so three empty groups give no rows at all.
    // Names without a number after an L follow the numbered ones in alphabetical order: L1, l2,
    // DATA, Time.
    const std::vector<Case> cases = {
        {"Time first, L-names by number, then the rest",
         {"L3", "L10", "Time", "ABC", "L1"},
         {},
         {},
         {"-------Lists--------", "Time", "L1", "L3", "L10", "ABC"},
         ""},
        {"a common folder is taken off",
         {"main\\L1", "main\\L2", "main\\TEMP"},
         {},
         {},
         {"-------Lists--------", "L1", "L2", "TEMP"},
         "main\\"},
        {"different folders stay",
         {"main\\L1", "data\\L2"},
         {},
         {},
         {"-------Lists--------", "data\\L2", "main\\L1"},
         ""},
        {"only saved experiments",
         {},
         {},
         {"RUN2", "ABC", "RUN1"},
         {"-------Archive--------", "ABC", "RUN1", "RUN2"},
         ""},
        {"CBL data: no Time rule, lower-case l counts",
         {"B"},
         {"Time", "l2", "DATA", "L1"},
         {"X"},
         {"-------Lists--------", "B", "-------CBLdata--------", "L1", "l2", "DATA", "Time",
          "-------Archive--------", "X"},
         ""},
        {"nothing", {}, {}, {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Name);
        const GTIImportList list = BuildTIImportItemList(c.m_Lists, c.m_CBLData, c.m_Saved);
        EXPECT_EQ(list.displayNames, c.m_Rows);
        // The counts leave the headings out. In the CBL case they are 1, 4 and 1, while the list
        // has nine rows: six names and three headings.
        EXPECT_EQ(list.listCount, static_cast<int32_t>(c.m_Lists.size()));
        EXPECT_EQ(list.cblDataCount, static_cast<int32_t>(c.m_CBLData.size()));
        EXPECT_EQ(list.savedExperimentCount, static_cast<int32_t>(c.m_Saved.size()));
        EXPECT_EQ(list.listFolder, c.m_ListFolder);
    }
}

TEST(GTIImportList, NamesSortByTheNumberAfterTheirFirstLetter)
{
    // Names with equal keys keep the order they came in: LDIST, LX and L0 all have key 0 and stay
    // as given before L2. A negative number sorts below the empty name's 0, and a number too large
    // for an integer still sorts last.
    const struct {
        std::list<std::string> m_In, m_Out;
    } cases[] = {
        {{"L10", "L2", "L1"}, {"L1", "L2", "L10"}},
        {{"L2", "LDIST", "LX", "L0"}, {"LDIST", "LX", "L0", "L2"}},  // no number is key 0
        {{"L-3", "L1", ""}, {"L-3", "", "L1"}},
        {{"L99999999999999999999", "L1"}, {"L1", "L99999999999999999999"}},
    };
    for (const auto& c : cases) {
        std::list<std::string> names = c.m_In;
        SortTIListNamesByNumber(names);
        EXPECT_EQ(names, c.m_Out);
    }
}

TEST(GTIImportList, AFolderIsTakenOffOnlyWhenEveryNameHasTheSameOne)
{
    // The folder is everything up to and including the last backslash, so "a\\b\\c" and "a\\b\\d"
    // share "a\\b\\". One name without a folder is enough to leave all names whole.
    const struct {
        Names m_In;
        std::string m_Folder;
        Names m_Out;
    } cases[] = {
        {{"main\\L1", "main\\L2"}, "main\\", {"L1", "L2"}},
        {{"L1", "main\\L2"}, "", {"L1", "main\\L2"}},
        {{"main\\L1", "data\\L2"}, "", {"main\\L1", "data\\L2"}},
        {{"a/b\\L1"}, "a/b\\", {"L1"}},
        {{"x/L1", "x/L2"}, "", {"x/L1", "x/L2"}},  // a label may hold "/"
        {{"a\\b\\c", "a\\b\\d"}, "a\\b\\", {"c", "d"}},
        {{}, "", {}},
    };
    for (const auto& c : cases) {
        // The split shortens the names in place, so it works on a copy and the names are compared
        // only after the call.
        Names names = c.m_In;
        EXPECT_EQ(SplitCommonTIFolder(names), c.m_Folder);
        EXPECT_EQ(names, c.m_Out);
    }
}

TEST(GTIImportList, ChosenRowsMapToTheirGroupsWithTheirFolders)
{
    // L2 is given before L1 but sorts after it, so a row number has to be mapped through the
    // sorted list and not through the order of the input.
    const GTIImportList list =
        BuildTIImportItemList({"main\\L2", "main\\L1"}, {"main\\data"}, {"RUN1"});
    // 0 heading, 1 L1, 2 L2, 3 heading, 4 data, 5 heading, 6 RUN1
    GTICatalogNames selection;
    // An entry left from before must be gone afterwards, since a selection is replaced and not
    // added to.
    selection.lists = {"stale"};
    // Rows 0 and 3 are headings, and 99 and -1 lie outside the list, so they add nothing. The
    // result is false here, where no saved experiment is among the rows, and true below, where
    // RUN1 is.
    EXPECT_FALSE(SelectTIImportRows(list, {0, 1, 3, 4, 99, -1}, selection));
    EXPECT_EQ(selection.lists, Names{"main\\L1"});
    EXPECT_EQ(selection.cblData, Names{"main\\data"});
    EXPECT_TRUE(selection.savedExperiments.empty());

    // The same selection object is used again, so the CBL name chosen by the call above must be
    // cleared although this call picks none.
    EXPECT_TRUE(SelectTIImportRows(list, {2, 5, 6}, selection));
    EXPECT_EQ(selection.lists, Names{"main\\L2"});
    EXPECT_TRUE(selection.cblData.empty());
    EXPECT_EQ(selection.savedExperiments, Names{"RUN1"});

    // Row 0 is the heading, so the 600 names sit in rows 1 to 600 and each index is shifted by
    // one.
    std::vector<int> every(600);
    for (int i = 0; i < 600; ++i)
        every[static_cast<size_t>(i)] = i + 1;
    Names many;
    for (int i = 0; i < 600; ++i)
        many.push_back("L" + std::to_string(i));
    EXPECT_FALSE(SelectTIImportRows(BuildTIImportItemList(many, {}, {}), every, selection));
    EXPECT_EQ(selection.lists.size(), 600u);
}

// ---- The command end to end ----

namespace {

// Records the brain's messages and the browser state that the import hands back.
class StateRecordingBrain : public MessageRecordingBrain {
public:
    // Every message still goes on to the base class, so the recording does not change how the
    // brain behaves or what m_Received holds.
    int32_t Message(int32_t message, void* data) override
    {
        // The state is copied at once, because the sender's object need not outlive the message. A
        // message without data is passed on but leaves no entry.
        if (message == GDataMsg::kDataBrowserSetState && data != nullptr)
            m_SetStates.push_back(*static_cast<GDataBrowserState*>(data));
        return MessageRecordingBrain::Message(message, data);
    }
    std::vector<GDataBrowserState> m_SetStates;
};

// Runs the real command with its outer ends replaced: the dialog is a function, the cable leads to
// a script, and clock, preferences, boxes and cursor are fakes. A test scripts the calculator and
// sets m_Rows first, then sends the command, which runs the dialog function and the transfer
// before it returns.
class GTIImportTest : public CoreFixture {
public:
    void SetUp() override
    {
        // Recorder() casts the brain to this type without a check, so the fixture has to install
        // exactly this class.
        m_pBrain = std::make_unique<StateRecordingBrain>();
        m_Runner.m_bAccept = true;
        // The stand-in dialog: a search, the catalog, and the rows the test picks.
        m_Runner.m_EditTIImport = [this](GTIImportSettings& settings) {
            // The settings are copied before anything below overwrites them, so that a test can
            // see what the command opened the dialog with.
            m_GivenSettings.push_back(settings);
            settings.portName = m_Port;
            settings.linkType = kTIGraySerialLink;
            // A search that finds nothing leaves the model as it was. Clearing it first keeps the
            // model of an earlier import from passing for a result.
            settings.model = 0;
            m_bFound = FindTICalculator(settings);
            GTICatalogNames catalog;
            // The catalog is asked for only after a successful search. Otherwise it stays empty,
            // and so does the list built from it.
            m_bCatalog = m_bFound && UpdateAndGetTICatalog(catalog, m_bSavedExperiments);
            m_List =
                BuildTIImportItemList(catalog.lists, catalog.cblData, catalog.savedExperiments);
            // The returned flag is not needed here. Rows are counted with the headings, so with
            // lists present 1 is the first list.
            SelectTIImportRows(m_List, m_Rows, settings.selection);
            // The search creates the source and sets the global ID, so the ID can be read only
            // after it.
            settings.selection.sourceID = g_nTISourceID;
            // Counted while the dialog is still open, since the command deletes the source before
            // it returns. Tests compare this 1 with the 0 found afterwards.
            m_nSourcesDuringDialog = Server()->GetNumChildren();
            m_nDialogEnd = m_Fakes.m_Clock.Now();
        };
        // COM2 is the port that m_Port names by default. A test that sets another name finds
        // nobody there.
        m_Maker.Plug("COM2", &m_Calculator);
    }

    StateRecordingBrain* Recorder() const { return static_cast<StateRecordingBrain*>(Brain()); }
    GSourceServer* Server() const { return Brain()->GetSourceServer(); }
    GDataWorld* World() const { return Brain()->GetDataWorld(); }

    std::vector<GDataSet*> DataSets() const
    {
        // Only direct children of the world are looked at, in the order of its child list, and
        // children of other types are passed over. LastDataSet() relies on a new set standing at
        // the end.
        std::vector<GDataSet*> sets;
        for (GStdObject* child : *World()->GetChildList()) {
            if (auto* set = dynamic_cast<GDataSet*>(child))
                sets.push_back(set);
        }
        return sets;
    }
    GDataSet* LastDataSet() const
    {
        const auto sets = DataSets();
        // Null when there is no data set yet, which the memory check in the out-of-memory test
        // meets while the command is still starting.
        return sets.empty() ? nullptr : sets.back();
    }
    // The value last written under that preference name; empty when none was.
    std::string StoredValue(const std::string& name) const
    {
        // Only the second part of the key is compared, so the first part, which tells where the
        // value is kept, does not matter here.
        for (const auto& [key, value] : m_Fakes.m_Preferences.CurrentUser()) {
            if (key.second == name)
                return value;
        }
        return "";
    }
    static std::vector<GColumn*> Columns(GDataSet* set)
    {
        std::vector<GColumn*> columns;
        for (GStdObject* child : *set->GetChildList()) {
            if (auto* column = dynamic_cast<GColumn*>(child))
                columns.push_back(column);
        }
        return columns;
    }
    static std::vector<double> Values(GColumn* column) { return column->GetValidValues(); }

    // A TI-83 Plus holding L2, L1 and ABC; the search, its catalog, and the lists fetched.
    void ScriptTI83Plus(const std::vector<std::pair<std::string, std::vector<double>>>& fetched)
    {
        // The exchanges are queued in the order in which the command must ask: search, ready
        // check, directory, then the chosen lists. Each pair in the argument must therefore follow
        // the order of the picked rows.
        ScriptTISearch(m_Calculator, kTI83Plus, kTI83PlusID);
        ScriptReadyCheck(m_Calculator, kTI83PlusID, kTI83Plus);
        // L2 comes before L1 so that the displayed order has to come from sorting. The literal for
        // ABC is split because a hex escape takes every hex digit after it, and A, B and C are hex
        // digits.
        ScriptZ80Directory(m_Calculator, kTI83PlusID, kTI83Plus,
                           {Z80List("\x5D\x01", 2), Z80List("\x5D\x00", 2),
                            Z80List("\x5D"
                                    "ABC",
                                    4)});
        for (const auto& [name, values] : fetched) {
            // Any name other than L1 and L2 gets the header of ABC, so these three are the only
            // names that make sense here.
            const std::string header = name == "L1"   ? Z80List("\x5D\x00", 2)
                                       : name == "L2" ? Z80List("\x5D\x01", 2)
                                                      : Z80List("\x5D"
                                                                "ABC",
                                                                4);
            ScriptZ80List(m_Calculator, kTI83PlusID, kTI83Plus, header,
                          Z80ListBytes(values, false));
        }
    }

    ScriptedDialogRunner m_Runner;
    // Calculator, cable and fixture share one virtual clock, so a time-out passes without real
    // waiting and can be measured in the tests.
    ScriptedCalculator m_Calculator{&m_Fakes.m_Clock};
    ScriptedCableMaker m_Maker{&m_Fakes.m_Clock};
    std::string m_Port = "COM2";
    // Rows of the displayed list to pick, headings counted. The dialog function reads them when
    // the command runs, so they must be set before the message is sent.
    std::vector<int> m_Rows;
    bool m_bSavedExperiments = false;
    bool m_bFound = false;
    bool m_bCatalog = false;
    GTIImportList m_List;
    int m_nSourcesDuringDialog = 0;
    uint32_t m_nDialogEnd = 0;  // the virtual time the dialog closed
    std::vector<GTIImportSettings> m_GivenSettings;
};

}  // namespace

TEST_F(GTIImportTest, OKImportsTheChosenListsIntoOneNewDataSet)
{
    ScriptTI83Plus({{"L1", {1.5, -2}}, {"L2", {3}}});
    m_Rows = {1, 2};  // L1, L2
    // Puts an untouched default data set into the document, and the count is taken after it. An
    // equal count after the import therefore means that it was replaced.
    World()->Message(GDataMsg::kNewEmptyDataSet, nullptr);
    const size_t setsBefore = DataSets().size();

    EXPECT_EQ(SendMessageToBrain(GQZMsg::kImportFromTICalculator, nullptr), 1);

    EXPECT_EQ(m_Calculator.Failure(), "") << m_Calculator.TranscriptText();
    EXPECT_TRUE(m_bFound);
    // ABC is listed although it was not picked, since the rows show the whole catalog. The
    // calculator sent L2 first, and sorting put L1 ahead of it.
    EXPECT_EQ(m_List.displayNames, (Names{"-------Lists--------", "L1", "L2", "ABC"}));
    // The untouched default data set made way for the import's.
    ASSERT_EQ(DataSets().size(), setsBefore);
    GDataSet* set = LastDataSet();
    EXPECT_EQ(set->GetName(), "TI-83 Plus");
    const auto columns = Columns(set);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0]->GetName(), "L1");
    EXPECT_EQ(Values(columns[0]), (std::vector<double>{1.5, -2}));
    EXPECT_EQ(columns[1]->GetName(), "L2");
    EXPECT_EQ(Values(columns[1]), (std::vector<double>{3}));
    EXPECT_EQ(columns[1]->GetUnits(), "");
    // The source is gone, and nothing refers to it any more.
    EXPECT_EQ(m_nSourcesDuringDialog, 1);
    EXPECT_EQ(Server()->GetNumChildren(), 0);
    EXPECT_EQ(g_nTISourceID, 0);
    // The choices are kept and written.
    EXPECT_EQ(Brain()->GetTIModel(), kTI83Plus);
    EXPECT_EQ(Brain()->GetTIPortName(), "COM2");
    // The model is stored as a string of one character whose code is the model number, not as
    // decimal digits.
    EXPECT_EQ(StoredValue("TIModel"), std::string(1, static_cast<char>(kTI83Plus)));
    EXPECT_EQ(StoredValue("TIPortName"), "COM2");
    EXPECT_EQ(GetUndoMenuText(), "Undo Import From TI Calculator");
}

TEST_F(GTIImportTest, NoticesFollowInOrderAndTheBrowserOpensTheNewSet)
{
    m_Port = "COM3";  // nobody there: nothing found, nothing listed
    // Drops what the fixture's setup sent, so that only the command's own messages are examined.
    Recorder()->m_Received.clear();

    // Accepting the dialog with nothing chosen still counts as an import: a set named "Unknown"
    // without columns is made. This differs from a transfer in which every chosen item fails,
    // which leaves no new set.
    EXPECT_EQ(SendMessageToBrain(GQZMsg::kImportFromTICalculator, nullptr), 1);

    EXPECT_FALSE(m_bFound);
    GDataSet* set = LastDataSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetName(), "Unknown");
    EXPECT_TRUE(Columns(set).empty());
    // The document was marked dirty by the undo step too; the notices come last, in order.
    std::vector<int32_t> notices =
        Recorder()->ReceivedAmong({GDataMsg::kNewDataObjectsAdded, GQZMsg::kUpdateDataBrowser,
                                   GDataMsg::kDataBrowserSetState, GCoreMsg::kSetDocDirty});
    // The page had no table: it makes one for the new data, which updates the browser too.
    ASSERT_GE(notices.size(), 5u);
    notices.erase(notices.begin(), notices.end() - 5);
    EXPECT_EQ(notices,
              (std::vector<int32_t>{GDataMsg::kNewDataObjectsAdded, GQZMsg::kUpdateDataBrowser,
                                    GQZMsg::kUpdateDataBrowser, GDataMsg::kDataBrowserSetState,
                                    GCoreMsg::kSetDocDirty}));
    EXPECT_EQ(Brain()->GetCurrentPage()->CountObjectsOfType(GObjectTypeCode::kPageTable), 1);
    ASSERT_EQ(Recorder()->m_SetStates.size(), 1u);
    // The new set's ID is the last of the expanded ones, which is how the browser comes to open
    // it.
    EXPECT_EQ(Recorder()->m_SetStates[0].m_ExpandedDataSetIDs.back(), set->GetID());
    // The wait cursor showed while the items were fetched, and went.
    ASSERT_FALSE(m_Fakes.m_Cursor.m_Shown.empty());
    // The first cursor shown must be the wait cursor and the last must not, so it has been put
    // back by the time the command returns.
    EXPECT_EQ(m_Fakes.m_Cursor.m_Shown.front(), RecordingCursorDisplay::kWaitCursor);
    EXPECT_NE(m_Fakes.m_Cursor.m_Shown.back(), RecordingCursorDisplay::kWaitCursor);
}

TEST_F(GTIImportTest, CancelImportsNothingWritesNothingAndDeletesTheSource)
{
    // Only the search and the catalog are scripted, because a cancelled dialog must not lead to
    // any request for a list.
    ScriptTI83Plus({});
    m_Runner.m_bAccept = false;
    m_Rows = {1};
    World()->Message(GDataMsg::kNewEmptyDataSet, nullptr);
    const size_t setsBefore = DataSets().size();
    const int writesBefore = m_Fakes.m_Preferences.Writes();
    const int32_t undoBefore = GetUndoStackSize();

    EXPECT_EQ(SendMessageToBrain(GQZMsg::kImportFromTICalculator, nullptr), 1);

    EXPECT_TRUE(m_bCatalog);
    EXPECT_EQ(DataSets().size(), setsBefore);
    EXPECT_EQ(LastDataSet()->GetName(), "Data Set");
    EXPECT_EQ(GetUndoStackSize(), undoBefore);
    EXPECT_EQ(m_Fakes.m_Preferences.Writes(), writesBefore);
    // The dialog's search did find a TI-83 Plus, but its choice reaches the brain only through OK,
    // so the model is still 0.
    EXPECT_EQ(Brain()->GetTIModel(), 0);
    EXPECT_EQ(m_nSourcesDuringDialog, 1);
    EXPECT_EQ(Server()->GetNumChildren(), 0);
    EXPECT_EQ(g_nTISourceID, 0);
}

TEST_F(GTIImportTest, TwoImportsMakeNumberedSetsAndOneUndoRemovesTheLast)
{
    // Two complete sessions are queued one after the other, one for each command sent below.
    ScriptTI83Plus({{"ABC", {7}}});
    ScriptTI83Plus({{"ABC", {8}}});
    // Row 0 is the heading, 1 is L1, 2 is L2 and 3 is ABC.
    m_Rows = {3};

    SendMessageToBrain(GQZMsg::kImportFromTICalculator, nullptr);
    SendMessageToBrain(GQZMsg::kImportFromTICalculator, nullptr);

    EXPECT_EQ(m_Calculator.Failure(), "") << m_Calculator.TranscriptText();
    auto sets = DataSets();
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0]->GetName(), "TI-83 Plus");
    // The first set already has the plain name, so the second gets a number after it.
    EXPECT_EQ(sets[1]->GetName(), "TI-83 Plus 2");
    EXPECT_EQ(Values(Columns(sets[1])[0]), (std::vector<double>{8}));
    // The second dialog opened on the first one's choices.
    ASSERT_EQ(m_GivenSettings.size(), 2u);
    EXPECT_EQ(m_GivenSettings[1].model, kTI83Plus);
    EXPECT_EQ(m_GivenSettings[1].portName, "COM2");

    // The second import is a single undo step: its set goes with its column, and the first import
    // stays whole.
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);

    sets = DataSets();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0]->GetName(), "TI-83 Plus");
}

TEST_F(GTIImportTest, AFolderedCalculatorIsAskedByFullNamesAndItsDataKeepTheirUnits)
{
    ScriptTISearch(m_Calculator, kTI89, kTI89ID);
    ScriptReadyCheck(m_Calculator, kTI89ID, kTI89);
    // The folder's entry comes first and the variables after it belong to it. This is how l1
    // becomes "main\\l1" in the catalog.
    Script68kDirectory(m_Calculator, kTI89ID, kTI89,
                       {TI68kDirectoryEntry("main", 0x1F), TI68kDirectoryEntry("l1", 0x04),
                        TI68kDirectoryEntry("temp", 0x04), TI68kDirectoryEntry("run", 0x0A)});
    // The first packet of a variable carries four zero bytes before the variable's own bytes.
    const auto firstPacket = [](const std::string& variable) {
        return std::string(4, '\0') + variable;
    };
    Script68kVariable(m_Calculator, kTI89ID, kTI89, "main\\l1",
                      {firstPacket(TI68kListVariable(TI68kRealList({4, 5})))});
    // The columns have different lengths, 2, 1 and 0, and a unit each, so that neither a short nor
    // an empty column may be dropped or lose its unit.
    Script68kVariable(
        m_Calculator, kTI89ID, kTI89, "main\\run",
        {firstPacket(TI68kDataVariable(
            {{1, TI68kRealList({0, 1})}, {2, TI68kRealList({9})}, {3, TI68kRealList({})}},
            {{1, "s"}, {2, "m"}, {3, "K"}}))});
    // Row 3 is the heading of the CBL data, which makes run row 4.
    m_Rows = {1, 4};  // l1, run

    SendMessageToBrain(GQZMsg::kImportFromTICalculator, nullptr);

    EXPECT_EQ(m_Calculator.Failure(), "") << m_Calculator.TranscriptText();
    EXPECT_EQ(m_List.displayNames,
              (Names{"-------Lists--------", "l1", "temp", "-------CBLdata--------", "run"}));
    // The folder is hidden in the rows only. The scripted requests above carry "main\\l1" and
    // "main\\run", so it has to be put back before the calculator is asked.
    EXPECT_EQ(m_List.listFolder, "main\\");
    const auto columns = Columns(LastDataSet());
    std::vector<std::string> described;
    for (GColumn* column : columns)
        described.push_back(column->GetName() + " [" + column->GetUnits() + "] " +
                            std::to_string(column->GetCellCount()));
    // A data variable gives one column for each of its own, named c1, c2 and c3. The name "run"
    // does not appear, and the empty c3 still keeps its unit.
    EXPECT_EQ(described, (Names{"l1 [] 2", "c1 [s] 2", "c2 [m] 1", "c3 [K] 0"}));
}

TEST_F(GTIImportTest, AFailedItemIsSkippedAndNamedAndAMissingOneGivesAnEmptyColumn)
{
    ScriptTI83Plus({{"L1", {1}}});
    // L2 is asked for, but the calculator never answers the request.
    m_Calculator.Expect(TI83PlusListRequest(kL2Header));
    m_Rows = {1, 2};
    // A list the catalog does not hold comes back empty but still makes its column.
    m_Runner.m_EditTIImport = [edit = m_Runner.m_EditTIImport](GTIImportSettings& s) {
        edit(s);
        // L9 must stand before L2, because nothing more is asked for once the calculator has
        // stopped answering. The dialog has already chosen L1, so there is an element to insert
        // after.
        s.selection.lists.insert(s.selection.lists.begin() + 1, "L9");
    };
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);

    SendMessageToBrain(GQZMsg::kImportFromTICalculator, nullptr);

    EXPECT_EQ(m_Calculator.Failure(), "") << m_Calculator.TranscriptText();
    std::vector<std::string> names;
    for (GColumn* column : Columns(LastDataSet()))
        names.push_back(column->GetName() + ":" + std::to_string(column->GetCellCount()));
    // L9 was sought without an exchange in the script and has a column with no cells, while the
    // failed L2 has no column at all.
    EXPECT_EQ(names, (Names{"L1:1", "L9:0"}));
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
              Names{"These items could not be imported from your calculator:\n"
                    "L2: The calculator stopped answering."});
}

// The data of a list arrive damaged: the list is named with the reason, the lists that came
// whole are imported, and when none did no data set is made (the untouched empty one stays).
TEST_F(GTIImportTest, ADamagedListIsNamedAndNoEmptyDataSetIsLeft)
{
    const struct {
        const char* m_Name;
        bool m_bL2Damaged;
        Names m_SetsAfter;
        Names m_Columns;
        std::string m_Report;
    } cases[] = {
        {"every list damaged",
         true,
         {"Data Set"},
         {},
         "These items could not be imported from your calculator:\n"
         "L1: The data arrived damaged (checksum error).\n"
         "L2: The data arrived damaged (checksum error)."},
        {"one list damaged",
         false,
         {"TI-83 Plus"},
         {"L2"},
         "These items could not be imported from your calculator:\n"
         "L1: The data arrived damaged (checksum error)."},
    };
    // Made once for both cases, whose order matters: the first must leave this set untouched, and
    // the second then starts with it and replaces it.
    World()->Message(GDataMsg::kNewEmptyDataSet, nullptr);
    m_Rows = {1, 2};  // L1, L2
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Name);
        ScriptTI83Plus({});
        ScriptDamagedTI83PlusList(m_Calculator, kL1Header, {1, 2});
        // Damaged data do not end the transfer as silence does. L2 is asked for after L1 failed,
        // so its exchange is scripted in both cases.
        if (c.m_bL2Damaged)
            ScriptDamagedTI83PlusList(m_Calculator, kL2Header, {3});
        else
            ScriptZ80List(m_Calculator, kTI83PlusID, kTI83Plus, kL2Header,
                          Z80ListBytes({3}, false));
        const int32_t undoBefore = GetUndoStackSize();
        // Forgets the boxes of the case before, so that the texts compared below come from this
        // case alone.
        m_Fakes.m_Boxes.Forget();
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);

        SendMessageToBrain(GQZMsg::kImportFromTICalculator, nullptr);

        EXPECT_EQ(m_Calculator.Failure(), "") << m_Calculator.TranscriptText();
        EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), Names{c.m_Report});
        Names sets;
        for (GDataSet* set : DataSets())
            sets.push_back(set->GetName());
        EXPECT_EQ(sets, c.m_SetsAfter);
        Names columns;
        // A set exists in both cases, so the last one is never null here: after the first case it
        // is the empty default set, after the second the imported one.
        for (GColumn* column : Columns(LastDataSet()))
            columns.push_back(column->GetName());
        EXPECT_EQ(columns, c.m_Columns);
        // An undo step is added only when a column was imported. A transfer that brought nothing
        // leaves the stack as it was.
        EXPECT_EQ(GetUndoStackSize(), undoBefore + (c.m_Columns.empty() ? 0 : 1));
        EXPECT_EQ(Server()->GetNumChildren(), 0);
    }
}

// A calculator that stops answering after its catalog is not asked for the lists after the
// first: the transfer ends after one time-out instead of one for every list, names every list
// not imported, and leaves no empty data set.
TEST_F(GTIImportTest, ACalculatorThatStopsAnsweringEndsTheTransferAfterOneTimeOut)
{
    ScriptTI83Plus({});
    // Only the request for L1 is scripted, although three lists are chosen. Asking for L2 or ABC
    // would depart from the script.
    m_Calculator.Expect(TI83PlusListRequest(kL1Header));
    m_Rows = {1, 2, 3};  // L1, L2, ABC
    World()->Message(GDataMsg::kNewEmptyDataSet, nullptr);
    const int32_t undoBefore = GetUndoStackSize();
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);

    SendMessageToBrain(GQZMsg::kImportFromTICalculator, nullptr);

    EXPECT_EQ(m_Calculator.Failure(), "") << m_Calculator.TranscriptText();
    // The request in its pieces, then the 2 s that the cable waits for an answer.
    EXPECT_LT(m_Fakes.m_Clock.Now() - m_nDialogEnd, 3000u);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
              Names{"These items could not be imported from your calculator:\n"
                    "L1: The calculator stopped answering.\n"
                    "L2: Not asked for, after the failure above.\n"
                    "ABC: Not asked for, after the failure above."});
    ASSERT_EQ(DataSets().size(), 1u);
    EXPECT_EQ(LastDataSet()->GetName(), "Data Set");
    EXPECT_EQ(GetUndoStackSize(), undoBefore);
    EXPECT_EQ(Server()->GetNumChildren(), 0);
    EXPECT_EQ(g_nTISourceID, 0);
}

TEST_F(GTIImportTest, AReportOfManyItemsNamesTheFirstTen)
{
    ScriptTI83Plus({});
    m_Calculator.Expect(TI83PlusListRequest(kL1Header));
    m_Rows = {1};
    // Fifteen lists the calculator does not hold were chosen too (a stale selection).
    m_Runner.m_EditTIImport = [edit = m_Runner.m_EditTIImport](GTIImportSettings& s) {
        edit(s);
        for (int i = 0; i < 15; ++i)
            s.selection.lists.push_back("X" + std::to_string(i));
    };
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);

    SendMessageToBrain(GQZMsg::kImportFromTICalculator, nullptr);

    const Names texts = m_Fakes.m_Boxes.ShownTexts();
    ASSERT_EQ(texts.size(), 1u);
    // Sixteen items fail: L1 and X0 to X14. The first ten are L1 and X0 to X8, which leaves 16 -
    // 10 = 6 for the closing line.
    EXPECT_NE(texts[0].find("\nX8: Not asked for, after the failure above.\n"
                            "6 more items could not be imported."),
              std::string::npos)
        << texts[0];
    // The names end at X14, so "X9" can match only the eleventh item, the first that must not be
    // named.
    EXPECT_EQ(texts[0].find("X9"), std::string::npos);
}

TEST_F(GTIImportTest, TheCatalogOfAnInterfaceCountsEvenEmptyWithoutSavedExperiments)
{
    m_Maker.Plug("COM1", &m_Calculator);
    ScriptTISearch(m_Calculator, kInterface, kInterfaceID);
    // Status 7 answers 14 values with the marker 8888 at 3 and no points at 9.
    std::vector<double> status(14, 0.0);
    status[3] = 8888;
    // Each of the two catalog calls below begins with its own ready check and status. Only the
    // second, which wants saved experiments, goes on to {201, 1}.
    ScriptReadyCheck(m_Calculator, kInterfaceID, kInterface);
    ScriptCBLExchange(m_Calculator, {7}, status);
    ScriptReadyCheck(m_Calculator, kInterfaceID, kInterface);
    ScriptCBLExchange(m_Calculator, {7}, status);
    ScriptCBLExchange(m_Calculator, {201, 1}, {0, 0, 0, 0});  // no saved experiments

    GTIImportSettings settings;
    settings.portName = "COM1";
    ASSERT_TRUE(FindTICalculator(settings));
    EXPECT_EQ(settings.model, kInterface);
    GTICatalogNames names;
    // The same empty interface counts as a catalog here, but not below, where saved experiments
    // are asked for and there are none.
    EXPECT_TRUE(UpdateAndGetTICatalog(names, false));
    EXPECT_EQ(names.sourceID, g_nTISourceID);
    EXPECT_FALSE(UpdateAndGetTICatalog(names, true));
    EXPECT_EQ(m_Calculator.Failure(), "") << m_Calculator.TranscriptText();

    // Without a source there is no catalog; a new search deletes the old source first.
    const int32_t first = g_nTISourceID;
    settings.portName = "COM4";
    EXPECT_FALSE(FindTICalculator(settings));
    EXPECT_EQ(settings.model, kInterface);  // kept when nothing answers
    EXPECT_EQ(g_nTISourceID, 0);
    EXPECT_EQ(GetSourceObjectPtr(first), nullptr);
    EXPECT_FALSE(UpdateAndGetTICatalog(names, false));
}

TEST_F(GTIImportTest, RunningOutOfMemoryWhileFillingTheSetStillDeletesTheSource)
{
    // Memory runs out at the first check once the import's data set exists.
    class FailOnceTheSetExists final : public Platform::MemoryCheck {
    public:
        // Installs itself on construction and keeps the check it displaced. The destructor puts
        // that one back, so the failing check cannot outlive this test.
        explicit FailOnceTheSetExists(GTIImportTest& test)
            : m_rTest(test), m_pPrevious(Platform::InstallMemoryCheck(this))
        {}
        ~FailOnceTheSetExists() override { Platform::InstallMemoryCheck(m_pPrevious); }
        void TestMemory() override
        {
            GDataSet* set = m_rTest.LastDataSet();
            // The set's name marks the moment: checks made during the search, the dialog and the
            // fetching pass, because no set of that name exists yet.
            if (!m_bFailed && set != nullptr && set->GetName() == "TI-83 Plus") {
                // Noted before the throw, so that the check fails just once and the clean-up that
                // follows can run its own memory checks without a second exception.
                m_bFailed = true;
                throw std::bad_alloc();
            }
        }
        bool m_bFailed = false;

    private:
        GTIImportTest& m_rTest;
        Platform::MemoryCheck* m_pPrevious;
    } memory(*this);
    ScriptTI83Plus({{"L1", {1}}});
    m_Rows = {1};

    // The exception reaches the caller, so what follows proves that source, global ID and cursor
    // are put right on the way out and not only on a normal return.
    EXPECT_THROW(SendMessageToBrain(GQZMsg::kImportFromTICalculator, nullptr), std::bad_alloc);

    EXPECT_TRUE(memory.m_bFailed);
    EXPECT_EQ(m_nSourcesDuringDialog, 1);
    EXPECT_EQ(Server()->GetNumChildren(), 0);
    EXPECT_EQ(g_nTISourceID, 0);
    EXPECT_NE(m_Fakes.m_Cursor.m_Shown.back(), RecordingCursorDisplay::kWaitCursor);
}

TEST_F(GTIImportTest, ASavedExperimentOfAnInterfaceGivesItsColumnsWithoutUnits)
{
    // The device sends a name as one number for each character, so "RUN1" becomes 82, 85, 78, 49.
    const auto codes = [](const std::string& text) {
        return std::vector<double>(text.begin(), text.end());
    };
    std::vector<double> status(14, 0.0);  // the marker 8888, no points
    status[3] = 8888;
    std::vector<double> setup(57, 0.0);  // stored lists from 7, the first channel 1
    setup[11] = 1;
    setup[56] = 7;
    ScriptTISearch(m_Calculator, kInterface, kInterfaceID);
    ScriptReadyCheck(m_Calculator, kInterfaceID, kInterface);
    ScriptCBLExchange(m_Calculator, {7}, status);
    // The last of the four values is the number of saved experiments, 2 here, and two names are
    // read after it. The count is asked for twice before that.
    ScriptCBLExchange(m_Calculator, {201, 1}, {0, 0, 0, 2});
    ScriptCBLExchange(m_Calculator, {201, 1}, {0, 0, 0, 2});
    ScriptCBLExchange(m_Calculator, {201, 3, 901, 1}, codes("RUN1"));
    ScriptCBLExchange(m_Calculator, {201, 3, 901, 2}, codes("RUN2"));
    // RUN2 is the second experiment, so its setup is asked for with 2. That setup puts its first
    // stored list at 7, and lists 7 and 8 are fetched next.
    ScriptCBLExchange(m_Calculator, {201, 935, 2}, setup);
    ScriptCBLExchange(m_Calculator, {201, 35, 7}, {0, 1});
    ScriptCBLExchange(m_Calculator, {201, 35, 8}, {2, 3});
    // The dialog function reads this flag when it asks for the catalog, so it has to be set before
    // the command is sent.
    m_bSavedExperiments = true;
    m_Rows = {2};  // RUN2

    SendMessageToBrain(GQZMsg::kImportFromTICalculator, nullptr);

    EXPECT_EQ(m_Calculator.Failure(), "") << m_Calculator.TranscriptText();
    EXPECT_EQ(m_List.displayNames, (Names{"-------Archive--------", "RUN1", "RUN2"}));
    GDataSet* set = LastDataSet();
    EXPECT_EQ(set->GetName(), "Xandel");
    std::vector<std::string> described;
    for (GColumn* column : Columns(set))
        described.push_back(column->GetName() + " [" + column->GetUnits() + "]");
    // List 7 becomes Events and list 8 becomes CH1, after the channel number 1 in the setup. Hence
    // the second column holds 2 and 3.
    EXPECT_EQ(described, (Names{"Events []", "CH1 []"}));
    EXPECT_EQ(Values(Columns(set)[1]), (std::vector<double>{2, 3}));
}
