// X Axis Options and Y Axis Options: filled from the record, stored by their rules, and refusing
// equal limits under Manual scaling without losing what was typed.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "WSource/Dialogs/CWinGraphFFTOptionsDlg.h"
#include "WSource/Dialogs/CWinXOptionsDlg.h"
#include "WSource/Dialogs/CWinYOptionsDlg.h"
#include "WSource/Shell/CWinDBListBox.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"
#include "tests/WSource/Shell/DBListClicks.h"
#include "tests/support/FakeHelpViewer.h"

namespace {

// Also expected when a limit cannot be read as a number, not just when two numbers are equal.
const std::string kLimitsEqual = "The Axis Min and Max cannot be the same.";

class AxisOptionsDlgTest : public DialogsFixture {
protected:
    // Scaling 2 is the Manual entry of the scaling list, the setting under which the limits are
    // validated. The two names make index 1 of the column list "Height".
    static GXAxisOptions ManualX(double left, double right)
    {
        GXAxisOptions x;
        x.columnNames = {"Time", "Height"};
        x.columnName = "Time";
        x.scaling = 2;
        x.minimum = left;
        x.maximum = right;
        return x;
    }
};

TEST_F(AxisOptionsDlgTest, XFillsAndStoresTheRecord)
{
    CWinXOptionsDlg dialog(nullptr, GUIGraphCartesian::ValidateXAxisOptions);
    dialog.SetOptions(ManualX(0.5, 12.25));
    auto* column = Control<QComboBox>(&dialog, CWinXOptionsDlg::kColumnID);
    auto* scaling = Control<QComboBox>(&dialog, CWinXOptionsDlg::kScalingID);
    EXPECT_EQ(column->currentText(), QStringLiteral("Time"));
    EXPECT_EQ(scaling->currentIndex(), 2);
    EXPECT_EQ(Control<QLineEdit>(&dialog, CWinXOptionsDlg::kLeftID)->text(), QStringLiteral("0.5"));
    EXPECT_TRUE(Control<QLineEdit>(&dialog, CWinXOptionsDlg::kRightID)->isEnabled());

    column->setCurrentIndex(1);
    scaling->setCurrentIndex(1);
    // Only Manual scaling needs the limits, so moving from entry 2 to entry 1 must disable the
    // edit that was enabled above.
    EXPECT_FALSE(Control<QLineEdit>(&dialog, CWinXOptionsDlg::kRightID)->isEnabled());
    // An emptied limit is stored as not set, which differs from a limit of 0. The 7 typed into the
    // disabled right edit is stored all the same.
    Type(&dialog, CWinXOptionsDlg::kLeftID, "");
    Type(&dialog, CWinXOptionsDlg::kRightID, "7");
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const GXAxisOptions& stored = dialog.GetOptions();
    EXPECT_EQ(stored.columnName, "Height");
    EXPECT_EQ(stored.scaling, 1);
    EXPECT_FALSE(stored.minimumSet);
    EXPECT_TRUE(stored.maximumSet);
    EXPECT_EQ(stored.maximum, 7.0);
}

TEST_F(AxisOptionsDlgTest, XValuesOfDisagreeingGraphsStayUnsetUntilChosen)
{
    GXAxisOptions x = ManualX(1, 2);
    // A cleared flag means the graphs being edited do not share one value. The record still
    // carries "Time", 2 and 1, and the dialog must not show them as if they were common to the
    // graphs.
    x.columnSet = false;
    x.scalingSet = false;
    x.minimumSet = false;
    CWinXOptionsDlg dialog(nullptr, GUIGraphCartesian::ValidateXAxisOptions);
    dialog.SetOptions(x);
    EXPECT_EQ(Control<QComboBox>(&dialog, CWinXOptionsDlg::kColumnID)->currentIndex(), -1);
    EXPECT_TRUE(Control<QLineEdit>(&dialog, CWinXOptionsDlg::kLeftID)->text().isEmpty());
    // Accepting untouched controls must leave the flags cleared; otherwise pressing OK would force
    // one graph's column or minimum on the others.
    dialog.accept();
    EXPECT_FALSE(dialog.GetOptions().columnSet);
    EXPECT_FALSE(dialog.GetOptions().minimumSet);
    // The scaling flag follows the scaling list alone, also without a column.
    EXPECT_FALSE(dialog.GetOptions().scalingSet);

    CWinXOptionsDlg chosen(nullptr, GUIGraphCartesian::ValidateXAxisOptions);
    chosen.SetOptions(x);
    // Moving from -1 to entry 0 counts as a choice even though 0 is the first entry, so the
    // scaling becomes set while the column stays unset.
    Control<QComboBox>(&chosen, CWinXOptionsDlg::kScalingID)->setCurrentIndex(0);
    chosen.accept();
    EXPECT_FALSE(chosen.GetOptions().columnSet);
    EXPECT_TRUE(chosen.GetOptions().scalingSet);
}

TEST_F(AxisOptionsDlgTest, XRefusesEqualOrUnreadableManualLimitsAndKeepsThem)
{
    struct Case {
        const char* left;
        const char* right;
    };
    // Equal limits, an unreadable left limit and an unreadable right limit. The focus goes to the
    // left edit in all three, even for {"3", "x"}, where the right one is unreadable.
    for (const Case& each : {Case{"1", "1"}, Case{"abc", "3"}, Case{"3", "x"}}) {
        CWinXOptionsDlg dialog(nullptr, GUIGraphCartesian::ValidateXAxisOptions);
        dialog.SetOptions(ManualX(0, 10));
        dialog.show();
        Type(&dialog, CWinXOptionsDlg::kLeftID, each.left);
        Type(&dialog, CWinXOptionsDlg::kRightID, each.right);
        // The box appears inside accept(), so its answer has to be waiting before the call.
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        dialog.accept();
        // Visibility tells refusal from acceptance only because show() was called earlier; an
        // accepted QDialog hides itself.
        EXPECT_TRUE(dialog.isVisible()) << each.left;
        EXPECT_EQ(Shown().back(), kLimitsEqual);
        EXPECT_EQ(FocusedID(&dialog), CWinXOptionsDlg::kLeftID);
        EXPECT_EQ(Control<QLineEdit>(&dialog, CWinXOptionsDlg::kLeftID)->text(),
                  QString::fromUtf8(each.left));

        // Autoscale does not look at the limits; one that is not a number is left alone.
        Control<QComboBox>(&dialog, CWinXOptionsDlg::kScalingID)->setCurrentIndex(0);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        const GXAxisOptions& stored = dialog.GetOptions();
        // Each limit is judged alone: "1" and "1" are both stored despite being equal, "abc"
        // leaves only the minimum unset, and "x" only the maximum.
        EXPECT_EQ(stored.minimumSet, std::string(each.left) != "abc");
        EXPECT_EQ(stored.maximumSet, std::string(each.right) != "x");
    }
}

class YAxisOptionsDlgTest : public AxisOptionsDlgTest {
protected:
    // The base SetUp has to run before m_Build is used. The two data sets share the column name
    // "Time" but have different Y columns, so a trace ID also tells which set it belongs to.
    void SetUp() override
    {
        AxisOptionsDlgTest::SetUp();
        m_pRun1 = m_Build.Set("Run 1");
        m_Build.Column(m_pRun1, "Time", {1.0});
        m_pA = m_Build.Column(m_pRun1, "A", {1.0});
        m_pRun2 = m_Build.Set("Run 2");
        m_Build.Column(m_pRun2, "Time", {1.0});
        m_pB = m_Build.Column(m_pRun2, "B", {1.0});
    }

