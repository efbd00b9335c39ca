/*
 * Works the sheet that makes a manual column or edits an existing one, through its controls, and
 * checks what it shows, refuses and stores. A test builds a record, opens the sheet on it, changes
 * fields by control ID, calls accept() and reads the result, the focus and the boxes shown.
 * Answers to message boxes are queued before accept(), since the questions are asked inside that
 * call. Two tests swap in the program's own message boxes or dialog runner and must put the
 * previous object back. The sheet's remembered page is static, so it carries over from test to
 * test unless it is reset.
 */
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>

#include "GSource/Core/GDialogRunner.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "Platform/Qt/QtMessageBoxes.h"
#include "WSource/Dialogs/CWinDataSetsDlg.h"
#include "WSource/Dialogs/CWinManualColumnDefDlg.h"
#include "WSource/Dialogs/CWinManualColumnMultiDlg.h"
#include "WSource/Shell/CWinDBListBox.h"
#include "WSource/Shell/CWinDialogRunner.h"
#include "WSource/Shell/CWinSmartCheckBox.h"
#include "tests/Platform/ModalDriver.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"
#include "tests/WSource/Shell/DBListClicks.h"

namespace {

using ManualPage = CWinManualColumnDefDlg;

// One run with a filled column X is enough: new columns have a set to go into, and the options
// tests have data that generating would erase.
class ManualColumnSheetTest : public DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        m_pRun = m_Build.Set("Run 1");
        m_Build.Column(m_pRun, "X", {1.0, 2.0});
    }

    // A new column "Y" bound for Run 1. Generation is left at the record's defaults, which is why
    // the start field reads 1 where a test does not fill it.
    GManualColumnDialogData NewColumnRecord() const
    {
        GManualColumnDialogData record;
        record.m_Definition.m_bHasName = true;
        record.m_Definition.m_Name = "Y";
        record.m_DataSetChoice.m_DataSetIDs = {m_pRun->GetID()};
        return record;
    }

    // The record of the options of the run's column X, shown under the name given.
    GManualColumnDialogData OptionsOfX(const std::string& name) const
    {
        // The new-column record is the base; the editing flag and the column's ID turn it into an
        // options record. The name is separate from the ID, so it need not be X's own: tests pass
        // "Time" or "Column" to show another name over the same cells.
        GManualColumnDialogData record = NewColumnRecord();
        record.m_bEditing = true;
        record.m_Definition.m_Name = name;
        record.m_Definition.m_ColumnIDs = {m_pRun->FindColumnByName("X")->GetID()};
        return record;
    }

    // The record goes in first, then the current page is entered, then the sheet is shown. The
    // sheet is not modal, so control returns to the test at once.
    static void Open(CWinManualColumnMultiDlg& sheet, const GManualColumnDialogData& record)
    {
        sheet.SetDialogData(record);
        sheet.EnterCurrentPage();
        sheet.show();
    }

    // Qt sends activated only when a user picks an entry, not for setCurrentIndex, so the signal
    // is sent by hand. The kind doubles as the index in the list, so the order of the entries must
    // match the values of the kGenerate constants.
    static void ChooseKind(const QWidget& sheet, int kind)
    {
        Control<QComboBox>(&sheet, ManualPage::kKindID)->setCurrentIndex(kind);
        Control<QComboBox>(&sheet, ManualPage::kKindID)->activated(kind);
    }

    // Controls are found by their ID written as the object name. An edit field is tried first; if
    // there is none by that ID, the control is taken to be a label. So one call reads both the
    // number field and its caption.
    static QString Text(const QWidget& sheet, int id)
    {
        if (auto* edit = sheet.findChild<QLineEdit*>(QString::number(id)))
            return edit->text();
        return Control<QLabel>(&sheet, id)->text();
    }

    GDataSet* m_pRun = nullptr;
};

