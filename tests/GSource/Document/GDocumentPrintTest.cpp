// The document's printing commands: every page with its footer, the graphs and data tables of
// the current page, and the printing options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GApplicationPreferences.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GUITable.h"
#include "tests/support/FakePrinter.h"
#include "tests/support/PageObjectFixture.h"
#include "tests/support/ScriptedDialogRunner.h"
#include "tests/support/ScriptedPrintDialog.h"

namespace {

// A data table that records what it was asked to do.
class RecordingTable : public GUITable {
public:
    using GUITable::GUITable;
    // Counts the call instead of printing, so a test can tell which tables a print command reached
    // and how often.
    void PrintTable() override { ++m_nPrints; }
    // Keeps the row and column ID of each call in order, without opening an editor, so both the
    // arguments and the number of calls can be checked.
    void StartCellEdit(int row, int32_t columnID) override { m_Edits.push_back({row, columnID}); }
    int m_nPrints = 0;
    std::vector<std::pair<int, int32_t>> m_Edits;
};

}  // namespace

class GDocumentPrintTest : public PageObjectFixture {
protected:
    void SetUp() override
    {
        PageObjectFixture::SetUp();
        // The fixture's members are constructed before SetUp runs, so m_Printer already exists
        // when the drawing code sets up its printer here.
        GDrawing::InitializePrinter();
    }
    GDocument* Document() const { return Brain()->GetDocument(); }
    GPage* AddPage(const std::string& title) const
    {
        auto* page = new GPage(GObjectTypeCode::kPage, Document());
        page->SetTitle(title);
        Document()->AddChild(page);
        return page;
    }
    // The footer texts drawn on each printed sheet.
    std::vector<std::string> SheetFooters() const
    {
        // Gives one string per sheet, in printing order. A sheet with no text still adds an empty
        // string, so index n always means sheet n.
        std::vector<std::string> footers;
        for (const auto& sheet : m_Printer.Pages()) {
            std::string text;
            // Joins every text drawn on the sheet, whatever drew it, which is why the tests search
            // these strings for a page number instead of comparing them whole.
            for (const RecordedCall& call : sheet->CallsNamed("DrawText"))
                text += call.text;
            footers.push_back(text);
        }
        return footers;
    }

    FakePrinter m_Printer{FakePrinter::LetterMetrics(600, 150)};
    ScriptedPrintDialog m_Dialog;
};

TEST_F(GDocumentPrintTest, PrintPutsEveryPageOnASheetWithItsOwnFooter)
{
    AddPage("Two");
    AddPage("Three");
    // A zero-based index, so 2 is the third page. Printing starts away from the first page, so the
    // checks below can tell a restored current page from one left at the start.
    int last = 2;
    SendMessageToBrain(GPageMsg::kGoToPage, &last);
    Brain()->SetShowFooter(true);
    Brain()->SetShowFooterPageNumber(true);
    Brain()->SetLargeText(true);
    // Fitting lasts for one print: the flag is off again afterwards, while the large text setting
    // set above stays on.
    Document()->SetFitObjectsToPage(true);

    EXPECT_EQ(SendMessageToBrain(GDocMsg::kFilePrint, nullptr), 0);
    EXPECT_EQ(m_Dialog.m_nRuns, 1);
    EXPECT_FALSE(m_Printer.IsPortrait());  // documents print landscape unless told otherwise
    EXPECT_EQ(m_Printer.JobsEnded(), 1);
    const std::vector<std::string> footers = SheetFooters();
    // Stops the test on a wrong count, since the loop below indexes three footers.
    ASSERT_EQ(footers.size(), 3u);
    // Sheet index n carries page number n + 1 in parentheses, so the sheets must hold (1), (2) and
    // (3) in that order.
    for (int n = 0; n < 3; ++n)
        EXPECT_NE(footers[n].find("(" + std::to_string(n + 1) + ")"), std::string::npos)
            << footers[n];
    // Printing goes through all the pages, yet the page that was current must be current and
    // active again, and the first page must not be left active.
    EXPECT_EQ(Document()->GetCurrentPageIndex(), 2);
    EXPECT_TRUE(Document()->GetCurrentPage()->IsActive());
    EXPECT_FALSE(Document()->GetPage(0)->IsActive());
    EXPECT_TRUE(Brain()->GetLargeText());
    EXPECT_FALSE(Document()->GetFitObjectsToPage());
    EXPECT_EQ(Document()->GetUndoCount(), 1);  // only the Go to Page step
}

TEST_F(GDocumentPrintTest, WithoutTheDialogOrWithItCancelled)
{
    // Overrides the landscape default, and must be set before the command for the printer to
    // receive it.
    Document()->SetPortrait(true);
    SendMessageToBrain(GDocMsg::kFilePrintNoDialog, nullptr);
    EXPECT_EQ(m_Dialog.m_nRuns, 0);
    EXPECT_TRUE(m_Printer.IsPortrait());
    EXPECT_EQ(m_Printer.Pages().size(), 1u);

    m_Dialog.m_bAccept = false;
    SendMessageToBrain(GDocMsg::kFilePrint, nullptr);
    EXPECT_EQ(m_Dialog.m_nRuns, 1);
    // Still the one job from the print without a dialog: cancelling ends no job of its own.
    EXPECT_EQ(m_Printer.JobsEnded(), 1);

    m_Printer.FailBegin(true);  // no job: nothing printed, the page still current
    SendMessageToBrain(GDocMsg::kFilePrintNoDialog, nullptr);
    EXPECT_EQ(m_Printer.JobsEnded(), 1);
    EXPECT_EQ(Document()->GetCurrentPage(), Page());
}

