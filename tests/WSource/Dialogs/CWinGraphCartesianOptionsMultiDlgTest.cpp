// The cartesian Graph Options sheet: the switches, title and grid on the graph page, the
// columns, scaling and limits on the axes page, the check at OK and the page it reopens on.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "GSource/Core/GHelp.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "WSource/Dialogs/CWinCartesianAxisOptionsDlg.h"
#include "WSource/Dialogs/CWinGraphCartesianOptionsDlg.h"
#include "WSource/Dialogs/CWinGraphCartesianOptionsMultiDlg.h"
#include "WSource/Dialogs/CWinXOptionsDlg.h"
#include "WSource/Shell/CTickStyleComboBox.h"
#include "WSource/Shell/CWinDBListBox.h"
#include "WSource/Shell/CWinDialogRunner.h"
#include "WSource/Shell/CWinSmartCheckBox.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"
#include "tests/WSource/Shell/DBListClicks.h"
#include "tests/support/FakeHelpViewer.h"

namespace {

using CartesianPage = CWinGraphCartesianOptionsDlg;
using Axes = CWinCartesianAxisOptionsDlg;
constexpr int kGraphPage = 0;
constexpr int kAxesPage = 1;

// Provides three data sets that differ in their X column: S1 and S2 hold "Time", S3 holds "X", and
// each has one further column to plot. Record() describes a graph of A against Time, and Open()
// puts such a record on a sheet.
class CartesianOptionsSheetTest : public DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        // The last page is static and outlives each sheet. Without this reset, a sheet opened with
        // no page asked for would start wherever an earlier test had left it.
        CWinGraphCartesianOptionsMultiDlg::s_nLastPage = 0;
        m_pS1 = m_Build.Set("S1");
        m_Build.Column(m_pS1, "Time", {1.0});
        m_pA = m_Build.Column(m_pS1, "A", {1.0});
        m_pS2 = m_Build.Set("S2");
        m_Build.Column(m_pS2, "Time", {1.0});
        m_pB = m_Build.Column(m_pS2, "B", {1.0});
        m_pS3 = m_Build.Set("S3");
        m_Build.Column(m_pS3, "X", {1.0});
        m_pC = m_Build.Column(m_pS3, "C", {1.0});
    }

    GCartesianGraphOptions Record() const
    {
        // Built anew on each call, with unnamed fields at their defaults, so a test can compare a
        // record that went through a dialog with a fresh Record().
        GCartesianGraphOptions options;
        options.graph.title = "Motion";
        options.axes.x.columnNames = {"Time", "X"};
        options.axes.x.columnName = "Time";
        options.axes.y.xColumnName = "Time";
        options.axes.y.traceIDs = {m_pA->GetID()};
        return options;
    }

    // A sheet on the record, shown on the page asked.
    std::unique_ptr<CWinGraphCartesianOptionsMultiDlg> Open(const GCartesianGraphOptions& options,
                                                            int page = -1)
    {
        // The sheet is given the graph's own check, so the refusals and questions tested below at
        // OK are those of GUIGraphCartesian.
        auto sheet = std::make_unique<CWinGraphCartesianOptionsMultiDlg>(
            "Graph Options", GUIGraphCartesian::ValidateOptions);
        // The record has to be in place before EnterCurrentPage(), which fills the page from it.
        sheet->SetOptions(options);
        sheet->EnterCurrentPage();
        sheet->show();
        // The default of -1 leaves the sheet on the page it chose itself, which the test of the
        // remembered page relies on.
        if (page >= 0)
            sheet->SetActivePage(page);
        return sheet;
    }

    GDataSet* m_pS1 = nullptr;
    GDataSet* m_pS2 = nullptr;
    GDataSet* m_pS3 = nullptr;
    GColumn* m_pA = nullptr;
    GColumn* m_pB = nullptr;
    GColumn* m_pC = nullptr;
};

TEST_F(CartesianOptionsSheetTest, DisagreeingSwitchesStayUnsetUntilClicked)
{
    GCartesianGraphOptions options = Record();
    // A cleared "Set" flag means there is no common value to show, so the box appears
    // indeterminate instead of on or off.
    options.graph.interpolateSet = false;
    options.graph.showLegendSet = false;
    auto sheet = Open(options);
    auto* interpolate = Control<CWinSmartCheckBox>(sheet.get(), CartesianPage::kInterpolateID);
    EXPECT_TRUE(interpolate->IsIndeterminate());
    // The first click on an indeterminate box leads to unchecked, not to checked.
    interpolate->click();
    EXPECT_FALSE(interpolate->IsIndeterminate());
    EXPECT_FALSE(interpolate->isChecked());
    sheet->accept();
    ASSERT_EQ(sheet->result(), QDialog::Accepted);
    const GCartesianGraphPart stored = sheet->GetOptions().graph;
    // The click turned "no common value" into a definite off: the flag is raised and the value is
    // false. The legend box was not clicked and stays unset.
    EXPECT_TRUE(stored.interpolateSet);
    EXPECT_FALSE(stored.interpolate);
    EXPECT_FALSE(stored.showLegendSet);
    // The two switches without a box pass through.
    EXPECT_EQ(stored.showPointsSet, options.graph.showPointsSet);
    EXPECT_EQ(stored.showTangent, options.graph.showTangent);
}