// One sheet goes through all the kinds in turn, so each step also checks that nothing is left over
// from the kind before. Names are text, so the cell box goes on for months and off again for
// numbers.
TEST_F(ManualColumnSheetTest, NameKindsShowTheirNamesAndCountAndTreatCellsAsText)
{
    CWinManualColumnMultiDlg sheet("New Manual Column");
    Open(sheet, NewColumnRecord());
    EXPECT_EQ(sheet.GetTabs()->count(), 3);
    auto* textCells = Control<CWinSmartCheckBox>(&sheet, ManualPage::kTextCellsID);
    auto* firstName = Control<QComboBox>(&sheet, ManualPage::kFirstNameID);
    ChooseKind(sheet, kGenerateMonthNames);
    EXPECT_EQ(textCells->checkState(), Qt::Checked);
    ASSERT_EQ(firstName->count(), 12);
    EXPECT_EQ(firstName->itemText(0), QStringLiteral("January"));
    EXPECT_EQ(firstName->itemText(11), QStringLiteral("December"));
    EXPECT_TRUE(firstName->isVisibleTo(&sheet));
    EXPECT_EQ(Text(sheet, ManualPage::kEndID), QStringLiteral("12"));
    // The ampersand marks the access key and is part of the label's text. The same label serves as
    // "Number" for names and "End" for numbers, and its key changes with it.
    EXPECT_EQ(Text(sheet, ManualPage::kEndLabelID), QStringLiteral("Nu&mber:"));
    // isVisibleTo asks whether the control itself is hidden within the sheet, whether or not the
    // sheet is on the screen.
    EXPECT_FALSE(Control<QLineEdit>(&sheet, ManualPage::kIncrementID)->isVisibleTo(&sheet));
    ChooseKind(sheet, kGenerateShortDayNames);
    // Index 6 is the last of the seven days, so the list of days runs up to Saturday. The number
    // follows the kind, from 12 down to 7.
    EXPECT_EQ(firstName->itemText(6), QStringLiteral("Sat"));
    EXPECT_EQ(Text(sheet, ManualPage::kEndID), QStringLiteral("7"));
    ChooseKind(sheet, kGenerateNumericValues);
    EXPECT_EQ(textCells->checkState(), Qt::Unchecked);
    EXPECT_EQ(Text(sheet, ManualPage::kEndLabelID), QStringLiteral("&End:"));
    ChooseKind(sheet, kGenerateDataSetNames);
    // Data set names need no range and no first name, so all nine controls go. They are labels,
    // fields and a combo box, hence the search by the common type QWidget.
    for (int id : {ManualPage::kStartLabelID, ManualPage::kStartID, ManualPage::kEndLabelID,
                   ManualPage::kEndID, ManualPage::kIncrementLabelID, ManualPage::kIncrementID,
                   ManualPage::kFirstNameID, ManualPage::kCountLabelID, ManualPage::kCountID})
        EXPECT_FALSE(sheet.findChild<QWidget*>(QString::number(id))->isVisibleTo(&sheet)) << id;
}