    GYAxisOptions Traces(std::vector<int32_t> ids) const
    {
        GYAxisOptions y;
        y.xColumnName = "Time";
        y.traceIDs = std::move(ids);
        return y;
    }

    GDataSet* m_pRun1 = nullptr;
    GDataSet* m_pRun2 = nullptr;
    GColumn* m_pA = nullptr;
    GColumn* m_pB = nullptr;
};

TEST_F(YAxisOptionsDlgTest, AgreeingTracesComeCheckedAndADeletedOneIsLeftOut)
{
    // Stands for a trace whose column is gone; it must not match the ID of a column built in
    // SetUp.
    constexpr int32_t kDeleted = 987654;
    CWinYOptionsDlg dialog(nullptr, GUIGraphCartesian::ValidateYAxisOptions);
    dialog.SetOptions(Traces({m_pB->GetID(), kDeleted}));
    auto* list = Control<CWinDBListBox>(&dialog, CWinYOptionsDlg::kTracesID);
    EXPECT_EQ(list->GetCheckedIDs(), std::vector<int>{m_pB->GetID()});
    // Only the set holding a checked trace opens expanded, so Run 1 stays closed.
    EXPECT_EQ(list->GetExpandedIDs(), std::vector<int>{m_pRun2->GetID()});
    Control<QComboBox>(&dialog, CWinYOptionsDlg::kScalingID)->setCurrentIndex(2);
    Type(&dialog, CWinYOptionsDlg::kBottomID, "-1");
    Type(&dialog, CWinYOptionsDlg::kTopID, "4");
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // The deleted ID is dropped for good on accept, not merely hidden from the list.
    EXPECT_EQ(dialog.GetOptions().traceIDs, std::vector<int32_t>{m_pB->GetID()});
    EXPECT_EQ(dialog.GetOptions().minimum, -1.0);
    EXPECT_EQ(dialog.GetOptions().scaling, 2);
}

TEST_F(YAxisOptionsDlgTest, DisagreeingTracesShowEverySetOpenAndStayUnsetUntilChecked)
{
    GYAxisOptions y = Traces({m_pA->GetID()});
    // The record lists trace A, but with the flag cleared that is not a common choice, so A must
    // not come up checked.
    y.tracesSet = false;
    CWinYOptionsDlg dialog(nullptr, GUIGraphCartesian::ValidateYAxisOptions);
    dialog.SetOptions(y);
    auto* list = Control<CWinDBListBox>(&dialog, CWinYOptionsDlg::kTracesID);
    EXPECT_TRUE(list->GetCheckedIDs().empty());
    EXPECT_EQ(list->GetExpandedIDs(), (std::vector<int>{m_pRun1->GetID(), m_pRun2->GetID()}));
    // Nothing is checked here, yet no question about missing Y columns is expected, because the
    // traces are unset rather than chosen to be none. The record's own list survives unchanged.
    dialog.accept();
    EXPECT_FALSE(dialog.GetOptions().tracesSet);
    EXPECT_EQ(dialog.GetOptions().traceIDs, std::vector<int32_t>{m_pA->GetID()});

    CWinYOptionsDlg checking(nullptr, GUIGraphCartesian::ValidateYAxisOptions);
    checking.SetOptions(y);
    auto* rows = Control<CWinDBListBox>(&checking, CWinYOptionsDlg::kTracesID);
    // The first click replaces the record's list rather than adding to it: the result holds B
    // alone, without A.
    ClickDBListCheckBox(rows, m_pB->GetID(), false);
    checking.accept();
    EXPECT_TRUE(checking.GetOptions().tracesSet);
    EXPECT_EQ(checking.GetOptions().traceIDs, std::vector<int32_t>{m_pB->GetID()});
}

TEST_F(YAxisOptionsDlgTest, UncheckingEveryTraceAsksAndTheLabelIsFlaggedByTyping)
{
    GYAxisOptions y = Traces({m_pA->GetID()});
    y.labelSet = false;
    y.label = "kept";
    CWinYOptionsDlg dialog(nullptr, GUIGraphCartesian::ValidateYAxisOptions);
    dialog.SetOptions(y);
    dialog.show();
    auto* list = Control<CWinDBListBox>(&dialog, CWinYOptionsDlg::kTracesID);
    ClickDBListCheckBox(list, m_pA->GetID(), false);
    // Answering No stops the accept, so the dialog stays open for another try.
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::No);
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Shown().back(),
              "You have not chosen any Y columns.  Nothing will be displayed.  Continue anyway?");
    EXPECT_FALSE(dialog.GetOptions().labelSet);

    auto* label = Control<QLineEdit>(&dialog, CWinYOptionsDlg::kLabelID);
    label->setFocus();
    // Typing a letter and deleting it leaves the edit blank, yet it marks the label as set. What
    // counts is that the user typed, so the stored label becomes empty instead of staying "kept".
    QTest::keyClicks(label, "m");
    QTest::keyClick(label, Qt::Key_Backspace);
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::Yes);
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // Set with an empty list means the user chose no traces, which is not the same as the unset
    // state of disagreeing graphs.
    EXPECT_TRUE(dialog.GetOptions().tracesSet);
    EXPECT_TRUE(dialog.GetOptions().traceIDs.empty());
    EXPECT_TRUE(dialog.GetOptions().labelSet);
    EXPECT_EQ(dialog.GetOptions().label, "");
}

