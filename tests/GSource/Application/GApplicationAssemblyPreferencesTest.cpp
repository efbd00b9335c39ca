/*
 * Builds the application's brain over an in-memory preference store and checks how preferences are
 * read at start-up, applied, announced and written back. Most tests take the current record with
 * GetPreferences, change some fields and pass it to ApplyPreferences, then compare the brain, the
 * store and the recorded messages. The fakes, the store, the printer and the dialog runner are not
 * passed to the brain; creating them is enough, so those needed at start-up must exist before
 * Build. The process's current folder, the printer page and the undo stack are shared state that
 * the brain changes.
 */
#include "GSource/Application/GApplicationAssembly.h"

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GPreferences.h"
#include "GSource/Core/GSystemUtilities.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Drawing/GDrawing.h"
#include "tests/support/FakePrinter.h"
#include "tests/support/MemoryPreferenceStore.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/RecordingOSWindow.h"
#include "tests/support/RecordingObject.h"
#include "tests/support/ScriptedDialogRunner.h"
#include "tests/support/UndoableProbe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Platform::PreferenceScope;

// Has to match the path the brain uses. Otherwise values placed with Store would be overlooked and
// the lookups with at() would throw.
const std::string kPath = "Software/Quorvane/Tabulix 3.0/3.0/Application";

// A brain built over an in-memory store, with the application folder an existing temporary
// folder. The store is filled before the brain is built, as at start-up.
class BrainPreferencesTest : public ::testing::Test {
protected:
    // The process number and the test name keep the folders of parallel runs apart. The
    // application folder is set here because the default file and folder paths are derived from it
    // when the brain is built.
    BrainPreferencesTest()
    {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_Root = fs::temp_directory_path() /
                 ("tabulix-prefs-" + std::to_string(::getpid()) + "-" + name);
        fs::create_directories(m_Root / "app");
        fs::create_directories(m_Root / "work");
        m_Fakes.m_ApplicationFolder.m_Folder = AppFolder();
    }
    // The order matters: the brain goes first, while the fakes and the store still exist, and the
    // folder is removed last.
    ~BrainPreferencesTest() override
    {
        m_pBrain.reset();
        std::error_code error;
        // The brain may have made a folder below m_Root the current one, so the process leaves it
        // before it is deleted. The error argument keeps both calls from throwing on a file system
        // error, which would end the program inside a destructor.
        fs::current_path(fs::temp_directory_path(), error);
        fs::remove_all(m_Root, error);
    }

    std::string AppFolder() const { return (m_Root / "app").string(); }
    std::string WorkFolder() const { return (m_Root / "work").string(); }
    void Store(const std::string& name, const std::string& value)
    {
        m_Store.Set(PreferenceScope::CurrentUser, kPath, name, value);
    }
    // The fixture keeps ownership and the returned pointer is only borrowed. A second call would
    // build the new brain before the old one is destroyed.
    GApplicationBrain* Build()
    {
        m_pBrain = std::make_unique<GApplicationAssembly>(nullptr);
        return m_pBrain.get();
    }
    // Compares the folders themselves and not their spelling, so a temporary folder reached
    // through a symbolic link or written with a trailing slash still matches.
    static bool IsCurrentFolder(const std::string& folder)
    {
        return fs::equivalent(fs::current_path(), folder);
    }

    fs::path m_Root;
    PlatformFakes m_Fakes;
    MemoryPreferenceStore m_Store;
    // Declared last, so even without the reset in the destructor it would be destroyed before the
    // store and the fakes.
    std::unique_ptr<GApplicationBrain> m_pBrain;
};