// A column generated with 24 month names from November reopens showing that series; a kind
// the user picks shows its whole list.
TEST_F(ManualColumnSheetTest, AGeneratedSeriesReopensAsItWasSet)
{
    GManualColumnDialogData record = NewColumnRecord();
    record.m_bEditing = true;
    record.m_Definition.m_bHasGenerate = true;
    record.m_Definition.m_nGenerateKind = kGenerateMonthNames;
    // The first item counts from 0, so 10 is November. A count of 24 is more than the 12 names
    // there are, so the series goes round twice.
    record.m_Definition.m_nFirstItem = 10;
    record.m_Definition.m_nCount = 24;
    CWinManualColumnMultiDlg sheet("Column Options");
    Open(sheet, record);
    EXPECT_EQ(Control<QComboBox>(&sheet, ManualPage::kKindID)->currentIndex(), kGenerateMonthNames);
    EXPECT_EQ(Control<QComboBox>(&sheet, ManualPage::kFirstNameID)->currentText(),
              QStringLiteral("November"));
    EXPECT_EQ(Text(sheet, ManualPage::kEndID), QStringLiteral("24"));
    ChooseKind(sheet, kGenerateDayNames);
    EXPECT_EQ(Text(sheet, ManualPage::kEndID), QStringLiteral("7"));
    // Returning to months gives 12, not the 24 of the record. The stored count is used for opening
    // only; any later pick starts from the length of the list.
    ChooseKind(sheet, kGenerateMonthNames);
    EXPECT_EQ(Text(sheet, ManualPage::kEndID), QStringLiteral("12"));

    // The same record is reused with its month fields still filled, so the second sheet also shows
    // that a numeric series ignores them: the count is 61, not 24.
    record.m_Definition.m_nGenerateKind = kGenerateNumericValues;
    record.m_Definition.m_Start = 0;
    record.m_Definition.m_End = 600;
    record.m_Definition.m_Increment = 10;
    CWinManualColumnMultiDlg numeric("Column Options");
    Open(numeric, record);
    EXPECT_EQ(Text(numeric, ManualPage::kStartID), QStringLiteral("0"));
    EXPECT_EQ(Text(numeric, ManualPage::kEndID), QStringLiteral("600"));
    EXPECT_EQ(Text(numeric, ManualPage::kIncrementID), QStringLiteral("10"));
    // Both ends are counted: 600 / 10 = 60 steps, plus the first cell, makes 61.
    EXPECT_EQ(Text(numeric, ManualPage::kCountID), QStringLiteral("61"));
}

// The count is checked straight after setText, without leaving the field or the page, so it has to
// follow each change of the text.
TEST_F(ManualColumnSheetTest, TheCellCountFollowsTheTypedSeries)
{
    struct Case {
        const char* start;
        const char* end;
        const char* increment;
        const char* count;
    };
    // From 1 to 10 by 0.5 is 9 / 0.5 + 1 = 19. A series from 10 down to 1 by 1 still has 10 cells,
    // so the direction comes from the ends and not from the sign of the increment. A zero or
    // unreadable increment gives 0. 1e300 / 1e-300 overflows a double and also gives 0, while 2e25
    // / 1e-26 = 2e51 is still finite and is shown with a three-digit exponent.
    const Case cases[] = {
        {"1", "10", "0.5", "19"},      {"10", "1", "1", "10"},
        {"1", "10", "0", "0"},         {"1", "10", "abc", "0"},
        {"0", "1e300", "1e-300", "0"}, {"-1e25", "1e25", "1e-26", "2E+051"},
    };
    CWinManualColumnMultiDlg sheet("New Manual Column");
    Open(sheet, NewColumnRecord());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.end + " " + c.increment);
        Control<QLineEdit>(&sheet, ManualPage::kStartID)->setText(c.start);
        Control<QLineEdit>(&sheet, ManualPage::kEndID)->setText(c.end);
        Control<QLineEdit>(&sheet, ManualPage::kIncrementID)->setText(c.increment);
        EXPECT_EQ(Text(sheet, ManualPage::kCountID), QString::fromLatin1(c.count));
    }
}