// A print dialog where the user narrows the pages.
class PageRangeDialog final : public Platform::PrintDialog {
public:
    // Installing returns the dialog that was in place, which is kept so that the destructor can
    // put it back.
    PageRangeDialog(int32_t first, int32_t last)
        : m_nFirst(first), m_nLast(last), m_pPrevious(Platform::InstallPrintDialog(this))
    {}
    // Restores the fixture's dialog when the object goes out of scope. Nested ones must therefore
    // be destroyed in reverse order of creation, or a destroyed dialog would be installed again.
    ~PageRangeDialog() override { Platform::InstallPrintDialog(m_pPrevious); }
    bool Run(Platform::Printer&) override { return true; }
    bool RunForPages(Platform::Printer&, Platform::PrintChoice& choice) override
    {
        // Read before it is overwritten: on entry lastPage holds the last page the document
        // offers, on return the user's choice.
        m_nOffered = choice.lastPage;
        choice.firstPage = m_nFirst;
        choice.lastPage = m_nLast;
        return true;
    }
    int32_t m_nFirst, m_nLast, m_nOffered = 0;

private:
    Platform::PrintDialog* m_pPrevious;
};

TEST_F(GDocumentPrintTest, ThePrintDialogsPageRangeChoosesTheSheets)
{
    AddPage("Two");
    AddPage("Three");
    AddPage("Four");
    Brain()->SetShowFooter(true);
    Brain()->SetShowFooterPageNumber(true);
    struct Case {
        int32_t first, last;
        std::vector<int> pages;  // the page numbers printed
    };
    // The document has four pages. A range is cut to those that exist, so 3 to 9 prints 3 and 4,
    // and 0 to 1 prints only 1. A reversed range such as 3 to 2 holds no page and prints nothing.
    const Case cases[] = {{2, 3, {2, 3}}, {4, 4, {4}}, {3, 9, {3, 4}}, {0, 1, {1}}, {3, 2, {}}};
    for (const Case& c : cases) {
        PageRangeDialog dialog(c.first, c.last);
        // Taken before the command, because the printer's job count runs on through all the cases.
        const int jobs = m_Printer.JobsEnded();
        SendMessageToBrain(GDocMsg::kFilePrint, nullptr);
        // Every run is offered all four pages again, so a range chosen in one case does not narrow
        // the next.
        EXPECT_EQ(dialog.m_nOffered, 4);
        if (c.pages.empty()) {
            EXPECT_EQ(m_Printer.JobsEnded(), jobs);
            continue;
        }
        const std::vector<std::string> footers = SheetFooters();
        ASSERT_EQ(footers.size(), c.pages.size()) << c.first << "-" << c.last;
        for (std::size_t n = 0; n < c.pages.size(); ++n)
            EXPECT_NE(footers[n].find("(" + std::to_string(c.pages[n]) + ")"), std::string::npos)
                << footers[n];
    }
    // No range, not even one without the first page, moves the document off the page it was on.
    EXPECT_EQ(Document()->GetCurrentPageIndex(), 0);
}

TEST_F(GDocumentPrintTest, PrintGraphsPrintsTheSelectedOnesOrAllAndGroupsWhole)
{
    PageObjectProbe* first = Add(GDoubleRect(1, 1, 3, 3), GObjectTypeCode::kPageGraphCartesian);
    Add(GDoubleRect(4, 1, 6, 3), GObjectTypeCode::kPageGraphCartesian);
    PageObjectProbe* group = Add(GDoubleRect(1, 4, 6, 6), GObjectTypeCode::kPageGroup);
    PageObjectProbe::AddTo(group, GDoubleRect(1, 4, 3, 6), GObjectTypeCode::kPageGraphCartesian);
    PageObjectProbe::AddTo(group, GDoubleRect(4, 4, 6, 6), GObjectTypeCode::kPageGraphCartesian);
    AddPage("Other");  // its graphs are not the current page's
    // Not a graph, so it must add no sheet to the count below.
    Add(GDoubleRect(1, 1, 2, 2), GObjectTypeCode::kPageRectangle);

    SendMessageToBrain(GQZMsg::kFilePrintGraph, nullptr);
    EXPECT_EQ(m_Printer.Pages().size(), 3u);  // two graphs, then the group once

    first->SetSelected(true);
    SendMessageToBrain(GQZMsg::kFilePrintGraph, nullptr);
    // Each command is one job however many sheets it has: three sheets, then one, make two jobs.
    EXPECT_EQ(m_Printer.JobsEnded(), 2);
    EXPECT_EQ(m_Printer.Pages().size(), 1u);
}

