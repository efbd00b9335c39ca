// What a calculated column made or edited through its sheet shows: the values decide the
// display the user leaves as offered (a comparison's 1 and 0 whole), a display so decided goes
// with the formula that decided it, a display the user changes stays theirs, and both hold
// after Save and Open.
#include <QComboBox>
#include <QRadioButton>

#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GDataSet.h"
#include "WSource/Dialogs/CWinCalculatedColumnDefinitionDlg.h"
#include "WSource/Dialogs/CWinCalculatedColumnMultiDlg.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"

namespace {

constexpr int kDisplayOptionsPage = 1;
constexpr int kDisplayPrecisionID = 1916;
constexpr int kDisplayDecimalPlacesID = 1418;

class CalculatedColumnDisplayTest : public DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        GDataSet* run = m_Build.Set("Run 1");
        m_Build.Column(run, "Counts", {4.0, 12.0, 10.0, 15.0});
        m_BrowserWindow.m_State.m_SelectedIDs = {run->GetID()};
        UseShellDialogRunner();
    }

    // Two decimal places chosen on the sheet's Options page.
    static void ChooseTwoPlaces(QWidget* dialog)
    {
        static_cast<CWinCalculatedColumnMultiDlg*>(dialog)->SetActivePage(kDisplayOptionsPage);
        Control<QRadioButton>(dialog, kDisplayDecimalPlacesID)->setChecked(true);
        Control<QComboBox>(dialog, kDisplayPrecisionID)->setCurrentIndex(2);
    }
};

// The sheet offers three significant figures, which showed a comparison's true as "1.00"
// beside its false "0", on screen, on paper and after reopening.
TEST_F(CalculatedColumnDisplayTest, AComparisonMadeThroughTheSheetShowsWhole)
{
    EXPECT_TRUE(NewCalculatedColumn("Big", "\"Counts\">10").empty());
    const std::vector<std::string> whole{"0", "1", "0", "1"};
    EXPECT_EQ(CellsShown("Big"), whole);

    // Column Options accepted as offered leaves it whole.
    ASSERT_NE(Column("Big"), nullptr);
    EditColumnInSheet(Column("Big"), [](QWidget*) {});
    EXPECT_EQ(CellsShown("Big"), whole);

    SaveAndReopen();
    EXPECT_EQ(CellsShown("Big"), whole);
}

// A display the user sets on the sheet is theirs, when the column is made and when it is
// edited, and after reopening; a plain expression keeps the sheet's display.
TEST_F(CalculatedColumnDisplayTest, ADisplayChosenOnTheSheetStaysTheUsers)
{
    EXPECT_TRUE(NewCalculatedColumn("Big", "\"Counts\">10", ChooseTwoPlaces).empty());
    EXPECT_TRUE(NewCalculatedColumn("Half", "\"Counts\"/2").empty());
    EXPECT_EQ(CellsShown("Big"), (std::vector<std::string>{"0.00", "1.00", "0.00", "1.00"}));
    EXPECT_EQ(CellsShown("Half"), (std::vector<std::string>{"2.00", "6.00", "5.00", "7.50"}));

    // Turned into a comparison with the display left as it was: whole.
    ASSERT_NE(Column("Half"), nullptr);
    EditColumnInSheet(Column("Half"), [](QWidget* dialog) {
        Type(dialog, CWinCalculatedColumnDefinitionDlg::kExpressionID, "\"Counts\"/2>5");
    });
    EXPECT_EQ(CellsShown("Half"), (std::vector<std::string>{"0", "1", "0", "1"}));
    // And given two places on its Options page: two places.
    EditColumnInSheet(Column("Half"), ChooseTwoPlaces);
    EXPECT_EQ(CellsShown("Half"), (std::vector<std::string>{"0.00", "1.00", "0.00", "1.00"}));

    SaveAndReopen();
    EXPECT_EQ(CellsShown("Big"), (std::vector<std::string>{"0.00", "1.00", "0.00", "1.00"}));
    EXPECT_EQ(CellsShown("Half"), (std::vector<std::string>{"0.00", "1.00", "0.00", "1.00"}));
}

// The whole display a comparison decided was the program's: the formula made plain again, the
// display left alone, shows as a new calculated column of it does, and as Undo of the change
// shows it, not the halves rounded whole (2 6 5 8); also after the comparison was saved and
// opened again. A display the user chose for the comparison stays through the change.
TEST_F(CalculatedColumnDisplayTest, ADisplayDecidedForAFormulaGoesWithIt)
{
    SetUndoLevel(100);
    const std::vector<std::string> halves{"2.00", "6.00", "5.00", "7.50"};
    const std::vector<std::string> comparison{"0", "1", "0", "1"};
    EXPECT_TRUE(NewCalculatedColumn("Half", "\"Counts\"/2").empty());
    EXPECT_EQ(CellsShown("Half"), halves);
    ASSERT_NE(Column("Half"), nullptr);

    RetypeFormula(Column("Half"), "\"Counts\"/2>5");
    EXPECT_EQ(CellsShown("Half"), comparison);
    Command(GUndoMsg::kUndo);
    EXPECT_EQ(CellsShown("Half"), halves) << "undone";
    Command(GUndoMsg::kRedo);
    EXPECT_EQ(CellsShown("Half"), comparison) << "redone";
    RetypeFormula(Column("Half"), "\"Counts\"/2");
    EXPECT_EQ(CellsShown("Half"), halves) << "made plain again";

    RetypeFormula(Column("Half"), "\"Counts\"/2>5");
    SaveAndReopen();
    ASSERT_NE(Column("Half"), nullptr);
    EXPECT_EQ(CellsShown("Half"), comparison) << "reopened";
    RetypeFormula(Column("Half"), "\"Counts\"*5");
    EXPECT_EQ(CellsShown("Half"), (std::vector<std::string>{"20.0", "60.0", "50.0", "75.0"}))
        << "made plain after reopening";

    // Two places chosen for the comparison stay the user's, whatever the formula.
    RetypeFormula(Column("Half"), "\"Counts\"/2>5");
    EditColumnInSheet(Column("Half"), ChooseTwoPlaces);
    RetypeFormula(Column("Half"), "\"Counts\"*5");
    EXPECT_EQ(CellsShown("Half"), (std::vector<std::string>{"20.00", "60.00", "50.00", "75.00"}));
}

}  // namespace
