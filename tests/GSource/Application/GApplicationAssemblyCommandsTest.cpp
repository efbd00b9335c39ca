/*
 * Sends command messages to the application's brain and checks what they do to the document, the
 * data sets, the undo and redo stacks, and the files on disk. The base fixture supplies the brain
 * and the fakes for preferences, file dialogs and message boxes. A test first queues the answers
 * the user would give, then sends the message, and then reads the result, the document and what
 * the fakes recorded. The File New tests reuse this set-up with a named document that already
 * holds one data set.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Document/GPageFooter.h"
#include "tests/support/DataWorldBuilder.h"

namespace {

class GApplicationBrainCommandsTest : public DataWorldFixture {
protected:
    // Hands the new page to the document with AddChild and returns a plain pointer for further
    // set-up. Pages are numbered in the order they are added, so the order of calls decides the
    // number shown in the footer.
    GPage* AddPage()
    {
        auto* page = new GPage(GObjectTypeCode::kPage, Brain()->GetDocument());
        Brain()->GetDocument()->AddChild(page);
        return page;
    }
};

}  // namespace

TEST_F(GApplicationBrainCommandsTest, TipsGoToTheDialogAndAChangedChoiceIsWritten)
{
    // Starts from false so that the true set by the dialog below is a real change. Without a
    // change no write would be expected.
    Brain()->SetShowTipsAtStartup(false);
    std::vector<std::string> given;
    m_Dialogs.m_EditTips = [&given](GTipsData& tips) {
        given = tips.Tips;
        tips.ShowTipsAtStartup = true;
    };
    SendMessageToBrain(GQZMsg::kHelpTips, nullptr);
    ASSERT_EQ(given.size(), 16u);
    // rfind with start position 0 can only match at the very beginning, so this is a "starts with"
    // test.
    EXPECT_EQ(given.front().rfind("To change a number in a data table", 0), 0u);
    EXPECT_NE(given.back().find("FTP"), std::string::npos);
    EXPECT_TRUE(Brain()->GetShowTipsAtStartup());
    // Kept as a baseline: the first run has to write something, and the second run has to leave
    // this count as it is.
    const int writes = m_Fakes.m_Preferences.Writes();
    EXPECT_GT(writes, 0);

    // The same choice again writes nothing.
    m_Dialogs.m_EditTips = nullptr;
    SendMessageToBrain(GQZMsg::kHelpTips, nullptr);
    EXPECT_EQ(m_Fakes.m_Preferences.Writes(), writes);
}

TEST_F(GApplicationBrainCommandsTest, TheFooterListsNameCommentTitleNumberAndDate)
{
    // The number (3) expected below holds only if the document starts with exactly one page, so
    // this is checked before two more are added.
    ASSERT_EQ(Brain()->GetDocument()->GetNumChildren(), 1);  // the first page
    AddPage();
    GPage* third = AddPage();
    third->SetTitle("Run");
    Brain()->SetShowFooter(true);
    Brain()->SetFooterName("Lab");
    // An empty comment must leave no gap of its own: the expected text goes straight from the name
    // to the title with a single separator of four spaces.
    Brain()->SetFooterComment("");
    Brain()->SetShowFooterPageTitle(true);
    Brain()->SetShowFooterPageNumber(true);
    Brain()->SetShowFooterDate(true);
    const std::string footer = GetPageFooterText(third);
    const std::string start = "Lab    Run  (3)   ";
    // The date differs from run to run, so only its length is checked: 18 characters of fixed text
    // plus 24 make 42.
    ASSERT_EQ(footer.size(), start.size() + 24);
    EXPECT_EQ(footer.substr(0, start.size()), start);

    Brain()->SetShowFooter(false);
    EXPECT_EQ(GetPageFooterText(third), "");
}

TEST_F(GApplicationBrainCommandsTest, AutoscaleFromZeroClearsTheDocumentSettingAndUpdatesToolbars)
{
    Brain()->GetDocument()->SetAutoscaleFromZero(true);
    // The result is dropped on purpose. The call is here so that messages sent before the command
    // do not count in the lists below.
    TakeBrainMessages({});
    SendMessageToBrain(GGraphMsg::kHandleAutoscale_From0, nullptr);
    EXPECT_FALSE(Brain()->GetDocument()->GetAutoscaleFromZero());
    EXPECT_EQ(TakeBrainMessages({GGraphMsg::kAutoscale, GQZMsg::kUpdateToolbars}),
              (std::vector<int32_t>{GGraphMsg::kAutoscale, GQZMsg::kUpdateToolbars}));
    // The setting is already false by now, so plain autoscaling changes nothing the toolbars show
    // and only the autoscale message is expected.
    SendMessageToBrain(GGraphMsg::kHandleAutoscale, nullptr);
    EXPECT_EQ(TakeBrainMessages({GGraphMsg::kAutoscale, GQZMsg::kUpdateToolbars}),
              std::vector<int32_t>{GGraphMsg::kAutoscale});
}

TEST_F(GApplicationBrainCommandsTest, ExportTextWritesTheFileOrSaysWhyItCannot)
{
    m_Build.Column(m_Build.Set("Run 1"), "Time", {1.0, 2.0});
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tabulix-export-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "export.txt").string();

    // The first field says whether the user accepted the dialog and the second is the chosen path.
    m_Fakes.m_FileDialogs.ExpectSave({true, path, false});
    // The answer tells three outcomes apart, and this test goes through all of them: 1 for a
    // written file, 0 for a cancelled dialog, -1 for a failed export.
    EXPECT_EQ(SendMessageToBrain(GQZMsg::kFileExportText, nullptr), 1);
    std::ifstream written(path);
    // The empty braces make the end-of-stream iterator, so the whole file is read into the string.
    const std::string text((std::istreambuf_iterator<char>(written)), {});
    EXPECT_NE(text.find("Time"), std::string::npos);

    // Cancelling is not an error, so no message box answer is queued for this run.
    m_Fakes.m_FileDialogs.ExpectSave({false, "", false});
    EXPECT_EQ(SendMessageToBrain(GQZMsg::kFileExportText, nullptr), 0);

    // The parent folder does not exist, so the file cannot be created. The box must then show the
    // system's own text for that error.
    m_Fakes.m_FileDialogs.ExpectSave({true, (folder / "missing" / "export.txt").string(), false});
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    EXPECT_EQ(SendMessageToBrain(GQZMsg::kFileExportText, nullptr), -1);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), std::vector<std::string>{"No such file or directory"});
    std::filesystem::remove_all(folder);
}

// The export of a saved document is named after it, so that "Cooling lab.qz3" exports to
// "Cooling lab.txt" unless the user types another name.
TEST_F(GApplicationBrainCommandsTest, ExportTextProposesTheDocumentsName)
{
    GDocument* document = Brain()->GetDocument();
    // Only the last extension is dropped, so "run.2.qz3" gives "run.2" and a name without a dot
    // stays whole. A document without a path is proposed as "Untitled".
    const struct {
        const char* documentPath;
        const char* proposed;
    } cases[] = {
        {"", "Untitled"},
        {"/home/lab/Cooling lab.qz3", "Cooling lab"},
        {"/home/lab/run.2.qz3", "run.2"},
        {"/home/lab/notes", "notes"},
    };
    for (const auto& [documentPath, proposed] : cases) {
        SCOPED_TRACE(documentPath);
        document->GetFileRef().AssignPath(documentPath);
        // The dialog is cancelled, so nothing is written and the paths in the table need not
        // exist. Only the proposal passed to the dialog matters.
        m_Fakes.m_FileDialogs.ExpectSave({false, "", false});
        EXPECT_EQ(SendMessageToBrain(GQZMsg::kFileExportText, nullptr), 0);
        // Stops the test before back() is called on an empty list, which would be undefined. The
        // list grows with the cases, so the newest run is the last one.
        ASSERT_FALSE(m_Fakes.m_FileDialogs.SaveRuns().empty());
        EXPECT_EQ(m_Fakes.m_FileDialogs.SaveRuns().back().fileName, proposed);
        EXPECT_EQ(m_Fakes.m_FileDialogs.SaveRuns().back().defaultExtension, "txt");
    }
}

// Export once opened the chosen file for writing first: a pipe hung the program, and a full
// disk left the old file cut short although the user was told the export failed.
TEST_F(GApplicationBrainCommandsTest, ExportTextLeavesTheOldFileWholeAndRefusesWhatIsNoFile)
{
    // Enough rows to pass the 4096-byte limit set further down: 2000 values of "1.5" take at least
    // 6000 bytes even without line ends.
    m_Build.Column(m_Build.Set("Run 1"), "Time", std::vector<Cell>(2000, Cell(1.5)));
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tabulix-export-safe-" +
         std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder);
    const auto contents = [](const std::filesystem::path& path) {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };

    const std::filesystem::path pipe = folder / "pipe.txt";
    // No process reads this pipe, so a plain open for writing would block and the test would never
    // return.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The folder's name changes with the seed, so its expected text starts after the name. Writing
    // to /dev/null would succeed, so that refusal has to come from the kind of file and not from a
    // failed write.
    const struct {
        std::filesystem::path path;
        const char* shown;
    } refused[] = {
        {pipe, "pipe.txt is not a writable file; please choose another name."},
        {folder, " is not a writable file; please choose another name."},
        {"/dev/null", "null is not a writable file; please choose another name."},
    };
    for (const auto& [path, shown] : refused) {
        SCOPED_TRACE(path.string());
        m_Fakes.m_FileDialogs.ExpectSave({true, path.string(), false});
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        EXPECT_EQ(SendMessageToBrain(GQZMsg::kFileExportText, nullptr), -1);
        ASSERT_EQ(m_Fakes.m_Boxes.ShownTexts().size(), 1u);
        EXPECT_NE(m_Fakes.m_Boxes.ShownTexts().back().find(shown), std::string::npos);
        // Clears the recorded texts so that the next turn again finds exactly one, as does the
        // check after the size limit.
        m_Fakes.m_Boxes.Forget();
    }
    // An export that wrote a new file and renamed it over the pipe would have replaced it with a
    // regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));

    // A write that fails part-way (here past the process's file-size limit) keeps the old file.
    const std::filesystem::path old = folder / "old.txt";
    // The temporary stream is destroyed at the end of this statement, so the text is on disk
    // before the export starts.
    std::ofstream(old) << "the old export\n";
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Copies both limits and lowers only the soft one. The hard limit stays, so the process may
    // raise the soft limit again afterwards.
    rlimit small = before;
    small.rlim_cur = 4096;
    // By default this signal ends the process when a write passes the limit. When it is ignored,
    // the write fails with an error that the export can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    m_Fakes.m_FileDialogs.ExpectSave({true, old.string(), false});
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    // The answer is stored and checked later, because the limit holds for the whole process and
    // should be lifted before the test framework reports anything.
    const int32_t answer = SendMessageToBrain(GQZMsg::kFileExportText, nullptr);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(answer, -1);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), std::vector<std::string>{"File too large"});
    EXPECT_EQ(contents(old), "the old export\n");
    // The two entries are pipe.txt and old.txt.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2)
        << "no temporary file is left";
    std::filesystem::remove_all(folder);
}

// ---- File New ----

namespace {

// Starts from a document with a name, a path, a known ID and the data set "Run 1", so a test can
// tell by any of these whether File New replaced it.
class GFileNewTest : public GApplicationBrainCommandsTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the lines below already use the brain and the
        // builder.
        GApplicationBrainCommandsTest::SetUp();
        Brain()->GetDocument()->SetUserFileName("Lab.qz3");
        Brain()->GetDocument()->GetFileRef().SetPath("/nowhere/Lab.qz3");
        Brain()->GetDocument()->SetFileIDString("Old ID");
        m_Build.Column(m_Build.Set("Run 1"), "Time", {1.0});
        Brain()->SetStartupFile(true);
        // Turned off so that File New gives the built-in default content. The startup file test
        // turns it on again.
        Brain()->SetStartupFileForFileNew(false);
    }

    // Leaves one undo step and a changed document, which is what makes File New ask about saving.
    // The ASSERT returns from this helper only, so the calling test would still go on.
    void MakeDirtyWithUndo()
    {
        ASSERT_TRUE(Brain()->RecordUndoCheckpoint(GDataMsg::kDataBrowserNewDataSet, false, false,
                                                  true, false, false));
        Brain()->GetDocument()->SetDirty(true);
    }

    // The names show which content is present: "Run 1" for the old document and "Data Set" for the
    // default one.
    std::vector<std::string> SetNames() { return Brain()->GetDataWorld()->GetDataSetNames(); }
};

}  // namespace

TEST_F(GFileNewTest, ACleanDocumentBecomesDefaultContentWithoutAQuestion)
{
    SendMessageToBrain(GDocMsg::kFileNew, nullptr);
    EXPECT_EQ(SetNames(), std::vector<std::string>{"Data Set"});
    EXPECT_EQ(Brain()->GetDocument()->GetUserFileName(), "");
    EXPECT_NE(Brain()->GetDocument()->GetFileIDString(), "Old ID");
    EXPECT_FALSE(Brain()->GetDocument()->IsDirty());
    EXPECT_EQ(GetUndoStackSize(), 0);
    EXPECT_EQ(GetRedoStackSize(), 0);
    // No answer was queued either, as an unchanged document is replaced without asking.
    EXPECT_TRUE(m_Fakes.m_Boxes.Shown().empty());
}

TEST_F(GFileNewTest, CancelKeepsEverythingAndNoDiscards)
{
    MakeDirtyWithUndo();
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::Cancel);
    SendMessageToBrain(GDocMsg::kFileNew, nullptr);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
              std::vector<std::string>{"Do you want to save the changes you made to \"Lab.qz3\"?"});
    EXPECT_EQ(SetNames(), std::vector<std::string>{"Run 1"});
    EXPECT_EQ(Brain()->GetDocument()->GetUserFileName(), "Lab.qz3");
    EXPECT_TRUE(Brain()->GetDocument()->IsDirty());
    EXPECT_EQ(GetUndoStackSize(), 1);

    // Relies on the cancelled run before it: the document is still changed, so the same question
    // comes up again and is now answered with No.
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::No);
    SendMessageToBrain(GDocMsg::kFileNew, nullptr);
    EXPECT_EQ(SetNames(), std::vector<std::string>{"Data Set"});
    EXPECT_EQ(GetUndoStackSize(), 0);
    EXPECT_EQ(Brain()->GetDocument()->GetFileRef().GetPath(), "");
}

TEST_F(GFileNewTest, YesWithACancelledSaveAsChangesNothing)
{
    // Without a file name, answering Yes has to go through the Save As dialog, which is then
    // cancelled. That must stop File New as well, or the unsaved work would be lost.
    Brain()->GetDocument()->SetUserFileName("");
    MakeDirtyWithUndo();
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::Yes);
    m_Fakes.m_FileDialogs.ExpectSave({false, "", false});
    SendMessageToBrain(GDocMsg::kFileNew, nullptr);
    EXPECT_EQ(SetNames(), std::vector<std::string>{"Run 1"});
    EXPECT_TRUE(Brain()->GetDocument()->IsDirty());
    EXPECT_EQ(Brain()->GetDocument()->GetFileIDString(), "Old ID");
    EXPECT_EQ(GetUndoStackSize(), 1);
}

TEST_F(GFileNewTest, AMissingStartupFileGivesDefaultContentAsAnUntitledDocument)
{
    Brain()->SetStartupFileForFileNew(true);
    GFileRef missing;
    missing.SetPath("/nowhere/StartUp.qz3");
    Brain()->SetStartupFileRef(missing);
    // The document is unchanged, so the one box expected here is the error about the startup file
    // and not the question about saving.
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    SendMessageToBrain(GDocMsg::kFileNew, nullptr);
    // The user is told why the new document is not the startup file.
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
              std::vector<std::string>{"The file could not be opened: /nowhere/StartUp.qz3"});
    EXPECT_EQ(SetNames(), std::vector<std::string>{"Data Set"});
    EXPECT_EQ(Brain()->GetDocument()->GetUserFileName(), "");
    EXPECT_NE(Brain()->GetDocument()->GetFileIDString(), "Old ID");
}
