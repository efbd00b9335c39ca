// Saving the document: the file written whole or not at all, the dirty flag, the messages and
// Save As.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GSafeFileWrite.h"
#include "GSource/Core/GTemporaryObjects.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Math/GExpressionChecks.h"
#include "GSource/PageObjects/GUIGroup.h"
#include "GSource/PageObjects/GUITable.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/FakePrinter.h"
#include "tests/support/OutOfMemoryInjector.h"
#include "tests/support/PageObjectFixture.h"
#include "tests/support/RecordingObject.h"
#include "tests/support/RecordingOSWindow.h"

namespace fs = std::filesystem;

namespace {}  // namespace

class GDocumentFilesTest : public PageObjectFixture {
protected:
    void SetUp() override
    {
        PageObjectFixture::SetUp();
        m_Folder = fs::temp_directory_path() /
                   ("tabulix-save-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
    }
    void TearDown() override
    {
        fs::remove_all(m_Folder);
        PageObjectFixture::TearDown();
    }
    GDocument* Document() const { return Brain()->GetDocument(); }
    int FilesInFolder() const
    {
        return static_cast<int>(std::distance(fs::directory_iterator(m_Folder), {}));
    }
    // Saves with the process's file-size limit at 4 KiB and SIGXFSZ set to `action`, then puts
    // both back; one message box (the failure) is expected.
    bool SaveUnderASmallFileSizeLimit(void (*action)(int))
    {
        rlimit before{};
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
        rlimit small = before;
        small.rlim_cur = 4096;
        const auto previousHandler = std::signal(SIGXFSZ, action);
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        const bool saved = Document()->Save();
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previousHandler);
        return saved;
    }

    fs::path m_Folder;
};

TEST_F(GDocumentFilesTest, AnUntitledDocumentIsShownAsUntitled)
{
    EXPECT_EQ(Document()->GetDisplayFileName(), "Untitled.qz3");
    Document()->GetFileRef().AssignPath((m_Folder / "run1.qz3").string());
    EXPECT_EQ(Document()->GetDisplayFileName(), "run1.qz3");
    Document()->GetFileRef().SetOpenReadOnly(true);  // opened as a template
    EXPECT_EQ(Document()->GetDisplayFileName(), "Untitled.qz3");
}

TEST_F(GDocumentFilesTest, SaveAsWritesTheDocumentAndClearsTheDirtyFlag)
{
    const fs::path path = m_Folder / "run1.qz3";
    Document()->SetDirty(true);
    m_Fakes.m_FileDialogs.ExpectSave({true, path.string(), false});
    SendMessageToBrain(GDocMsg::kFileSave, nullptr);  // untitled: Save As
    EXPECT_FALSE(Document()->IsDirty());
    EXPECT_EQ(Document()->GetUserFileName(), "run1.qz3");
    const std::string text = ReadWholeFile(path.string());
    EXPECT_EQ(text.rfind("<Document>\n", 0), 0u) << text;
    EXPECT_NE(text.find("</Document>\n"), std::string::npos);
    EXPECT_EQ(FilesInFolder(), 1);

    Document()->SetDirty(true);
    SendMessageToBrain(GDocMsg::kFileSave, nullptr);  // titled: saved in place
    EXPECT_FALSE(Document()->IsDirty());
}

// The choosers start in the document's folder once it has one; an untitled document leaves
// the folder to the chooser (the one used last). Save As proposes "Untitled", not the name.
TEST_F(GDocumentFilesTest, TheChoosersStartInTheDocumentsFolder)
{
    const fs::path path = m_Folder / "run1.qz3";
    m_Fakes.m_FileDialogs.ExpectSave({true, path.string(), false});
    SendMessageToBrain(GDocMsg::kFileSaveAs, nullptr);
    ASSERT_EQ(m_Fakes.m_FileDialogs.SaveRuns().size(), 1u);
    EXPECT_EQ(m_Fakes.m_FileDialogs.SaveRuns()[0].folder, "");

    m_Fakes.m_FileDialogs.ExpectSave({});
    SendMessageToBrain(GDocMsg::kFileSaveAs, nullptr);
    ASSERT_EQ(m_Fakes.m_FileDialogs.SaveRuns().size(), 2u);
    EXPECT_EQ(m_Fakes.m_FileDialogs.SaveRuns()[1].folder, m_Folder.string());
    EXPECT_EQ(m_Fakes.m_FileDialogs.SaveRuns()[1].fileName, "Untitled");
    m_Fakes.m_FileDialogs.ExpectOpen({});
    SendMessageToBrain(GDocMsg::kFileOpen, nullptr);
    ASSERT_EQ(m_Fakes.m_FileDialogs.OpenRuns().size(), 1u);
    EXPECT_EQ(m_Fakes.m_FileDialogs.OpenRuns()[0].folder, m_Folder.string());
}

TEST_F(GDocumentFilesTest, AMissingFolderIsReportedAndSaveAsFollows)
{
    Document()->SetDirty(true);
    Document()->SetUserFileName("run1.qz3");
    Document()->GetFileRef().AssignPath((m_Folder / "missing" / "run1.qz3").string());
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    m_Fakes.m_FileDialogs.ExpectSave({false, "", false});
    EXPECT_FALSE(Document()->Save());
    EXPECT_EQ(
        m_Fakes.m_Boxes.ShownTexts(),
        std::vector<std::string>{"run1.qz3 is not a writable file; please choose another name."});
    EXPECT_EQ(m_Fakes.m_FileDialogs.SaveRuns().size(), 1u);
    EXPECT_TRUE(Document()->IsDirty());
}

TEST_F(GDocumentFilesTest, ASaveFailingPartwayKeepsTheOldFileAndTheDirtyFlag)
{
    DataWorldBuilder build;
    GDataSet* set = build.Set("Big");
    std::vector<Cell> cells(20000, Cell(0.123456789));
    build.Column(set, "X", cells);
    const fs::path path = m_Folder / "run1.qz3";
    {
        std::ofstream old(path, std::ios::binary);
        old << "old contents\n";
    }
    Document()->GetFileRef().AssignPath(path.string());
    Document()->SetUserFileName("run1.qz3");
    Document()->SetDirty(true);

    const bool saved = SaveUnderASmallFileSizeLimit(SIG_IGN);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(Document()->IsDirty());
    EXPECT_EQ(ReadWholeFile(path.string()), "old contents\n");
    EXPECT_EQ(FilesInFolder(), 1);  // no temporary file left
    ASSERT_EQ(m_Fakes.m_Boxes.ShownTexts().size(), 1u);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts()[0].rfind("run1.qz3: ", 0), 0u);
}

TEST_F(GDocumentFilesTest, ACancelledSaveAsChangesNothing)
{
    Document()->SetDirty(true);
    m_Fakes.m_FileDialogs.ExpectSave({false, "", false});
    EXPECT_FALSE(Document()->SaveAs());
    EXPECT_TRUE(Document()->IsDirty());
    EXPECT_EQ(Document()->GetUserFileName(), "");
    EXPECT_EQ(FilesInFolder(), 0);
}

