// The option dialogs of the boxes on graphs: what they show of a record, what OK reads back,
// and the runner taking the record back only on OK.
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

#include "GSource/Core/GHelp.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Graphs/GCurveFitOptions.h"
#include "GSource/Graphs/GIntegralOptions.h"
#include "GSource/Graphs/GLegendOptions.h"
#include "GSource/Graphs/GPointsTangentOptions.h"
#include "GSource/Graphs/GStatisticsOptions.h"
#include "WSource/Dialogs/CWinHelperCurveFitOptionsDlg.h"
#include "WSource/Dialogs/CWinHelperExamineOptionsDlg.h"
#include "WSource/Dialogs/CWinHelperIntegralOptionsDlg.h"
#include "WSource/Dialogs/CWinHelperLegendOptionsDlg.h"
#include "WSource/Dialogs/CWinHelperLinearFitOptionsDlg.h"
#include "WSource/Dialogs/CWinHelperStatisticsOptionsDlg.h"
#include "WSource/Shell/CColorButton.h"
#include "WSource/Shell/CColorComboBox.h"
#include "WSource/Shell/CWinDialogRunner.h"
#include "WSource/Shell/CWinSmartCheckBox.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"
#include "tests/support/FakeFontCatalog.h"
#include "tests/support/FakeHelpViewer.h"

namespace {

// The integral dialog's controls.
constexpr int kFontName = 1951;
// These ids belong to the integral dialog alone. The others number their controls differently, for
// example the size box is 1952 here but 1942 in the curve fit dialog, so the tests of those
// dialogs write the id in place.
constexpr int kFontSize = 1952;
constexpr int kSwatch = 1953;
constexpr int kColorCombo = 1954;
constexpr int kPrecision = 1955;
// The two radio buttons stand for one flag of the record: this one checked means decimal is true,
// the next one checked means it is false, and neither checked means the boxes differ.
constexpr int kDecimal = 1956;
constexpr int kSignificant = 1957;

// Tests either build a dialog directly, filling it with SetOptions and reading it with GetOptions
// after accept, or let the runner do all of that on a record it is given. A field of a record
// comes as a value and a Set flag; a cleared flag says that the selected boxes have no common
// value.
class ResultBoxOptionsDialogTest : public DialogsFixture {
protected:
    // Integral options on which the selected boxes differ in everything.
    static GIntegralOptions DifferingOptions()
    {
        // With a flag cleared, the value beside it is still meaningful, as it must survive a round
        // trip in which nothing is edited. That is why the size, the precision and the others get
        // definite values here.
        GIntegralOptions options;
        options.fontNameSet = false;
        options.fontName = "Arial";
        options.sizeSet = false;
        options.size = 14;
        options.colorSet = false;
        options.precisionSet = false;
        options.precision = 5;
        options.decimalSet = false;
        options.decimal = true;
        return options;
    }

    // What OK gives for the options after the edit of the open dialog.
    template <class Dialog, class Record, class Edit>
    static Record Accepted(const Record& options, Edit edit)
    {
        // A new dialog is made for every call, so an edit cannot leak into the next case. The edit
        // has to run between SetOptions, which would overwrite it, and accept. The dialog type is
        // named by the caller, while the record and edit types are deduced from the arguments.
        Dialog dialog(nullptr);
        dialog.SetOptions(options);
        edit(&dialog);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        return dialog.GetOptions();
    }

