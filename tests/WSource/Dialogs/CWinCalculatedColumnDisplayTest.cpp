// What a calculated column made or edited through its sheet shows: the values decide the
// display the user leaves as offered (a comparison's 1 and 0 whole), a display so decided goes
// with the formula that decided it, a display the user changes stays theirs, and both hold
// after Save and Open.
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GDialogRunner.h"
#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "WSource/Dialogs/CWinCalculatedColumnDefinitionDlg.h"
#include "WSource/Dialogs/CWinCalculatedColumnMultiDlg.h"
#include "WSource/Shell/CWinDialogRunner.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"

namespace {

using DisplayCalcPage = CWinCalculatedColumnDefinitionDlg;
constexpr int kDefinitionPage = 0;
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
        m_pPrevious = SetDialogRunner(&m_Runner);
    }
    void TearDown() override
    {
        SetDialogRunner(m_pPrevious);
        std::filesystem::remove(m_Path);
        DialogsFixture::TearDown();
    }

    // Data > New Calculated Column, the sheet filled by the edit and accepted with OK.
    static void NewColumn(const char* name, const char* expression,
                          const std::function<void(QWidget*)>& edit = {})
    {
        WithModal(
            [name, expression, edit](QWidget* dialog) {
                Control<QLineEdit>(dialog, DisplayCalcPage::kNameID)->setText(name);
                Control<QLineEdit>(dialog, DisplayCalcPage::kExpressionID)->setText(expression);
                if (edit)
                    edit(dialog);
                static_cast<CWinCalculatedColumnMultiDlg*>(dialog)->accept();
            },
            [] { return SendMessageToBrain(GDataMsg::kCreateNewCalculatedColumn, nullptr); });
    }

    // Column Options on the column, the sheet changed by the edit and accepted with OK.
    static void EditColumn(GColumn* column, const std::function<void(QWidget*)>& edit)
    {
        int32_t id = column->GetID();
        WithModal(
            [edit](QWidget* dialog) {
                edit(dialog);
                static_cast<CWinCalculatedColumnMultiDlg*>(dialog)->accept();
            },
            [&id] { return SendMessageToBrain(GDataMsg::kEditColumn, &id); });
    }

    // Column Options on the column, its formula retyped on the definition page (the sheet
    // opens on the page its last edit ended on) and the display left alone.
    static void Redefine(GColumn* column, const char* expression)
    {
        EditColumn(column, [expression](QWidget* dialog) {
            static_cast<CWinCalculatedColumnMultiDlg*>(dialog)->SetActivePage(kDefinitionPage);
            Control<QLineEdit>(dialog, DisplayCalcPage::kExpressionID)->setText(expression);
        });
    }

    static void Command(int32_t message)
    {
        SendMessageToBrain(message, nullptr);
        DeliverPostedMessages();
    }

    // Two decimal places chosen on the sheet's Options page.
    static void ChooseTwoPlaces(QWidget* dialog)
    {
        static_cast<CWinCalculatedColumnMultiDlg*>(dialog)->SetActivePage(kDisplayOptionsPage);
        Control<QRadioButton>(dialog, kDisplayDecimalPlacesID)->setChecked(true);
        Control<QComboBox>(dialog, kDisplayPrecisionID)->setCurrentIndex(2);
    }

    GColumn* Column(const std::string& name) const
    {
        GDataSet* run = World()->FindDataSetByName("Run 1");
        return run != nullptr ? run->FindColumnByName(name) : nullptr;
    }

    // The column's cells as the table shows them.
    std::vector<std::string> Shown(const std::string& name) const
    {
        std::vector<std::string> shown;
        if (GColumn* column = Column(name))
            for (int row = 0; row < column->GetCellCount(); ++row)
                shown.push_back(column->GetCellDisplayText(row));
        return shown;
    }

    void SaveAndReopen() { SaveAndReopenAt(m_Path); }

    CWinDialogRunner m_Runner;
    GDialogRunner* m_pPrevious = nullptr;
    std::filesystem::path m_Path = std::filesystem::temp_directory_path() /
                                   ("tabulix-calc-display-" + std::to_string(::getpid()) + ".qz3");
};