// A Save As into a folder that is not there once took the new name before the save failed:
// the title showed it, the file's link was gone, and Save wrote to the unwritable name again.
// Cancelled after the failure, it leaves name, file, title and recent files as they were, for
// a titled and an untitled document alike; the chooser comes back for another name.
TEST_F(GDocumentFilesTest, AFailedSaveAsKeepsTheNameFileAndTitle)
{
    const fs::path kept = m_Folder / "run1.qz3";
    const fs::path missing = m_Folder / "missing" / "run2.qz3";
    for (const bool titled : {true, false}) {
        RecordingOSWindow frame;
        Brain()->GetMainWindow()->SetOSWindow(&frame);
        Document()->GetFileRef().AssignPath(titled ? kept.string() : std::string());
        Document()->SetUserFileName(titled ? kept.string() : std::string());
        Document()->SetDirty(true);
        frame.m_Captions.clear();
        frame.m_RecentFiles.clear();
        m_Fakes.m_FileDialogs.ExpectSave({true, missing.string(), false});
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        m_Fakes.m_FileDialogs.ExpectSave({false, "", false});  // then cancelled
        EXPECT_FALSE(Document()->SaveAs());
        EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
                  std::vector<std::string>{
                      "run2.qz3 is not a writable file; please choose another name."});
        EXPECT_EQ(Document()->GetUserFileName(), titled ? kept.string() : "");
        EXPECT_EQ(Document()->GetFileRef().GetPath(), titled ? kept.string() : "");
        EXPECT_TRUE(Document()->IsDirty());
        for (const std::string& caption : frame.m_Captions)
            EXPECT_EQ(caption.find("run2"), std::string::npos) << caption;
        EXPECT_TRUE(frame.m_RecentFiles.empty());

        // Save goes to the document's own file, or asks for one when it has none.
        if (!titled)
            m_Fakes.m_FileDialogs.ExpectSave({true, kept.string(), false});
        SendMessageToBrain(GDocMsg::kFileSave, nullptr);
        EXPECT_FALSE(Document()->IsDirty());
        EXPECT_TRUE(fs::exists(kept));
        EXPECT_EQ(Document()->GetFileRef().GetPath(), kept.string());
        Brain()->GetMainWindow()->SetOSWindow(nullptr);
        m_Fakes.m_Boxes.Forget();
        fs::remove(kept);
    }
}

// The file written by Save As carries the name it was saved under.
TEST_F(GDocumentFilesTest, SaveAsWritesTheNewNameIntoTheFile)
{
    Document()->SetUserFileName("old.qz3");
    const fs::path path = m_Folder / "new.qz3";
    m_Fakes.m_FileDialogs.ExpectSave({true, path.string(), false});
    ASSERT_TRUE(Document()->SaveAs());
    EXPECT_NE(ReadWholeFile(path.string()).find("<FileName>new.qz3</FileName>"),
              std::string::npos);
    EXPECT_EQ(Document()->GetUserFileName(), "new.qz3");
    // And so does a save in place.
    Document()->SetDirty(true);
    ASSERT_TRUE(Document()->Save());
    EXPECT_NE(ReadWholeFile(path.string()).find("<FileName>new.qz3</FileName>"),
              std::string::npos);
    EXPECT_EQ(Document()->GetUserFileName(), "new.qz3");
}

TEST_F(GDocumentFilesTest, SafeWriteKeepsThePermissionsOfTheReplacedFile)
{
    const fs::path path = m_Folder / "notes.txt";
    {
        std::ofstream old(path);
        old << "x";
    }
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    std::string reason;
    EXPECT_EQ(WriteFileSafely(
                  path.string(), [](std::ostream& out) { out << "new"; }, &reason),
              GSafeFileWriteResult::kWritten);
    EXPECT_EQ(ReadWholeFile(path.string()), "new");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// ---- Open and the save question ----

TEST_F(GDocumentFilesTest, SavedDocumentOpensWithItsSettingsPagesAndData)
{
    DataWorldBuilder build;
    GDataSet* set = build.Set("Run 1");
    GColumn* column = build.Column(set, "Time", {0.1 + 0.2, 1.0 / 3.0, -2.5e-300, 1e300});
    const std::vector<std::string> written = DataWorldBuilder::Describe(column);
    std::vector<double> values;  // as the column holds them (its cells limit the magnitude)
    for (int row = 0; row < 4; ++row)
        values.push_back(column->GetValueAt(row));
    Page()->SetTitle("One");
    Add(GDoubleRect(1, 1, 2, 2), GObjectTypeCode::kPageOval);
    auto* second = new GPage(GObjectTypeCode::kPage, Document());
    second->SetTitle("Two");
    Document()->AddChild(second);
    Document()->SetRadians(false);
    Document()->SetNumSmoothingPoints(29);
    Document()->SetCustomCurveFits({"a*x"});
    const std::string id = Document()->GetFileIDString();
    const fs::path path = m_Folder / "run1.qz3";
    Document()->GetFileRef().AssignPath(path.string());
    Document()->SetUserFileName("run1.qz3");
    ASSERT_TRUE(Document()->Save());

    Document()->SetRadians(true);
    Document()->SetNumSmoothingPoints(5);
    build.Set("Other");
    GFileRef ref;
    ref.AssignPath(path.string());
    ASSERT_TRUE(Document()->Open(&ref, false));
    EXPECT_FALSE(Document()->GetRadians());
    EXPECT_EQ(Document()->GetNumSmoothingPoints(), 29);
    EXPECT_EQ(Document()->GetCustomCurveFits(), std::vector<std::string>{"a*x"});
    EXPECT_EQ(Document()->GetFileIDString(), id);
    ASSERT_EQ(Document()->GetNumChildren(), 2);
    EXPECT_EQ(static_cast<GPage*>(Document()->GetChildren().front())->GetTitle(), "One");
    EXPECT_EQ(static_cast<GPage*>(Document()->GetChildren().back())->GetTitle(), "Two");
    EXPECT_EQ(Document()->GetCurrentPage(), Document()->GetChildren().front());
    EXPECT_EQ(Document()->GetCurrentPage()->GetObjects().size(), 1u);
    ASSERT_EQ(build.World()->GetNumChildren(), 1);
    auto* read = static_cast<GDataSet*>(build.World()->GetChildren().front());
    EXPECT_EQ(read->GetName(), "Run 1");
    auto* readColumn = static_cast<GColumn*>(read->GetChildren().front());
    EXPECT_EQ(DataWorldBuilder::Describe(readColumn), written);
    // Every number comes back bit for bit.
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(readColumn->GetValueAt(row), values[row]) << row;
    EXPECT_EQ(Document()->GetUserFileName(), path.string());
    EXPECT_FALSE(Document()->IsDirty());
}

// Calculated columns each reading the two before them are computed once each after an Open,
// when the queue is delivered, however many paths lead to the first ones.
TEST_F(GDocumentFilesTest, AChainOfCalculatedColumnsOpensComputingEachColumnOnce)
{
    constexpr int kColumns = 25;
    DataWorldBuilder build;
    GDataSet* set = build.Set("Run 1");
    build.Column(set, "X", {1.0, 2.0});
    std::string before = "\"X\"";
    std::string last = "\"X\"";
    for (int n = 1; n <= kColumns; ++n) {
        auto* source = dynamic_cast<GCalcColumnSource*>(GStdObject::AllocateObject(
            GObjectTypeCode::kCalcColumnSource, Brain()->GetSourceServer()));
        Brain()->GetSourceServer()->AddChild(source);
        GCalcColumnDefinition definition;
        definition.m_Name = "Ch " + std::to_string(n);
        definition.m_Expression = before + "+" + last;
        definition.m_DataSetChoice.m_DataSetIDs = {set->GetID()};
        ASSERT_TRUE(source->ApplyDialogDefinition(&definition));
        before = last;
        last = "\"" + definition.m_Name + "\"";
    }
    const fs::path path = m_Folder / "chain.qz3";
    Document()->GetFileRef().AssignPath(path.string());
    ASSERT_TRUE(Document()->Save());
    GFileRef ref;
    ref.AssignPath(path.string());
    ASSERT_TRUE(Document()->Open(&ref, false));

    auto* read = dynamic_cast<GDataSet*>(build.World()->GetChildren().front());
    ASSERT_NE(read, nullptr);
    std::vector<GColumn*> outputs;
    std::vector<RecordingObject*> listeners;
    for (int n = 1; n <= kColumns; ++n) {
        GColumn* output = read->FindColumnByName("Ch " + std::to_string(n));
        ASSERT_NE(output, nullptr) << n;
        auto* listener = new RecordingObject(37, Brain()->GetTemporaryObjects());
        Brain()->GetTemporaryObjects()->AddChild(listener);
        output->AddListener(listener->GetID());
        outputs.push_back(output);
        listeners.push_back(listener);
    }
    while (HasAsyncMessages())
        DeliverNextAsyncMessage();

    // Ch n is X times the (n + 2)th Fibonacci number.
    double fibonacci[2] = {1.0, 1.0};
    for (int n = 1; n <= kColumns; ++n) {
        const double next = fibonacci[0] + fibonacci[1];
        fibonacci[0] = fibonacci[1];
        fibonacci[1] = next;
        EXPECT_EQ(outputs[n - 1]->GetValuesOrNaN(), (std::vector<double>{next, 2 * next})) << n;
        EXPECT_EQ(listeners[n - 1]->CountOf(GDataMsg::kDataObjectChangedData), 1) << n;
    }
}

// The numbers of columns that hold only valid numbers are converted once, while the file is
// looked through, and handed to the reading: random columns of every kind, in several data sets,
// open with exactly the cells they were saved with, with LF and with CR LF line ends.
TEST_F(GDocumentFilesTest, RandomColumnsOpenWithTheirCellsWithEitherLineEnd)
{
    std::mt19937_64 random(84);
    std::uniform_int_distribution<std::uint64_t> bits;
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> rows(0, 300);
    DataWorldBuilder build;
    for (int s = 0; s < 3; ++s) {
        GDataSet* set = build.Set("Run " + std::to_string(s));
        for (int c = 0; c < 4; ++c) {
            // Half the columns hold only valid numbers, the others also other cells.
            const bool onlyNumbers = c % 2 == 0;
            std::vector<Cell> cells;
            for (int row = rows(random); row > 0; --row) {
                double number = std::bit_cast<double>(bits(random));
                if (!std::isfinite(number))
                    number = -0.0;
                const int kind = onlyNumbers ? 0 : percent(random);
                if (kind < 85)
                    cells.emplace_back(number);
                else if (kind < 90)
                    cells.push_back(Cell::Struck(number));
                else if (kind < 95)
                    cells.push_back(Cell::Empty());
                else
                    cells.emplace_back("a: <b> & c");
            }
            build.Column(set, "C" + std::to_string(c), cells);
        }
    }
    const auto allCells = [&build] {
        std::vector<std::vector<GCell>> all;
        for (GStdObject* set : build.World()->GetChildren())
            for (GStdObject* column : set->GetChildren())
                all.push_back(static_cast<GColumn*>(column)->GetCells());
        return all;
    };
    const std::vector<std::vector<GCell>> saved = allCells();
    const fs::path path = m_Folder / "random.qz3";
    Document()->GetFileRef().AssignPath(path.string());
    Document()->SetUserFileName("random.qz3");
    ASSERT_TRUE(Document()->Save());
    const std::string text = ReadWholeFile(path.string());

    for (const std::string& file : {text, WithCrLf(text)}) {
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << file;
        }
        build.Set("Other");
        Document()->SetDirty(false);
        GFileRef ref;
        ref.AssignPath(path.string());
        ASSERT_TRUE(Document()->Open(&ref, false));
        const std::vector<std::vector<GCell>> opened = allCells();
        ASSERT_EQ(opened.size(), saved.size());
        for (std::size_t c = 0; c < saved.size(); ++c) {
            ASSERT_EQ(opened[c].size(), saved[c].size()) << "column " << c;
            for (std::size_t row = 0; row < saved[c].size(); ++row) {
                const GCell& was = saved[c][row];
                const GCell& is = opened[c][row];
                EXPECT_EQ(is.GetStatus(), was.GetStatus()) << c << ", " << row;
                EXPECT_EQ(is.GetKind(), was.GetKind()) << c << ", " << row;
                EXPECT_EQ(is.GetText(), was.GetText()) << c << ", " << row;
                EXPECT_EQ(std::bit_cast<std::uint64_t>(is.GetValue()),
                          std::bit_cast<std::uint64_t>(was.GetValue()))
                    << c << ", " << row;
            }
        }
    }
}