TEST_F(ManualColumnSheetTest, TheNumberOfNamesIsReadAsAWholeNumber)
{
    struct Case {
        const char* typed;
        int32_t stored;
    };
    // The text is read as C reads an integer with a free base: digits count up to the first other
    // character, so "12abc" is 12, and a leading zero means octal, so "010" is 8. Text without a
    // number gives -1, which no valid count can be, and a number too large stops at INT32_MAX.
    const Case cases[] = {{"abc", -1}, {"12abc", 12}, {"010", 8}, {"99999999999", INT32_MAX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CWinManualColumnMultiDlg sheet("New Manual Column");
        Open(sheet, NewColumnRecord());
        ChooseKind(sheet, kGenerateMonthNames);
        Control<QLineEdit>(&sheet, ManualPage::kEndID)->setText(c.typed);
        // Switching away makes the page read its fields. The sheet is then closed with reject(),
        // as accept() would run the check on the value.
        sheet.SetActivePage(1);
        sheet.SetActivePage(0);
        sheet.reject();
        // The page's record holds what it read when it was left.
        auto* page = sheet.findChild<ManualPage*>(QString::number(ManualPage::kTemplateID));
        // The stored count is compared, not the field's text, since reading the text is what is
        // under test.
        EXPECT_EQ(page->GetDefinition().m_nCount, c.stored);
    }
}

TEST_F(ManualColumnSheetTest, NoNamesToGenerateIsRefusedOnTheNumber)
{
    CWinManualColumnMultiDlg sheet("New Manual Column");
    Open(sheet, NewColumnRecord());
    // Generation has to be on for the number to matter.
    Control<CWinSmartCheckBox>(&sheet, ManualPage::kGenerateID)->click();
    ChooseKind(sheet, kGenerateMonthNames);
    // "abc" is read as -1, which is not larger than 0, so the check refuses it.
    Control<QLineEdit>(&sheet, ManualPage::kEndID)->setText("abc");
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    sheet.accept();
    EXPECT_TRUE(sheet.isVisible());
    // The whole list of boxes is compared, so a second message would fail the test as well.
    EXPECT_EQ(Shown(), std::vector<std::string>{
                           "You must type a number larger than 0 or no cells will be generated."});
    EXPECT_EQ(FocusedID(&sheet), ManualPage::kEndID);
    // The field still shows what was typed, not the -1 it was read as.
    EXPECT_EQ(Text(sheet, ManualPage::kEndID), QStringLiteral("abc"));
}

TEST_F(ManualColumnSheetTest, DecliningToEraseTurnsGenerationOffAndKeepsTheSheetOpen)
{
    // An earlier test may have left another page remembered; the controls used here are on the
    // first one.
    CWinManualColumnMultiDlg::s_nLastPage = 0;
    CWinManualColumnMultiDlg sheet("Column Options");
    Open(sheet, OptionsOfX("X"));
    // A new column's sheet has three pages. The options have two, without the choice of data sets,
    // because the column already belongs to one.
    EXPECT_EQ(sheet.GetTabs()->count(), 2);
    auto* generate = Control<CWinSmartCheckBox>(&sheet, ManualPage::kGenerateID);
    generate->click();
    ASSERT_EQ(generate->checkState(), Qt::Checked);
    // The kind list is enabled and greyed together with the generate box, so this and the later
    // check on it show both states.
    EXPECT_TRUE(Control<QComboBox>(&sheet, ManualPage::kKindID)->isEnabled());
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::No);
    sheet.accept();
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(Shown().back(), "Choosing generate will erase the data currently in the column.  "
                              "Continue anyway?");
    EXPECT_EQ(generate->checkState(), Qt::Unchecked);
    EXPECT_FALSE(Control<QComboBox>(&sheet, ManualPage::kKindID)->isEnabled());
    // The second OK checks without generation.
    sheet.accept();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    // The stored flag must be off as well as the box: if the sheet accepted with it on, the answer
    // No would still lead to the data being erased.
    EXPECT_FALSE(sheet.GetDialogData().m_Definition.m_bGenerate);
}