TEST_F(BrainPreferencesTest, AnEmptyStoreLeavesEveryDefault)
{
    GApplicationBrain* brain = Build();
    const GApplicationPreferences preferences = brain->GetPreferences();
    // All values are compared as text, with flags as "0" or "1". The TIModel default is a string
    // holding one zero character, which is not the same as an empty string. The owner's name
    // depends on the machine, so it is looked up and not written out.
    const std::map<int, std::string> expected = {
        {GPreferenceKey::kLargeText, "0"},
        {GPreferenceKey::kThickGraphLines, "0"},
        {GPreferenceKey::kSimplifiedMenus, "0"},
        {GPreferenceKey::kAllowAutomaticCurveFit, "1"},
        {GPreferenceKey::kDefaultFitPrecision, "3"},
        {GPreferenceKey::kDefaultFitPrecisionDecimal, "0"},
        {GPreferenceKey::kShowTipsAtStartup, "1"},
        {GPreferenceKey::kTipToShow, "0"},
        {GPreferenceKey::kUndoLevels, "64"},
        {GPreferenceKey::kNewDataSetTemplate, "1"},
        {GPreferenceKey::kStartupFile, "1"},
        {GPreferenceKey::kStartupFileRef, AppFolder() + "/StartUp.QZ3"},
        {GPreferenceKey::kStartupFileReadOnly, "1"},
        {GPreferenceKey::kStartupFileForFileNew, "1"},
        {GPreferenceKey::kDefaultFolderRef, AppFolder() + "/"},
        {GPreferenceKey::kShowFooter, "0"},
        {GPreferenceKey::kFooterName, GetRegisteredOwner()},
        {GPreferenceKey::kFooterComment, ""},
        {GPreferenceKey::kShowFooterDate, "1"},
        {GPreferenceKey::kShowFooterPageTitle, "1"},
        {GPreferenceKey::kShowFooterPageNumber, "1"},
        {GPreferenceKey::kTIModel, std::string(1, '\0')},
        {GPreferenceKey::kTIPortName, ""},
        {GPreferenceKey::kTILinkType, "0"},
        {GPreferenceKey::kTIScanForExperiments, "0"},
        {GPreferenceKey::kMoveTableSelectionDown, "0"},
    };
    // A key listed twice would be dropped silently by the map, and the count would then fall short
    // of 26.
    ASSERT_EQ(expected.size(), 26u);
    for (const auto& [key, text] : expected)
        EXPECT_EQ(GetPreferenceValueText(preferences, key), text) << GetPreferenceKeyName(key);
    EXPECT_TRUE(preferences.DefaultFolderRef.IsFolder());
    // Start-up also enters the default folder, which here is the application folder.
    EXPECT_TRUE(IsCurrentFolder(AppFolder()));
    EXPECT_EQ(m_Store.Writes(), 0);  // nothing is written at start-up
}

TEST_F(BrainPreferencesTest, StoredValuesReplaceTheDefaultsAtStartUp)
{
    Store("LargeText", "1");
    Store("ShowTipsAtStartup", "0");
    Store("UndoLevels", "5");
    Store("DefaultFolderRef", WorkFolder());
    // This preference is stored as a character and read as its code, so "B" comes back as 66
    // below.
    Store("TIModel", "B");
    Store("FooterName", "Jane Smith");
    Store("MoveTableSelectionDown", "1");
    GApplicationBrain* brain = Build();

    EXPECT_TRUE(brain->GetLargeText());
    EXPECT_FALSE(brain->GetShowTipsAtStartup());
    EXPECT_EQ(brain->GetUndoLevels(), 5);
    EXPECT_EQ(brain->GetDefaultFolderRef().GetPath(), WorkFolder());
    EXPECT_EQ(brain->GetTIModel(), 66);
    EXPECT_EQ(brain->GetFooterName(), "Jane Smith");
    EXPECT_TRUE(brain->GetMoveTableSelectionDown());
    // This value was not stored, so it keeps its default even though others around it were
    // replaced.
    EXPECT_EQ(brain->GetStartupFileRef().GetPath(), AppFolder() + "/StartUp.QZ3");
    EXPECT_TRUE(IsCurrentFolder(WorkFolder()));
}

// The footer prints in a band taken from the printable page. A footer stored on is applied
// after the printer was set up at start-up; the page must still lose the band, or the footer
// prints below the printable area, that is nowhere, until something measures the printer anew.
TEST_F(BrainPreferencesTest, AFooterStoredOnTakesItsBandFromThePrintablePageAtStartUp)
{
    // Created before the brain, because the page is first measured while the brain starts up.
    FakePrinter printer(FakePrinter::LetterMetrics(100));
    Store("ShowFooter", "1");
    GApplicationBrain* brain = Build();
    ASSERT_TRUE(brain->GetShowFooter());
    const int32_t band = GDrawing::GetFooterBandHeight(true);
    ASSERT_EQ(band, 25);
    // Letter paper is 8.5 inches on its short side, which is the height in landscape: 850 units at
    // 100 per inch. With the band of 25 taken off, the page ends at 825.
    const int32_t landscapeHeight = 850;  // the new document prints landscape
    EXPECT_EQ(GDrawing::GetPrinterPageRect().bottom, landscapeHeight - band);

    // Switching the footer off later must give the band back at once, without building a new
    // brain.
    GApplicationPreferences off = brain->GetPreferences();
    off.FooterOptions.ShowFooter = false;
    brain->ApplyPreferences(off, false, false);
    EXPECT_EQ(GDrawing::GetPrinterPageRect().bottom, landscapeHeight);
}