// A document laid out on the paper opens on the printer's page in its own orientation, not in
// that of the document it replaces; else its pages would print cut to the other shape.
TEST_F(GDocumentFilesTest, ADocumentOpensOnThePrintersPageInItsOwnOrientation)
{
    FakePrinter printer(FakePrinter::LetterMetrics(100));
    Document()->SetPortrait(true);
    Document()->SetPageView(3);
    const fs::path path = m_Folder / "portrait.qz3";
    Document()->GetFileRef().AssignPath(path.string());
    ASSERT_TRUE(Document()->Save());

    Document()->SetPortrait(false);
    GDrawing::InitializePrinter();
    ASSERT_EQ(GDrawing::GetPrinterPageBounds(), GDoubleRect(0, 0, 11, 8.5));
    GFileRef ref;
    ref.AssignPath(path.string());
    ASSERT_TRUE(Document()->Open(&ref, false));
    ASSERT_TRUE(Document()->IsPortrait());
    EXPECT_EQ(GDrawing::GetPrinterPageBounds(), GDoubleRect(0, 0, 8.5, 11));
    for (GStdObject* page : Document()->GetChildren())
        EXPECT_EQ(static_cast<GPage*>(page)->GetBounds(), GDoubleRect(0, 0, 8.5, 11));
}

TEST_F(GDocumentFilesTest, CancellingTheSaveQuestionKeepsTheDocument)
{
    Page()->SetTitle("Kept");
    Document()->SetDirty(true);
    const fs::path other = m_Folder / "other.qz3";
    {
        std::ofstream file(other);
        file << "<Document>\n<Page><ID>100</ID>\n</Page>\n</Document>\n";
    }
    GFileRef ref;
    ref.AssignPath(other.string());
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::Cancel);
    EXPECT_FALSE(Document()->Open(&ref, false));  // nothing was opened
    EXPECT_TRUE(Document()->IsDirty());
    EXPECT_EQ(Document()->GetCurrentPage()->GetTitle(), "Kept");
}

TEST_F(GDocumentFilesTest, YesWithAFailingSaveOpensNothing)
{
    Page()->SetTitle("Kept");
    Document()->SetDirty(true);
    const fs::path other = m_Folder / "other.qz3";
    {
        std::ofstream file(other);
        file << "<Document>\n<Page><ID>100</ID>\n</Page>\n</Document>\n";
    }
    GFileRef ref;
    ref.AssignPath(other.string());
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::Yes);
    m_Fakes.m_FileDialogs.ExpectSave({false, "", false});  // Save As cancelled
    EXPECT_FALSE(Document()->Open(&ref, false));
    EXPECT_TRUE(Document()->IsDirty());
    EXPECT_EQ(Document()->GetCurrentPage()->GetTitle(), "Kept");

    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::Yes);
    m_Fakes.m_FileDialogs.ExpectSave({false, "", false});
    EXPECT_FALSE(Document()->AskToSaveChanges());
    EXPECT_TRUE(Document()->IsDirty());
}

