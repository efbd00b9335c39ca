// FFT Graph Options: the switches, labels, base column and transformed columns by their rules,
// and the check at OK.
#include <QComboBox>
#include <QLineEdit>

#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Graphs/GUIGraphFFT.h"
#include "WSource/Dialogs/CWinGraphFFTOptionsDlg.h"
#include "WSource/Shell/CWinDBListBox.h"
#include "WSource/Shell/CWinSmartCheckBox.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"
#include "tests/WSource/Shell/DBListClicks.h"

namespace {

using FFTDlg = CWinGraphFFTOptionsDlg;

// Three data sets of different kinds all hold a column named "Time": a plain run, a histogram's
// output and an FFT's output. A test that looks up "Time" therefore has to get past the other two
// sets, which shows what the dialog leaves out. Only the run has a column worth transforming,
// "Voltage".
class FFTOptionsDlgTest : public DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        m_pRun = m_Build.Set("Run 1");
        m_Build.Column(m_pRun, "Time", {1.0});
        m_pVoltage = m_Build.Column(m_pRun, "Voltage", {1.0});
        m_pBins = m_Build.Set("Histogram 1");
        // The flag, not the set's name, is what marks the set as histogram output. Without it the
        // set would count as a second plain run and "Time" would be a shared base name in every
        // test.
        m_pBins->SetHistogram(true);
        m_Build.Column(m_pBins, "Time", {1.0});
        m_pSpectrum = m_Build.Set("FFT 1");
        m_pSpectrum->SetFFT(true);
        m_Build.Column(m_pSpectrum, "Time", {1.0});
    }

    // Options as for graphs that agree: base "Time", with Voltage transformed. The flags ending in
    // Set keep their defaults here; a test turns one off to stand for graphs that disagree on that
    // value.
    GFFTGraphOptions Record() const
    {
        GFFTGraphOptions options;
        options.baseColumnName = "Time";
        options.dataColumnIDs = {m_pVoltage->GetID()};
        options.magnitudeLabel = "Amplitude";
        return options;
    }

    // The dialog gets the graph's own check, so accept() runs the real rules. It is shown without
    // a modal loop, which lets a test call accept() directly and then read result() and
    // GetOptions(). The caller owns the dialog.
    std::unique_ptr<FFTDlg> Open(const GFFTGraphOptions& options)
    {
        auto dialog = std::make_unique<FFTDlg>(nullptr, GUIGraphFFT::ValidateOptions);
        dialog->SetOptions(options);
        dialog->show();
        return dialog;
    }

    GDataSet* m_pRun = nullptr;
    GDataSet* m_pBins = nullptr;
    GDataSet* m_pSpectrum = nullptr;
    GColumn* m_pVoltage = nullptr;
};

TEST_F(FFTOptionsDlgTest, PeakFrequencyAlwaysLeavesTheLegendChecked)
{
    GFFTGraphOptions options = Record();
    options.showLegend = false;
    auto dialog = Open(options);
    auto* peak = Control<CWinSmartCheckBox>(dialog.get(), FFTDlg::kPeakFrequencyID);
    auto* legend = Control<CWinSmartCheckBox>(dialog.get(), FFTDlg::kLegendID);
    for (bool expected : {true, false}) {
        // The legend is unchecked again before each click, so the check found afterwards can only
        // come from that click. The loop covers peak frequency going on and then going off.
        legend->SetTriState(true, false);
        peak->click();
        EXPECT_EQ(peak->isChecked(), expected);
        EXPECT_TRUE(legend->isChecked());
    }
}

// Two starting points are compared. The amplitude label is agreed on and gets cleared, so it comes
// back as an empty text that still counts as set. The frequency label starts unset: left alone it
// stays unset, and typing "Hz" sets it.
TEST_F(FFTOptionsDlgTest, ALabelIsFlaggedByANonEmptyTextAndAnEmptiedOneKeepsItsFlag)
{
    GFFTGraphOptions options = Record();
    options.frequencyLabelSet = false;
    auto dialog = Open(options);
    Control<QLineEdit>(dialog.get(), FFTDlg::kAmplitudeLabelID)->clear();
    dialog->accept();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->GetOptions().magnitudeLabelSet);
    EXPECT_EQ(dialog->GetOptions().magnitudeLabel, "");
    EXPECT_FALSE(dialog->GetOptions().frequencyLabelSet);

    auto typed = Open(options);
    Control<QLineEdit>(typed.get(), FFTDlg::kFrequencyLabelID)->setText("Hz");
    // Index -1 leaves a combo box with nothing chosen, which is how a scaling without a choice
    // looks. Only the frequency list is treated so; the magnitude list is left alone and must keep
    // its flag.
    Control<QComboBox>(typed.get(), FFTDlg::kFrequencyScalingID)->setCurrentIndex(-1);
    typed->accept();
    EXPECT_TRUE(typed->GetOptions().frequencyLabelSet);
    EXPECT_EQ(typed->GetOptions().frequencyLabel, "Hz");
    // Each axis's scaling flag follows its own list.
    EXPECT_FALSE(typed->GetOptions().frequencyScalingSet);
    EXPECT_TRUE(typed->GetOptions().magnitudeScalingSet);
}