// With the program's own boxes: Enter on the erase question, as a user pressing it for the
// sheet, answers No; the column's data stays and generation is turned off.
TEST_F(ManualColumnSheetTest, EnterOnTheEraseQuestionKeepsTheColumnsData)
{
    CWinManualColumnMultiDlg::s_nLastPage = 0;
    CWinManualColumnMultiDlg sheet("Column Options");
    Open(sheet, OptionsOfX("X"));
    auto* generate = Control<CWinSmartCheckBox>(&sheet, ManualPage::kGenerateID);
    generate->click();
    // The fixture's boxes return the queued answer whatever the default button is. Only a real
    // message box can show what Enter does.
    Platform::QtMessageBoxes boxes("Tabulix");
    Platform::MessageBoxes* previous = Platform::InstallMessageBoxes(&boxes);
    QString question;
    // This is set up before accept(), which does not return until the box is closed; the key press
    // inside the callback is what closes it.
    WhenModalShown<QMessageBox>([&question](QMessageBox* box) {
        question = box->text();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // A real key press goes to the widget with the focus, normally the default button. If
        // nothing in the box has the focus, the box itself gets the key.
        QApplication::sendEvent(box->focusWidget() != nullptr ? box->focusWidget() : box, &enter);
    });
    sheet.accept();
    // The previous boxes go back before any check, as the ones installed above are a local object
    // that ends with the test.
    Platform::InstallMessageBoxes(previous);
    EXPECT_TRUE(question.startsWith("Choosing generate will erase the data"))
        << question.toStdString();
    EXPECT_NE(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(generate->checkState(), Qt::Unchecked);
}

// A greyed field cannot take the focus; a click on it takes the focus from the field that had
// it, so that what the user types next, meant for the greyed field, lands in no other field.
TEST_F(ManualColumnSheetTest, TypingAfterAClickOnAGreyedFieldReachesNoOtherField)
{
    CWinManualColumnMultiDlg sheet("Column Options");
    Open(sheet, OptionsOfX("Time"));
    // Qt gives the keyboard focus only to widgets in the active window, so without this setFocus
    // would have no effect to observe.
    QApplication::setActiveWindow(&sheet);
    auto* units = Control<QLineEdit>(&sheet, ManualPage::kUnitsID);
    units->setFocus();
    // The "s" gives the field a known text. A stray "60" would turn it into "s60".
    QTest::keyClicks(units, "s");
    // The column's options open with generation off, so the range fields are greyed. The label of
    // a greyed field is clicked too, since a user may well hit it instead of the field.
    for (int greyed : {ManualPage::kStartID, ManualPage::kEndID, ManualPage::kStartLabelID}) {
        auto* control = Control<QWidget>(&sheet, greyed);
        ASSERT_FALSE(control->isEnabled()) << greyed;
        // The focus is put back each time; after the first click the units field has lost it, and
        // the later clicks would have nothing to take away.
        units->setFocus();
        QTest::mouseClick(control, Qt::LeftButton);
        // With the focus gone there is no focused widget, and the keys go to the sheet itself, as
        // they would from a real keyboard.
        QTest::keyClicks(sheet.focusWidget() != nullptr ? sheet.focusWidget() : &sheet, "60");
        EXPECT_EQ(units->text(), QStringLiteral("s")) << greyed;
    }
    // The greyed field must not take the keys either: it still shows its opening value.
    EXPECT_EQ(Text(sheet, ManualPage::kStartID), QStringLiteral("1"));
    // A click on a field that takes typing still gives it the focus.
    QTest::mouseClick(Control<QLineEdit>(&sheet, ManualPage::kNameID), Qt::LeftButton);
    EXPECT_EQ(FocusedID(&sheet), ManualPage::kNameID);
}

TEST_F(ManualColumnSheetTest, NoDataSetAndNoneCreatedSendsTheUserBackToTheList)
{
    GManualColumnDialogData record = NewColumnRecord();
    record.m_DataSetChoice.m_DataSetIDs.clear();
    CWinManualColumnMultiDlg sheet("New Manual Column");
    Open(sheet, record);
    // Page 2 is the choice of data sets, which only the sheet for a new column has.
    sheet.SetActivePage(2);
    EXPECT_TRUE(Control<QWidget>(&sheet, 1377)->isVisibleTo(&sheet));
    EXPECT_TRUE(
        Control<QLabel>(&sheet, 1616)
            ->text()
            .startsWith("Check the data set(s) to which you wish to add this column, or check"));
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    sheet.accept();
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(Shown(), std::vector<std::string>{"You must select (or create) at least one data "
                                                "set to add the new column to."});
    // The sheet stays on the page with the list and moves the focus there, so the user can check a
    // set at once.
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    EXPECT_EQ(FocusedID(&sheet), CWinDataSetsDlg::kListID);
}

TEST_F(ManualColumnSheetTest, ABadNewDataSetNameSendsTheUserBackToTheName)
{
    GManualColumnDialogData record = NewColumnRecord();
    // No existing set is checked, and a new one is to be made under the name "A:B". The choice
    // itself is complete, so the name is all that is left to refuse.
    record.m_DataSetChoice = GDataSetChoice{{}, true, "A:B"};
    CWinManualColumnMultiDlg sheet("New Manual Column");
    Open(sheet, record);
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    sheet.accept();
    EXPECT_TRUE(sheet.isVisible());
    // The page is not switched by the test, so it is the refusal that has to bring up the page
    // with the name.
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    EXPECT_EQ(FocusedID(&sheet), CWinDataSetsDlg::kNewNameID);
    auto* name = Control<QLineEdit>(&sheet, CWinDataSetsDlg::kNewNameID);
    EXPECT_TRUE(name->isEnabled());
    // The whole name is selected, so typing replaces it.
    EXPECT_EQ(name->selectedText(), QStringLiteral("A:B"));
}

TEST_F(ManualColumnSheetTest, ACheckedDataSetAndTheGenerationSettingsReachTheRecord)
{
    GManualColumnDialogData record = NewColumnRecord();
    // The record starts without a data set, so the one found at the end can only come from the
    // click in the list.
    record.m_DataSetChoice.m_DataSetIDs.clear();
    CWinManualColumnMultiDlg sheet("New Manual Column");
    Open(sheet, record);
    Control<QLineEdit>(&sheet, ManualPage::kNameID)->setText("Count");
    Control<CWinSmartCheckBox>(&sheet, ManualPage::kGenerateID)->click();
    Control<QLineEdit>(&sheet, ManualPage::kStartID)->setText("2");
    Control<QLineEdit>(&sheet, ManualPage::kEndID)->setText("8");
    Control<QLineEdit>(&sheet, ManualPage::kIncrementID)->setText("2");
    // The fields of the first page are filled before the switch and read after OK, so their values
    // must survive leaving the page.
    sheet.SetActivePage(2);
    auto* list = Control<CWinDBListBox>(&sheet, CWinDataSetsDlg::kListID);
    ASSERT_EQ(list->GetRowCount(), 1);
    ClickDBListCheckBox(list, m_pRun->GetID(), true);
    sheet.accept();
    // If the sheet is refused, the messages it showed are printed, which tells why.
    ASSERT_EQ(sheet.result(), QDialog::Accepted) << ::testing::PrintToString(Shown());
    const GManualColumnDialogData edited = sheet.GetDialogData();
    EXPECT_EQ(edited.m_DataSetChoice.m_DataSetIDs, std::vector<int>{m_pRun->GetID()});
    EXPECT_EQ(edited.m_Definition.m_Name, "Count");
    EXPECT_TRUE(edited.m_Definition.m_bHasGenerate && edited.m_Definition.m_bGenerate);
    // The record carries the settings of the series, not its cells: 2 to 8 by 2 is stored as three
    // numbers, and the sheet makes no column itself.
    EXPECT_EQ(edited.m_Definition.m_Start, 2.0);
    EXPECT_EQ(edited.m_Definition.m_End, 8.0);
    EXPECT_EQ(edited.m_Definition.m_Increment, 2.0);
}

TEST_F(ManualColumnSheetTest, ANewGeneratedColumnIsMadeThroughTheSheetOfTheRunner)
{
    CWinDialogRunner runner;
    // The program's own runner shows the sheet as a modal dialog, so the whole way from the
    // message to the finished column is run.
    GDialogRunner* previous = SetDialogRunner(&runner);
    m_BrowserWindow.m_State.m_SelectedIDs = {m_pRun->GetID()};
    // The second function sends the message and is held up while the sheet is open; the first one
    // works the sheet meanwhile. Its accept() ends the modal loop, and only then is the column
    // made.
    WithModal(
        [](QWidget* dialog) {
            Control<QLineEdit>(dialog, ManualPage::kNameID)->setText("Trial");
            Control<CWinSmartCheckBox>(dialog, ManualPage::kGenerateID)->click();
            ChooseKind(*dialog, kGenerateNumericValues);
            Control<QLineEdit>(dialog, ManualPage::kStartID)->setText("1");
            Control<QLineEdit>(dialog, ManualPage::kEndID)->setText("3");
            Control<QLineEdit>(dialog, ManualPage::kIncrementID)->setText("1");
            auto* sheet = static_cast<CWinManualColumnMultiDlg*>(dialog);
            sheet->SetActivePage(2);
            auto* list = Control<CWinDBListBox>(dialog, CWinDataSetsDlg::kListID);
            // Ticked once, whether the browser's selection ticked it already or not.
            if (!list->IsChecked(list->GetRowObject(0)))
                ClickDBListCheckBox(list, list->GetRowObject(0), true);
            sheet->accept();
        },
        [] { return SendMessageToBrain(GDataMsg::kCreateNewManualColumn, nullptr); });
    // The runner is local, so the previous one is put back before the assertion below, which may
    // leave the test early.
    SetDialogRunner(previous);
    GColumn* made = m_pRun->FindColumnByName("Trial");
    ASSERT_NE(made, nullptr) << ::testing::PrintToString(Shown());
    // Both ends belong to the series: from 1 to 3 by 1 gives three cells.
    EXPECT_EQ(made->GetValuesOrNaN(), (std::vector<double>{1.0, 2.0, 3.0}));
}

}  // namespace