TEST_F(BrainPreferencesTest, ApplyingTakesEveryFieldAndAnnouncesOnlyWhenAsked)
{
    GApplicationBrain* brain = Build();
    // The data world takes the probe as a child, and the probe counts the messages that reach it
    // there.
    auto* worldProbe = new RecordingObject(37, brain->GetDataWorld());
    brain->GetDataWorld()->AddChild(worldProbe);
    RecordingOSWindow frame;
    brain->GetMainWindow()->SetOSWindow(&frame);

    // Starting from the current record keeps the untouched fields valid, so the comparison below
    // covers changed and unchanged preferences alike.
    GApplicationPreferences record = brain->GetPreferences();
    record.ThickGraphLines = true;
    record.DefaultFitPrecision = 6;
    record.UndoLevels = 10;
    record.StartupFileRef.SetPath("/data/Start.qz3");
    record.DefaultFolderRef.SetPath(WorkFolder());
    record.FooterOptions.FooterComment = "Room 5";
    record.TIPortName = "/dev/ttyS0";
    record.TILinkType = 1;

    // With both flags false the record takes effect in the brain and the current folder changes,
    // but nothing is written, announced or redrawn.
    brain->ApplyPreferences(record, false, false);
    // Runs over all the keys, so a field that ApplyPreferences forgot to copy shows up under its
    // own name.
    for (int key = 0; key < GPreferenceKey::kCount; ++key)
        EXPECT_EQ(GetPreferenceValueText(brain->GetPreferences(), key),
                  GetPreferenceValueText(record, key))
            << GetPreferenceKeyName(key);
    EXPECT_TRUE(IsCurrentFolder(WorkFolder()));
    EXPECT_EQ(m_Store.Writes(), 0);
    EXPECT_EQ(worldProbe->CountOf(GQZMsg::kApplicationPreferencesChanged), 0);
    EXPECT_EQ(frame.m_ToolbarUpdates, 0);

    // The record equals what is already in force, yet all 26 values are written and the change is
    // announced once. Writing and announcing follow the flags, not a comparison with the old
    // values.
    brain->ApplyPreferences(record, true, true);
    EXPECT_EQ(m_Store.Writes(), 26);
    EXPECT_EQ(m_Store.CurrentUser().at({kPath, "FooterComment"}), "Room 5");
    EXPECT_EQ(worldProbe->CountOf(GQZMsg::kApplicationPreferencesChanged), 1);
    EXPECT_EQ(frame.m_ToolbarUpdates, 1);
    // The frame is a local and is gone before the fixture destroys the brain, so the window must
    // let go of it here.
    brain->GetMainWindow()->SetOSWindow(nullptr);
}

TEST_F(BrainPreferencesTest, FewerUndoLevelsDropTheOldestSteps)
{
    GApplicationBrain* brain = Build();
    // These pointers are only for looking at the probes later; the probes are handed to the data
    // world.
    std::vector<UndoableProbe*> probes;
    for (int i = 0; i < 10; ++i) {
        auto* probe = new UndoableProbe(34, brain->GetDataWorld());
        brain->GetDataWorld()->AddChild(probe);
        // Each turn makes a separate undo step that belongs to its own probe, so the object number
        // in a step tells which turn it came from.
        ASSERT_EQ(probe->RecordUndo(GDataMsg::kEditColumn), 1);
        AppendToUndoStep(GDataMsg::kEditColumn, probe->GetType(), probe->GetID(), false, true);
        probes.push_back(probe);
    }
    ASSERT_EQ(GetUndoStackSize(), 10);

    GApplicationPreferences record = brain->GetPreferences();
    record.UndoLevels = 5;
    brain->ApplyPreferences(record, false, false);

    EXPECT_EQ(GetUndoStackSize(), 5);
    EXPECT_EQ(brain->GetUndoLevels(), 5);
    EXPECT_EQ(brain->GetPreferences().UndoLevels, 5);
    // The back of the stack is the oldest step. Going from 10 steps to 5 drops those of probes 0
    // to 4, so probe 5 is now the oldest.
    EXPECT_EQ(GetUndoStack().back().front().m_nObjectID, probes[5]->GetID());
    // Each object whose step was dropped hears of it exactly once, and the objects whose steps
    // remain hear nothing.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(probes[i]->CountOf(GUndoMsg::kRemoveOldestUndo), i < 5 ? 1 : 0) << i;
}