TEST_F(FFTOptionsDlgTest, UncheckingEveryColumnAsksAndNoGoesToTheList)
{
    auto dialog = Open(Record());
    auto* list = Control<CWinDBListBox>(dialog.get(), FFTDlg::kDataColumnsID);
    ClickDBListCheckBox(list, m_pVoltage->GetID(), false);
    // The answer is queued before accept(), because the question is asked and answered inside that
    // call.
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::No);
    dialog->accept();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Shown().back(),
              "You have not chosen any FFT columns.  Nothing will be displayed.  Continue anyway?");
    EXPECT_EQ(FocusedID(dialog.get()), FFTDlg::kDataColumnsID);
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::Yes);
    dialog->accept();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    // An empty list with its flag on is a real choice to show nothing. Graphs that disagree have
    // the flag off instead, so the two must not be confused.
    EXPECT_TRUE(dialog->GetOptions().dataColumnIDsSet);
    EXPECT_TRUE(dialog->GetOptions().dataColumnIDs.empty());
}

// Graphs that disagree on their base open on the first offered column (this used to show no
// column and keep each graph's own); OK gives every graph that base.
TEST_F(FFTOptionsDlgTest, DisagreeingBasesOpenOnTheFirstOfferedColumn)
{
    // The record still carries "Voltage" as base, but with its flag off. The dialog must go by the
    // flag: opening on Voltage would mean it had used one graph's base for all.
    GFFTGraphOptions options = Record();
    options.baseColumnName = "Voltage";
    options.baseColumnNameSet = false;
    options.dataColumnIDsSet = false;
    auto dialog = Open(options);
    auto* base = Control<QComboBox>(dialog.get(), FFTDlg::kBaseColumnID);
    // With a single entry, index 0 would prove nothing about which column was picked.
    ASSERT_GT(base->count(), 1);
    EXPECT_EQ(base->currentIndex(), 0);
    auto* list = Control<CWinDBListBox>(dialog.get(), FFTDlg::kDataColumnsID);
    // Nothing is checked because the graphs transform different columns. The test never clicks the
    // list, so OK hands back the flag still off and the IDs as they came in, while the base, which
    // did get a value, is now set.
    EXPECT_TRUE(list->GetCheckedIDs().empty());
    dialog->accept();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->GetOptions().baseColumnNameSet);
    EXPECT_EQ(dialog->GetOptions().baseColumnName, base->itemText(0).toStdString());
    EXPECT_FALSE(dialog->GetOptions().dataColumnIDsSet);
    EXPECT_EQ(dialog->GetOptions().dataColumnIDs, options.dataColumnIDs);
}

// Two runs that both have a Time column offer it once for each run, by its qualified name; the
// graph's base stays the column name, found in every run transformed, and the list opens on
// the run whose column the graph transforms.
TEST_F(FFTOptionsDlgTest, ASharedBaseNameIsOfferedOnceForEachDataSet)
{
    GDataSet* run2 = m_Build.Set("Run 2");
    m_Build.Column(run2, "Time", {1.0});
    GColumn* current = m_Build.Column(run2, "Current", {1.0});
    GFFTGraphOptions options = Record();
    // The transformed column is in Run 2, so the base must open on "Run 2:Time" although "Run
    // 1:Time" comes first in the list.
    options.dataColumnIDs = {current->GetID()};
    auto dialog = Open(options);
    auto* base = Control<QComboBox>(dialog.get(), FFTDlg::kBaseColumnID);
    std::vector<std::string> offered;
    for (int i = 0; i < base->count(); ++i)
        offered.push_back(base->itemText(i).toStdString());
    // Only "Time" is qualified, as it occurs in two runs; Voltage and Current occur once and stay
    // plain. The "Time" columns of the histogram and FFT sets add no entries.
    EXPECT_EQ(offered,
              (std::vector<std::string>{"Run 1:Time", "Run 2:Time", "Voltage", "Current"}));
    EXPECT_EQ(base->currentText(), QStringLiteral("Run 2:Time"));
    auto* list = Control<CWinDBListBox>(dialog.get(), FFTDlg::kDataColumnsID);
    EXPECT_EQ(list->GetDataSets(), (std::vector<int>{m_pRun->GetID(), run2->GetID()}));

    // This picks "Run 1:Time", the other run's entry. The stored base is still plain "Time", so
    // the qualifier must be taken off on the way out.
    base->setCurrentIndex(0);
    dialog->accept();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->GetOptions().baseColumnName, "Time");
}

TEST_F(FFTOptionsDlgTest, HistogramSetsAreOfferedOnlyAfterABaseChange)
{
    auto dialog = Open(Record());
    auto* base = Control<QComboBox>(dialog.get(), FFTDlg::kBaseColumnID);
    auto* list = Control<CWinDBListBox>(dialog.get(), FFTDlg::kDataColumnsID);
    EXPECT_EQ(base->currentText(), QStringLiteral("Time"));
    EXPECT_EQ(list->GetDataSets(), std::vector<int>{m_pRun->GetID()});
    // The detour through Voltage is needed because setting a combo box to the index it already has
    // is no change and sends no signal. Coming back to "Time" rebuilds the list by the rule for a
    // changed base, which lets the histogram set in but still not the FFT set.
    base->setCurrentIndex(base->findText(QStringLiteral("Voltage")));
    base->setCurrentIndex(base->findText(QStringLiteral("Time")));
    EXPECT_EQ(list->GetDataSets(), (std::vector<int>{m_pRun->GetID(), m_pBins->GetID()}));
    // The check on Voltage survives both rebuilds of the list.
    EXPECT_EQ(list->GetCheckedIDs(), std::vector<int>{m_pVoltage->GetID()});
    dialog->accept();
    EXPECT_EQ(dialog->GetOptions().baseColumnName, "Time");
}

}  // namespace
