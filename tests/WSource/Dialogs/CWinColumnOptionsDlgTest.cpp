/*
 * Drives the column options dialog through its Qt controls and checks how it turns a
 * GColumnOptions into widget states and back. Options are values paired with an m_bHas flag: a
 * cleared flag has to show as a blank, unchecked or half-checked control, and a control left that
 * way has to come back with its flag still cleared. The tests call SetOptions, work the controls,
 * call accept and read GetOptions; the last one goes through CWinDialogRunner instead and looks at
 * the caller's own struct.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "WSource/Dialogs/CWinColumnOptionsDlg.h"
#include "WSource/Shell/CColorButton.h"
#include "WSource/Shell/CColorComboBox.h"
#include "WSource/Shell/CWinDialogRunner.h"
#include "WSource/Shell/CWinSmartCheckBox.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"

namespace {

// Control finds a widget by these numbers, so they have to agree with the IDs the dialog gives its
// controls.
constexpr int kStyle = 1645;
constexpr int kInterval = 1644;
constexpr int kColorCombo = 1412;
constexpr int kPrecision = 1916;
constexpr int kDecimal = 1418;
constexpr int kSignificant = 1420;
constexpr int kUseErrors = 1647;
constexpr int kPercentage = 1422;
constexpr int kFixed = 1424;
constexpr int kConstant = 1426;
constexpr int kUseColumn = 1430;
constexpr int kErrorValue = 1414;
constexpr int kErrorColumn = 1444;

class ColumnOptionsDialogTest : public DialogsFixture {
protected:
    // Options on which the edited columns differ: nothing given but the precision.
    static GColumnOptions DifferingOptions()
    {
        // The flags not set here keep their defaults, which the dialog shows as undecided. The two
        // column names fill the error column list, so index 0 is a real choice.
        GColumnOptions options;
        options.m_bHasPrecision = true;
        options.m_nPrecision = 4;
        options.m_ErrorColumnNames = {"Run 1:X", "Run 1:Y"};
        return options;
    }
};

TEST_F(ColumnOptionsDialogTest, DifferingOptionsShowBlankAndComeBackUnsetOnOK)
{
    GColumnOptions options = DifferingOptions();
    // With the precision flag cleared too, no option is given and every control checked below has
    // to be blank.
    options.m_bHasPrecision = false;
    CWinColumnOptionsDlg dialog(nullptr);
    dialog.SetOptions(options);
    // An index of -1 is how a QComboBox says that no entry is selected.
    for (int id : {kStyle, kColorCombo, kPrecision, kErrorColumn})
        EXPECT_EQ(Control<QComboBox>(&dialog, id)->currentIndex(), -1) << id;
    for (int id : {kDecimal, kSignificant, kPercentage, kFixed, kConstant, kUseColumn})
        EXPECT_FALSE(Control<QRadioButton>(&dialog, id)->isChecked()) << id;
    EXPECT_EQ(Control<CWinSmartCheckBox>(&dialog, kUseErrors)->checkState(), Qt::PartiallyChecked);
    // A half-checked box does not count as on, so the controls that depend on it stay disabled.
    for (int id : {kPercentage, kFixed, kConstant, kUseColumn, kErrorValue, kErrorColumn})
        EXPECT_FALSE(Control<QWidget>(&dialog, id)->isEnabled()) << id;
    options.m_bHasPrecision = false;
    // The 7 is a marker: its flag is cleared, so accept has to leave the value alone and the same
    // 7 is read back at the end.
    options.m_nPrecision = 7;
    dialog.SetOptions(options);
    dialog.accept();
    const GColumnOptions& read = dialog.GetOptions();
    EXPECT_FALSE(read.m_bHasStyle || read.m_bHasInterval || read.m_bHasColor ||
                 read.m_bHasPrecisionDecimal || read.m_bHasPrecision ||
                 read.m_bHasUseErrorCalculations || read.m_bHasErrorFixed ||
                 read.m_bHasErrorConstant || read.m_bHasErrorValue || read.m_bHasErrorColumn);
    EXPECT_EQ(read.m_nPrecision, 7);
}

TEST_F(ColumnOptionsDialogTest, TypedNumbersReadTheirLeadingNumberOrZero)
{
    struct Case {
        const char* interval;
        int32_t storedInterval;
        const char* error;
        double storedError;
    };
    // Text after the leading number is dropped: "3x" gives 3 and "2.5%" gives 2.5. 99999999999 is
    // beyond an int32_t and stops at INT32_MAX, a negative interval is kept, and 1e400, too large
    // for a double, comes back as 1e25.
    const Case cases[] = {
        {"3x", 3, "0", 0.0}, {"99999999999", INT32_MAX, "2.5%", 2.5}, {"-4", -4, "1e400", 1e25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        CWinColumnOptionsDlg dialog(nullptr);
        dialog.SetOptions(DifferingOptions());
        Control<QLineEdit>(&dialog, kInterval)->setText(c.interval);
        // The field is disabled here because the error box is undecided, but setText still fills
        // it and accept still reads it.
        Control<QLineEdit>(&dialog, kErrorValue)->setText(c.error);
        dialog.accept();
        EXPECT_TRUE(dialog.GetOptions().m_bHasInterval);
        EXPECT_EQ(dialog.GetOptions().m_nInterval, c.storedInterval);
        EXPECT_TRUE(dialog.GetOptions().m_bHasErrorValue);
        EXPECT_EQ(dialog.GetOptions().m_ErrorValue, c.storedError);
    }
}

// An error constant that is not a number is refused with a message; the dialog stays open.
TEST_F(ColumnOptionsDialogTest, AnErrorConstantThatIsNotANumberIsRefused)
{
    CWinColumnOptionsDlg dialog(nullptr);
    dialog.SetOptions(DifferingOptions());
    // The dialog has to be shown first, or the isVisible check after the refusal could not hold.
    dialog.show();
    Control<QLineEdit>(&dialog, kErrorValue)->setText("abc");
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    dialog.accept();
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
              std::vector<std::string>{"The Error Constant must be a number.  Please re-enter."});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // A refused accept must not leave a half-read error value in the options.
    EXPECT_FALSE(dialog.GetOptions().m_bHasErrorValue);

    // The same dialog takes a corrected value, so the refusal leaves nothing behind that blocks a
    // second OK.
    Control<QLineEdit>(&dialog, kErrorValue)->setText("0.5");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetOptions().m_ErrorValue, 0.5);
}

TEST_F(ColumnOptionsDialogTest, UsingAColumnMakesTheErrorsFixedAndPicksTheFirstColumn)
{
    // Starts from errors on, percentage and constant, so that the click below has to change both
    // radio pairs.
    GColumnOptions options = DifferingOptions();
    options.m_bHasUseErrorCalculations = true;
    options.m_bUseErrorCalculations = true;
    options.m_bHasErrorFixed = true;
    options.m_bErrorFixed = false;
    options.m_bHasErrorConstant = true;
    options.m_bErrorConstant = true;
    CWinColumnOptionsDlg dialog(nullptr);
    dialog.SetOptions(options);
    EXPECT_TRUE(Control<QWidget>(&dialog, kErrorValue)->isEnabled());
    EXPECT_FALSE(Control<QWidget>(&dialog, kErrorColumn)->isEnabled());
    // click() emits clicked as a user's press does; setChecked would not.
    Control<QRadioButton>(&dialog, kUseColumn)->click();
    EXPECT_TRUE(Control<QRadioButton>(&dialog, kFixed)->isChecked());
    EXPECT_EQ(Control<QComboBox>(&dialog, kErrorColumn)->currentIndex(), 0);
    EXPECT_FALSE(Control<QWidget>(&dialog, kErrorValue)->isEnabled());
    // Unchecking the box disables the error controls; their states are still read.
    Control<CWinSmartCheckBox>(&dialog, kUseErrors)->click();
    EXPECT_FALSE(Control<QWidget>(&dialog, kUseColumn)->isEnabled());
    dialog.accept();
    const GColumnOptions& read = dialog.GetOptions();
    EXPECT_TRUE(read.m_bHasUseErrorCalculations);
    EXPECT_FALSE(read.m_bUseErrorCalculations);
    EXPECT_TRUE(read.m_bHasErrorFixed && read.m_bErrorFixed);
    EXPECT_TRUE(read.m_bHasErrorConstant);
    // The flag set with a false value means that the column was chosen over the constant, which
    // differs from undecided.
    EXPECT_FALSE(read.m_bErrorConstant);
    EXPECT_EQ(read.m_nErrorColumnIndex, 0);
}

TEST_F(ColumnOptionsDialogTest, TheColourPairShowsAndReadsTheColour)
{
    GColumnOptions options = DifferingOptions();
    options.m_bHasColor = true;
    options.m_Color = GDrawing::GetNamedColor(GDrawing::kNamedColorBlack);
    CWinColumnOptionsDlg dialog(nullptr);
    dialog.SetOptions(options);
    auto* combo = Control<CColorComboBox>(&dialog, kColorCombo);
    auto* button = Control<CColorButton>(&dialog, 1695);
    EXPECT_EQ(combo->currentText(), QStringLiteral("black"));
    // "custom" runs the chooser; the chosen colour selects its own entry ("custom" again).
    const CColorButton::Chooser previous =
        CColorButton::SetChooser([] { return Platform::MakeCOLORREF(1, 2, 3); });
    // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
    // the test emits it by hand.
    combo->setCurrentIndex(0);
    combo->activated(0);
    // The chooser is set through a static call and outlives this dialog, so the previous one is
    // put back for later tests.
    CColorButton::SetChooser(previous);
    EXPECT_EQ(button->GetColor(), Platform::MakeCOLORREF(1, 2, 3));
    dialog.accept();
    EXPECT_TRUE(dialog.GetOptions().m_bHasColor);
    EXPECT_EQ(ColorToCOLORREF(dialog.GetOptions().m_Color), Platform::MakeCOLORREF(1, 2, 3));
}

TEST_F(ColumnOptionsDialogTest, TheRunnerTakesTheOptionsBackOnlyOnOK)
{
    CWinDialogRunner runner;
    GColumnOptions options = DifferingOptions();
    const bool cancelled = WithModal(
        [](QWidget* dialog) {
            // The style is changed before the cancel so that a wrong write-back would show in
            // options.
            Control<QComboBox>(dialog, kStyle)->setCurrentIndex(3);
            static_cast<QDialog*>(dialog)->reject();
        },
        [&] { return runner.RunColumnOptionsDialog(&options); });
    EXPECT_FALSE(cancelled);
    EXPECT_FALSE(options.m_bHasStyle);
    // The second run starts from the same struct, still without a style, so what it holds
    // afterwards comes from this OK.
    const bool accepted = WithModal(
        [](QWidget* dialog) {
            Control<QComboBox>(dialog, kStyle)->setCurrentIndex(3);
            Control<QRadioButton>(dialog, kDecimal)->setChecked(true);
            static_cast<QDialog*>(dialog)->accept();
        },
        [&] { return runner.RunColumnOptionsDialog(&options); });
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(options.m_bHasStyle);
    EXPECT_EQ(options.m_nStyle, 3);
    EXPECT_TRUE(options.m_bHasPrecisionDecimal && options.m_bPrecisionDecimal);
}

}  // namespace
