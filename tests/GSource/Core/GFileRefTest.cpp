/*
 * Exercises a file reference that holds a path, a folder flag, two read-only flags and a stream
 * made on the first Open, and then the choosers that fill such a reference from a dialog. Stream
 * tests work on real files in a temporary folder. Chooser tests queue answers in a fake dialog set
 * first, call the chooser, and then inspect the options the fake recorded, so each answer has to
 * be queued before the call that uses it.
 */
#include "GSource/Core/GFileRef.h"
#include "GSource/Sources/GImportFileChooser.h"

#include "tests/support/FakeFileDialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Gives a test its own directory, removed with its contents when the object goes. Process id and
// test name are both in the folder name, so test processes running side by side do not share
// files.
class TempFolder {
public:
    TempFolder()
    {
        m_Path = fs::temp_directory_path() /
                 ("tabulix-fileref-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_Path);
    }
    ~TempFolder()
    {
        // The error_code overload reports failure through its argument instead of throwing
        // filesystem_error, which would end the program if it left a destructor.
        std::error_code error;
        fs::remove_all(m_Path, error);
    }
    std::string operator/(const std::string& name) const { return (m_Path / name).string(); }
    std::string Path() const { return m_Path.string(); }

private:
    fs::path m_Path;
};

TEST(GetFileNameFromPath, TakesWhatFollowsTheLastSeparator)
{
    // Only slash and backslash separate here, whichever comes last, so "C:run1.qz3" stays whole
    // although GetFileBaseName cuts at the colon. A path ending in a separator has an empty file
    // name.
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Data\\run1.qz3", "run1.qz3"},
        {"/home/u/run1.qz3", "run1.qz3"},
        {"run1.qz3", "run1.qz3"},
        {"C:\\Data\\", ""},
        {"/home/u/", ""},
        {"", ""},
        {"C:run1.qz3", "C:run1.qz3"},
        {"/home/u\\mixed/a\\b.txt", "b.txt"},
    };
    for (const auto& [path, name] : cases) {
        EXPECT_EQ(GetFileNameFromPath(path), name) << path;
        GFileRef ref;
        ref.SetPath(path);
        EXPECT_EQ(ref.GetFileName(), name) << path;
    }
}

TEST(GetDefaultSaveFileName, UntitledWithTheExtension)
{
    EXPECT_EQ(GetDefaultSaveFileName(true), "Untitled.txt");
    EXPECT_EQ(GetDefaultSaveFileName(false), "Untitled.qz3");
}

TEST(GFileRef, OpenNeedsAPathAndKeepsItsStream)
{
    TempFolder folder;
    GFileRef ref;
    // Without a path Open fails, yet it leaves a stream object behind. The later checks rely on
    // that pointer staying the same through every Open and Close.
    EXPECT_FALSE(ref.Open(std::ios::out));
    std::fstream* const stream = ref.GetFileStream();
    ASSERT_NE(stream, nullptr);

    ref.SetPath(folder / "run1.qz3");
    ASSERT_TRUE(ref.Open(std::ios::out));
    EXPECT_EQ(ref.GetFileStream(), stream);
    *ref.GetFileStream() << "<Document>\n";
    ref.Close();
    EXPECT_FALSE(stream->is_open());

    // Closing keeps the path, so the same reference can be opened again in another mode and read
    // what it wrote.
    ASSERT_TRUE(ref.Open(std::ios::in));
    std::string line;
    std::getline(*ref.GetFileStream(), line);
    EXPECT_EQ(line, "<Document>");
    EXPECT_EQ(ref.GetFileStream(), stream);

    // Opening again while still open moves the stream to the new path.
    ref.SetPath(folder / "run2.qz3");
    ASSERT_TRUE(ref.Open(std::ios::out));
    ref.Close();
    EXPECT_TRUE(fs::exists(folder / "run2.qz3"));

    // Opening for output creates a file but not its parent folder, so this path fails.
    ref.SetPath(folder / "missing/run3.qz3");
    EXPECT_FALSE(ref.Open(std::ios::out));
}

TEST(GFileRef, CopiesTakePathAndFlagsButNeverTheStream)
{
    TempFolder folder;
    GFileRef original;
    original.SetPath(folder / "run1.qz3");
    original.SetIsFolder(true);
    original.SetReadOnlyChoice(true);
    original.SetOpenReadOnly(true);
    ASSERT_TRUE(original.Open(std::ios::out));

    GFileRef copied(original);
    GFileRef assigned;
    assigned = original;
    // A copy made by constructor and one made by assignment have to agree, so both go through the
    // same checks.
    for (const GFileRef* ref : {&copied, &assigned}) {
        EXPECT_EQ(ref->GetPath(), folder / "run1.qz3");
        EXPECT_TRUE(ref->IsFolder());
        EXPECT_TRUE(ref->GetReadOnlyChoice());
        EXPECT_TRUE(ref->GetOpenReadOnly());
    }
    // A copy starts with no stream, even though the original is open at this moment, and the
    // original's stream stays open. Code that takes a copy has to call Open on it before using
    // GetFileStream.
    EXPECT_EQ(copied.GetFileStream(), nullptr);
    EXPECT_EQ(assigned.GetFileStream(), nullptr);
    EXPECT_TRUE(original.GetFileStream()->is_open());

    // Clear drops the stream object itself, unlike Close, so stream pointers obtained earlier must
    // not be used after it.
    original.Clear();
    EXPECT_EQ(original.GetFileStream(), nullptr);
    EXPECT_EQ(original.GetPath(), "");
    EXPECT_FALSE(original.IsFolder());
    EXPECT_FALSE(original.GetReadOnlyChoice());
    EXPECT_FALSE(original.GetOpenReadOnly());
}