    // The dialogs in these tests take their faces from this catalog instead of the machine's
    // fonts. The tests count on three faces with Arial at index 0 and Courier New at index 1, and
    // on Wingdings being absent.
    FakeFontCatalog m_Fonts;
};

TEST_F(ResultBoxOptionsDialogTest, ShowsTheGivenValues)
{
    // No Set flag is touched here, so the test also relies on a default record having its flags
    // set; with a cleared flag the matching control would open blank.
    GIntegralOptions options;
    options.fontName = "Courier New";
    options.size = 20;
    options.color = COLORREFToColor(Platform::MakeCOLORREF(255, 0, 0));
    options.precision = 4;
    options.decimal = true;
    CWinHelperIntegralOptionsDlg dialog(nullptr);
    dialog.SetOptions(options);
    EXPECT_EQ(dialog.windowTitle(), "Integral Options");
    auto* fonts = Control<QComboBox>(&dialog, kFontName);
    EXPECT_EQ(fonts->count(), 3);
    EXPECT_EQ(fonts->itemText(0), "Arial");
    EXPECT_EQ(fonts->currentText(), "Courier New");
    auto* sizes = Control<QComboBox>(&dialog, kFontSize);
    // Sixteen sizes make 15 the last index, and its 72 is the upper limit that typed sizes are
    // held to in a later test.
    EXPECT_EQ(sizes->count(), 16);
    EXPECT_EQ(sizes->itemText(15), "72");
    EXPECT_EQ(sizes->currentText(), "20");
    EXPECT_EQ(Control<CColorButton>(&dialog, kSwatch)->GetColor(),
              Platform::MakeCOLORREF(255, 0, 0));
    // Only the fact that some entry is selected is checked, not which one; boxes of differing
    // colours give -1 here instead. The exact colour is checked on the swatch.
    EXPECT_NE(Control<QComboBox>(&dialog, kColorCombo)->currentIndex(), -1);
    auto* precision = Control<QComboBox>(&dialog, kPrecision);
    // Ten entries cover the precisions 0 to 9, so an index and its precision are the same number.
    // A larger precision has no entry to select.
    EXPECT_EQ(precision->count(), 10);
    EXPECT_EQ(precision->currentText(), "4");
    EXPECT_TRUE(Control<QRadioButton>(&dialog, kDecimal)->isChecked());
    EXPECT_FALSE(Control<QRadioButton>(&dialog, kSignificant)->isChecked());
    // Left alone, OK gives back what came in; the size left as shown is one every box has
    // already, so it applies nothing.
    GIntegralOptions expected = options;
    expected.sizeSet = false;
    EXPECT_EQ((Accepted<CWinHelperIntegralOptionsDlg>(options, [](QWidget*) {})), expected);
}

TEST_F(ResultBoxOptionsDialogTest, AFaceDrawnWithASubstituteShowsUnderItsOwnName)
{
    // This catalog is declared before the dialog so that it is in place whenever the dialog asks
    // for faces. Arial is missing from the first list and appears only in the second, which is
    // what sets it apart from a face in neither list, such as Wingdings in the legend test.
    FakeFontCatalog fonts({"DejaVu Sans", "Liberation Sans"}, {"Arial"});
    GIntegralOptions options;
    options.fontName = "Arial";
    CWinHelperIntegralOptionsDlg dialog(nullptr);
    dialog.SetOptions(options);
    EXPECT_EQ(Control<QComboBox>(&dialog, kFontName)->currentText(), "Arial");
    const GIntegralOptions read = Accepted<CWinHelperIntegralOptionsDlg>(options, [](QWidget*) {});
    // The flag must stay set: a face that is merely substituted is still a valid choice, and
    // clearing it would make OK drop the box's font.
    EXPECT_TRUE(read.fontNameSet);
    EXPECT_EQ(read.fontName, "Arial");
}

TEST_F(ResultBoxOptionsDialogTest, DifferingValuesOpenBlankAndStayUnset)
{
    const GIntegralOptions options = DifferingOptions();
    CWinHelperIntegralOptionsDlg dialog(nullptr);
    dialog.SetOptions(options);
    EXPECT_EQ(Control<QComboBox>(&dialog, kFontName)->currentIndex(), -1);
    // The size is an editable combo, so blank is judged by its text; the fixed lists of fonts,
    // colours and precisions are judged by index -1.
    EXPECT_EQ(Control<QComboBox>(&dialog, kFontSize)->currentText(), "");
    EXPECT_EQ(Control<QComboBox>(&dialog, kColorCombo)->currentIndex(), -1);
    EXPECT_EQ(Control<QComboBox>(&dialog, kPrecision)->currentIndex(), -1);
    EXPECT_FALSE(Control<QRadioButton>(&dialog, kDecimal)->isChecked());
    EXPECT_FALSE(Control<QRadioButton>(&dialog, kSignificant)->isChecked());
    // The blank size keeps both its flag and its value.
    EXPECT_EQ((Accepted<CWinHelperIntegralOptionsDlg>(options, [](QWidget*) {})), options);
}

TEST_F(ResultBoxOptionsDialogTest, TypedSizesAreHeldToTheListedRange)
{
    // Every row starts from size 14. givenSet is the flag going in, while set and size are what OK
    // must give back.
    struct Case {
        const char* typed;
        bool givenSet;
        bool set;
        int size;
    };
    // Numbers outside 8 to 72 are moved to the nearer end: 100 gives 72, and both 3 and 0 give 8,
    // so 0 counts as a number and not as blank. Text without a number, "" or "abc", leaves flag
    // and size as they came. " 16pt" is read as 16. Typing 14 over an unset 14 changes nothing, so
    // the flag stays cleared, whereas 30 sets it.
    const Case cases[] = {
        {"100", true, true, 72},   {"3", true, true, 8},     {"0", false, true, 8},
        {"30", false, true, 30},   {"", true, true, 14},     {"", false, false, 14},
        {"abc", false, false, 14}, {"14", false, false, 14}, {" 16pt", false, true, 16},
    };
    for (const Case& c : cases) {
        GIntegralOptions options;
        options.sizeSet = c.givenSet;
        options.size = 14;
        const GIntegralOptions read =
            Accepted<CWinHelperIntegralOptionsDlg>(options, [&c](QWidget* dialog) {
                Control<QComboBox>(dialog, kFontSize)->setEditText(c.typed);
            });
        EXPECT_EQ(read.sizeSet, c.set) << "typed '" << c.typed << "'";
        EXPECT_EQ(read.size, c.size) << "typed '" << c.typed << "'";
    }
    // A size picked from the list counts as chosen even when it equals the first box's.
    GIntegralOptions options = DifferingOptions();
    const GIntegralOptions picked =
        Accepted<CWinHelperIntegralOptionsDlg>(options, [](QWidget* dialog) {
            // Item 5 of the list is 14, the size already in the record. Typing 14 leaves the flag
            // cleared in the table above, so the two ways of entering the same number must be told
            // apart. In Qt, setEditText leaves the current index alone, while setCurrentIndex
            // moves it.
            Control<QComboBox>(dialog, kFontSize)->setCurrentIndex(5);
        });
    EXPECT_TRUE(picked.sizeSet);
    EXPECT_EQ(picked.size, 14);
}

TEST_F(ResultBoxOptionsDialogTest, UninstalledFontOpensUnselectedAndComesBackUnset)
{
    GLegendOptions options;
    // The name is not in the fixture's catalog and the flag keeps its default, so the record goes
    // in as set. It must come back unset, since an empty selection would otherwise be applied as a
    // font.
    options.fontName = "Wingdings";
    CWinHelperLegendOptionsDlg dialog(nullptr);
    dialog.SetOptions(options);
    EXPECT_EQ(Control<QComboBox>(&dialog, 1929)->currentIndex(), -1);
    dialog.accept();
    EXPECT_FALSE(dialog.GetOptions().fontNameSet);
    // A second dialog from the same record shows that the missing face does not block a choice:
    // index 1 is Courier New, and picking it sets the flag again.
    const GLegendOptions chosen = Accepted<CWinHelperLegendOptionsDlg>(
        options, [](QWidget* legend) { Control<QComboBox>(legend, 1929)->setCurrentIndex(1); });
    EXPECT_TRUE(chosen.fontNameSet);
    EXPECT_EQ(chosen.fontName, "Courier New");
}

TEST_F(ResultBoxOptionsDialogTest, PrecisionAndColourChosenBecomeSet)
{
    const GIntegralOptions read =
        Accepted<CWinHelperIntegralOptionsDlg>(DifferingOptions(), [](QWidget* dialog) {
            // The list starts at 0, so index 7 is read back as precision 7. The record came in
            // with 5 and its flag cleared, so both must change.
            Control<QComboBox>(dialog, kPrecision)->setCurrentIndex(7);
            Control<QRadioButton>(dialog, kSignificant)->setChecked(true);
            auto* combo = Control<QComboBox>(dialog, kColorCombo);
            // SetChooser puts in a function that answers for the colour dialog and returns the one
            // it replaces. Without it the activation below would wait for a user. The previous
            // chooser is put back before the edit ends, so later tests do not get this colour.
            const auto previous =
                CColorButton::SetChooser([] { return Platform::MakeCOLORREF(1, 2, 3); });
            combo->setCurrentIndex(0);
            // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal
            // is sent by hand. It is the activation of entry 0 that calls the chooser, and so it
            // has to come before the chooser is restored.
            combo->activated(0);
            CColorButton::SetChooser(previous);
        });
    EXPECT_TRUE(read.precisionSet);
    EXPECT_EQ(read.precision, 7);
    EXPECT_TRUE(read.decimalSet);
    EXPECT_FALSE(read.decimal);
    EXPECT_TRUE(read.colorSet);
    EXPECT_EQ(ColorToCOLORREF(read.color), Platform::MakeCOLORREF(1, 2, 3));

    // A swatch click the user cancels leaves the colour unset.
    const auto cancel = CColorButton::SetChooser([] { return std::nullopt; });
    const GIntegralOptions cancelled =
        Accepted<CWinHelperIntegralOptionsDlg>(DifferingOptions(), [](QWidget* dialog) {
            Control<CColorButton>(dialog, kSwatch)->click();
        });
    CColorButton::SetChooser(cancel);
    EXPECT_FALSE(cancelled.colorSet);
}

TEST_F(ResultBoxOptionsDialogTest, PrecisionBeyondTheListIsKept)
{
    GStatisticsOptions options;
    // 12 lies past the last entry, so the combo shows no selection although the value is set. Here
    // -1 must not be read as "differing" on OK: flag and value both come back, unlike an
    // uninstalled font, which comes back unset.
    options.precision = 12;
    CWinHelperStatisticsOptionsDlg dialog(nullptr);
    dialog.SetOptions(options);
    EXPECT_EQ(Control<QComboBox>(&dialog, 1931)->currentIndex(), -1);
    dialog.accept();
    EXPECT_TRUE(dialog.GetOptions().precisionSet);
    EXPECT_EQ(dialog.GetOptions().precision, 12);
}

TEST_F(ResultBoxOptionsDialogTest, UncertaintyBoxIsThreeStateAndDisabledForManualFits)
{
    GCurveFitOptions differing;
    differing.showUncertaintySet = false;
    // The value behind the cleared flag is true, so that the false read after the click can only
    // come from the click.
    differing.showUncertainty = true;
    CWinHelperCurveFitOptionsDlg dialog(nullptr);
    dialog.SetOptions(differing);
    auto* box = Control<CWinSmartCheckBox>(&dialog, 1946);
    EXPECT_TRUE(box->IsIndeterminate());
    EXPECT_TRUE(box->isEnabled());
    // The first click settles the differing value as off.
    box->click();
    dialog.accept();
    EXPECT_TRUE(dialog.GetOptions().showUncertaintySet);
    EXPECT_FALSE(dialog.GetOptions().showUncertainty);

    GCurveFitOptions manual;
    // This flag, not the value of the uncertainty, is what disables the box. The record asks for
    // the uncertainty to be shown, and that wish has to outlast a dialog in which it cannot be
    // changed.
    manual.uncertaintyUnavailable = true;
    manual.showUncertaintySet = true;
    manual.showUncertainty = true;
    const GCurveFitOptions read = Accepted<CWinHelperCurveFitOptionsDlg>(manual, [](QWidget* fit) {
        auto* uncertainty = Control<CWinSmartCheckBox>(fit, 1946);
        EXPECT_FALSE(uncertainty->isEnabled());
        // A disabled button ignores click(), so the state is forced from code. The forced off
        // state must not reach the record: while the box is disabled, OK keeps the incoming flag
        // and value.
        uncertainty->setCheckState(Qt::Unchecked);
    });
    EXPECT_TRUE(read.showUncertaintySet);
    EXPECT_TRUE(read.showUncertainty);
}

TEST_F(ResultBoxOptionsDialogTest, StandardDeviationBoxesFollowTheirFlags)
{
    // The linear fit dialog works on the same record type as the curve fit dialog. The two
    // deviations start in different states, one differing and one on, to show that each box reads
    // only its own flag.
    GCurveFitOptions options;
    options.showSlopeStdDevSet = false;
    options.showInterceptStdDevSet = true;
    options.showInterceptStdDev = true;
    CWinHelperLinearFitOptionsDlg dialog(nullptr);
    dialog.SetOptions(options);
    EXPECT_EQ(dialog.windowTitle(), "Linear Fit Options");
    auto* slope = Control<CWinSmartCheckBox>(&dialog, 1939);
    auto* intercept = Control<CWinSmartCheckBox>(&dialog, 1940);
    EXPECT_TRUE(slope->IsIndeterminate());
    EXPECT_EQ(intercept->checkState(), Qt::Checked);
    // One click takes the box from on to off. Off is still a chosen value, so the flag stays set
    // and only the value becomes false. The slope box, not clicked, stays indeterminate and so
    // unset.
    intercept->click();
    dialog.accept();
    EXPECT_FALSE(dialog.GetOptions().showSlopeStdDevSet);
    EXPECT_TRUE(dialog.GetOptions().showInterceptStdDevSet);
    EXPECT_FALSE(dialog.GetOptions().showInterceptStdDev);
}

TEST_F(ResultBoxOptionsDialogTest, RunnerTakesTheRecordBackOnlyOnOk)
{
    CWinDialogRunner runner;
    // Makes the edit that is run on the open dialog: type 36, then press OK or Cancel in effect.
    // The id and the choice are captured by value because the returned function outlives this
    // call.
    const auto typeSize = [](int id, bool accept) {
        return [id, accept](QWidget* dialog) {
            Control<QComboBox>(dialog, id)->setEditText("36");
            auto* modal = static_cast<QDialog*>(dialog);
            accept ? modal->accept() : modal->reject();
        };
    };
    struct Case {
        const char* caption;
        int sizeID;
        // Opens the dialog on its record, returns the runner's answer and writes the record's size
        // through the pointer. The records have different types, and this common signature lets
        // one loop handle them all.
        std::function<bool(int32_t*)> run;
    };
    // The functions in the table capture these records by reference, so the records are declared
    // before it. The curve fit and linear fit rows share the first one; the runner's second
    // argument picks the dialog.
    GCurveFitOptions fit;
    GIntegralOptions integral;
    GStatisticsOptions statistics;
    GPointsTangentOptions examine;
    GLegendOptions legend;
    const Case cases[] = {
        {"Curve Fit Options", 1942,
         [&](int32_t* size) {
             const bool ok = runner.RunCurveFitOptionsDialog(&fit, false);
             *size = fit.size;
             return ok;
         }},
        {"Linear Fit Options", 1935,
         [&](int32_t* size) {
             const bool ok = runner.RunCurveFitOptionsDialog(&fit, true);
             *size = fit.size;
             return ok;
         }},
        {"Integral Options", 1952,
         [&](int32_t* size) {
             const bool ok = runner.RunIntegralOptionsDialog(&integral);
             *size = integral.size;
             return ok;
         }},
        {"Statistics Object Options", 1622,
         [&](int32_t* size) {
             const bool ok = runner.RunStatisticsOptionsDialog(&statistics);
             *size = statistics.size;
             return ok;
         }},
        {"Examine Options", 1928,
         [&](int32_t* size) {
             const bool ok = runner.RunPointsTangentOptionsDialog(&examine);
             *size = examine.size;
             return ok;
         }},
        {"Legend Object Options", 1930,
         [&](int32_t* size) {
             const bool ok = runner.RunLegendOptionsDialog(&legend);
             *size = legend.size;
             return ok;
         }},
    };
    for (const Case& c : cases) {
        // The curve fit row leaves 36 in the shared record, which would make the linear fit row's
        // cancel check fail. The other records are used by one row each and rely on a default size
        // of 12.
        fit.size = 12;
        int32_t size = 0;
        QString caption;
        // The cancelled run has to come first: 36 is typed and rejected, and the record must still
        // say 12. Only then does the accepted run bring 36 into it. The title is copied while the
        // dialog is open.
        const bool cancelled = WithModal(
            [&](QWidget* dialog) {
                caption = dialog->windowTitle();
                typeSize(c.sizeID, false)(dialog);
            },
            [&] { return c.run(&size); });
        EXPECT_FALSE(cancelled) << c.caption;
        EXPECT_EQ(size, 12) << c.caption;
        EXPECT_EQ(caption, c.caption);
        const bool accepted = WithModal(typeSize(c.sizeID, true), [&] { return c.run(&size); });
        EXPECT_TRUE(accepted) << c.caption;
        EXPECT_EQ(size, 36) << c.caption;
    }
}

TEST_F(ResultBoxOptionsDialogTest, HelpOpensEachDialogsTopic)
{
    FakeHelpViewer viewer;
    viewer.ShowEveryPage();
    // Held by the common base, whose help button id serves all six. The order of this list has to
    // match the order of the topics further down, since the requests are compared as sequences.
    std::vector<std::unique_ptr<CWinSmartDialog>> dialogs;
    dialogs.push_back(std::make_unique<CWinHelperCurveFitOptionsDlg>(nullptr));
    dialogs.push_back(std::make_unique<CWinHelperLinearFitOptionsDlg>(nullptr));
    dialogs.push_back(std::make_unique<CWinHelperIntegralOptionsDlg>(nullptr));
    dialogs.push_back(std::make_unique<CWinHelperStatisticsOptionsDlg>(nullptr));
    dialogs.push_back(std::make_unique<CWinHelperExamineOptionsDlg>(nullptr));
    dialogs.push_back(std::make_unique<CWinHelperLegendOptionsDlg>(nullptr));
    for (const auto& dialog : dialogs) {
        dialog->show();
        Control<QPushButton>(dialog.get(), CWinSmartDialog::kHelpButtonID)->click();
        // Help is asked for in the middle of an edit, so it must not close the dialog.
        EXPECT_TRUE(dialog->isVisible());
    }
    // The requests are copied before a second viewer is set up. The expected ones come from
    // calling ShowHelp directly with each topic, so the test checks which topic a dialog asks for
    // without spelling out page names.
    const std::vector<std::string> requests = viewer.PageRequests();
    FakeHelpViewer expected;
    expected.ShowEveryPage();
    for (GHelpTopic topic :
         {GHelpTopic::kCurveFitOptions, GHelpTopic::kLinearFitOptions, GHelpTopic::kIntegralOptions,
          GHelpTopic::kStatisticsOptions, GHelpTopic::kExamineOptions, GHelpTopic::kLegendOptions})
        ShowHelp(topic);
    EXPECT_EQ(requests, expected.PageRequests());
}

// Each dialog, as the picture of it shows it, holds every one of its controls whole: none lies
// outside the window or is left undrawn.
TEST_F(ResultBoxOptionsDialogTest, EachPictureShowsEveryControl)
{
    GCurveFitOptions fit;
    fit.fontName = "Arial";
    // With the flag cleared, the uncertainty box is pictured in its indeterminate state.
    fit.showUncertaintySet = false;
    CWinHelperCurveFitOptionsDlg curve(nullptr);
    curve.SetOptions(fit);
    CWinHelperLinearFitOptionsDlg linear(nullptr);
    linear.SetOptions(fit);
    CWinHelperStatisticsOptionsDlg statistics(nullptr);
    statistics.SetOptions(GStatisticsOptions{});
    CWinHelperLegendOptionsDlg legend(nullptr);
    legend.SetOptions(GLegendOptions{});
    const std::pair<QWidget*, const char*> dialogs[] = {{&curve, "curve-fit-options"},
                                                        {&linear, "linear-fit-options"},
                                                        {&statistics, "statistics-options"},
                                                        {&legend, "legend-options"}};
    for (const auto& [dialog, name] : dialogs) {
        const QImage picture = GrabToPng(dialog, name);
        // Comparing with an empty list, instead of testing a count, makes a failure print what
        // ControlsNotShown found.
        EXPECT_EQ(ControlsNotShown(dialog, picture), std::vector<std::string>{}) << name;
    }
}

}  // namespace