TEST_F(GDocumentFilesTest, AFileWithoutAPageOffersTheTextImportAndStaysUntitled)
{
    const fs::path path = m_Folder / "numbers.txt";
    {
        std::ofstream file(path);
        file << "1\t2\n3\t4\n";
    }
    GFileRef ref;
    ref.AssignPath(path.string());
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::No);
    EXPECT_FALSE(Document()->Open(&ref, false));  // declined: nothing was opened
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
              std::vector<std::string>{"This file cannot be opened due to incompatible file "
                                       "format. Do you want to try importing it as text?"});
    EXPECT_EQ(Document()->GetNumChildren(), 1);
    EXPECT_NE(Document()->GetCurrentPage(), nullptr);
    EXPECT_EQ(Document()->GetUserFileName(), "");
}

TEST_F(GDocumentFilesTest, AMissingFileOpensNothing)
{
    GFileRef ref;
    ref.AssignPath((m_Folder / "absent.qz3").string());
    EXPECT_FALSE(Document()->Open(&ref, false));
    EXPECT_EQ(SendMessageToBrain(GDocMsg::kFileOpen, &ref), -1);
}

TEST_F(GDocumentFilesTest, FilePathMessages)
{
    Document()->GetFileRef().AssignPath("/data/run1.qz3");
    std::string text;
    EXPECT_EQ(SendMessageToBrain(GDocMsg::kGetFullFilePath, &text), 0);
    EXPECT_EQ(text, "/data/run1.qz3");
    EXPECT_EQ(SendMessageToBrain(GDocMsg::kGetFilePath, &text), 0);
    EXPECT_EQ(text, "run1.qz3");
    GFileRef* ref = nullptr;
    EXPECT_EQ(SendMessageToBrain(GDocMsg::kGetUserFileName, &ref), 0);
    EXPECT_EQ(ref, &Document()->GetFileRef());
    EXPECT_EQ(SendMessageToBrain(GDocMsg::kGetFilePath, nullptr), -1);
    std::string name = "Lab 3";
    SendMessageToBrain(GDocMsg::kSetFilePath, &name);
    EXPECT_EQ(Document()->GetUserFileName(), "Lab 3");
    SendMessageToBrain(GDocMsg::kSetFilePath, nullptr);
    EXPECT_EQ(Document()->GetUserFileName(), "");
    EXPECT_EQ(Document()->GetFileRef().GetPath(), "");
}

TEST_F(GDocumentFilesTest, SavingAnOpenedDocumentAgainGivesTheSameBytes)
{
    DataWorldBuilder build;
    GDataSet* first = build.Set("Run <1>");
    build.Column(first, "Time", {0.1 + 0.2, 1.0 / 3.0, Cell::Empty(), Cell::Struck(4.0)});
    build.Column(first, "Note", {"a<b & c\nd", 2.0});
    build.Column(build.Set("Run 2"), "Y", {1e-20, -7.25});
    Page()->SetTitle("One");
    Page()->SetGraphPaper(true);
    for (const char* title : {"Two", "Three"}) {
        auto* page = new GPage(GObjectTypeCode::kPage, Document());
        page->SetTitle(title);
        Document()->AddChild(page);
    }
    Document()->SetRadians(false);
    Document()->SetNumDerivativePoints(7);
    Document()->SetNumSmoothingPoints(97);
    Document()->SetAllowOptionsDialogs(false);
    Document()->SetAutoscaleFromZero(true);
    Document()->SetCustomCurveFits({"a*x+b", "a*exp(b*x)"});
    // The pages as large as the screen's view, which an opened file's pages take.
    for (GStdObject* page : Document()->GetChildren())
        static_cast<GPage*>(page)->SetBounds(GDrawing::GetScreenViewBounds());
    const fs::path path = m_Folder / "run1.qz3";
    Document()->GetFileRef().AssignPath(path.string());
    Document()->SetUserFileName(path.string());
    ASSERT_TRUE(Document()->Save());
    const std::string saved = ReadWholeFile(path.string());

    GFileRef ref;
    ref.AssignPath(path.string());
    ASSERT_TRUE(Document()->Open(&ref, false));
    EXPECT_EQ(Document()->GetNumPages(), 3);
    EXPECT_EQ(Document()->GetCurrentPageIndex(), 0);
    EXPECT_EQ(build.World()->GetNumChildren(), 2);
    ASSERT_TRUE(Document()->Save());
    EXPECT_EQ(ReadWholeFile(path.string()), saved);
}

// A cell edit left open in a column that was deleted since (an import replacing the data, say)
// is not saved; a file that an earlier save wrote with such an edit opens without it.
TEST_F(GDocumentFilesTest, AnOpenCellEditOfADeletedColumnIsNotSavedAndDoesNotStopAnOpen)
{
    DataWorldBuilder build;
    GDataSet* set = build.Set("Run 1");
    GColumn* kept = build.Column(set, "Time", {1.0, 2.0, 3.0});
    GColumn* gone = build.Column(set, "Height", {4.0, 5.0, 6.0});
    const int goneID = gone->GetID();
    auto* table = new GUITable(GObjectTypeCode::kPageTable, Page());
    Page()->AddChild(table);
    table->SetColumns({kept->GetID(), goneID}, true);
    table->SelectCell(goneID, 1);
    table->SetEditActive(true);
    // Taken off the table first, as replacing a data set's columns does, then deleted.
    table->RemoveColumn(goneID);
    const std::vector<int32_t> deleted{goneID};
    build.World()->DeleteIDs(&deleted);
    const fs::path path = m_Folder / "run1.qz3";
    Document()->GetFileRef().AssignPath(path.string());
    Document()->SetUserFileName(path.string());
    ASSERT_TRUE(Document()->Save());
    const std::string saved = ReadWholeFile(path.string());
    EXPECT_EQ(saved.find(" " + std::to_string(goneID) + " </TableEditActive>"), std::string::npos)
        << saved;

    // As the earlier save wrote it: the edit names the deleted column.
    std::string earlier = saved;
    const std::string columns = "</PageTable>";
    const std::size_t end = earlier.find(columns);
    ASSERT_NE(end, std::string::npos) << saved;
    earlier.insert(end, "<TableEditActive> 1 " + std::to_string(goneID) + " </TableEditActive>\n");
    const fs::path earlierPath = m_Folder / "earlier.qz3";
    std::ofstream(earlierPath, std::ios::binary) << earlier;
    Document()->SetDirty(false);
    GFileRef ref;
    ref.AssignPath(earlierPath.string());
    EXPECT_TRUE(Document()->Open(&ref, false));
    EXPECT_TRUE(m_Fakes.m_Boxes.ShownTexts().empty());
}

TEST_F(GDocumentFilesTest, TheChoosersReadOnlyChoiceOpensTheFileAsATemplate)
{
    const fs::path path = m_Folder / "template.qz3";
    Page()->SetTitle("Start");
    Document()->GetFileRef().AssignPath(path.string());
    ASSERT_TRUE(Document()->Save());

    m_Fakes.m_FileDialogs.ExpectOpen({true, path.string(), true});
    EXPECT_EQ(SendMessageToBrain(GDocMsg::kFileOpen, nullptr), 0);
    EXPECT_EQ(Document()->GetPage(0)->GetTitle(), "Start");
    EXPECT_EQ(Document()->GetUserFileName(), "");
    EXPECT_EQ(Document()->GetFileRef().GetPath(), "");
    EXPECT_EQ(Document()->GetDisplayFileName(), "Untitled.qz3");

    m_Fakes.m_FileDialogs.ExpectOpen({true, path.string(), false});
    EXPECT_EQ(SendMessageToBrain(GDocMsg::kFileOpen, nullptr), 0);
    EXPECT_EQ(Document()->GetUserFileName(), path.string());
    EXPECT_EQ(Document()->GetDisplayFileName(), "template.qz3");
}

