// The Histogram Graph Options sheet: its pages fill and store by their rules, the check at OK
// sends refusals to the bin and counts page, and the page remembered at every OK press.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "WSource/Dialogs/CWinGraphHistogramOptionsDlg.h"
#include "WSource/Dialogs/CWinGraphHistogramOptionsMultiDlg.h"
#include "WSource/Dialogs/CWinHistogramAxisOptionsDlg.h"
#include "WSource/Shell/CWinDBListBox.h"
#include "WSource/Shell/CWinSmartCheckBox.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"
#include "tests/WSource/Dialogs/GraphCheckStandIns.h"
#include "tests/WSource/Shell/DBListClicks.h"
#include "tests/support/FakeHelpViewer.h"

namespace {

using Axis = CWinHistogramAxisOptionsDlg;
constexpr int kHistogramGraphPage = 0;
// Tab index of the page titled "Bin and Counts Options", the one refusals lead to.
constexpr int kAxisPage = 1;

// One set of each kind, so that the counts list has a histogram's and an FFT's output to leave
// out. Height, in the plain run, is the column that gets counted.
class HistogramOptionsSheetTest : public DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        // The remembered page is static and outlives each sheet. Without this reset a test would
        // open on the page where an earlier test pressed OK.
        CWinGraphHistogramOptionsMultiDlg::s_nLastPage = 0;
        m_pRun = m_Build.Set("Run 1");
        m_pHeight = m_Build.Column(m_pRun, "Height", {1.0, 2.0});
        m_pBins = m_Build.Set("Histogram 1");
        m_pBins->SetHistogram(true);
        m_Build.Column(m_pBins, "Counts", {1.0});
        m_pSpectrum = m_Build.Set("FFT 1");
        m_pSpectrum->SetFFT(true);
        m_Build.Column(m_pSpectrum, "Amplitude", {1.0});
    }

    // Only the counted column is given. The rest keeps the defaults of the options, such as a
    // counts maximum of 100, which the test of the count limits relies on.
    GHistogramGraphOptions Record() const
    {
        GHistogramGraphOptions options;
        options.counts.columns = {m_pHeight->GetID()};
        return options;
    }

    // With the default page of -1 the sheet stays on the page it chose itself, which the tests of
    // the remembered page and of help need. Another value switches to that page once the sheet is
    // filled and shown. The caller owns the sheet.
    std::unique_ptr<CWinGraphHistogramOptionsMultiDlg> Open(const GHistogramGraphOptions& options,
                                                            int page = -1)
    {
        auto sheet = std::make_unique<CWinGraphHistogramOptionsMultiDlg>(
            "Histogram Graph Options", GraphCheckStandIns::CheckHistogram);
        sheet->SetOptions(options);
        sheet->EnterCurrentPage();
        sheet->show();
        if (page >= 0)
            sheet->SetActivePage(page);
        return sheet;
    }

    GDataSet* m_pRun = nullptr;
    GDataSet* m_pBins = nullptr;
    GDataSet* m_pSpectrum = nullptr;
    GColumn* m_pHeight = nullptr;
};

TEST_F(HistogramOptionsSheetTest, ABinSizeThatIsNotPositiveIsRefusedOnTheAxisPage)
{
    // Zero is the edge of the rule, -2 lies beyond it and "abc" is no number at all; the three
    // share one message. Each gets a new sheet, so no refusal carries over to the next case.
    for (const char* size : {"0", "-2", "abc"}) {
        auto sheet = Open(Record(), kAxisPage);
        Type(sheet.get(), Axis::kBinSizeID, size);
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        sheet->accept();
        EXPECT_TRUE(sheet->isVisible()) << size;
        EXPECT_EQ(Shown().back(), "Bin Size must be a positive number. Please re-enter.");
        EXPECT_EQ(sheet->GetTabs()->tabText(sheet->GetActiveIndex()),
                  QStringLiteral("Bin and Counts Options"));
        EXPECT_EQ(FocusedID(sheet.get()), Axis::kBinSizeID);
        auto* edit = Control<QLineEdit>(sheet.get(), Axis::kBinSizeID);
        // The refused text stays as typed and is wholly selected, so the next key replaces it.
        EXPECT_EQ(edit->text(), QString::fromUtf8(size));
        EXPECT_EQ(edit->selectedText(), edit->text());
    }

    // Graphs that disagree leave the bin size empty, which is not tested.
    GHistogramGraphOptions disagreeing = Record();
    disagreeing.bin.binSizeSet = false;
    auto sheet = Open(disagreeing, kAxisPage);
    sheet->accept();
    ASSERT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_FALSE(sheet->GetOptions().bin.binSizeSet);
}

