/*
 * Drives the options dialog for ovals and rectangles through its controls and checks the record it
 * hands back. The first five tests fill a dialog with SetOptions, act on it inside RunWith and,
 * apart from the caption test, read GetOptions once the run is over; the last goes through
 * CWinDialogRunner. A set flag that is false stands for a value the dialog opens blank. The colour
 * chooser belongs to CColorButton and not to a dialog, so a test that swaps it keeps the old one
 * in the fixture, whose destructor puts it back.
 */
#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include <optional>

#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "WSource/Dialogs/CWinOvalAndRectOptionsDlg.h"
#include "WSource/Shell/CColorButton.h"
#include "WSource/Shell/CWinDialogRunner.h"
#include "tests/WSource/Dialogs/DialogTestSupport.h"

namespace {

constexpr int kInteriorList = 1560;
constexpr int kInteriorButton = 1638;
constexpr int kEdgeList = 1565;
constexpr int kEdgeButton = 1640;
constexpr int kThickness = 1299;

class ShapeOptionsDialogTest : public DialogTest {
protected:
    // A test's chooser captures its local variables by reference. Putting the previous chooser
    // back here keeps that lambda from being called after those locals are gone.
    ~ShapeOptionsDialogTest() override { CColorButton::SetChooser(m_SystemChooser); }

    static GOvalAndRectOptions Shapes(bool rectangle)
    {
        GOvalAndRectOptions options;
        options.rectangle = rectangle;
        options.thickness = 2;
        options.edgeColor = GDrawing::GetNamedColor(46);
        options.contentColor = GDrawing::GetNamedColor(8);
        options.contentTransparent = false;
        return options;
    }
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // is sent by hand after the index has changed.
    static void Pick(QComboBox* list, int entry)
    {
        list->setCurrentIndex(entry);
        emit list->activated(entry);
    }