// ---- Damaged and foreign files ----

namespace {

std::string NestedGroups(int depth)
{
    std::string text = "<Document>\n<Page>\n";
    for (int level = 0; level < depth; ++level)
        text += "<PageGroup>\n";
    for (int level = 0; level < depth; ++level)
        text += "</PageGroup>\n";
    return text + "</Page>\n</Document>\n";
}

// A document whose one column holds the given elements, which start on line 6.
std::string ColumnDocument(const std::string& elements)
{
    return "<Document>\n<Page><ID>100</ID>\n</Page>\n<DataSet><ID>101</ID>\n"
           "<DataColumn><ID>102</ID>\n" +
           elements + "</DataColumn>\n</DataSet>\n</Document>\n";
}

// A document whose one column holds the given cell lines, which start on line 7.
// With a count, the column's cell count follows the lines.
std::string CellsDocument(const std::string& lines, const std::string& count = std::string())
{
    const std::string counted =
        count.empty() ? std::string() : "<ColumnCellCount>" + count + "</ColumnCellCount>\n";
    return ColumnDocument("<ColumnCells>\n" + lines + "</ColumnCells>\n" + counted);
}

}  // namespace

class GDocumentOpenDamagedTest : public GDocumentFilesTest {
protected:
    // Asked before a file is read, since the document on screen has changes.
    static constexpr const char* kSaveQuestion =
        "Do you want to save the changes you made to \"Untitled.qz3\"?";
    // A document with a titled page, a data set and unsaved changes, to be kept.
    void SetUp() override
    {
        GDocumentFilesTest::SetUp();
        Page()->SetTitle("Kept");
        m_Build.Column(m_Build.Set("Run 1"), "Time", {1.0, 2.0});
        Document()->SetUserFileName("kept.qz3");
        Document()->SetDirty(true);
    }
    fs::path WriteFile(const std::string& name, const std::string& text) const
    {
        const fs::path path = m_Folder / name;
        std::ofstream file(path, std::ios::binary);
        file << text;
        return path;
    }
    void ExpectKept() const
    {
        EXPECT_EQ(Document()->GetNumPages(), 1);
        EXPECT_EQ(Document()->GetCurrentPage()->GetTitle(), "Kept");
        ASSERT_EQ(m_Build.World()->GetNumChildren(), 1);
        EXPECT_EQ(static_cast<GDataSet*>(m_Build.World()->GetChildren().front())->GetName(),
                  "Run 1");
        EXPECT_TRUE(Document()->IsDirty());
        EXPECT_EQ(Document()->GetUserFileName(), "kept.qz3");
    }
    // The document as a save writes it, without the time of writing and the page's size: a
    // page in screen view that comes back is fitted to the window, which has no size here.
    static std::string Written()
    {
        std::ostringstream out;
        SendMessageToBrain(GTempMsg::kWriteToXMBLStream, &out);
        std::string text = out.str();
        for (const char* changing : {"<ModifiedDateTime>", "<PageBounds>"}) {
            const std::size_t at = text.find(changing);
            if (at != std::string::npos)
                text.erase(at, text.find('\n', at) - at);
        }
        return text;
    }

    DataWorldBuilder m_Build;
};

TEST_F(GDocumentOpenDamagedTest, ADamagedDocumentIsNotOpenedAndTheMessageNamesFileAndLine)
{
    const std::string whole =
        "<Document>\n<Page><ID>100</ID>\n<PageTitle>A</PageTitle>\n</Page>\n</Document>\n";
    const std::pair<std::string, int> cases[] = {
        {whole.substr(0, 40), 3},  // cut short
        {"<Document>\n<Page><ID>100</ID>\n<PageTitle>A</PageTitlf>\n</Page>\n</Document>\n", 3},
        {"<Document>\n<Page><ID>100</ID>\n<PageTitlf>A</PageTitle>\n</Page>\n</Document>\n", 3},
        {"<Document>\n<Page><ID>100</ID>\n<PageTitle>A</PageTitle>\n</Document>\n",
         4},                                                // page never ends
        {"<Documenu>\n<Page>\n</Page>\n</Document>\n", 1},  // no document element
        {whole + "<Page><ID>101</ID>\n</Page>\n", 6},       // text after the end
        // Every object a save writes carries its identifier, a hand-made page too.
        {"<Document>\n<Page>\n<PageTitle>A</PageTitle>\n</Page>\n</Document>\n", 2},
        {"<Document>\n<Page><ID>2000000001</ID>\n</Page>\n</Document>\n", 2},
        // Groups deeper than the Group command makes them are damage from the first group
        // too many (these once ran on to the reader's depth limit, and 65 to 68 deep opened).
        {NestedGroups(20000), 2 + GUIGroup::kMaxNestingDepth + 1},
        {NestedGroups(100000), 2 + GUIGroup::kMaxNestingDepth + 1},
        {NestedGroups(GUIGroup::kMaxNestingDepth + 1), 2 + GUIGroup::kMaxNestingDepth + 1},
        {NestedGroups(GUIGroup::kMaxNestingDepth + 4), 2 + GUIGroup::kMaxNestingDepth + 1},
        // Cell lines no save writes: reading would drop them or read another value.
        {CellsDocument("1\n'\n2\n"), 8},
        {CellsDocument("1\n \n"), 8},
        {CellsDocument("1\r\n2\r\nx4\r\n"), 9},
        {CellsDocument("1E+999\n"), 7},
        {CellsDocument("Z1 2:a\n1Z5\n"), 8},
        {CellsDocument("Z\n"), 7},
        {CellsDocument("Z1:5\n"), 7},
        // Values read by their leading number, lines once skipped, and a value cut short.
        {CellsDocument("7x25\n"), 7},
        {CellsDocument("1\n2abc\n"), 8},
        {CellsDocument("1e5x\n"), 7},
        {CellsDocument("0x10\n"), 7},
        {CellsDocument("7e25\n"), 7},
        {CellsDocument("1e\n"), 7},
        {CellsDocument("1\n\n2\n"), 8},
        {CellsDocument(" 1\n"), 7},
        {CellsDocument("+1\n"), 7},
        {CellsDocument("inf\n"), 7},
        {CellsDocument("nan\n"), 7},
        {CellsDocument("1\r2\n"), 7},
        {CellsDocument("1\n2"), 8},
        {CellsDocument("Z4 1:5\n"), 7},
        {CellsDocument("Z1 3:x\n"), 7},
        {CellsDocument("Z3 1:x\n"), 7},
        {CellsDocument("Z1 2:a\rb\n"), 7},
        {CellsDocument(std::string(40, '1') + "\n"), 7},
        // Lines as a save writes them, but run together or split: the count after them says
        // so, and the damage is the cells', from their begin tag.
        {CellsDocument("1.592\n", "2"), 6},
        {CellsDocument("1\n5\n", "1"), 6},
        {CellsDocument("Z1 2:ab93\n", "2"), 6},
        {CellsDocument("1\n2\n", "0"), 6},
        {CellsDocument("1\n2\n", "2x"), 10},
        {CellsDocument("1\n2\n", "-2"), 6},
        // The count is of all the cells before it in its column, as reading counts them: none
        // before it, or more in an element of cells before the last.
        {ColumnDocument(
             "<ColumnCellCount>2</ColumnCellCount>\n<ColumnCells>\n1\n2\n</ColumnCells>\n"),
         6},
        {ColumnDocument("<ColumnCellCount>1</ColumnCellCount>\n"), 6},
        {ColumnDocument("<ColumnCells>\n1\n</ColumnCells>\n<ColumnCells>\n2\n</ColumnCells>\n"
                        "<ColumnCellCount>1</ColumnCellCount>\n"),
         6},
    };
    for (const auto& [text, line] : cases) {
        const fs::path path = WriteFile("bad.qz3", text);
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::No);  // the changes are not saved
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        GFileRef ref;
        ref.AssignPath(path.string());
        EXPECT_FALSE(Document()->Open(&ref, false)) << text.substr(0, 80);
        ASSERT_FALSE(m_Fakes.m_Boxes.ShownTexts().empty());
        EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts().back(),
                  "bad.qz3 is damaged from line " + std::to_string(line) +
                      " on and was not opened; the document on screen is unchanged.")
            << text.substr(0, 80);
        ExpectKept();
    }
}

