/*
 * Exercises the text options dialog: how it opens from a record, what the user's changes store,
 * and the refusal of text in the same colour as an opaque background. All tests but the last act
 * on a dialog inside RunWith and then read GetOptions; the last passes a record to
 * CWinDialogRunner and checks it after Cancel and after OK. Boxes gives the common starting
 * record, from which a test clears set flags to stand for differing values.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "GSource/Drawing/GDrawing.h"
#include "WSource/Dialogs/CWinTextOptionsDlg.h"
#include "WSource/Shell/CWinDialogRunner.h"
#include "tests/WSource/Dialogs/DialogTestSupport.h"

namespace {

constexpr int kTextColorList = 1330;
constexpr int kBackgroundList = 1336;
constexpr int kWhite = 41;
// Compared with the text of the message box character for character, so it has to change together
// with the dialog's wording.
const char* const kSameColors = "Text and Background colors should not be the same.";

class TextOptionsDialogTest : public DialogTest {
protected:
    // Black text on opaque white with justification 1, a pair of colours that passes the dialog's
    // check until a test changes one of them.
    static GTextStyleOptions Boxes()
    {
        GTextStyleOptions options;
        options.fontName = "Arial";
        options.justification = 1;
        options.textColor = GDrawing::GetNamedColor(46);
        options.backgroundColor = GDrawing::GetNamedColor(kWhite);
        options.backgroundTransparent = false;
        return options;
    }
    // Sends activated by hand, since QComboBox does not emit it when code sets the index.
    static void Pick(QComboBox* list, int entry)
    {
        list->setCurrentIndex(entry);
        emit list->activated(entry);
    }
};

TEST_F(TextOptionsDialogTest, TextLikeAnOpaqueBackgroundIsRefusedAndATransparentOneAccepted)
{
    // Only the first accept brings up a message, so one answer is enough.
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    CWinTextOptionsDlg dialog(nullptr);
    dialog.SetOptions(Boxes());
    const int result = RunWith<CWinTextOptionsDlg>(dialog, [](CWinTextOptionsDlg& d) {
        // One entry stands before the named colours in this list, so white, colour 41, is entry
        // 42. The text now matches the background.
        Pick(ControlOf<QComboBox>(d, kTextColorList), 1 + kWhite);
        d.accept();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), ControlOf<QWidget>(d, kTextColorList));
        // Entry 0 is the transparent background. The text stays white, but there is no longer an
        // opaque colour for it to match, so the second accept goes through.
        Pick(ControlOf<QComboBox>(d, kBackgroundList), 0);
        d.accept();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), std::vector<std::string>{kSameColors});
    const GTextStyleOptions stored = dialog.GetOptions();
    EXPECT_EQ(stored.textColor, GDrawing::GetNamedColor(kWhite));
    EXPECT_TRUE(stored.backgroundTransparent);
}

TEST_F(TextOptionsDialogTest, DifferingValuesOpenBlankAndOKUntouchedLeavesThemUnset)
{
    GTextStyleOptions options = Boxes();
    options.textColorSet = false;
    options.backgroundSet = false;
    options.justificationSet = false;
    options.sizeSet = false;
    options.underlineSet = false;
    CWinTextOptionsDlg dialog(nullptr);
    dialog.SetOptions(options);
    const int result = RunWith<CWinTextOptionsDlg>(dialog, [](CWinTextOptionsDlg& d) {
        // The three buttons stand for justification 0, 1 and 2 in this order. None may be checked
        // while the justification is unset.
        for (int id : {1658, 1660, 1662})
            EXPECT_FALSE(ControlOf<QRadioButton>(d, id)->isChecked()) << id;
        EXPECT_EQ(ControlOf<QComboBox>(d, kTextColorList)->currentIndex(), -1);
        EXPECT_EQ(ControlOf<QComboBox>(d, kBackgroundList)->currentIndex(), -1);
        EXPECT_EQ(ControlOf<QCheckBox>(d, 1314)->checkState(), Qt::PartiallyChecked);
        d.accept();
    });
    EXPECT_EQ(result, QDialog::Accepted) << "no colour check between unset colours";
    const GTextStyleOptions stored = dialog.GetOptions();
    EXPECT_FALSE(stored.textColorSet);
    EXPECT_FALSE(stored.backgroundSet);
    EXPECT_FALSE(stored.justificationSet);
    EXPECT_FALSE(stored.sizeSet);
    EXPECT_FALSE(stored.underlineSet);
    // The bold flag was not cleared above, so it shows that OK leaves set options set as well as
    // unset ones unset.
    EXPECT_TRUE(stored.boldSet);
}

TEST_F(TextOptionsDialogTest, OpensWithTheValuesAndReadsWhatTheUserChanges)
{
    GTextStyleOptions options = Boxes();
    // Left unset so that the flag checked at the end can only come from the pick in the background
    // list.
    options.backgroundSet = false;
    CWinTextOptionsDlg dialog(nullptr);
    dialog.SetOptions(options);
    RunWith<CWinTextOptionsDlg>(dialog, [](CWinTextOptionsDlg& d) {
        EXPECT_TRUE(ControlOf<QRadioButton>(d, 1660)->isChecked());
        EXPECT_EQ(ControlOf<QComboBox>(d, 1320)->currentText(), "Arial");
        EXPECT_EQ(ControlOf<QComboBox>(d, 1326)->currentText(), "12");
        EXPECT_EQ(ControlOf<QComboBox>(d, kTextColorList)->currentText(), "black");
        ControlOf<QRadioButton>(d, 1662)->click();
        ControlOf<QCheckBox>(d, 1307)->click();
        ControlOf<QCheckBox>(d, 1961)->click();
        // The background shown is light gray; picking light gray still sets it.
        Pick(ControlOf<QComboBox>(d, kBackgroundList), 2 + 42);
        d.accept();
    });
    const GTextStyleOptions stored = dialog.GetOptions();
    EXPECT_EQ(stored.justification, 2);
    EXPECT_TRUE(stored.bold);
    EXPECT_TRUE(stored.makeAllTextVisible);
    EXPECT_TRUE(stored.backgroundSet);
    EXPECT_FALSE(stored.backgroundTransparent);
    // Two entries come before the named colours in the background list, one more than in the text
    // colour list, so entry 44 is colour 42.
    EXPECT_EQ(stored.backgroundColor, GDrawing::GetNamedColor(42));
    EXPECT_EQ(stored.fontName, "Arial");
}

// Most systems draw Arial with a metric-compatible substitute and list only the substitute's
// family: the box still shows the text's own face, and OK keeps it.
TEST_F(TextOptionsDialogTest, AFaceDrawnWithASubstituteShowsUnderItsOwnName)
{
    FakeFontCatalog fonts({"DejaVu Sans", "Liberation Sans"}, {"Arial"});
    CWinTextOptionsDlg dialog(nullptr);
    dialog.SetOptions(Boxes());
    RunWith<CWinTextOptionsDlg>(dialog, [](CWinTextOptionsDlg& d) {
        // The substituted face is an entry of the list in its own right, sorted ahead of the two
        // installed families, and not merely text shown in the box.
        auto* faces = ControlOf<QComboBox>(d, 1320);
        EXPECT_EQ(faces->currentText(), "Arial");
        EXPECT_EQ(faces->itemText(0), "Arial") << "sorted";
        d.accept();
    });
    EXPECT_TRUE(dialog.GetOptions().fontNameSet);
    EXPECT_EQ(dialog.GetOptions().fontName, "Arial");
}

TEST_F(TextOptionsDialogTest, TheRunnerTakesTheRecordBackOnlyOnOK)
{
    CWinDialogRunner runner;
    GTextStyleOptions options = Boxes();
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ControlOf<QRadioButton>(*dialog, 1658)->click();
        dialog->reject();
    });
    // The button was clicked before the dialog was rejected, so a record still equal to a new
    // Boxes() shows that the change was dropped.
    EXPECT_FALSE(runner.RunTextOptionsDialog(&options));
    EXPECT_EQ(options, Boxes());
    // A single-shot timer fires once, so the second run needs its own, again queued before the
    // call that blocks.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ControlOf<QRadioButton>(*dialog, 1658)->click();
        dialog->accept();
    });
    EXPECT_TRUE(runner.RunTextOptionsDialog(&options));
    // The same click followed by OK now reaches the record, changing the justification from 1 to
    // 0.
    EXPECT_EQ(options.justification, 0);
}

}  // namespace
