/*
 * Checks the table options dialog against a small data world of two data sets, opening it with a
 * record, working its column list, font, size and check boxes, and reading the record after OK.
 * Two tests go through CWinDialogRunner and the others through RunWith. Columns travel as IDs in a
 * list whose order counts. Each option has a set flag, and a false flag means the tables differ or
 * nothing usable was entered, which is not the same as an empty or off value. SetUp has to build
 * the columns before a test can name their IDs.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QTest>

#include <algorithm>
#include <string>

#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "WSource/Dialogs/CWinTableOptionsDlg.h"
#include "WSource/Shell/CWinDBListBox.h"
#include "WSource/Shell/CWinDialogRunner.h"
#include "tests/WSource/Dialogs/DialogTestSupport.h"
#include "tests/WSource/Shell/DBListClicks.h"
#include "tests/support/AggregateFieldCount.h"
#include "tests/support/DataWorldBuilder.h"

namespace {

constexpr int kColumnList = 1478;
constexpr int kFontList = 1354;
constexpr int kSizeList = 1358;
constexpr int kBold = 1360;

class TableOptionsDialogTest : public DataWorldFixture {
protected:
    void SetUp() override
    {
        // Qt needs an application object before any widget is created, and the tests below
        // construct their dialogs directly.
        EnsureDialogApplication();
        DataWorldFixture::SetUp();
        m_pRun1 = m_Build.Set("Run 1");
        m_pTime1 = m_Build.Column(m_pRun1, "Time", {1.0});
        m_pPosition1 = m_Build.Column(m_pRun1, "Position", {2.0});
        m_pRun2 = m_Build.Set("Run 2");
        m_pTime2 = m_Build.Column(m_pRun2, "Time", {3.0});
    }

    // The order of the IDs is kept, because the tests compare the columns as an ordered list.
    // Options not named here keep the defaults of GTableOptions.
    static GTableOptions ShowingColumns(std::list<int> columns)
    {
        GTableOptions options;
        options.columns = std::move(columns);
        options.fontName = "Arial";
        return options;
    }
    static CWinDBListBox* Picker(const QWidget& dialog)
    {
        return ControlOf<CWinDBListBox>(dialog, kColumnList);
    }
    // Ticks or clears a column's box as a click does.
    static void Check(const QWidget& dialog, GStdObject* column, bool checked)
    {
        CWinDBListBox* list = Picker(dialog);
        // A click toggles the box, so clicking one that already has the wanted state would turn it
        // the wrong way.
        if (list->IsChecked(column->GetID()) == checked)
            return;
        // A column inside a closed set has no row to click, which shows as row -1. For example,
        // ticking the Time column of Run 2 while that set is closed first clicks the expander of
        // Run 2, and only then the check box.
        if (list->GetRowOfObject(column->GetID()) == -1)  // its set is closed: open it first
            ClickDBListPart(list, column->GetParent()->GetID(), CWinDBListLayout::kExpander);
        ClickDBListCheckBox(list, column->GetID(), false);
    }
    static bool IsExpanded(const QWidget& dialog, GStdObject* set)
    {
        return Picker(dialog)->IsExpanded(set->GetID());
    }

    // The faces the dialog is offered. Arial is second here on purpose of no test but still comes
    // first in the font list, which is sorted; a test that needs other faces declares a catalog of
    // its own.
    FakeFontCatalog m_Fonts{{"Tahoma", "Arial", "Courier New"}};
    GDataSet* m_pRun1 = nullptr;
    GColumn* m_pTime1 = nullptr;
    GColumn* m_pPosition1 = nullptr;
    GDataSet* m_pRun2 = nullptr;
    GColumn* m_pTime2 = nullptr;
};

TEST_F(TableOptionsDialogTest, OpensWithTheShownColumnsSetsExpandedAndDropsUnknownIDs)
{
    CWinTableOptionsDlg dialog(nullptr);
    // Position is put before Time, the reverse of the order SetUp creates them in, and 999999
    // stands for an ID that belongs to no column.
    dialog.SetOptions(ShowingColumns({m_pPosition1->GetID(), 999999, m_pTime1->GetID()}));
    RunWith<CWinTableOptionsDlg>(dialog, [this](CWinTableOptionsDlg& d) {
        EXPECT_TRUE(IsExpanded(d, m_pRun1));
        EXPECT_FALSE(IsExpanded(d, m_pRun2));
        // The unknown ID is gone, and the other two keep the record's order rather than that of
        // the data set.
        EXPECT_EQ(Picker(d)->GetCheckedIDs(),
                  (std::vector<int>{m_pPosition1->GetID(), m_pTime1->GetID()}));
        EXPECT_TRUE(Picker(d)->IsChecked(m_pTime1->GetID()));
        EXPECT_FALSE(Picker(d)->IsChecked(m_pTime2->GetID()));
        Check(d, m_pTime2, true);
        d.accept();
    });
    // A newly ticked column goes to the end, after the two that were shown already.
    EXPECT_EQ(dialog.GetOptions().columns,
              (std::list<int>{m_pPosition1->GetID(), m_pTime1->GetID(), m_pTime2->GetID()}));
}

// With no shown column to point to a set, both sets open expanded, whereas the test above leaves
// Run 2 closed because none of its columns is shown.
TEST_F(TableOptionsDialogTest, ATableShowingNoColumnOpensWithEverySetExpanded)
{
    CWinTableOptionsDlg dialog(nullptr);
    dialog.SetOptions(ShowingColumns({}));
    RunWith<CWinTableOptionsDlg>(dialog, [this](CWinTableOptionsDlg& d) {
        EXPECT_TRUE(IsExpanded(d, m_pRun1));
        EXPECT_TRUE(IsExpanded(d, m_pRun2));
    });
}

TEST_F(TableOptionsDialogTest, UncheckingEveryColumnMustBeConfirmed)
{
    // The answers are used in order: No meets the first accept and Yes the second.
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::No);
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::Yes);
    CWinTableOptionsDlg dialog(nullptr);
    dialog.SetOptions(ShowingColumns({m_pTime1->GetID()}));
    const int result = RunWith<CWinTableOptionsDlg>(dialog, [this](CWinTableOptionsDlg& d) {
        Check(d, m_pTime1, false);
        // Typed before the refused OK, so the checks at the end show that the new size survives
        // the refusal and is stored by the second OK.
        ControlOf<QComboBox>(d, kSizeList)->setEditText("14");
        d.accept();
        EXPECT_TRUE(d.isVisible()) << "No keeps the dialog open";
        EXPECT_EQ(d.focusWidget(), Picker(d));
        // A refused OK must not write to the record: the column is unticked on screen, yet
        // GetOptions still returns the list given to SetOptions.
        EXPECT_EQ(d.GetOptions().columns, std::list<int>{m_pTime1->GetID()}) << "nothing lost";
        d.accept();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(
        m_Fakes.m_Boxes.ShownTexts(),
        std::vector<std::string>(2, "You have chosen not to display any columns.  Are you sure?"));
    // An empty list with columnsSet true means that no column is to be shown. The next test has
    // the same empty list with the flag false, which leaves the tables' columns undecided.
    EXPECT_TRUE(dialog.GetOptions().columnsSet);
    EXPECT_TRUE(dialog.GetOptions().columns.empty());
    EXPECT_TRUE(dialog.GetOptions().sizeSet);
    EXPECT_EQ(dialog.GetOptions().size, 14);
}

TEST_F(TableOptionsDialogTest, DifferingColumnsUntouchedStayUnset)
{
    // Tables that show different columns give an unset, empty list.
    GTableOptions options = ShowingColumns({});
    options.columnsSet = false;
    CWinTableOptionsDlg dialog(nullptr);
    dialog.SetOptions(options);
    RunWith<CWinTableOptionsDlg>(dialog, [](CWinTableOptionsDlg& d) { d.accept(); });
    EXPECT_FALSE(dialog.GetOptions().columnsSet);
}

// Whole numbers are brought into the range 8 to 72, so 100 gives 72 while 4 and -3 give 8. Text
// that is not a plain number, such as "12 pt", clears sizeSet and leaves the size as it was.
TEST_F(TableOptionsDialogTest, TheSizeIsKeptWithinTheRangeAndABlankOrWordKeepsTheRecord)
{
    struct Case {
        bool sizeSet;
        QString typed;
        bool storedSet;
        int32_t storedSize;
    };
    const Case cases[] = {
        {true, "100", true, 72}, {true, "4", true, 8},      {true, "12 pt", false, 12},
        {false, "", false, 10},  {false, "big", false, 10}, {false, "-3", true, 8},
    };
    for (const Case& c : cases) {
        GTableOptions options = ShowingColumns({m_pTime1->GetID()});
        options.sizeSet = c.sizeSet;
        // The two starting sizes differ from both ends of the range, so a kept size cannot be
        // mistaken for a limited one.
        options.size = c.sizeSet ? 12 : 10;
        CWinTableOptionsDlg dialog(nullptr);
        dialog.SetOptions(options);
        RunWith<CWinTableOptionsDlg>(dialog, [&c](CWinTableOptionsDlg& d) {
            // No list entry is selected in any of the cases, whether the size is set to 12 or
            // unset.
            EXPECT_EQ(ControlOf<QComboBox>(d, kSizeList)->currentIndex(), -1);
            ControlOf<QComboBox>(d, kSizeList)->setEditText(c.typed);
            d.accept();
        });
        EXPECT_EQ(dialog.GetOptions().sizeSet, c.storedSet) << c.typed.toStdString();
        EXPECT_EQ(dialog.GetOptions().size, c.storedSize) << c.typed.toStdString();
    }
}

// Left to itself, a tristate QCheckBox would go from partially checked to checked, unchecked and
// back to partially checked. Here the first click gives unchecked, and later clicks alternate
// between the two definite states.
TEST_F(TableOptionsDialogTest, AClickNeverLeavesABoxIndeterminate)
{
    GTableOptions options = ShowingColumns({m_pTime1->GetID()});
    options.boldSet = false;
    // The value under a false flag must not show: the box opens partially checked although bold is
    // true.
    options.bold = true;
    CWinTableOptionsDlg dialog(nullptr);
    dialog.SetOptions(options);
    std::vector<Qt::CheckState> states;
    RunWith<CWinTableOptionsDlg>(dialog, [&states](CWinTableOptionsDlg& d) {
        auto* bold = ControlOf<QCheckBox>(d, kBold);
        states.push_back(bold->checkState());
        for (int click = 0; click < 3; ++click) {
            bold->click();
            states.push_back(bold->checkState());
        }
        d.accept();
    });
    EXPECT_EQ(states, (std::vector<Qt::CheckState>{Qt::PartiallyChecked, Qt::Unchecked, Qt::Checked,
                                                   Qt::Unchecked}));
    // The third click ends on unchecked, so the option is now set, and set to off.
    EXPECT_TRUE(dialog.GetOptions().boldSet);
    EXPECT_FALSE(dialog.GetOptions().bold);
}

TEST_F(TableOptionsDialogTest, AFontNotOfferedOpensUnselectedAndOKClearsHasFont)
{
    GTableOptions options = ShowingColumns({m_pTime1->GetID()});
    // This face is not in the fixture's catalog, so the list has nothing to select.
    options.fontName = "Wingdings";
    options.blackAndWhiteSet = false;
    CWinTableOptionsDlg dialog(nullptr);
    dialog.SetOptions(options);
    RunWith<CWinTableOptionsDlg>(dialog, [](CWinTableOptionsDlg& d) {
        auto* fonts = ControlOf<QComboBox>(d, kFontList);
        EXPECT_EQ(fonts->currentIndex(), -1);
        EXPECT_EQ(fonts->itemText(0), "Arial") << "sorted";
        d.accept();
    });
    // With no face selected, OK reports the font as unset. The untouched black and white option
    // stays unset too, while italic keeps its set flag.
    EXPECT_FALSE(dialog.GetOptions().fontNameSet);
    EXPECT_FALSE(dialog.GetOptions().blackAndWhiteSet);
    EXPECT_TRUE(dialog.GetOptions().italicSet);
}

TEST_F(TableOptionsDialogTest, AFaceDrawnWithASubstituteShowsUnderItsOwnName)
{
    // Used in place of the fixture's catalog for this test. Arial is not among the families in the
    // first list, only in the second, which names the faces drawn with a substitute.
    FakeFontCatalog fonts({"DejaVu Sans", "Liberation Sans"}, {"Arial"});
    CWinTableOptionsDlg dialog(nullptr);
    dialog.SetOptions(ShowingColumns({m_pTime1->GetID()}));
    RunWith<CWinTableOptionsDlg>(dialog, [](CWinTableOptionsDlg& d) {
        EXPECT_EQ(ControlOf<QComboBox>(d, kFontList)->currentText(), "Arial");
        d.accept();
    });
    EXPECT_TRUE(dialog.GetOptions().fontNameSet);
    EXPECT_EQ(dialog.GetOptions().fontName, "Arial");
}

// Each box of the sheet opens showing its option of the record, lies in the sheet's layout,
// and clicked once as the dialog runner shows it sets its own option of the record OK hands
// back, and only that one, whichever way the options stood.
TEST_F(TableOptionsDialogTest, EachBoxSetsItsOwnOption)
{
    // Ties a control ID to its two fields through member pointers, so that one loop can check
    // every box. A new entry needs its own set flag and value, since the field count below is
    // worked out as two for each box plus six, 14 for these four.
    struct Box {
        int id;
        bool GTableOptions::*set;
        bool GTableOptions::*value;
    };
    const Box boxes[] = {
        {kBold, &GTableOptions::boldSet, &GTableOptions::bold},
        {1362, &GTableOptions::italicSet, &GTableOptions::italic},
        {1364, &GTableOptions::blackAndWhiteSet, &GTableOptions::blackAndWhite},
        {1670, &GTableOptions::addNewDataSet, &GTableOptions::addNewData},
    };
    // The boxes' options, each with its set flag, and the columns, the face and the size, each
    // with its own: an option added to the record and its box are named here.
    static_assert(AggregateFieldCount<GTableOptions>() == 2 * std::size(boxes) + 6,
                  "an option was added to GTableOptions: name its box in this test");
    CWinDialogRunner runner;
    // Two starting states and four boxes make eight runs of the dialog, each with a new record.
    for (const bool before : {false, true}) {
        for (const Box& clicked : boxes) {
            SCOPED_TRACE(std::to_string(clicked.id) + (before ? " from on" : " from off"));
            GTableOptions options = ShowingColumns({m_pTime1->GetID()});
            for (const Box& box : boxes)
                options.*box.value = before;
            // The references stay valid because the runner returns, with the timer already fired,
            // before this pass of the loop ends.
            QTimer::singleShot(0, [&clicked, &boxes, before] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                // QLayout::indexOf looks only at a layout's own items and gives -1 for a widget it
                // does not hold, so nested layouts are gathered and searched as well.
                const auto layouts = dialog->findChildren<QLayout*>();
                for (const Box& box : boxes) {
                    auto* control = ControlOf<QCheckBox>(*dialog, box.id);
                    EXPECT_EQ(control->checkState(), before ? Qt::Checked : Qt::Unchecked)
                        << box.id << " opens showing the record";
                    EXPECT_TRUE(
                        std::any_of(layouts.begin(), layouts.end(),
                                    [control](QLayout* l) { return l->indexOf(control) >= 0; }))
                        << box.id << " lies in no layout of the sheet";
                }
                ControlOf<QCheckBox>(*dialog, clicked.id)->click();
                dialog->accept();
            });
            ASSERT_TRUE(runner.RunTableOptionsDialog(&options));
            for (const Box& box : boxes) {
                EXPECT_TRUE(options.*box.set) << box.id;
                // The inequality acts as an exclusive or. Starting from off, the clicked box is
                // expected true and the others false; starting from on, the clicked box is
                // expected false and the others true.
                EXPECT_EQ(options.*box.value, (&box == &clicked) != before) << box.id;
            }
        }
    }
}

TEST_F(TableOptionsDialogTest, TheRunnerTakesTheRecordBackOnlyOnOK)
{
    CWinDialogRunner runner;
    GTableOptions options = ShowingColumns({m_pTime1->GetID()});
    // The same record goes through both rounds, first cancelled and then accepted, and the
    // runner's return value has to tell the two apart.
    for (const bool accept : {false, true}) {
        QTimer::singleShot(0, [this, accept] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            Check(*dialog, m_pTime2, true);
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
        EXPECT_EQ(runner.RunTableOptionsDialog(&options), accept);
    }
    EXPECT_EQ(options.columns, (std::list<int>{m_pTime1->GetID(), m_pTime2->GetID()}));
}

}  // namespace