// A path that the system will not open is refused with a message that names it and gives the
// system's reason; the document on screen stays as it was. (A file that is not there is for
// the callers to tell: the default startup file is optional.)
TEST_F(GDocumentOpenDamagedTest, AFileThatDoesNotOpenIsNamedWithTheReason)
{
    const fs::path file = WriteFile("plain.qz3", "text");
    const fs::path loop = m_Folder / "loop.qz3";
    fs::create_symlink(loop, loop);
    const std::pair<fs::path, std::string> cases[] = {
        {file / "inner.qz3", "Not a directory"},
        {loop, "Too many levels of symbolic links"},
        {m_Folder / "gone.qz3", ""},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path.string());
        if (!reason.empty())
            m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        const std::size_t shownBefore = m_Fakes.m_Boxes.ShownTexts().size();
        GFileRef ref;
        ref.AssignPath(path.string());
        EXPECT_FALSE(Document()->Open(&ref, false));
        if (reason.empty()) {
            EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts().size(), shownBefore);
        } else {
            ASSERT_EQ(m_Fakes.m_Boxes.ShownTexts().size(), shownBefore + 1);
            EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts().back(),
                      "The file could not be opened: " + path.string() + "\n" + reason);
        }
        ExpectKept();
    }
}

TEST_F(GDocumentOpenDamagedTest, CellLinesThatReadAsCellsOpen)
{
    // As saves write them, and numbers that an older save wrote with a decimal comma.
    const std::string lines = "1.5\n-.25\n1.2E+012\nZ3 1:2\nZ2 2:\nZ1 2:Zoo: 12:30\n"
                              "Z1 1:\n0,5\n7\r\n1E+300\n-2.5E-320\n";
    const fs::path path = WriteFile("cells.qz3", CellsDocument(lines));
    Document()->SetDirty(false);
    GFileRef ref;
    ref.AssignPath(path.string());
    EXPECT_TRUE(Document()->Open(&ref, false));
    EXPECT_TRUE(m_Fakes.m_Boxes.ShownTexts().empty());
    EXPECT_EQ(Document()->GetUserFileName(), path.string());
    ASSERT_EQ(m_Build.World()->GetNumChildren(), 1);
    auto* set = static_cast<GDataSet*>(m_Build.World()->GetChildren().front());
    ASSERT_EQ(set->GetNumChildren(), 1);
    EXPECT_EQ(static_cast<GColumn*>(set->GetChildren().front())->GetCellCount(), 11);

    // With the count a save writes after them, CR LF line ends and all.
    WriteFile("cells.qz3", CellsDocument(lines, "11"));
    EXPECT_TRUE(Document()->Open(&ref, false));
    EXPECT_TRUE(m_Fakes.m_Boxes.ShownTexts().empty());
    set = static_cast<GDataSet*>(m_Build.World()->GetChildren().front());
    EXPECT_EQ(static_cast<GColumn*>(set->GetChildren().front())->GetCellCount(), 11);
}

// Running out of memory anywhere in an open once ended the run after the report, losing the
// document on screen; now the document that was on screen comes back, whatever the point, and
// the open answers that nothing was opened.
TEST_F(GDocumentOpenDamagedTest, RunningOutOfMemoryWhileOpeningKeepsTheDocumentOnScreen)
{
    DataWorldBuilder other;
    other.Column(other.Set("Other"), "Y", {5.0, 6.0, 7.0});
    const fs::path path = m_Folder / "other.qz3";
    std::string saved;
    {
        std::ostringstream out;
        SendMessageToBrain(GTempMsg::kWriteToXMBLStream, &out);
        saved = out.str();
    }
    // The file holds the document as it is now, with a second data set and page title.
    const std::size_t title = saved.find("Kept");
    ASSERT_NE(title, std::string::npos);
    WriteFile("other.qz3", saved.replace(title, 4, "Read"));
    other.World()->DeleteChild(other.World()->GetChildren().back()->GetID());
    const std::string before = Written();

    // Every memory test of the open fails in turn, until the open gets through them all.
    OutOfMemoryInjector memory;
    int failures = 0;
    for (int failing = 1; failing < 10000; ++failing) {
        const std::size_t shown = m_Fakes.m_Boxes.ShownTexts().size();
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::No);  // the save question
        memory.FailOnCall(failing);
        GFileRef ref;
        ref.AssignPath(path.string());
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);  // the memory message
        const bool opened = Document()->Open(&ref, false);
        memory.FailOnCall(0);
        if (m_Fakes.m_Boxes.ShownTexts().size() == shown + 1) {
            EXPECT_TRUE(opened);
            break;  // read whole: no failure was left to inject
        }
        ASSERT_EQ(m_Fakes.m_Boxes.ShownTexts().size(), shown + 2) << failing;
        // Nothing was opened: a start-up open or File > New falls back to a new document.
        EXPECT_FALSE(opened) << failing;
        EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts().back(),
                  "There is not enough memory to open this file; the document on screen is "
                  "unchanged.")
            << failing;
        EXPECT_TRUE(Brain()->HasLowMemoryBuffer());
        ExpectKept();
        // Every object, setting and cell as it was.
        EXPECT_EQ(Written(), before) << failing;
        ++failures;
    }
    EXPECT_GT(failures, 3);
    EXPECT_EQ(Document()->GetCurrentPage()->GetTitle(), "Read");
    m_Fakes.m_Boxes.Forget();  // the memory message did not come
}

TEST_F(GDocumentOpenDamagedTest, AGarbageFileDeclinedForImportLeavesTheDocument)
{
    std::string garbage;
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 7919) % 256);
    const fs::path path = WriteFile("photo.jpg", garbage);
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::No);  // the changes are not saved
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::No);  // not imported as text
    GFileRef ref;
    ref.AssignPath(path.string());
    EXPECT_FALSE(Document()->Open(&ref, false));
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
              (std::vector<std::string>{kSaveQuestion,
                                        "This file cannot be opened due to incompatible file "
                                        "format. Do you want to try importing it as text?"}));
    ExpectKept();
}