TEST_F(GDocumentPrintTest, PrintDataTablesPrintsTheSelectedOnesOrAll)
{
    auto* one = new RecordingTable(GObjectTypeCode::kPageTable, Page());
    auto* two = new RecordingTable(GObjectTypeCode::kPageTable, Page());
    Page()->AddChild(one);
    Page()->AddChild(two);
    SendMessageToBrain(GQZMsg::kFilePrintData, nullptr);
    EXPECT_EQ(one->m_nPrints, 1);
    EXPECT_EQ(two->m_nPrints, 1);
    // The counts are never reset, so after this second command the unselected table stays at 1 and
    // the selected one reaches 2.
    two->SetSelected(true);
    SendMessageToBrain(GQZMsg::kFilePrintData, nullptr);
    EXPECT_EQ(one->m_nPrints, 1);
    EXPECT_EQ(two->m_nPrints, 2);
}

TEST_F(GDocumentPrintTest, PrintingOptionsStoreTheFooterAndMakeRoomForIt)
{
    ScriptedDialogRunner dialogs;
    dialogs.m_EditPrintOptions = [](GFooterOptions& footer) {
        footer.ShowFooter = true;
        footer.FooterName = "Lab 4";
        footer.ShowFooterPageNumber = true;
    };
    // Measured while the footer is still off, to compare with the height left once it is on.
    const int fullHeight = GDrawing::GetPrinterPageRect().Height();
    dialogs.m_bAccept = false;
    SendMessageToBrain(GQZMsg::kPrintOptions, nullptr);
    // A cancelled dialog must leave the brain's footer setting as it was, whatever was edited.
    EXPECT_FALSE(Brain()->GetShowFooter());

    dialogs.m_bAccept = true;
    SendMessageToBrain(GQZMsg::kPrintOptions, nullptr);
    EXPECT_EQ(dialogs.m_FrontEndDialogs,
              (std::vector<std::string>{"PrintOptions", "PrintOptions"}));
    EXPECT_TRUE(Brain()->GetShowFooter());
    EXPECT_EQ(Brain()->GetFooterName(), "Lab 4");
    EXPECT_TRUE(Brain()->GetPreferences().FooterOptions.ShowFooterPageNumber);
    EXPECT_LT(GDrawing::GetPrinterPageRect().Height(), fullHeight);
    // Reads the preferences back starting from default ones instead of the brain's current set, so
    // this checks what was stored.
    EXPECT_TRUE(Brain()->ReadPreferences(GApplicationPreferences()).FooterOptions.ShowFooter);
}

// In page-layout view the page is the printer's page: the footer's band is taken from it before
// the page is sized again, and an object reaching into the band is fitted above it, so that the
// footer never prints over the page's content.
TEST_F(GDocumentPrintTest, TheFooterTurnedOnInPageLayoutViewGetsABandOfItsOwn)
{
    GMainWindow* window = Brain()->GetMainWindow();
    ASSERT_NE(window, nullptr);
    window->SetPageView(3);
    const GDoubleRect full = Page()->GetBounds();
    ASSERT_FALSE(full.IsEmpty());
    // Two units high and resting on the page's bottom edge, so any band taken there must cut into
    // it.
    PageObjectProbe* low = Add(GDoubleRect(1.0, full.bottom - 2.0, 3.0, full.bottom));

    ScriptedDialogRunner dialogs;
    dialogs.m_EditPrintOptions = [](GFooterOptions& footer) { footer.ShowFooter = true; };
    SendMessageToBrain(GQZMsg::kPrintOptions, nullptr);
    const GDoubleRect page = Page()->GetBounds();
    EXPECT_DOUBLE_EQ(page.bottom, GDrawing::GetPrinterPageBounds().bottom);
    // The band is 0.25 high: a page ending at 8.0 would end at 7.75, and the object that reached
    // 8.0 must then end no lower than that.
    EXPECT_DOUBLE_EQ(page.bottom, full.bottom - 0.25);
    EXPECT_LE(low->GetBounds().bottom, page.bottom);
}

TEST_F(GDocumentPrintTest, ACellEditSavedWithTheFileIsResumedOnItsTable)
{
    auto* table = new RecordingTable(GObjectTypeCode::kPageTable, Page());
    Page()->AddChild(table);
    // The table is named by its ID, followed by the row and the column ID that StartCellEdit
    // should receive.
    Document()->SetPendingTableEdit(table->GetID(), 4, 77);
    Document()->ResumePendingTableEdit();
    EXPECT_EQ(table->m_Edits, (std::vector<std::pair<int, int32_t>>{{4, 77}}));
    // Resuming also makes the table the page's current sub-target.
    EXPECT_EQ(Page()->GetCurrentSubTarget().m_nID, table->GetID());

    Document()->SetPendingTableEdit(Page()->GetID(), 1, 1);  // not a table: nothing
    Document()->ResumePendingTableEdit();
    // Still only the first edit: the page's ID starts none, and the edit already resumed is not
    // started again.
    EXPECT_EQ(table->m_Edits.size(), 1u);
}