TEST_F(CartesianOptionsSheetTest, CheckingBarGraphUnchecksLinesAndProtectorsOnlyWhenChecked)
{
    auto sheet = Open(Record());
    auto* bars = Control<CWinSmartCheckBox>(sheet.get(), CartesianPage::kBarGraphID);
    auto* lines = Control<CWinSmartCheckBox>(sheet.get(), CartesianPage::kConnectLinesID);
    auto* protectors = Control<CWinSmartCheckBox>(sheet.get(), CartesianPage::kPointProtectorsID);
    // Both must be on at the start, or finding them off after the click would prove nothing.
    ASSERT_TRUE(lines->isChecked() && protectors->isChecked());
    bars->click();
    EXPECT_FALSE(lines->isChecked());
    EXPECT_FALSE(protectors->isChecked());
    // Unchecking the bars does not bring the lines and point protectors back.
    bars->click();
    EXPECT_FALSE(bars->isChecked());
    EXPECT_FALSE(lines->isChecked());
    EXPECT_FALSE(protectors->isChecked());
}

TEST_F(CartesianOptionsSheetTest, TheTitleFlagIsRaisedOnlyByTyping)
{
    // Both runs end with an empty title. Only the flag tells a title left alone from one the user
    // typed and erased again.
    for (bool typed : {false, true}) {
        GCartesianGraphOptions options = Record();
        options.graph.titleSet = false;
        options.graph.title.clear();
        auto sheet = Open(options);
        auto* title = Control<QLineEdit>(sheet.get(), CartesianPage::kTitleID);
        if (typed) {
            title->setFocus();
            // Real key events are needed: QLineEdit emits textEdited for a user's edit but not for
            // setText().
            QTest::keyClicks(title, "a");
            QTest::keyClick(title, Qt::Key_Backspace);
        }
        sheet->accept();
        EXPECT_EQ(sheet->GetOptions().graph.titleSet, typed);
        EXPECT_EQ(sheet->GetOptions().graph.title, "");
    }
}

TEST_F(CartesianOptionsSheetTest, EachTickStyleShowsByItsOwnFlag)
{
    GCartesianGraphOptions options = Record();
    options.graph.majorTickStyle = 2;
    options.graph.minorTickStyleSet = false;
    options.graph.minorTickColorSet = false;
    auto sheet = Open(options);
    EXPECT_EQ(Control<CTickStyleComboBox>(sheet.get(), 1317)->currentIndex(), 2);
    // An index of -1 means no entry is selected, the combo box's way of showing an unset value.
    EXPECT_EQ(Control<CTickStyleComboBox>(sheet.get(), 1321)->currentIndex(), -1);
    EXPECT_EQ(Control<QComboBox>(sheet.get(), 1327)->currentIndex(), -1);
    // Only the major style is changed, so the minor style and colour must come back unset.
    Control<CTickStyleComboBox>(sheet.get(), 1317)->setCurrentIndex(5);
    sheet->accept();
    const GCartesianGraphPart stored = sheet->GetOptions().graph;
    EXPECT_EQ(stored.majorTickStyle, 5);
    EXPECT_FALSE(stored.minorTickStyleSet);
    EXPECT_FALSE(stored.minorTickColorSet);
    // The combo's -1 must not end up in the record: an unset colour keeps the value it came with.
    EXPECT_EQ(stored.minorTickColor, options.graph.minorTickColor);
    EXPECT_EQ(stored.majorTickColor, options.graph.majorTickColor);
}