// A new column named in the sheet was headed by the short name offered with the name "Column":
// "Pressure" and "Volume" both showed "C". A short name left as offered follows the name; one
// the user typed, or any in the options of a column that exists, stays.
TEST_F(ManualColumnSheetTest, AShortNameLeftAsOfferedFollowsTheNewName)
{
    // A null short name means that the test leaves that field alone, which is different from
    // typing the same text into it.
    struct Case {
        bool editing;
        const char* name;
        const char* shortName;
        const char* expectedShortName;
    };
    // In a new column "Pressure" replaces the offered "C", unless the user typed "P". Keeping the
    // name "Column" keeps "C", since there is nothing to follow. In an existing column "C" stays
    // even though the name changes.
    for (const Case c : {Case{false, "Pressure", nullptr, "Pressure"},
                         Case{false, "Column", nullptr, "C"},
                         Case{false, "Pressure", "P", "P"},
                         Case{true, "Pressure", nullptr, "C"}}) {
        SCOPED_TRACE(testing::Message() << c.editing << " " << c.name);
        GManualColumnDialogData record =
            c.editing ? OptionsOfX("Column") : NewColumnRecord();
        // All four cases open on the same pair, "Column" and "C", so the results differ only
        // through the edits and the editing flag.
        record.m_Definition.m_Name = "Column";
        record.m_Definition.m_bHasShortName = true;
        record.m_Definition.m_ShortName = "C";
        if (!c.editing)
            record.m_DataSetChoice.m_DataSetIDs.clear();
        CWinManualColumnMultiDlg sheet("New Manual Column");
        Open(sheet, record);
        Control<QLineEdit>(&sheet, ManualPage::kNameID)->setText(c.name);
        if (c.shortName != nullptr)
            Control<QLineEdit>(&sheet, ManualPage::kShortNameID)->setText(c.shortName);
        // Refused once for want of a data set, then accepted: the offer is what the sheet
        // opened with, not what the first OK left.
        if (!c.editing) {
            m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
            sheet.accept();
            ASSERT_TRUE(sheet.isVisible());
            // No page switch is needed here: the refusal has already brought up the page with the
            // list.
            ClickDBListCheckBox(Control<CWinDBListBox>(&sheet, CWinDataSetsDlg::kListID),
                                m_pRun->GetID(), true);
        }
        // For a new column this is the second OK, for an existing one the first.
        sheet.accept();
        ASSERT_EQ(sheet.result(), QDialog::Accepted) << ::testing::PrintToString(Shown());
        EXPECT_EQ(sheet.GetDialogData().m_Definition.m_ShortName, c.expectedShortName);
    }
}