// Limits are cut toward zero, not rounded: 12.9 gives 12 and -3.7 gives -3, not -4. Values beyond
// 32 bits stop at the nearest end of the range, so 1e30 gives 2147483647. An emptied limit only
// loses its flag; its number stays at the default 100.
TEST_F(HistogramOptionsSheetTest, CountLimitsAreWholeNumbersAndEmptiedValuesAreUnset)
{
    struct Case {
        const char* top;
        bool set;
        int32_t stored;
    };
    // The lowest value is written as a subtraction because 2147483648 does not fit a 32-bit int,
    // and the minus sign would be applied only after the literal is read.
    const Case cases[] = {
        {"12.9", true, 12},         {"-3.7", true, -3},
        {"1e30", true, 2147483647}, {"-1e30", true, -2147483647 - 1},
        {"", false, 100},
    };
    for (const Case& each : cases) {
        auto sheet = Open(Record(), kAxisPage);
        Type(sheet.get(), Axis::kTopID, each.top);
        // The emptied bottom, right and counts label show that the rule for empty fields holds for
        // both axes and for labels as well as numbers. The bin label is filled to show that a
        // given text is stored.
        Type(sheet.get(), Axis::kBottomID, "");
        Type(sheet.get(), Axis::kRightID, "");
        Type(sheet.get(), Axis::kBinLabelID, "Height (m)");
        Type(sheet.get(), Axis::kCountsLabelID, "");
        sheet->accept();
        ASSERT_EQ(sheet->result(), QDialog::Accepted) << each.top;
        const GHistogramGraphOptions stored = sheet->GetOptions();
        EXPECT_EQ(stored.counts.maximumSet, each.set) << each.top;
        EXPECT_EQ(stored.counts.maximum, each.stored) << each.top;
        EXPECT_FALSE(stored.counts.minimumSet);
        EXPECT_FALSE(stored.bin.maximumSet);
        EXPECT_EQ(stored.bin.label, "Height (m)");
        EXPECT_FALSE(stored.counts.labelSet);
    }
}

// A count limit that is not a number is refused with a message, not dropped.
TEST_F(HistogramOptionsSheetTest, ACountLimitThatIsNotANumberIsRefused)
{
    // One sheet is used for the refusal and for the corrected value, so the test also shows that a
    // refused OK leaves the sheet in working order.
    auto sheet = Open(Record(), kAxisPage);
    Type(sheet.get(), Axis::kTopID, "abc");
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    sheet->accept();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(Shown().back(), "The Counts-Axis Bottom and Top must be numbers.  Please re-enter.");
    EXPECT_EQ(sheet->GetActiveIndex(), kAxisPage);

    // No answer is queued this time: 50 is a number and OK must pass without a question.
    Type(sheet.get(), Axis::kTopID, "50");
    sheet->accept();
    ASSERT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_TRUE(sheet->GetOptions().counts.maximumSet);
    EXPECT_EQ(sheet->GetOptions().counts.maximum, 50);
}

TEST_F(HistogramOptionsSheetTest, TheCountsListOffersNoHistogramOrFFTOutput)
{
    auto sheet = Open(Record(), kAxisPage);
    auto* list = Control<CWinDBListBox>(sheet.get(), Axis::kColumnsID);
    EXPECT_EQ(list->GetDataSets(), std::vector<int>{m_pRun->GetID()});
    EXPECT_EQ(list->GetCheckedIDs(), std::vector<int>{m_pHeight->GetID()});

    // Height is the only column checked, so taking it off leaves nothing to count. No then keeps
    // the sheet open on this page.
    ClickDBListCheckBox(list, m_pHeight->GetID(), false);
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::No);
    sheet->accept();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(Shown().back(),
              "You have not chosen any columns.  Nothing will be displayed.  Continue anyway?");
    EXPECT_EQ(sheet->GetActiveIndex(), kAxisPage);
}