TEST(GFileRef, AssignPathMarksFoldersAndClearsTheReadOnlyFlags)
{
    TempFolder folder;
    // The temporary ofstream is destroyed at the end of this statement, so the file exists and is
    // closed before the cases look at it.
    std::ofstream(folder / "run1.qz3") << "x";
    const std::pair<std::string, bool> cases[] = {
        {folder.Path(), true},
        {folder / "run1.qz3", false},
        {folder / "missing", false},
        {"", false},
    };
    for (const auto& [path, isFolder] : cases) {
        GFileRef ref;
        ref.SetReadOnlyChoice(true);
        ref.SetOpenReadOnly(true);
        // Starts from the opposite of the expected flag, so a case passes only if AssignPath
        // really sets it. A missing path and an empty one both count as not being a folder.
        ref.SetIsFolder(!isFolder);
        ref.AssignPath(path);
        EXPECT_EQ(ref.GetPath(), path);
        EXPECT_EQ(ref.IsFolder(), isFolder) << path;
        EXPECT_EQ(ref.PathIsFolder(), isFolder) << path;
        EXPECT_FALSE(ref.GetReadOnlyChoice());
        EXPECT_FALSE(ref.GetOpenReadOnly());
    }
}

// Without a document (or with a new one) no folder is given: the chooser starts in the folder
// used last.
TEST(GFileRef, OpenChooserStartsWithTheReadOnlyBox)
{
    FakeFileDialogs dialogs;
    dialogs.ExpectOpen({true, "/home/u/run1.qz3", true});
    GFileRef ref;
    // The proposed name is longer than the chooser passes on: of these 300 characters the dialog
    // receives the first 255.
    ASSERT_TRUE(GFileRef::ChooseFileToOpen(ref, std::string(300, 'n')));
    EXPECT_EQ(ref.GetPath(), "/home/u/run1.qz3");
    EXPECT_TRUE(ref.GetReadOnlyChoice());
    EXPECT_TRUE(ref.GetOpenReadOnly());

    ASSERT_EQ(dialogs.OpenRuns().size(), 1u);
    const Platform::FileDialogOptions& options = dialogs.OpenRuns()[0];
    EXPECT_EQ(options.defaultExtension, "qz3");
    EXPECT_EQ(options.filter, "Tabulix 3.0 Files (*.qz3)|*.qz3*|All Files (*.*)|*.*||");
    EXPECT_EQ(options.fileName, std::string(255, 'n'));
    EXPECT_EQ(options.folder, "");
    EXPECT_TRUE(options.showReadOnlyBox);

    // An empty answer stands for a cancelled dialog: the chooser returns false and the reference
    // keeps the path it had.
    dialogs.ExpectOpen({});
    EXPECT_FALSE(GFileRef::ChooseFileToOpen(ref));
    EXPECT_EQ(ref.GetPath(), "/home/u/run1.qz3");
    EXPECT_EQ(dialogs.OpenRuns()[1].fileName, "");
}

TEST(GFileRef, SaveChooserProposesUntitledForDocumentsAndTexts)
{
    FakeFileDialogs dialogs;
    dialogs.ExpectSave({true, "/home/u/run1.qz3", false});
    dialogs.ExpectSave({true, "/home/u/export.txt", false});
    dialogs.ExpectSave({});
    GFileRef ref;
    // An earlier path and a set read-only choice are put in first to show that neither carries
    // over: the dialog proposes "Untitled" and a successful save clears the choice.
    ref.SetPath("/home/u/earlier.qz3");
    ref.SetReadOnlyChoice(true);

    ASSERT_TRUE(GFileRef::ChooseFileToSave(ref, false));
    EXPECT_EQ(ref.GetPath(), "/home/u/run1.qz3");
    EXPECT_FALSE(ref.GetReadOnlyChoice());
    ASSERT_TRUE(GFileRef::ChooseFileToSave(ref, true));
    EXPECT_EQ(ref.GetPath(), "/home/u/export.txt");
    EXPECT_FALSE(GFileRef::ChooseFileToSave(ref, true));
    EXPECT_EQ(ref.GetPath(), "/home/u/export.txt");

    const auto& runs = dialogs.SaveRuns();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].defaultExtension, "qz3");
    EXPECT_EQ(runs[0].filter, "Tabulix 3.0 Files (*.qz3)|*.qz3*|All Files (*.*)|*.*||");
    // The second argument of ChooseFileToSave selects the text variant, which changes the default
    // extension and the filter but not the proposed name.
    EXPECT_EQ(runs[1].defaultExtension, "txt");
    EXPECT_EQ(runs[1].filter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
    for (const auto& options : runs) {
        EXPECT_EQ(options.fileName, "Untitled");  // never the earlier path
        EXPECT_TRUE(options.confirmOverwrite);
        EXPECT_FALSE(options.showReadOnlyBox);
    }
}

TEST(ChooseTextFileToImport, AnswersThePathOrNothing)
{
    FakeFileDialogs dialogs;
    // The answer has its read-only mark set, but the import chooser hands back only a path, and a
    // cancelled dialog shows up as an empty string.
    dialogs.ExpectOpen({true, "/home/u/data.csv", true});
    dialogs.ExpectOpen({});
    EXPECT_EQ(ChooseTextFileToImport(), "/home/u/data.csv");
    EXPECT_EQ(ChooseTextFileToImport(), "");
    const Platform::FileDialogOptions& options = dialogs.OpenRuns()[0];
    EXPECT_EQ(options.defaultExtension, "txt");
    EXPECT_EQ(
        options.filter,
        "Text Files (*.txt;*.TEXT;*.dat;*.csv)|*.txt;*.TEXT;*.dat;*.csv|All Files (*.*)|*.*||");
    EXPECT_FALSE(options.showReadOnlyBox);
}

}  // namespace
