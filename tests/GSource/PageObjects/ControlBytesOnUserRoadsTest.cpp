// Text cells that hold control bytes (a backspace, a file separator, DEL) keep them along the
// roads they come in by: Edit > Paste of clipboard text into a data table, File > Import of a
// text file, and Copy and Paste in the data browser; then Save and Open give them back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GClipboardText.h"
#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "Platform/FileDialogs.h"
#include "tests/GSource/PageObjects/TableOnPageFixture.h"
#include "tests/support/DocumentStreamSupport.h"

namespace {

namespace fs = std::filesystem;

// Two columns of cells with control bytes (octal: 010 backspace, 034 file separator, 177 DEL),
// as tab-separated lines.
const std::string kControlBytesLines = "a\010b\tc\034d\n\010\t\034\n1\010\t2\034\n\0345\t\177\n";
const std::vector<std::string> kFirstColumnCells = {"a\010b", "\010", "1\010", "\0345"};
const std::vector<std::string> kSecondColumnCells = {"c\034d", "\034", "2\034", "\177"};

class ControlBytesOnUserRoadsTest : public TableOnPageFixture {
protected:
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove(m_DocumentPath, ignored);
        fs::remove(m_TextPath, ignored);
        TableOnPageFixture::TearDown();
    }
    static void DeliverPostedControlBytesMessages()
    {
        while (HasAsyncMessages())
            DeliverNextAsyncMessage();
    }
    // File > Save to the test's file, then File > Open of it.
    void SaveAndOpenControlBytes()
    {
        ASSERT_TRUE(SaveAndOpenDocumentAt(Brain()->GetDocument(), m_DocumentPath.string()));
    }
    // The cells of every column of every data set, in order.
    std::vector<std::vector<std::string>> AllControlBytesCells() const
    {
        std::vector<std::vector<std::string>> cells;
        for (GStdObject* child : World()->GetChildren())
            if (auto* set = dynamic_cast<GDataSet*>(child))
                for (int id : set->GetColumnIDs())
                    cells.push_back(Cells(set->GetColumn(id)));
        return cells;
    }

    fs::path m_DocumentPath = fs::temp_directory_path() /
                              ("tabulix-control-roads-" + std::to_string(::getpid()) + ".qz3");
    fs::path m_TextPath = fs::temp_directory_path() /
                          ("tabulix-control-roads-" + std::to_string(::getpid()) + ".txt");
};

}  // namespace

TEST_F(ControlBytesOnUserRoadsTest, PastedIntoATableAndSavedTheyOpenAsPasted)
{
    GDataSet* set = m_Build.Set("Run");
    GColumn* p = m_Build.Column(set, "P");
    GColumn* q = m_Build.Column(set, "Q");
    Table()->SetColumns({p->GetID(), q->GetID()}, true);
    Target(Table());
    ASSERT_TRUE(CopyTextToClipboard(kControlBytesLines, true));
    ASSERT_EQ(Command(GCoreMsg::kEditPaste), 1);
    const std::vector<std::vector<std::string>> pasted = {kFirstColumnCells, kSecondColumnCells};
    ASSERT_EQ(AllControlBytesCells(), pasted);

    SaveAndOpenControlBytes();
    EXPECT_EQ(AllControlBytesCells(), pasted);
    EXPECT_TRUE(m_Fakes.m_Boxes.ShownTexts().empty());
}

TEST_F(ControlBytesOnUserRoadsTest, ImportedFromATextFileAndSavedTheyOpenAsImported)
{
    std::ofstream(m_TextPath, std::ios::binary) << kControlBytesLines;
    m_Fakes.m_FileDialogs.ExpectOpen(Platform::FileDialogChoice{true, m_TextPath.string(), false});
    Command(GSourceMsg::kImportText);
    DeliverPostedControlBytesMessages();
    const std::vector<std::vector<std::string>> imported = {kFirstColumnCells, kSecondColumnCells};
    ASSERT_EQ(AllControlBytesCells(), imported);

    SaveAndOpenControlBytes();
    EXPECT_EQ(AllControlBytesCells(), imported);
    EXPECT_TRUE(m_Fakes.m_Boxes.ShownTexts().empty());
}

TEST_F(ControlBytesOnUserRoadsTest, CopiedInTheDataBrowserTheyPasteAndOpenWithTheirNames)
{
    GDataSet* set = m_Build.Set("Run\0101");
    m_Build.Column(set, "N\034", {"a\010b", 1.0, "\034"});
    std::vector<GObjectRef> chosen{set->GetTypeAndID()};
    ASSERT_EQ(World()->Message(GDataMsg::kDataBrowserCopy, &chosen), 0);
    ASSERT_EQ(World()->Message(GDataMsg::kDataBrowserPaste, nullptr), 1);
    const std::vector<std::string> cells = {"a\010b", "1", "\034"};
    const std::vector<std::vector<std::string>> both = {cells, cells};
    ASSERT_EQ(AllControlBytesCells(), both);

    SaveAndOpenControlBytes();
    EXPECT_EQ(AllControlBytesCells(), both);
    ASSERT_EQ(World()->GetChildren().size(), 2u);
    for (GStdObject* child : World()->GetChildren()) {
        auto* opened = dynamic_cast<GDataSet*>(child);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->GetName().rfind("Run\0101", 0), 0u);
        EXPECT_NE(opened->FindColumnByName("N\034"), nullptr);
    }
}
