// The small controls the dialogs share: the symbol list, the three-state check box and the
// data-set list.
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "WSource/Shell/CWinDBListBox.h"
#include "WSource/Shell/CWinSmartCheckBox.h"
#include "WSource/Shell/CWinSmartSpecialChars.h"
#include "tests/WSource/Shell/DBListClicks.h"
#include "tests/WSource/Shell/ShellFixture.h"
#include "tests/support/DataWorldBuilder.h"

namespace {

class SmallControlsTest : public DataWorldFixture {
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is built, and the tests make
        // widgets straight away.
        EnsureWidgetApplication();
        DataWorldFixture::SetUp();
    }
};

TEST_F(SmallControlsTest, ASymbolReplacesTheSelectionOfTheAttachedEditOnly)
{
    QWidget window;
    auto* symbols = new CWinSmartSpecialChars(&window);
    auto* edit = new QLineEdit(&window);
    symbols->FillList();
    ASSERT_EQ(symbols->count(), 3);
    EXPECT_EQ(symbols->currentIndex(), -1);
    symbols->setCurrentIndex(1);
    symbols->OnSelChange(1);  // no edit attached: nothing happens
    EXPECT_EQ(symbols->currentIndex(), 1);
    edit->setText("10 us");
    // Selects the one character at index 3, the "u" of "10 us". The symbol takes its place and the
    // "s" after it stays; the micro sign is one character, though two bytes in UTF-8.
    edit->setSelection(3, 1);
    symbols->SetEditControl(edit);
    symbols->OnSelChange(1);
    EXPECT_EQ(edit->text(), QString::fromUtf8("10 \xC2\xB5s"));
    // Once a symbol is inserted the list drops its choice and the edit has the focus, so typing
    // can go on there. A call that inserts nothing keeps the choice, which is how the steps before
    // and after this one tell the two apart.
    EXPECT_EQ(symbols->currentIndex(), -1);
    EXPECT_EQ(window.focusWidget(), edit);

    // An attached edit that goes away leaves the list without one.
    delete edit;
    EXPECT_EQ(symbols->GetEditControl(), nullptr);
    symbols->setCurrentIndex(1);
    symbols->OnSelChange(1);
    EXPECT_EQ(symbols->currentIndex(), 1);
    // The window deletes its children in the order they were made, so the list is destroyed here
    // while an edit is still attached to it.
    symbols->SetEditControl(new QLineEdit(&window));
}

TEST_F(SmallControlsTest, AClickNeverLeavesTheCheckBoxIndeterminate)
{
    CWinSmartCheckBox box(QStringLiteral("Lock"), nullptr);
    struct Case {
        bool has;
        bool value;
        Qt::CheckState shown;
        Qt::CheckState afterClick;
    };
    // In the first case the value is true but not known, so the box shows the partial state
    // whatever the value says. A click from there goes to checked, and from then on a box only
    // alternates between checked and unchecked.
    const Case cases[] = {{false, true, Qt::PartiallyChecked, Qt::Checked},
                          {true, true, Qt::Checked, Qt::Unchecked},
                          {true, false, Qt::Unchecked, Qt::Checked}};
    for (const Case& c : cases) {
        box.SetTriState(c.has, c.value);
        EXPECT_EQ(box.checkState(), c.shown);
        bool has = true;
        // Starts as the opposite of the expected value, so that a value written by GetTriState can
        // be told from one left alone.
        bool value = !c.value;
        box.GetTriState(&has, &value);
        EXPECT_EQ(has, c.has);
        EXPECT_EQ(value, c.has ? c.value : !c.value);  // indeterminate leaves the value
        box.click();
        EXPECT_EQ(box.checkState(), c.afterClick);
    }
}

TEST_F(SmallControlsTest, TheListShowsBrowserSetsWithChecksExpansionAndSelectionOrder)
{
    GDataSet* run1 = m_Build.Set("Run 1");
    GColumn* time = m_Build.Column(run1, "Time", {1.0});
    GColumn* x = m_Build.Column(run1, "X", {1.0});
    GDataSet* hidden = m_Build.Set("Hidden");
    hidden->SetShowInDataBrowser(false);
    CWinDBListBox list(nullptr);
    list.resize(200, 120);
    list.show();
    // Only one of the three IDs stays: the hidden set is not shown in the browser, and X is a
    // column, not a data set.
    list.SetDataSets({hidden->GetID(), run1->GetID(), x->GetID()});
    EXPECT_EQ(list.GetDataSets(), std::vector<int>{run1->GetID()});
    list.SetCheckMode(CWinDBListBox::kCheckDataObjects);
    list.SetCheckedIDs({x->GetID()});
    list.SetExpandedIDs({run1->GetID()});
    list.RebuildList();
    // The expanded set takes one row and its columns Time and X one each; row 0 is the set, so row
    // 1 is Time.
    ASSERT_EQ(list.GetRowCount(), 3);
    EXPECT_EQ(list.GetRowObject(1), time->GetID());
    EXPECT_TRUE(list.IsExpanded(run1->GetID()));
    EXPECT_TRUE(list.IsChecked(x->GetID()));
    ClickDBListCheckBox(&list, time->GetID(), false);
    // The IDs come in the order they were checked, not in row order: X was checked first, although
    // Time stands above it.
    EXPECT_EQ(list.GetCheckedIDs(), (std::vector<int>{x->GetID(), time->GetID()}));
    // Selected in the order the user picked them.
    ClickDBListPart(&list, x->GetID(), CWinDBListLayout::kObjectName);
    // The Control key adds to the selection; X, picked before, stays in it and stays first.
    ClickDBListPart(&list, time->GetID(), CWinDBListLayout::kObjectName, Qt::ControlModifier);
    EXPECT_EQ(list.GetSelectedIDs(), (std::vector<int>{x->GetID(), time->GetID()}));
    ClickDBListPart(&list, run1->GetID(), CWinDBListLayout::kExpander);
    EXPECT_TRUE(list.GetExpandedIDs().empty());
    // Collapsing the set takes its two column rows away and leaves the set's own.
    EXPECT_EQ(list.GetRowCount(), 1);
}

}  // namespace