// The sheet offers three significant figures, which showed a comparison's true as "1.00"
// beside its false "0", on screen, on paper and after reopening.
TEST_F(CalculatedColumnDisplayTest, AComparisonMadeThroughTheSheetShowsWhole)
{
    NewColumn("Big", "\"Counts\">10");
    const std::vector<std::string> whole{"0", "1", "0", "1"};
    EXPECT_EQ(Shown("Big"), whole);

    // Column Options accepted as offered leaves it whole.
    ASSERT_NE(Column("Big"), nullptr);
    EditColumn(Column("Big"), [](QWidget*) {});
    EXPECT_EQ(Shown("Big"), whole);

    SaveAndReopen();
    EXPECT_EQ(Shown("Big"), whole);
}

// A display the user sets on the sheet is theirs, when the column is made and when it is
// edited, and after reopening; a plain expression keeps the sheet's display.
TEST_F(CalculatedColumnDisplayTest, ADisplayChosenOnTheSheetStaysTheUsers)
{
    NewColumn("Big", "\"Counts\">10", ChooseTwoPlaces);
    NewColumn("Half", "\"Counts\"/2");
    EXPECT_EQ(Shown("Big"), (std::vector<std::string>{"0.00", "1.00", "0.00", "1.00"}));
    EXPECT_EQ(Shown("Half"), (std::vector<std::string>{"2.00", "6.00", "5.00", "7.50"}));

    // Turned into a comparison with the display left as it was: whole.
    ASSERT_NE(Column("Half"), nullptr);
    EditColumn(Column("Half"), [](QWidget* dialog) {
        Control<QLineEdit>(dialog, DisplayCalcPage::kExpressionID)->setText("\"Counts\"/2>5");
    });
    EXPECT_EQ(Shown("Half"), (std::vector<std::string>{"0", "1", "0", "1"}));
    // And given two places on its Options page: two places.
    EditColumn(Column("Half"), ChooseTwoPlaces);
    EXPECT_EQ(Shown("Half"), (std::vector<std::string>{"0.00", "1.00", "0.00", "1.00"}));

    SaveAndReopen();
    EXPECT_EQ(Shown("Big"), (std::vector<std::string>{"0.00", "1.00", "0.00", "1.00"}));
    EXPECT_EQ(Shown("Half"), (std::vector<std::string>{"0.00", "1.00", "0.00", "1.00"}));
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
    NewColumn("Half", "\"Counts\"/2");
    EXPECT_EQ(Shown("Half"), halves);
    ASSERT_NE(Column("Half"), nullptr);

    Redefine(Column("Half"), "\"Counts\"/2>5");
    EXPECT_EQ(Shown("Half"), comparison);
    Command(GUndoMsg::kUndo);
    EXPECT_EQ(Shown("Half"), halves) << "undone";
    Command(GUndoMsg::kRedo);
    EXPECT_EQ(Shown("Half"), comparison) << "redone";
    Redefine(Column("Half"), "\"Counts\"/2");
    EXPECT_EQ(Shown("Half"), halves) << "made plain again";

    Redefine(Column("Half"), "\"Counts\"/2>5");
    SaveAndReopen();
    ASSERT_NE(Column("Half"), nullptr);
    EXPECT_EQ(Shown("Half"), comparison) << "reopened";
    Redefine(Column("Half"), "\"Counts\"*5");
    EXPECT_EQ(Shown("Half"), (std::vector<std::string>{"20.0", "60.0", "50.0", "75.0"}))
        << "made plain after reopening";

    // Two places chosen for the comparison stay the user's, whatever the formula.
    Redefine(Column("Half"), "\"Counts\"/2>5");
    EditColumn(Column("Half"), ChooseTwoPlaces);
    Redefine(Column("Half"), "\"Counts\"*5");
    EXPECT_EQ(Shown("Half"), (std::vector<std::string>{"20.00", "60.00", "50.00", "75.00"}));
}

}  // namespace
