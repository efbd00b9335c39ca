/*
 * Tests the tabbed sheet that defines a calculated column, both directly and through the commands
 * that open it. Direct tests build a record, hand it to Open, act on the definition page or press
 * OK, then read the controls or the record back. Command tests install a CWinDialogRunner, select
 * Run 1 in the browser state, and send the create message while WithModal works the sheet that
 * appears; they then check the data set, the undo stacks or the math engine. The installed runner
 * and the page last left are shared between sheets, so tests that touch them have to restore or
 * reset them.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "GSource/Core/GDialogRunner.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Math/GMathEngine.h"
#include "Pace/PACEEngine.h"
#include "WSource/Dialogs/CWinCalculatedColumnDefinitionDlg.h"
#include "WSource/Dialogs/CWinCalculatedColumnMultiDlg.h"
#include "WSource/Dialogs/CWinDataSetsDlg.h"
#include "WSource/Shell/CWinDBListBox.h"
#include "WSource/Shell/CWinDialogRunner.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"

namespace {

using CalcPage = CWinCalculatedColumnDefinitionDlg;

class CalculatedColumnSheetTest : public DialogsFixture {
protected:
    // Run 1 gets two columns, Time and X, and several tests count on exactly these: the variables
    // list shows two entries, and the column count must still be two after a cancelled creation.
    void SetUp() override
    {
        DialogsFixture::SetUp();
        m_pRun = m_Build.Set("Run 1");
        m_pTime = m_Build.Column(m_pRun, "Time", {1.0, 2.0, 3.0});
        m_Build.Column(m_pRun, "X", {1.0, 2.0, 3.0});
    }

    // Describes a column that does not exist yet. The order of the function names matters, because
    // InsertFunction takes an index: 0 is "abs()" and 1 is "sin()".
    GCalcColumnDialogData NewColumnRecord() const
    {
        GCalcColumnDialogData record;
        record.m_Definition.m_Name = "Y";
        record.m_Definition.m_PickLists.m_FunctionNames = {"abs()", "sin()"};
        record.m_Definition.m_PickLists.m_ConstantNames = {"pi"};
        record.m_Definition.m_DataSetChoice.m_DataSetIDs = {m_pRun->GetID()};
        // The new column's source, which fills nothing yet.
        record.m_SourceRef = GObjectRef{GObjectTypeCode::kCalcColumnSource, 9999};
        return record;
    }

    // A sheet on the record, its first page entered, shown offscreen.
    static void Open(CWinCalculatedColumnMultiDlg& sheet, const GCalcColumnDialogData& record)
    {
        // The record goes in before the page is entered, since entering a page is what fills its
        // controls from the record. Showing comes last and lets tests tell an open sheet from one
        // that has closed.
        sheet.SetDialogData(record);
        sheet.EnterCurrentPage();
        sheet.show();
    }

    // Finds the page by its object name, which is its template ID as text. findChild gives null
    // when there is no such page, and callers use the result directly.
    static CalcPage* DefinitionPage(const QWidget& sheet)
    {
        return sheet.findChild<CalcPage*>(QString::number(CalcPage::kTemplateID));
    }

    GDataSet* m_pRun = nullptr;
    GColumn* m_pTime = nullptr;
};

TEST_F(CalculatedColumnSheetTest, AFunctionGoesInWithTheCaretBetweenItsParentheses)
{
    CWinCalculatedColumnMultiDlg sheet("New Calculated Column");
    Open(sheet, NewColumnRecord());
    auto* expression = Control<QLineEdit>(&sheet, CalcPage::kExpressionID);
    expression->setText("2*");
    // Puts the caret after "2*" without selecting anything, so the function is inserted there and
    // replaces nothing.
    expression->end(false);
    DefinitionPage(sheet)->InsertFunction(1);
    EXPECT_EQ(expression->text(), QStringLiteral("2*sin()"));
    // The text "2*sin()" has seven characters; position 6 is between the parentheses, ready for
    // the argument.
    EXPECT_EQ(expression->cursorPosition(), 6);
    EXPECT_EQ(FocusedID(&sheet), CalcPage::kExpressionID);
    // The list works as a menu: after an insertion nothing stays selected in it.
    EXPECT_EQ(Control<QComboBox>(&sheet, CalcPage::kFunctionsID)->currentIndex(), -1);
}

TEST_F(CalculatedColumnSheetTest, AVariableReplacesTheSelectionInQuotesAndAConstantAsItIs)
{
    CWinCalculatedColumnMultiDlg sheet("New Calculated Column");
    Open(sheet, NewColumnRecord());
    auto* expression = Control<QLineEdit>(&sheet, CalcPage::kExpressionID);
    expression->setText("1+abc");
    // Selects three characters from position 2, which is "abc", so the insertion has to replace
    // them and leave "1+" in place.
    expression->setSelection(2, 3);
    // The list has to be filled before findText can find "Time" in it.
    DefinitionPage(sheet)->FillVariables();
    auto* variables = Control<QComboBox>(&sheet, CalcPage::kVariablesID);
    ASSERT_EQ(variables->count(), 2);
    DefinitionPage(sheet)->InsertVariable(variables->findText("Time"));
    EXPECT_EQ(expression->text(), QStringLiteral("1+\"Time\""));
    EXPECT_EQ(variables->currentIndex(), -1);
    // Goes in where the caret was left, after the closing quote. Constants get no quotes, because
    // quotes mark column names in an expression.
    DefinitionPage(sheet)->InsertConstant(0);
    EXPECT_EQ(expression->text(), QStringLiteral("1+\"Time\"pi"));
}

TEST_F(CalculatedColumnSheetTest, TheVariablesFollowTheDataSetsTheExpressionNames)
{
    GDataSet* other = m_Build.Set("Run 2");
    m_Build.Column(other, "Speed", {1.0});
    GCalcColumnDialogData record = NewColumnRecord();
    // With no data set chosen, the variables are no longer limited to Run 1.
    record.m_Definition.m_DataSetChoice.m_DataSetIDs.clear();
    CWinCalculatedColumnMultiDlg sheet("New Calculated Column");
    Open(sheet, record);
    auto* variables = Control<QComboBox>(&sheet, CalcPage::kVariablesID);
    DefinitionPage(sheet)->FillVariables();
    // An expression that names no column leaves both sets in play: Time and X from Run 1, and
    // Speed from Run 2.
    EXPECT_EQ(variables->count(), 3);
    Control<QLineEdit>(&sheet, CalcPage::kExpressionID)->setText("\"Speed\"*2");
    DefinitionPage(sheet)->FillVariables();
    // Naming "Speed" narrows the list to the set that has such a column, so Time and X drop out.
    ASSERT_EQ(variables->count(), 1);
    EXPECT_EQ(variables->itemText(0), QStringLiteral("Speed"));
}

TEST_F(CalculatedColumnSheetTest, SymbolsGoToTheLastNameEditThatHadTheFocus)
{
    CWinCalculatedColumnMultiDlg sheet("New Calculated Column");
    Open(sheet, NewColumnRecord());
    // Focus changes take effect only in the active window, and this test depends on which edit
    // last had the focus.
    QApplication::setActiveWindow(&sheet);
    auto* symbols = Control<QComboBox>(&sheet, CalcPage::kSymbolsID);
    auto* units = Control<QLineEdit>(&sheet, CalcPage::kUnitsID);
    auto* name = Control<QLineEdit>(&sheet, CalcPage::kNameID);
    // Emits the signal directly, as a pick by the user would. The test has not yet focused a name
    // edit, and the symbol goes to the units.
    symbols->activated(0);
    EXPECT_EQ(units->text(), QString::fromUtf8("\xC2\xB0"));
    name->setFocus();
    QApplication::processEvents();
    // The expression edit is not a target for symbols, so moving the focus there must not displace
    // the name edit as the last one. The second symbol is therefore added after the "Y" that came
    // from the record.
    Control<QLineEdit>(&sheet, CalcPage::kExpressionID)->setFocus();
    QApplication::processEvents();
    symbols->activated(1);
    EXPECT_EQ(name->text(), QString::fromUtf8("Y\xC2\xB5"));
    EXPECT_EQ(symbols->currentIndex(), -1);
}

TEST_F(CalculatedColumnSheetTest, ANewColumnIsMadeThroughTheSheetOfTheRunner)
{
    CWinDialogRunner runner;
    GDialogRunner* previous = SetDialogRunner(&runner);
    // The create command takes its data set from the browser's selection, so this must be set
    // before the message is sent.
    m_BrowserWindow.m_State.m_SelectedIDs = {m_pRun->GetID()};
    int pages = 0;
    // The first callable works on the open sheet and the second opens it. The message call blocks
    // until the sheet closes, so the first one has to end in accept() or reject().
    WithModal(
        [&pages](QWidget* dialog) {
            auto* sheet = static_cast<CWinCalculatedColumnMultiDlg*>(dialog);
            pages = sheet->GetTabs()->count();
            Control<QLineEdit>(dialog, CalcPage::kNameID)->setText("Twice");
            Control<QLineEdit>(dialog, CalcPage::kExpressionID)->setText("\"Time\"*2");
            Control<QRadioButton>(dialog, CalcPage::kXAxisID)->setChecked(true);
            sheet->accept();
        },
        [] { return SendMessageToBrain(GDataMsg::kCreateNewCalculatedColumn, nullptr); });
    // Put back before the first ASSERT, which would leave the test early with a pointer to the
    // local runner still installed.
    SetDialogRunner(previous);
    // A new column has three pages, one more than the sheet shows for an existing column.
    EXPECT_EQ(pages, 3);
    GColumn* made = m_pRun->FindColumnByName("Twice");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetValuesOrNaN(), (std::vector<double>{2.0, 4.0, 6.0}));
}

// New Calculated Column cancelled, with or without an expression its OK refused first, is no
// change: nothing to undo, and the Redo offered before is still offered and still works.
TEST_F(CalculatedColumnSheetTest, ACancelledNewColumnLeavesUndoAndRedoAsTheyWere)
{
    CWinDialogRunner runner;
    GDialogRunner* previous = SetDialogRunner(&runner);
    m_BrowserWindow.m_State.m_SelectedIDs = {m_pRun->GetID()};
    WithModal(
        [](QWidget* dialog) {
            Control<QLineEdit>(dialog, CalcPage::kNameID)->setText("Twice");
            Control<QLineEdit>(dialog, CalcPage::kExpressionID)->setText("\"Time\"*2");
            static_cast<CWinCalculatedColumnMultiDlg*>(dialog)->accept();
        },
        [] { return SendMessageToBrain(GDataMsg::kCreateNewCalculatedColumn, nullptr); });
    ASSERT_NE(m_pRun->FindColumnByName("Twice"), nullptr);
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    ASSERT_EQ(m_pRun->FindColumnByName("Twice"), nullptr);
    // The baseline is taken after an undo, so there is one step to redo. Recording a new change
    // would normally discard that step, which makes the redo count a sensitive sign of an unwanted
    // change.
    const int32_t undoSteps = GetUndoStackSize();
    ASSERT_EQ(GetRedoStackSize(), 1);

    for (const bool refusedFirst : {true, false}) {
        SCOPED_TRACE(refusedFirst ? "refused first" : "cancelled at once");
        // Only the pass that presses OK on "2*(" shows a message, so the other pass sets no
        // answer.
        if (refusedFirst)
            m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        WithModal(
            [refusedFirst](QWidget* dialog) {
                auto* sheet = static_cast<CWinCalculatedColumnMultiDlg*>(dialog);
                if (refusedFirst) {
                    Control<QLineEdit>(dialog, CalcPage::kExpressionID)->setText("2*(");
                    sheet->accept();
                }
                // Needed after a refusal too: the refused accept leaves the sheet open, and the
                // blocked message call would not return without this.
                sheet->reject();
            },
            [] { return SendMessageToBrain(GDataMsg::kCreateNewCalculatedColumn, nullptr); });
        EXPECT_EQ(GetUndoStackSize(), undoSteps);
        EXPECT_EQ(GetRedoStackSize(), 1);
        // Still just Time and X, so neither pass leaves a half-made column behind.
        EXPECT_EQ(m_pRun->GetColumnIDs().size(), 2u);
    }
    SetDialogRunner(previous);

    // An unchanged count is not enough; the step must also still work and bring the column back
    // with its values.
    SendMessageToBrain(GUndoMsg::kRedo, nullptr);
    GColumn* twice = m_pRun->FindColumnByName("Twice");
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice->GetValuesOrNaN(), (std::vector<double>{2.0, 4.0, 6.0}));
}

// A new calculated column shows its own values: after a Volume column of one decimal place,
// 1/V showed 0.1 in every row, and its short name, left as offered beside the name typed,
// asked at every OK whether a short name longer than the name was meant.
TEST_F(CalculatedColumnSheetTest, ANewColumnShowsItsOwnValuesUnderItsOwnName)
{
    GColumn* volume = m_Build.Column(m_pRun, "Volume", {7.0, 10.0, 14.0, 20.0});
    // One decimal place on the input is what would turn 1/7 into 0.1 if the new column took its
    // display from Volume.
    volume->SetPrecisionDecimal(true);
    volume->SetPrecision(1);
    CWinDialogRunner runner;
    GDialogRunner* previous = SetDialogRunner(&runner);
    m_BrowserWindow.m_State.m_SelectedIDs = {m_pRun->GetID()};
    WithModal(
        [](QWidget* dialog) {
            Control<QLineEdit>(dialog, CalcPage::kNameID)->setText("1/V");
            Control<QLineEdit>(dialog, CalcPage::kExpressionID)->setText("1/\"Volume\"");
            static_cast<CWinCalculatedColumnMultiDlg*>(dialog)->accept();
        },
        [] { return SendMessageToBrain(GDataMsg::kCreateNewCalculatedColumn, nullptr); });
    SetDialogRunner(previous);
    // No message at all may appear, which includes a question about the short name.
    EXPECT_TRUE(Shown().empty());
    GColumn* made = m_pRun->FindColumnByName("1/V");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetShortName(), "1/V");
    std::vector<std::string> shown;
    for (int row = 0; row < made->GetCellCount(); ++row)
        shown.push_back(made->GetCellDisplayText(row));
    // Three significant figures: 1/7 is 0.142857 and shows as 0.143, while 1/14 is 0.0714286 and
    // shows as 0.0714. The trailing zeros of 0.100 and 0.0500 belong to the three figures.
    EXPECT_EQ(shown, (std::vector<std::string>{"0.143", "0.100", "0.0714", "0.0500"}));
}

// Each refused code: the page shown and the control focused (0: the focus stays where it was).
TEST_F(CalculatedColumnSheetTest, ARefusedDefinitionKeepsTheSheetOpenWhereTheFaultIs)
{
    // The dataSets value only says whether a set is chosen; its number is not used as an ID. An
    // empty message means the text is not compared, though a box must still appear.
    struct Case {
        std::string name;
        std::string expression;
        std::vector<int> dataSets;
        int page;
        int focused;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"",
         "1",
         {1},
         0,
         CalcPage::kNameID,
         "An empty name was entered; names must contain at least one character."},
        {"Y", "2*(", {1}, 0, CalcPage::kExpressionID, ""},
        {"Y",
         "1",
         {},
         2,
         CWinDataSetsDlg::kListID,
         "You must select (or create) at least one data set to add the new column to."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " / " + c.expression);
        GCalcColumnDialogData record = NewColumnRecord();
        record.m_Definition.m_Name = c.name;
        record.m_Definition.m_Expression = c.expression;
        // Swaps the placeholder for the real ID of Run 1, which is not known when the table is
        // written.
        record.m_Definition.m_DataSetChoice.m_DataSetIDs =
            c.dataSets.empty() ? std::vector<int>{} : std::vector<int>{m_pRun->GetID()};
        CWinCalculatedColumnMultiDlg sheet("New Calculated Column");
        Open(sheet, record);
        // Leaves the first page before OK, so landing on page 2 has to come from the refusal and
        // not from where the sheet already was.
        if (c.page == 2)
            sheet.SetActivePage(1);
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        const size_t before = Shown().size();
        sheet.accept();
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_EQ(sheet.GetActiveIndex(), c.page);
        EXPECT_EQ(FocusedID(&sheet), c.focused);
        // Exactly one message per refusal: a second complaint about the same definition would fail
        // here.
        ASSERT_EQ(Shown().size(), before + 1);
        if (!c.message.empty()) {
            EXPECT_EQ(Shown().back(), c.message);
        }
        // Nothing typed is lost.
        EXPECT_EQ(Control<QLineEdit>(&sheet, CalcPage::kExpressionID)->text().toStdString(),
                  c.expression);
    }
}

TEST_F(CalculatedColumnSheetTest, DecliningPercentErrorsFromAColumnAcceptsThemAsFixed)
{
    GCalcColumnDialogData record = NewColumnRecord();
    record.m_Definition.m_Expression = "\"Time\"";
    record.m_Options.m_bHasUseErrorCalculations = true;
    record.m_Options.m_bUseErrorCalculations = true;
    record.m_Options.m_bHasErrorFixed = true;
    record.m_Options.m_bHasErrorConstant = true;
    // The errors are set to come from column 0 of this list, the same Time column the expression
    // uses, with error calculations switched on.
    record.m_Options.m_ErrorColumnNames = {"Run 1:Time"};
    record.m_Options.m_bHasErrorColumn = true;
    record.m_Options.m_nErrorColumnIndex = 0;
    CWinCalculatedColumnMultiDlg sheet("New Calculated Column");
    Open(sheet, record);
    // Here No is not a way back to the sheet: OK still goes through, and the errors are stored as
    // fixed instead of being taken from the column.
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::No);
    sheet.accept();
    EXPECT_EQ(sheet.result(), QDialog::Accepted) << ::testing::PrintToString(Shown());
    EXPECT_TRUE(sheet.GetDialogData().m_Options.m_bErrorFixed);
}

TEST_F(CalculatedColumnSheetTest, EditingRunsReopenOnThePageLastLeftWithOK)
{
    // An existing column, made as a new one is, then its source's record as editing gives it.
    m_Dialogs.m_EditCalculatedColumn = [](GCalcColumnDialogData& made) {
        // Fills in the record in place of a user, so the column can be made without opening a real
        // sheet.
        made.m_Definition.m_Name = "Twice";
        made.m_Definition.m_Expression = "\"Time\"*2";
    };
    m_BrowserWindow.m_State.m_SelectedIDs = {m_pRun->GetID()};
    SendMessageToBrain(GDataMsg::kCreateNewCalculatedColumn, nullptr);
    GColumn* twice = m_pRun->FindColumnByName("Twice");
    ASSERT_NE(twice, nullptr);
    auto* source = dynamic_cast<GCalcColumnSource*>(twice->GetDataSource());
    ASSERT_NE(source, nullptr);
    GCalcColumnDialogData record;
    record.m_Definition = source->GetDefinition();
    // The sheet for an existing column is given the IDs of the source's own output columns, which
    // a new column does not have yet.
    record.m_Definition.m_InputColumnIDs = source->GetAllOutputIDs();
    record.m_bEditingExisting = true;
    record.m_SourceRef = source->GetTypeAndID();
    // This value is static and outlives each sheet, so it is reset to keep the outcome independent
    // of tests that ran earlier.
    CWinCalculatedColumnMultiDlg::s_nLastPage = 0;
    {
        CWinCalculatedColumnMultiDlg sheet("Column Options");
        Open(sheet, record);
        // An existing column has two pages, so index 1 is the last one here.
        EXPECT_EQ(sheet.GetTabs()->count(), 2);
        sheet.SetActivePage(1);
        sheet.accept();
        ASSERT_EQ(sheet.result(), QDialog::Accepted) << ::testing::PrintToString(Shown());
    }
    EXPECT_EQ(CWinCalculatedColumnMultiDlg::s_nLastPage, 1);
    {
        CWinCalculatedColumnMultiDlg sheet("Column Options");
        Open(sheet, record);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        // The sheet opened on page 1, so page 0 has not been entered and its controls are still
        // blank. Entering it below fills in the name; code that reads a page's controls has to
        // allow for this.
        EXPECT_EQ(Control<QLineEdit>(&sheet, CalcPage::kNameID)->text(), QString());
        sheet.SetActivePage(0);
        EXPECT_EQ(Control<QLineEdit>(&sheet, CalcPage::kNameID)->text(), QStringLiteral("Twice"));
        sheet.reject();
    }
    // Leaving page 0 by Cancel does not count. Only OK updates the remembered page, so it is still
    // 1.
    EXPECT_EQ(CWinCalculatedColumnMultiDlg::s_nLastPage, 1);
    CWinCalculatedColumnMultiDlg fresh("New Calculated Column");
    Open(fresh, NewColumnRecord());
    // The remembered page applies to editing; a new column starts on the first page even though
    // the value is 1.
    EXPECT_EQ(fresh.GetActiveIndex(), 0);
}

// An unknown word in a new column's expression is refused by its name, and the check makes it
// no word: a column typed with it later is refused again, the engine's line refuses it, and the
// next sound column is made. A column expression names no x: the check leaves none either.
TEST_F(CalculatedColumnSheetTest, AnUnknownWordIsRefusedByNameAndLeftUnknown)
{
    CWinDialogRunner runner;
    GDialogRunner* previous = SetDialogRunner(&runner);
    m_BrowserWindow.m_State.m_SelectedIDs = {m_pRun->GetID()};
    const auto typeAndPressOK = [](const std::string& name, const std::string& expression,
                                   bool refused) {
        WithModal(
            [=](QWidget* dialog) {
                auto* sheet = static_cast<CWinCalculatedColumnMultiDlg*>(dialog);
                Control<QLineEdit>(dialog, CalcPage::kNameID)->setText(name.c_str());
                Control<QLineEdit>(dialog, CalcPage::kExpressionID)->setText(expression.c_str());
                sheet->accept();
                // A refused sheet stays open and has to be closed here, or the create message
                // would not return.
                if (refused) {
                    EXPECT_TRUE(sheet->isVisible()) << expression;
                    sheet->reject();
                }
            },
            [] { return SendMessageToBrain(GDataMsg::kCreateNewCalculatedColumn, nullptr); });
    };
    const std::string refusal = "qq1 is not a valid constant.  Please retype the expression.";
    // Puts the unknown word first, last and in the middle, so the refusal does not depend on where
    // it stands. The passes run in one session, so a word defined by an earlier check would let a
    // later expression through.
    for (const char* expression : {"qq1*\"Time\"", "\"Time\"+qq1", "3+qq1*\"X\""}) {
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        typeAndPressOK("Q", expression, true);
        ASSERT_FALSE(Shown().empty());
        EXPECT_EQ(Shown().back(), refusal) << expression;
        EXPECT_EQ(m_pRun->FindColumnByName("Q"), nullptr);
    }
    // A sound column must still go through after three refusals, with no message expected.
    typeAndPressOK("Twice", "\"Time\"*2", false);
    SetDialogRunner(previous);
    ASSERT_NE(m_pRun->FindColumnByName("Twice"), nullptr);

    PACE::Engine* engine = Brain()->GetMathEngine()->GetEngine();
    // An ID of 0 means the engine does not know the word. A check that defined one to try out the
    // expression has to remove it again.
    for (const char* word : {"qq1", "x"})
        EXPECT_EQ(engine->GetNounID(word), 0) << word << " was left behind by a check";
    // Asks the engine itself, outside the sheet. Had the word been left defined, this would print
    // a number instead of the error.
    std::string line = "3+qq1";
    std::string display;
    engine->Execute(line, display);
    EXPECT_EQ(display, "Error: unknown variable or constant name: qq1\n");
}

}  // namespace