// Three kinds of value open without an answer: a check box on the first page, the stacking choice
// and the column list on the second. Passing through OK untouched must not turn any of them into a
// choice.
TEST_F(HistogramOptionsSheetTest, DisagreeingValuesStayUnsetUntilGiven)
{
    GHistogramGraphOptions options = Record();
    options.graph.showLegendSet = false;
    options.counts.stackColumnsSet = false;
    options.counts.columnsSet = false;
    auto sheet = Open(options);
    auto* legend = Control<CWinSmartCheckBox>(sheet.get(), CWinGraphHistogramOptionsDlg::kLegendID);
    EXPECT_TRUE(legend->IsIndeterminate());
    sheet->SetActivePage(kAxisPage);
    auto* list = Control<CWinDBListBox>(sheet.get(), Axis::kColumnsID);
    EXPECT_TRUE(list->GetCheckedIDs().empty());
    // The run is expanded although none of its columns is checked.
    EXPECT_EQ(list->GetExpandedIDs(), std::vector<int>{m_pRun->GetID()});
    sheet->accept();
    ASSERT_EQ(sheet->result(), QDialog::Accepted);
    const GHistogramGraphOptions stored = sheet->GetOptions();
    EXPECT_FALSE(stored.graph.showLegendSet);
    EXPECT_FALSE(stored.counts.stackColumnsSet);
    EXPECT_FALSE(stored.counts.columnsSet);
    // The IDs come back as they went in, next to a flag that is off. A caller has to look at the
    // flag first, since the list alone would read as a choice.
    EXPECT_EQ(stored.counts.columns, options.counts.columns);
}

// The page is recorded when OK is pressed, before it is known whether the check passes, and Cancel
// records nothing. So a refused OK on page 1 counts, while the later Cancel on page 0 leaves the
// remembered page at 1.
TEST_F(HistogramOptionsSheetTest, ARefusedOkIsRememberedAsTheNextRunsPage)
{
    auto refused = Open(Record(), kAxisPage);
    Type(refused.get(), Axis::kBinStartID, "abc");
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    refused->accept();
    // back() on an empty vector is undefined, so the test stops here if no box was shown.
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().back(), "Bin Start must be a number.  Please re-enter.");
    EXPECT_EQ(FocusedID(refused.get()), Axis::kBinStartID);
    refused->reject();
    EXPECT_EQ(CWinGraphHistogramOptionsMultiDlg::s_nLastPage, kAxisPage);

    // Open gets no page here, so the active page is the one the sheet remembered.
    auto next = Open(Record());
    EXPECT_EQ(next->GetActiveIndex(), kAxisPage);
    next->SetActivePage(kHistogramGraphPage);
    next->reject();
    EXPECT_EQ(CWinGraphHistogramOptionsMultiDlg::s_nLastPage, kAxisPage);
}

// Each page of the sheet is explained in its own section of the histogram's page.
TEST_F(HistogramOptionsSheetTest, HelpOpensTheHistogramPageAtTheActivePagesSection)
{
    FakeHelpViewer viewer;
    viewer.ShowEveryPage();
    // SetUp put the remembered page at 0, so the first request must be for the graph page's
    // section and the second, after the switch, for the axes.
    auto sheet = Open(Record());
    sheet->OpenHelpTopic();
    sheet->SetActivePage(kAxisPage);
    sheet->OpenHelpTopic();
    // The count is asserted because the lines below index both requests. They compare only the end
    // of each address, as its beginning depends on where the help files lie.
    ASSERT_EQ(viewer.PageRequests().size(), 2u);
    EXPECT_TRUE(viewer.PageRequests()[0].ends_with("/Help/Histogram.html#graphpage"))
        << viewer.PageRequests()[0];
    EXPECT_TRUE(viewer.PageRequests()[1].ends_with("/Help/Histogram.html#axespage"))
        << viewer.PageRequests()[1];
}

}  // namespace
