// Undo and redo after a save: the dirty flag says whether the document differs from the file it
// was last saved to or opened from, so that no change is lost without the save question, and
// the document keeps the name it was saved under.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/PageObjectFixture.h"

namespace fs = std::filesystem;

namespace {

class GDocumentUndoAfterSaveTest : public PageObjectFixture {
protected:
    void SetUp() override
    {
        PageObjectFixture::SetUp();
        m_Folder = fs::temp_directory_path() /
                   ("tabulix-undo-save-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        m_pColumn = m_Build.Column(m_Build.Set("Run"), "A", {1.0, 2.0});
        Add(GDoubleRect(1, 1, 2, 2), GObjectTypeCode::kPageOval);
        Add(GDoubleRect(4, 1, 6, 3), GObjectTypeCode::kPageRectangle);
    }
    void TearDown() override
    {
        fs::remove_all(m_Folder);
        PageObjectFixture::TearDown();
    }
    GDocument* Document() const { return Brain()->GetDocument(); }
    std::string Path(const char* name) const { return (m_Folder / name).string(); }
    // The document saved under the name without asking, as after an earlier Save As.
    void Title(const char* name) const
    {
        Document()->GetFileRef().AssignPath(Path(name));
        Document()->SetUserFileName(Path(name));
    }
    // A value put into the first cell as one step that also records the document, as a cell
    // typed into a table is (whose own record of the one cell needs a table).
    void Type(const std::string& text) const
    {
        ASSERT_TRUE(
            Brain()->RecordUndoCheckpoint(GDataMsg::kEditColumn, false, true, true, true, true));
        m_pColumn->SetCellFromText(0, text);
    }
    void SaveAs(const char* name)
    {
        m_Fakes.m_FileDialogs.ExpectSave({true, Path(name), false});
        SendMessageToBrain(GDocMsg::kFileSaveAs, nullptr);
    }
    std::string FirstCell() const { return DataWorldBuilder::Describe(m_pColumn).front(); }
    bool FileHolds(const char* name, const std::string& cellText) const
    {
        return ReadWholeFile(Path(name)).find(cellText) != std::string::npos;
    }

    fs::path m_Folder;
    DataWorldBuilder m_Build;
    GColumn* m_pColumn = nullptr;
};

}  // namespace

// Each action: t types a value, a arranges the page, s saves, o opens the saved file, u undoes,
// r redoes; after each the flag is '1' dirty or '0' clean.
TEST_F(GDocumentUndoAfterSaveTest, UndoAndRedoAreCleanOnlyBackAtTheSavedState)
{
    const struct {
        const char* name;
        const char* actions;
        const char* dirtyAfter;
    } sessions[] = {
        {"type, save, undo, redo", "tsur", "1010"},
        {"two values saved, both undone and redone", "ttsuurr", "1101110"},
        {"the undone state saved", "tsusru", "101010"},
        {"saved after an undo", "ttusruu", "1110101"},
        {"auto arrange saved and undone", "asur", "1010"},
        {"opened, typed, saved, undone", "otsur", "01010"},
    };
    int typed = 0;
    for (const auto& session : sessions) {
        SCOPED_TRACE(session.name);
        Title("run.qz3");
        SendMessageToBrain(GDocMsg::kFileSave, nullptr);
        ASSERT_FALSE(Document()->IsDirty());
        std::string dirtyAfter;
        for (const char* action = session.actions; *action != '\0'; ++action) {
            switch (*action) {
            case 't': Type(std::to_string(++typed)); break;
            case 'a': SendMessageToBrain(GPageMsg::kAutoArrange, nullptr); break;
            case 's': SendMessageToBrain(GDocMsg::kFileSave, nullptr); break;
            case 'o': {
                GFileRef ref;
                ref.AssignPath(Path("run.qz3"));
                ASSERT_TRUE(Document()->Open(&ref, false));
                m_pColumn = static_cast<GColumn*>(
                    m_Build.World()->GetChildren().front()->GetChildren().front());
                break;
            }
            case 'u': SendMessageToBrain(GUndoMsg::kUndo, nullptr); break;
            default: SendMessageToBrain(GUndoMsg::kRedo, nullptr); break;
            }
            dirtyAfter += Document()->IsDirty() ? '1' : '0';
        }
        EXPECT_EQ(dirtyAfter, session.dirtyAfter) << session.actions;
        SendMessageToBrain(GUndoMsg::kEmptyUndoAndRedoStacks, nullptr);
    }
}

// Type a value, save, undo: the file holds the value and the document does not, so File New
// asks first.
TEST_F(GDocumentUndoAfterSaveTest, FileNewAsksBeforeDroppingAnUndoneSavedValue)
{
    Title("run.qz3");
    Type("12345.5");
    SendMessageToBrain(GDocMsg::kFileSave, nullptr);
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    EXPECT_EQ(FirstCell(), "1");
    EXPECT_TRUE(FileHolds("run.qz3", "12345.5"));
    ASSERT_TRUE(Document()->IsDirty());

    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::Cancel);
    SendMessageToBrain(GDocMsg::kFileNew, nullptr);
    EXPECT_EQ(m_Fakes.m_Boxes.Shown().size(), 1u);
    EXPECT_EQ(FirstCell(), "1");
    EXPECT_TRUE(Document()->IsDirty());
}

// Undo and redo change the content, never the file the document is saved as.
TEST_F(GDocumentUndoAfterSaveTest, UndoKeepsTheNameOfTheLastSaveAs)
{
    SaveAs("first.qz3");
    Type("5");
    SaveAs("second.qz3");
    ASSERT_EQ(Document()->GetUserFileName(), "second.qz3");
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    EXPECT_EQ(Document()->GetUserFileName(), "second.qz3");
    EXPECT_EQ(Document()->GetFileRef().GetPath(), Path("second.qz3"));
    EXPECT_TRUE(Document()->IsDirty());
    SendMessageToBrain(GUndoMsg::kRedo, nullptr);
    EXPECT_EQ(Document()->GetUserFileName(), "second.qz3");
    EXPECT_FALSE(Document()->IsDirty());
}