TEST_F(YAxisOptionsDlgTest, YRefusesEqualManualLimitsOnBottom)
{
    // Trace A is checked, so the question about missing Y columns does not come up and the single
    // answer given below is used for the limits message.
    GYAxisOptions y = Traces({m_pA->GetID()});
    y.scaling = 2;
    y.minimum = 5;
    y.maximum = 5;
    CWinYOptionsDlg dialog(nullptr, GUIGraphCartesian::ValidateYAxisOptions);
    dialog.SetOptions(y);
    dialog.show();
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Shown().back(), kLimitsEqual);
    EXPECT_EQ(FocusedID(&dialog), CWinYOptionsDlg::kBottomID);
}

}  // namespace

namespace {

TEST_F(AxisOptionsDlgTest, EachDialogOpensItsHelpPage)
{
    FakeHelpViewer viewer;
    viewer.ShowEveryPage();
    // Empty validators are enough here, since none of the three dialogs is accepted.
    CWinXOptionsDlg x(nullptr, {});
    CWinYOptionsDlg y(nullptr, {});
    CWinGraphFFTOptionsDlg fft(nullptr, {});
    // The list type is spelled out because the three addresses have different types, from which a
    // braced loop cannot deduce a common one.
    for (CWinSmartDialog* dialog : std::initializer_list<CWinSmartDialog*>{&x, &y, &fft})
        dialog->OpenHelpTopic();
    const std::vector<std::string> pages = {"X-AxisOptions.html", "Y-AxisOptions.html",
                                            "FFTGraph.html"};
    // The sizes must match before the loop indexes both lists by the same position.
    ASSERT_EQ(viewer.PageRequests().size(), pages.size());
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_NE(viewer.PageRequests()[i].find(pages[i]), std::string::npos) << pages[i];
}

}  // namespace