// Open answered that it had opened when it had kept the document on screen: after Cancel at
// the save question, a save that failed, and No to the import; a document to print was then
// printed in its place. It also read the whole file before asking about the changes. Now the
// question comes first, before the file is read or looked at, and the answer is "nothing".
TEST_F(GDocumentOpenDamagedTest, AnOpenThatKeepsTheDocumentSaysItOpenedNothing)
{
    using Platform::MessageBoxAnswer;
    const std::string question = kSaveQuestion;
    const std::string importQuestion = "This file cannot be opened due to incompatible file "
                                       "format. Do you want to try importing it as text?";
    const fs::path document =
        WriteFile("other.qz3", "<Document>\n<Page><ID>100</ID>\n</Page>\n</Document>\n");
    const fs::path damaged = WriteFile("bad.qz3", "<Document>\n<Page>\n");
    const fs::path text = WriteFile("numbers.txt", "1\t2\n3\t4\n");
    const struct {
        fs::path path;
        std::vector<MessageBoxAnswer> answers;
        bool saveAsCancelled;
        std::vector<std::string> shown;
    } cases[] = {
        {document, {MessageBoxAnswer::Cancel}, false, {question}},
        {damaged, {MessageBoxAnswer::Cancel}, false, {question}},
        {text, {MessageBoxAnswer::Cancel}, false, {question}},
        {document, {MessageBoxAnswer::Yes}, true, {question}},
        {text, {MessageBoxAnswer::No, MessageBoxAnswer::No}, false, {question, importQuestion}},
    };
    for (const auto& [path, answers, saveAsCancelled, shown] : cases) {
        SCOPED_TRACE(path.filename().string() + " " + std::to_string(answers.size()));
        Document()->GetFileRef().Clear();  // Yes saves through Save As
        for (const MessageBoxAnswer answer : answers)
            m_Fakes.m_Boxes.Expect(answer);
        if (saveAsCancelled)
            m_Fakes.m_FileDialogs.ExpectSave({false, "", false});
        GFileRef ref;
        ref.AssignPath(path.string());
        EXPECT_EQ(SendMessageToBrain(GDocMsg::kFileOpen, &ref), -1);
        EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), shown);
        ExpectKept();
        m_Fakes.m_Boxes.Forget();
    }
}

// ---- What is not a regular file ----

// A folder, a device, a pipe and a socket are refused at once, with a message naming them;
// a pipe with no writer used to hang the program, and a device such as /dev/zero was read
// until memory ran out.
TEST_F(GDocumentOpenDamagedTest, OnlyRegularFilesAreRead)
{
    const fs::path pipe = m_Folder / "pipe.qz3";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path link = m_Folder / "lab.qz3";
    fs::create_symlink("/dev/zero", link);
    const fs::path socketPath = m_Folder / "socket.qz3";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    const struct {
        fs::path path;
        const char* kind;
    } cases[] = {
        {m_Folder, "a folder"},    {"/dev/zero", "a device"}, {link, "a device"},
        {"/dev/null", "a device"}, {pipe, "a pipe"},          {socketPath, "a socket"},
    };
    for (const auto& [path, kind] : cases) {
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        GFileRef ref;
        ref.AssignPath(path.string());
        EXPECT_FALSE(Document()->Open(&ref, false)) << path;
        EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts().back(),
                  path.string() + " cannot be opened: it is " + kind + ", not a file.");
        ExpectKept();
    }
    ::close(listener);
}

// Yes to "try importing it as text?" once asked the save question and replaced the document
// with an empty one before the import found nothing to import.
TEST_F(GDocumentOpenDamagedTest, AFileThatCannotBeImportedLeavesTheDocument)
{
    const std::string question = "This file cannot be opened due to incompatible file format. "
                                 "Do you want to try importing it as text?";
    const struct {
        std::string bytes;
        const char* message;
    } cases[] = {
        {std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0",
                     10) +
             std::string(100, '\0'),
         "This file does not hold text and cannot be imported."},
        {"", "No table was found in this file, which is empty or holds only empty lines: nothing "
             "was imported."},
    };
    for (const auto& [bytes, message] : cases) {
        const fs::path path = WriteFile("x.qz3", bytes);
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::No);  // the changes are not saved
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::Yes);
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        GFileRef ref;
        ref.AssignPath(path.string());
        EXPECT_FALSE(Document()->Open(&ref, false));
        EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
                  (std::vector<std::string>{kSaveQuestion, question, message}));
        ExpectKept();
        m_Fakes.m_Boxes.Forget();
    }
}

// A file that does hold a table: the save question comes first, before the file is read, and
// the new document holds the tables.
TEST_F(GDocumentOpenDamagedTest, ImportingOnOpenAsksToSaveFirst)
{
    const fs::path path = WriteFile("numbers.qz3", "1\t2\n3\t4\n");
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::No);   // do not save the old one
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::Yes);  // import it
    GFileRef ref;
    ref.AssignPath(path.string());
    EXPECT_TRUE(Document()->Open(&ref, false));
    ASSERT_EQ(m_Fakes.m_Boxes.ShownTexts().size(), 2u);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts().front(), kSaveQuestion);
    ASSERT_EQ(m_Build.World()->GetNumChildren(), 1);
    auto* set = static_cast<GDataSet*>(m_Build.World()->GetChildren().front());
    EXPECT_EQ(set->GetName(), "numbers");
    EXPECT_EQ(set->GetNumChildren(), 2);
}

// ---- Saves that are killed ----

