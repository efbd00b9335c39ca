// What a histogram's bin column shows after its bins are set in the Histogram Graph Options
// sheet: every bin edge in the places of the bin size and start, after each change of the
// bins and after Save and Open.
#include <QLineEdit>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIGraphHistogram.h"
#include "WSource/Dialogs/CWinGraphHistogramOptionsMultiDlg.h"
#include "WSource/Dialogs/CWinHistogramAxisOptionsDlg.h"
#include "WSource/Shell/CWinDBListBox.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"
#include "tests/WSource/Shell/DBListClicks.h"

namespace {

using BinAxisPage = CWinHistogramAxisOptionsDlg;
constexpr int kBinDisplayAxisPage = 1;

class HistogramBinDisplayTest : public DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        GDataSet* run = m_Build.Set("Run 1");
        std::vector<Cell> lengths;
        for (int hundredths = 1001; hundredths <= 1013; ++hundredths)
            lengths.emplace_back(hundredths / 100.0);
        m_nLength = m_Build.Column(run, "Length", lengths)->GetID();
        UseShellDialogRunner();
    }

    static GUIGraphHistogram* TheGraph()
    {
        for (GUIObject* object : GetApplicationBrain()->GetCurrentPage()->GetObjects())
            if (auto* graph = dynamic_cast<GUIGraphHistogram*>(object))
                return graph;
        return nullptr;
    }

    // The graph's Options command on the selected graph, its sheet's bin page filled by the
    // test, counting the column of lengths, and accepted with OK.
    void SetBinsInTheSheet(const char* size, const char* start)
    {
        GPage* page = Brain()->GetCurrentPage();
        page->SelectAllObjects(false);
        TheGraph()->SetSelected(true);
        const int length = m_nLength;
        EXPECT_TRUE(CommandThroughDialog(
            GGraphMsg::kOnGraphHistogramOptions, nullptr, [=](QWidget* dialog) {
                auto* sheet = static_cast<CWinGraphHistogramOptionsMultiDlg*>(dialog);
                sheet->SetActivePage(kBinDisplayAxisPage);
                // A new graph counts the data set's column already.
                auto* columns = Control<CWinDBListBox>(sheet, BinAxisPage::kColumnsID);
                if (columns->GetCheckedIDs() != std::vector<int>{length})
                    ClickDBListCheckBox(columns, length, false);
                EXPECT_EQ(columns->GetCheckedIDs(), std::vector<int>{length});
                Type(sheet, BinAxisPage::kBinSizeID, size);
                Type(sheet, BinAxisPage::kBinStartID, start);
            }));
    }

    // The bin column's cells as the table shows them, and, told independently, each bin
    // edge written with the places given.
    static void ExpectBinsShownWith(int places)
    {
        GUIGraphHistogram* graph = TheGraph();
        ASSERT_NE(graph, nullptr);
        ASSERT_FALSE(graph->GetTraces().empty());
        auto* bins =
            dynamic_cast<GColumn*>(GetDataObjectPtr(graph->GetTraces()[0].m_nBaseColumnID));
        ASSERT_NE(bins, nullptr);
        std::vector<std::string> shown;
        std::vector<std::string> written;
        for (int row = 0; row < bins->GetCellCount(); ++row) {
            if (bins->GetCellAt(row).GetKind() != kCellNumber)
                continue;
            shown.push_back(bins->GetCellDisplayText(row));
            char text[64];
            std::snprintf(text, sizeof text, "%.*f", places, bins->GetValueAt(row));
            written.push_back(text);
        }
        EXPECT_GE(shown.size(), 2u);
        EXPECT_EQ(shown, written);
        EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), shown.size());
    }

    int m_nLength = 0;
};

// Values 10.01 to 10.13 in bins of 0.05 from 10 showed "10.0, 10.1, 10.1", and in bins of
// 0.025 "10.0, 10.0, 10.1, 10.1, 10.1": the places were those of the bins the graph was made
// with.
TEST_F(HistogramBinDisplayTest, EveryChangeOfTheBinsShowsTheEdgesInTheirPlaces)
{
    ASSERT_GT(Brain()->GetCurrentPage()->Message(GGraphMsg::kNewGraphHistogram, nullptr), 0);
    SetBinsInTheSheet("0.05", "10");
    ExpectBinsShownWith(2);
    SetBinsInTheSheet("0.025", "10");
    ExpectBinsShownWith(3);
    SaveAndReopen();
    ExpectBinsShownWith(3);
    SetBinsInTheSheet("0.1", "10");
    ExpectBinsShownWith(1);
}

}  // namespace