    CColorButton::Chooser m_SystemChooser;
};

TEST_F(ShapeOptionsDialogTest, CaptionAndHelpTopicFollowTheShape)
{
    struct Case {
        bool rectangle;
        QString caption;
        GHelpTopic topic;
    };
    for (const Case& c : {Case{false, "Oval Options", GHelpTopic::kOvalOptions},
                          Case{true, "Rectangle Options", GHelpTopic::kRectangleOptions}}) {
        // A new viewer for each case, so the recorded requests hold the topic of that one dialog
        // only.
        FakeHelpViewer help;
        help.ShowEveryPage();
        CWinOvalAndRectOptionsDlg dialog(nullptr);
        dialog.SetOptions(Shapes(c.rectangle));
        QString caption;
        RunWith<CWinOvalAndRectOptionsDlg>(dialog, [&caption](CWinOvalAndRectOptionsDlg& d) {
            caption = d.windowTitle();
            ControlOf<QPushButton>(d, 2358)->click();
        });
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(help.PageRequests(), std::vector<std::string>{HelpRequestOf(c.topic)});
    }
}

TEST_F(ShapeOptionsDialogTest, OpensWithTheShapesValuesAndOKUntouchedKeepsThem)
{
    const GOvalAndRectOptions options = Shapes(true);
    CWinOvalAndRectOptionsDlg dialog(nullptr);
    dialog.SetOptions(options);
    RunWith<CWinOvalAndRectOptionsDlg>(dialog, [](CWinOvalAndRectOptionsDlg& d) {
        EXPECT_EQ(ControlOf<QComboBox>(d, kThickness)->currentText(), "2 pt.");
        EXPECT_EQ(ControlOf<QComboBox>(d, kEdgeList)->currentText(), "black");
        // Two entries stand before the named colours in the interior list, entry 0 being
        // transparent, so colour 8 is entry 10.
        EXPECT_EQ(ControlOf<QComboBox>(d, kInteriorList)->currentIndex(), 8 + 2);
        d.accept();
    });
    EXPECT_EQ(dialog.GetOptions(), options);
}

TEST_F(ShapeOptionsDialogTest, DifferingValuesOpenBlankAndStayUnsetUnlessPicked)
{
    GOvalAndRectOptions options = Shapes(false);
    options.contentSet = false;
    options.edgeColorSet = false;
    options.thicknessSet = false;
    CWinOvalAndRectOptionsDlg dialog(nullptr);
    dialog.SetOptions(options);
    RunWith<CWinOvalAndRectOptionsDlg>(dialog, [](CWinOvalAndRectOptionsDlg& d) {
        // An index of -1 is how QComboBox reports that no entry is selected.
        for (int id : {kInteriorList, kEdgeList, kThickness})
            EXPECT_EQ(ControlOf<QComboBox>(d, id)->currentIndex(), -1) << id;
        Pick(ControlOf<QComboBox>(d, kInteriorList), 0);  // transparent
        d.accept();
    });
    const GOvalAndRectOptions stored = dialog.GetOptions();
    EXPECT_TRUE(stored.contentSet);
    EXPECT_TRUE(stored.contentTransparent);
    EXPECT_FALSE(stored.edgeColorSet);
    EXPECT_FALSE(stored.thicknessSet);
}

TEST_F(ShapeOptionsDialogTest, TheColourChooserSetsTheFlagOnlyWhenAColourIsChosen)
{
    std::optional<Platform::COLORREF> answer;
    // The lambda reads answer at the time of the click, so the same chooser cancels while it is
    // empty and returns a colour once it is assigned.
    m_SystemChooser = CColorButton::SetChooser([&answer] { return answer; });
    GOvalAndRectOptions options = Shapes(false);
    options.contentSet = false;
    options.edgeColorSet = false;
    CWinOvalAndRectOptionsDlg dialog(nullptr);
    dialog.SetOptions(options);
    RunWith<CWinOvalAndRectOptionsDlg>(dialog, [&answer](CWinOvalAndRectOptionsDlg& d) {
        ControlOf<QPushButton>(d, kInteriorButton)->click();  // cancelled
        answer = Platform::MakeCOLORREF(10, 20, 30);
        ControlOf<QPushButton>(d, kEdgeButton)->click();
        EXPECT_EQ(ControlOf<QComboBox>(d, kEdgeList)->currentText(), "custom");
        d.accept();
    });
    const GOvalAndRectOptions stored = dialog.GetOptions();
    EXPECT_FALSE(stored.contentSet);
    EXPECT_TRUE(stored.edgeColorSet);
    EXPECT_EQ(stored.edgeColor, COLORREFToColor(Platform::MakeCOLORREF(10, 20, 30)));
}

TEST_F(ShapeOptionsDialogTest, ATransparentInteriorStaysTransparentAndCustomRunsTheChooser)
{
    GOvalAndRectOptions options = Shapes(true);
    // The record still carries colour 8 as its interior colour. The flag wins over it, so the list
    // opens on entry 0 and not on entry 10.
    options.contentTransparent = true;
    int chooserRuns = 0;
    m_SystemChooser = CColorButton::SetChooser([&chooserRuns] {
        ++chooserRuns;
        return std::optional<Platform::COLORREF>();
    });
    CWinOvalAndRectOptionsDlg dialog(nullptr);
    dialog.SetOptions(options);
    RunWith<CWinOvalAndRectOptionsDlg>(dialog, [](CWinOvalAndRectOptionsDlg& d) {
        EXPECT_EQ(ControlOf<QComboBox>(d, kInteriorList)->currentIndex(), 0);
        Pick(ControlOf<QComboBox>(d, kEdgeList), 0);  // custom, cancelled
        d.accept();
    });
    // One run in all: the index change and the activated signal that Pick produces must not each
    // start the chooser.
    EXPECT_EQ(chooserRuns, 1);
    const GOvalAndRectOptions stored = dialog.GetOptions();
    EXPECT_TRUE(stored.contentTransparent);
    EXPECT_TRUE(stored.contentSet);
    EXPECT_EQ(stored.edgeColor, options.edgeColor);
    EXPECT_EQ(stored.edgeColorSet, options.edgeColorSet);
}

TEST_F(ShapeOptionsDialogTest, TheRunnerTakesTheRecordBackOnlyOnOK)
{
    CWinDialogRunner runner;
    GOvalAndRectOptions options = Shapes(false);
    // The runner does not return until the dialog closes, so the timer has to be queued first. It
    // fires in the dialog's own event loop, where the dialog is the active modal widget.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ControlOf<QComboBox>(*dialog, kThickness)->setCurrentIndex(6);
        dialog->accept();
    });
    EXPECT_TRUE(runner.RunOvalAndRectOptionsDialog(&options));
    // Entry 6 of the thickness list comes back as a thickness of 6.
    EXPECT_EQ(options.thickness, 6);
}

}  // namespace