namespace {

// The files in the folder whose names begin with the prefix.
int CountStartingWith(const fs::path& folder, const std::string& prefix)
{
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += entry.path().filename().string().rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

}  // namespace

// A save killed part-way leaves the old file whole and its temporary file behind; the next
// save of the same file removes that, and only that: not another file's, not one a save is
// still writing (locked), not a link that merely has such a name.
TEST_F(GDocumentFilesTest, ASaveRemovesWhatAKilledSaveOfTheSameFileLeft)
{
    const fs::path path = m_Folder / "run1.qz3";
    const std::string old = "<Document>\n<Page><ID>100</ID>\n</Page>\n</Document>\n";
    std::ofstream(path, std::ios::binary) << old;
    int started[2];
    int never[2];
    ASSERT_EQ(::pipe(started), 0);
    ASSERT_EQ(::pipe(never), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        WriteFileSafely(
            path.string(),
            [&](std::ostream& out) {
                out << std::string(1 << 20, 'x') << std::flush;
                const char byte = 1;
                (void)!::write(started[1], &byte, 1);
                char wait = 0;
                (void)!::read(never[0], &wait, 1);  // killed while waiting here
            },
            nullptr);
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(started[0], &byte, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    for (int fd : {started[0], started[1], never[0], never[1]})
        ::close(fd);
    EXPECT_EQ(ReadWholeFile(path.string()), old);
    const std::string prefix = fs::path(SafeWriteTemporaryPrefix(path.string())).filename();
    ASSERT_EQ(CountStartingWith(m_Folder, prefix), 1);

    // What the next save must leave alone.
    const std::string otherPrefix = SafeWriteTemporaryPrefix((m_Folder / "run2.qz3").string());
    std::ofstream(otherPrefix + "AbC123") << "another file's";
    std::ofstream(m_Folder / ".tabulix-save-Zz9876") << "no target's";
    const std::string locked = SafeWriteTemporaryPrefix(path.string()) + "Locked";
    std::ofstream(locked) << "a save still writing";
    const int lockFD = ::open(locked.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(lockFD, LOCK_EX), 0);
    std::ofstream(m_Folder / "victim") << "kept";
    fs::create_symlink(m_Folder / "victim", SafeWriteTemporaryPrefix(path.string()) + "ALink1");

    Document()->GetFileRef().AssignPath(path.string());
    Document()->SetUserFileName(path.string());
    ASSERT_TRUE(Document()->Save());
    EXPECT_NE(ReadWholeFile(path.string()), old);
    EXPECT_EQ(CountStartingWith(m_Folder, prefix), 2);  // the locked file and the link
    EXPECT_TRUE(fs::exists(locked));
    EXPECT_TRUE(fs::is_symlink(SafeWriteTemporaryPrefix(path.string()) + "ALink1"));
    EXPECT_EQ(ReadWholeFile((m_Folder / "victim").string()), "kept");
    EXPECT_TRUE(fs::exists(otherPrefix + "AbC123"));
    EXPECT_TRUE(fs::exists(m_Folder / ".tabulix-save-Zz9876"));
    ::close(lockFD);
}

// ---- Saves that fail ----

TEST_F(GDocumentFilesTest, ASavePastTheFileSizeLimitFailsWithItsErrorAndKeepsEverything)
{
    DataWorldBuilder build;
    build.Column(build.Set("Big"), "X", std::vector<Cell>(20000, Cell(0.123456789)));
    const fs::path path = m_Folder / "run1.qz3";
    {
        std::ofstream old(path, std::ios::binary);
        old << "old contents\n";
    }
    Document()->GetFileRef().AssignPath(path.string());
    Document()->SetUserFileName(path.string());
    Document()->SetDirty(true);

    // The signal's default action would end the process: the save must not depend on anyone
    // having ignored it.
    const bool saved = SaveUnderASmallFileSizeLimit(SIG_DFL);

    EXPECT_FALSE(saved);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), std::vector<std::string>{"run1.qz3: File too large"});
    EXPECT_EQ(ReadWholeFile(path.string()), "old contents\n");
    EXPECT_EQ(FilesInFolder(), 1);  // no temporary file left
    EXPECT_TRUE(Document()->IsDirty());
    EXPECT_EQ(Document()->GetFileRef().GetPath(), path.string());
    EXPECT_EQ(Document()->GetUserFileName(), path.string());
}

TEST_F(GDocumentFilesTest, SavingThroughASymbolicLinkWritesItsTargetAndKeepsTheLink)
{
    fs::create_directories(m_Folder / "real");
    const fs::path target = m_Folder / "real" / "run1.qz3";
    {
        std::ofstream old(target, std::ios::binary);
        old << "old contents\n";
    }
    const fs::path link = m_Folder / "link.qz3";
    fs::create_symlink(fs::path("real") / "run1.qz3", link);  // relative to the link's folder
    Page()->SetTitle("Through the link");
    Document()->GetFileRef().AssignPath(link.string());
    Document()->SetDirty(true);
    ASSERT_TRUE(Document()->Save());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_NE(ReadWholeFile(target.string()).find("Through the link"), std::string::npos);
    EXPECT_EQ(FilesInFolder(), 2);  // the link and the folder: no temporary file
    EXPECT_EQ(std::distance(fs::directory_iterator(m_Folder / "real"), {}), 1);
    EXPECT_FALSE(Document()->IsDirty());
}

TEST_F(GDocumentFilesTest, AReadOnlyFileIsNotReplacedAndACancelledSaveAsKeepsTheName)
{
    const fs::path path = m_Folder / "run1.qz3";
    {
        std::ofstream old(path, std::ios::binary);
        old << "old contents\n";
    }
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Document()->GetFileRef().AssignPath(path.string());
    Document()->SetUserFileName(path.string());
    Document()->SetDirty(true);
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    m_Fakes.m_FileDialogs.ExpectSave({false, "", false});  // Save As cancelled
    EXPECT_FALSE(Document()->Save());
    EXPECT_EQ(
        m_Fakes.m_Boxes.ShownTexts(),
        std::vector<std::string>{"run1.qz3 is not a writable file; please choose another name."});
    EXPECT_EQ(ReadWholeFile(path.string()), "old contents\n");
    EXPECT_EQ(FilesInFolder(), 1);
    EXPECT_TRUE(Document()->IsDirty());
    EXPECT_EQ(Document()->GetFileRef().GetPath(), path.string());
    EXPECT_EQ(Document()->GetDisplayFileName(), "run1.qz3");
}

// ---- Values read from a file ----

// A document carrying the largest identifier a file may hold once opened, and the next object
// made took an identifier above it: the save wrote it, and Open refused the saved file.
TEST_F(GDocumentFilesTest, ADocumentCarryingTheLargestIdentifierSavesAFileThatOpens)
{
    const fs::path path = m_Folder / "large.qz3";
    std::ofstream(path, std::ios::binary)
        << "<Document>\n<Page><ID>2000000000</ID>\n</Page>\n</Document>\n";
    GFileRef ref;
    ref.AssignPath(path.string());
    ASSERT_TRUE(Document()->Open(&ref, false));
    ASSERT_TRUE(m_Fakes.m_Boxes.ShownTexts().empty());
    DataWorldBuilder build;
    build.Column(build.Set("Later"), "x", {1.0});
    ASSERT_TRUE(Document()->Save());

    GFileRef again;
    again.AssignPath(path.string());
    EXPECT_TRUE(Document()->Open(&again, false));
    EXPECT_TRUE(m_Fakes.m_Boxes.ShownTexts().empty());
    ASSERT_EQ(build.World()->GetNumChildren(), 1);
    EXPECT_EQ(static_cast<GDataSet*>(build.World()->GetChildren().front())->GetName(), "Later");
}

// A custom fit of megabytes in a file once took half a minute to open, and a fit left out was
// shown whole; one over the limit is left out unparsed and named by its beginning.
TEST_F(GDocumentFilesTest, AnOverlongCustomFitIsLeftOutAndNamedByItsBeginning)
{
    std::string fit = "a*x";
    while (fit.size() <= kMaxCurveFitLength)
        fit += "+b";
    const fs::path path = m_Folder / "long-fit.qz3";
    std::ofstream(path, std::ios::binary)
        << "<Document>\n<CustomCurveFit>" << fit
        << "</CustomCurveFit>\n<CustomCurveFit>a*x+b</CustomCurveFit>\n"
           "<Page><ID>100</ID>\n</Page>\n</Document>\n";
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    GFileRef ref;
    ref.AssignPath(path.string());
    EXPECT_TRUE(Document()->Open(&ref, false));
    EXPECT_EQ(Document()->GetCustomCurveFits(), std::vector<std::string>{"a*x+b"});
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
              std::vector<std::string>{
                  "These custom curve fits in the file cannot be used and were left out:\n"
                  "The custom curve fit that begins \"" +
                  fit.substr(0, 40) + "...\" is longer than 100000 characters and is not used."});
}

TEST_F(GDocumentFilesTest, CustomFitsThatATypedFitWouldFailAreLeftOutWithAMessage)
{
    const fs::path path = m_Folder / "fits.qz3";
    {
        std::ofstream file(path, std::ios::binary);
        file << "<Document>\n"
                "<CustomCurveFit>a*x+b</CustomCurveFit>\n"
                "<CustomCurveFit>a*x+b+c*x^2+d*x^3+e*x^4+f*x^5+g*x^6</CustomCurveFit>\n"
                "<CustomCurveFit>a*x+(b</CustomCurveFit>\n"
                "<Page><ID>100</ID>\n</Page>\n</Document>\n";
    }
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    GFileRef ref;
    ref.AssignPath(path.string());
    EXPECT_TRUE(Document()->Open(&ref, false));
    EXPECT_EQ(Document()->GetCustomCurveFits(), std::vector<std::string>{"a*x+b"});
    ASSERT_EQ(m_Fakes.m_Boxes.ShownTexts().size(), 1u);
    const std::string shown = m_Fakes.m_Boxes.ShownTexts()[0];
    EXPECT_EQ(shown.rfind("These custom curve fits in the file cannot be used and were left out:"
                          "\na*x+b+c*x^2+d*x^3+e*x^4+f*x^5+g*x^6: ",
                          0),
              0u)
        << shown;
    EXPECT_NE(shown.find("\na*x+(b: "), std::string::npos) << shown;
}