TEST_F(CartesianOptionsSheetTest, ManualLimitsThatAreEqualOrUnreadableKeepTheSheetOpen)
{
    struct Case {
        const char* left;
        const char* right;
        int scaling;
        bool accepted;
    };
    // The same two pairs of limits are tried under both scalings. Under scaling 2 they are
    // refused, under 0 they pass, because the limits are checked only where the axis uses them.
    const Case cases[] = {
        {"3", "3", 2, false},
        {"abc", "3", 2, false},
        {"3", "3", 0, true},
        {"abc", "3", 0, true},
    };
    for (const Case& each : cases) {
        auto sheet = Open(Record(), kAxesPage);
        Control<QComboBox>(sheet.get(), Axes::kXScalingID)->setCurrentIndex(each.scaling);
        Type(sheet.get(), Axes::kLeftID, each.left);
        Type(sheet.get(), Axes::kRightID, each.right);
        // An answer is queued only for the cases that should raise a message.
        if (!each.accepted)
            m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        sheet->accept();
        EXPECT_EQ(sheet->isVisible(), !each.accepted) << each.left << " " << each.scaling;
        if (!each.accepted) {
            EXPECT_EQ(Shown().back(), "The Axis Min and Max cannot be the same.");
            // The refusal leaves the user at the field to correct, with the text still as typed,
            // even when it is "abc".
            EXPECT_EQ(sheet->GetActiveIndex(), kAxesPage);
            EXPECT_EQ(FocusedID(sheet.get()), Axes::kLeftID);
            EXPECT_EQ(Control<QLineEdit>(sheet.get(), Axes::kLeftID)->text(),
                      QString::fromUtf8(each.left));
            continue;
        }
        const GXAxisOptions& x = sheet->GetOptions().axes.x;
        // An unreadable limit that is accepted counts as not set. So "abc" gives minimumSet false
        // and "3" gives true, while the maximum is 3 in both cases.
        EXPECT_EQ(x.minimumSet, std::string(each.left) != "abc");
        EXPECT_EQ(x.maximum, 3.0);
    }
}

TEST_F(CartesianOptionsSheetTest, UncheckingEveryYColumnAsks)
{
    auto sheet = Open(Record(), kAxesPage);
    auto* list = Control<CWinDBListBox>(sheet.get(), Axes::kYColumnsID);
    // A is the only trace in the record, so unchecking it leaves no Y column at all.
    ClickDBListCheckBox(list, m_pA->GetID(), false);
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::Yes);
    sheet->accept();
    ASSERT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_EQ(Shown().back(),
              "You have not chosen any Y columns.  Nothing will be displayed.  Continue anyway?");
    // The flag is raised although the list is empty, which tells "show nothing" from "no common
    // choice".
    EXPECT_TRUE(sheet->GetOptions().axes.y.tracesSet);
    EXPECT_TRUE(sheet->GetOptions().axes.y.traceIDs.empty());
}

TEST_F(CartesianOptionsSheetTest, AnAmbiguousXColumnListsTheDataSetsHoldingIt)
{
    auto sheet = Open(Record(), kAxesPage);
    auto* list = Control<CWinDBListBox>(sheet.get(), Axes::kYColumnsID);
    // S3 is absent because it has no Time column. S1 alone is expanded, as it holds the checked
    // column A.
    EXPECT_EQ(list->GetDataSets(), (std::vector<int>{m_pS1->GetID(), m_pS2->GetID()}));
    EXPECT_EQ(list->GetExpandedIDs(), std::vector<int>{m_pS1->GetID()});
    // Index 1 is "X" in the record's column names. The change adds S3 to the list, keeps the other
    // two sets and leaves A checked.
    Control<QComboBox>(sheet.get(), Axes::kXColumnID)->setCurrentIndex(1);
    EXPECT_EQ(list->GetDataSets(),
              (std::vector<int>{m_pS1->GetID(), m_pS2->GetID(), m_pS3->GetID()}));
    EXPECT_EQ(list->GetCheckedIDs(), std::vector<int>{m_pA->GetID()});
    sheet->accept();
    EXPECT_EQ(sheet->GetOptions().axes.x.columnName, "X");
}

TEST_F(CartesianOptionsSheetTest, ValuesSurvivePageChangesAndAnUnshownPageIsUnchanged)
{
    const GCartesianGraphOptions options = Record();
    // Opening and accepting without an edit must return an equal record, including the part
    // belonging to the page that was not shown.
    auto untouched = Open(options);
    untouched->accept();
    EXPECT_EQ(untouched->GetOptions(), options);

    auto sheet = Open(options, kAxesPage);
    Type(sheet.get(), Axes::kLabelID, "Speed");
    // Emitted by hand, as this is the signal Qt reserves for edits made by the user.
    Control<QLineEdit>(sheet.get(), Axes::kLabelID)->textEdited("Speed");
    // Leaving the axes page and coming back must neither lose the new label nor reset it from the
    // original record.
    sheet->SetActivePage(kGraphPage);
    sheet->SetActivePage(kAxesPage);
    EXPECT_EQ(Control<QLineEdit>(sheet.get(), Axes::kLabelID)->text(), QStringLiteral("Speed"));
    sheet->accept();
    EXPECT_EQ(sheet->GetOptions().axes.y.label, "Speed");
    EXPECT_EQ(sheet->GetOptions().graph, options.graph);
}