TEST_F(BrainPreferencesTest, AFolderThatCannotBeEnteredLeavesTheCurrentFolder)
{
    GApplicationBrain* brain = Build();
    GApplicationPreferences record = brain->GetPreferences();
    record.DefaultFolderRef.SetPath((m_Root / "missing").string());
    brain->ApplyPreferences(record, false, false);
    // The preference keeps the path the user chose although the folder cannot be entered. Only the
    // current folder stays where start-up put it.
    EXPECT_EQ(brain->GetDefaultFolderRef().GetPath(), (m_Root / "missing").string());
    EXPECT_TRUE(IsCurrentFolder(AppFolder()));
}

TEST_F(BrainPreferencesTest, ThePreferencesCommandAppliesAndWritesWhatTheUserConfirms)
{
    GApplicationBrain* brain = Build();
    ScriptedDialogRunner dialogs;
    // The callback plays the user and edits the record in place while the dialog is open.
    dialogs.m_EditPreferences = [](GApplicationPreferences& record) {
        record.LargeText = true;
        record.FooterOptions.ShowFooter = true;
    };
    brain->DoPreferencesDialog();
    ASSERT_EQ(dialogs.m_PreferencesRecords.size(), 1u);
    // The dialog must be given the values in force, here the default of 64 undo levels, and not an
    // empty record.
    EXPECT_EQ(dialogs.m_PreferencesRecords[0].UndoLevels, 64);
    EXPECT_TRUE(brain->GetLargeText());
    EXPECT_TRUE(brain->GetShowFooter());
    // Two rounds of 26 values make 52. The next confirmation adds the same again, which gives the
    // 104 checked below.
    EXPECT_EQ(m_Store.Writes(), 52);  // written when applied, then once more
    EXPECT_EQ(m_Store.CurrentUser().at({kPath, "LargeText"}), "1");

    // Confirming without a change still writes every preference.
    dialogs.m_EditPreferences = nullptr;
    brain->DoPreferencesDialog();
    EXPECT_EQ(m_Store.Writes(), 104);

    dialogs.m_EditPreferences = [](GApplicationPreferences& record) { record.LargeText = false; };
    // The callback still edits the record, but the dialog is now cancelled. The edit must be
    // thrown away, so large text stays on and the count stays at 104.
    dialogs.m_bAccept = false;
    brain->DoPreferencesDialog();
    EXPECT_TRUE(brain->GetLargeText());
    EXPECT_EQ(m_Store.Writes(), 104);
}

TEST_F(BrainPreferencesTest, TheTipsCommandWritesItsTwoValues)
{
    GApplicationBrain* brain = Build();
    brain->SetTipToShow(7);
    brain->SetShowTipsAtStartup(false);
    WriteTipPreferences();
    // The two setters change only the brain. The count of 2 shows that just these values are
    // written and not the full set of 26.
    EXPECT_EQ(m_Store.Writes(), 2);
    EXPECT_EQ(m_Store.CurrentUser().at({kPath, "TipToShow"}), "7");
    EXPECT_EQ(m_Store.CurrentUser().at({kPath, "ShowTipsAtStartup"}), "0");
}

TEST_F(BrainPreferencesTest, TextSizesAndLineWidthsFollowTheirPreferences)
{
    GApplicationBrain* brain = Build();
    EXPECT_EQ(brain->GetDefaultFontSize(true), 12);
    EXPECT_EQ(brain->GetDefaultFontSize(false), 12);
    EXPECT_EQ(brain->GetTextScalePercent(), 100);
    EXPECT_EQ(brain->GetGraphLineWidth(), 1);

    // The setters work at once, without ApplyPreferences and without a new brain.
    brain->SetLargeText(true);
    brain->SetThickGraphLines(true);
    // Large text raises only the size asked for with true, from 12 to 20; the other stays at 12.
    // The scale of 166 percent matches 20 * 100 / 12 in whole numbers, with the fraction cut off.
    EXPECT_EQ(brain->GetDefaultFontSize(true), 20);
    EXPECT_EQ(brain->GetDefaultFontSize(false), 12);
    EXPECT_EQ(brain->GetTextScalePercent(), 166);
    EXPECT_EQ(brain->GetGraphLineWidth(), 3);
}

}  // namespace