TEST_F(CartesianOptionsSheetTest, ReopensOnThePageOfTheLastAcceptedOk)
{
    // Accepting on the axes page stores 1, the value the rest of the test must find unchanged.
    auto accepted = Open(Record(), kAxesPage);
    accepted->accept();
    EXPECT_EQ(CWinGraphCartesianOptionsMultiDlg::s_nLastPage, kAxesPage);

    auto cancelled = Open(Record());
    EXPECT_EQ(cancelled->GetActiveIndex(), kAxesPage);
    // Cancelling from the other page shows that the page is stored at OK and not on each page
    // change.
    cancelled->SetActivePage(kGraphPage);
    cancelled->reject();
    EXPECT_EQ(CWinGraphCartesianOptionsMultiDlg::s_nLastPage, kAxesPage);

    GCartesianGraphOptions refused = Record();
    // The equal limits come with the record, so the check fails while the user is on the graph
    // page.
    refused.axes.x.scaling = 2;
    refused.axes.x.maximum = refused.axes.x.minimum;
    auto refusing = Open(refused, kGraphPage);
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    refusing->accept();
    EXPECT_TRUE(refusing->isVisible());
    // The refusal does not turn to the axes page. The stored page also stays at 1; had the refused
    // OK been remembered, it would now be 0.
    EXPECT_EQ(refusing->GetActiveIndex(), kGraphPage);
    EXPECT_EQ(CWinGraphCartesianOptionsMultiDlg::s_nLastPage, kAxesPage);
}

TEST_F(CartesianOptionsSheetTest, HelpFollowsTheActivePage)
{
    FakeHelpViewer viewer;
    viewer.ShowEveryPage();
    // No page is asked for, so the sheet opens on the graph page that SetUp() made the last one,
    // and the first help request is for that page.
    auto sheet = Open(Record());
    sheet->OpenHelpTopic();
    sheet->SetActivePage(kAxesPage);
    sheet->OpenHelpTopic();
    ASSERT_EQ(viewer.PageRequests().size(), 2u);
    EXPECT_NE(viewer.PageRequests()[0].find("CartGraphOptionsTab.html"), std::string::npos);
    EXPECT_NE(viewer.PageRequests()[1].find("XY-OptionsTab.html"), std::string::npos);
}

}  // namespace

namespace {

// Reuses the sheet's data sets and Record(), but lets the runner create the dialog and copy the
// record in and out.
class CartesianRunnerTest : public CartesianOptionsSheetTest {};

TEST_F(CartesianRunnerTest, TheRunnerTakesTheSheetsRecordBackOnlyOnOk)
{
    CWinDialogRunner runner;
    GCartesianGraphOptions options = Record();
    QString caption;
    const bool cancelled = WithModal(
        [&caption](QWidget* sheet) {
            caption = sheet->windowTitle();
            // Edits the title before cancelling, so that an unchanged record shows the edit was
            // dropped.
            Control<QLineEdit>(sheet, CartesianPage::kTitleID)->textEdited("Other");
            static_cast<QDialog*>(sheet)->reject();
        },
        [&] { return runner.RunCartesianGraphOptionsDialog(&options); });
    // The variable holds the runner's answer, which is false for a cancelled dialog.
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(caption, QStringLiteral("Graph Options"));
    EXPECT_EQ(options, Record());

    const bool accepted = WithModal(
        [](QWidget* sheet) {
            auto* title = Control<QLineEdit>(sheet, CartesianPage::kTitleID);
            title->setText("Other");
            // setText() fills the edit without reporting a user's edit, so the signal is sent
            // after it.
            title->textEdited("Other");
            static_cast<QDialog*>(sheet)->accept();
        },
        [&] { return runner.RunCartesianGraphOptionsDialog(&options); });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(options.graph.title, "Other");
}

TEST_F(CartesianRunnerTest, TheRunnersXDialogRefusesEqualManualLimits)
{
    CWinDialogRunner runner;
    GXAxisOptions x = Record().axes.x;
    x.scaling = 2;
    x.minimum = 1;
    x.maximum = 1;
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    bool stayedOpen = false;
    const bool accepted = WithModal(
        [&stayedOpen](QWidget* dialog) {
            auto* ok = static_cast<QDialog*>(dialog);
            ok->accept();
            // Read while the dialog is still open, since the runner returns only after it has
            // closed.
            stayedOpen = dialog->isVisible();
            // Scaling 0 lifts the check on the limits, so the second accept() succeeds with both
            // still at 1. It also ends the modal call, which would otherwise go on waiting.
            Control<QComboBox>(dialog, CWinXOptionsDlg::kScalingID)->setCurrentIndex(0);
            ok->accept();
        },
        [&] { return runner.RunXAxisOptionsDialog(&x); });
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(x.scaling, 0);
    // Comparing the whole list shows that the message came once, for the first accept() and not
    // for the second.
    EXPECT_EQ(Shown(), std::vector<std::string>{"The Axis Min and Max cannot be the same."});
}

}  // namespace
