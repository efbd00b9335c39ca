/*
 * Drives the preferences, file settings, low-memory and debug message dialogs through controls
 * found by numeric ID, and checks what they hand back. Where the test owns the dialog, it fills it
 * from a record, acts inside the callback given to RunWith, accepts, and reads the record again
 * once the run is over. Where CWinDialogRunner or the core opens the dialog, the test has no
 * object to hold, so it queues a zero-delay timer before the blocking call and acts on the active
 * modal window. Answers for the fake file dialogs and message boxes have to be set before the
 * dialog asks for them.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GPreferencesDialog.h"
#include "GSource/Core/GRecordUndoFailedDialog.h"
#include "WSource/Dialogs/CWinApplicationPreferencesDlg.h"
#include "WSource/Dialogs/CWinDbgSendMessageDlg.h"
#include "WSource/Dialogs/CWinFileSettingsDlg.h"
#include "WSource/Shell/CWinDialogRunner.h"
#include "tests/WSource/Dialogs/DialogTestSupport.h"

namespace {

class ApplicationDialogsTest : public DialogTest {
protected:
    // Includes values that the tests leave alone in the dialog, such as TIPortName and TipToShow,
    // so a record rebuilt from the controls alone would be noticed.
    static GApplicationPreferences SomePreferences()
    {
        GApplicationPreferences p;
        p.UndoLevels = 16;
        p.DefaultFitPrecision = 4;
        p.DefaultFitPrecisionDecimal = true;
        p.NewDataSetTemplate = true;
        p.StartupFile = true;
        p.StartupFileRef.SetPath("/home/ann/start.qz3");
        p.StartupFileForFileNew = true;
        p.DefaultFolderRef.SetPath("/home/ann");
        p.MoveTableSelectionDown = true;
        p.TIPortName = "/dev/ttyS0";
        p.TipToShow = 7;
        return p;
    }
    // Gives null unless a modal QDialog is active. Callers use the result at once, so call it only
    // from code that runs inside the modal loop, such as a queued timer.
    static QDialog* OpenDialog()
    {
        return qobject_cast<QDialog*>(QApplication::activeModalWidget());
    }
};

// ---- Preferences ----

TEST_F(ApplicationDialogsTest, ValuesTheListsDoNotOfferOpenUnselectedAndAreKept)
{
    GApplicationPreferences preferences = SomePreferences();
    // Neither 10 nor 12 has an entry in its list, so both lists have to open with nothing
    // selected, at index -1, instead of on a nearby entry.
    preferences.UndoLevels = 10;
    preferences.DefaultFitPrecision = 12;
    CWinApplicationPreferencesDlg dialog(nullptr);
    dialog.SetPreferences(preferences);
    RunWith<CWinApplicationPreferencesDlg>(dialog, [](CWinApplicationPreferencesDlg& d) {
        EXPECT_EQ(ControlOf<QComboBox>(d, 1566)->currentIndex(), -1);
        EXPECT_EQ(ControlOf<QComboBox>(d, 1915)->currentIndex(), -1);
        d.accept();
    });
    // Accepting with index -1 must keep the number from the record; reading the empty selection as
    // a value would replace the user's 10 and 12.
    EXPECT_EQ(dialog.GetPreferences().UndoLevels, 10);
    EXPECT_EQ(dialog.GetPreferences().DefaultFitPrecision, 12);
}

TEST_F(ApplicationDialogsTest, PreferencesReadEveryControlAndPassTheRestThrough)
{
    CWinApplicationPreferencesDlg dialog(nullptr);
    dialog.SetPreferences(SomePreferences());
    RunWith<CWinApplicationPreferencesDlg>(dialog, [](CWinApplicationPreferencesDlg& d) {
        EXPECT_EQ(ControlOf<QComboBox>(d, 1566)->currentText(), "16");
        EXPECT_FALSE(ControlOf<QCheckBox>(d, 1906)->isChecked());
        // click() toggles, so the unticked state checked above decides what this click means.
        ControlOf<QCheckBox>(d, 1906)->click();
        // An index is not the value it stands for: entry 5 here is stored as 64, while entry 9 of
        // the precision list is stored as 9.
        ControlOf<QComboBox>(d, 1566)->setCurrentIndex(5);
        ControlOf<QComboBox>(d, 1915)->setCurrentIndex(9);
        ControlOf<QRadioButton>(d, 1885)->click();
        ControlOf<QRadioButton>(d, 22001)->click();
        ControlOf<QCheckBox>(d, 1739)->click();
        ControlOf<QLineEdit>(d, 1914)->setText("/srv/data");
        d.accept();
    });
    const GApplicationPreferences stored = dialog.GetPreferences();
    EXPECT_FALSE(stored.NewDataSetTemplate);
    EXPECT_EQ(stored.UndoLevels, 64);
    EXPECT_EQ(stored.DefaultFitPrecision, 9);
    EXPECT_FALSE(stored.DefaultFitPrecisionDecimal);
    EXPECT_FALSE(stored.MoveTableSelectionDown);
    EXPECT_TRUE(stored.LargeText);
    EXPECT_EQ(stored.DefaultFolderRef.GetPath(), "/srv/data");
    // The test touches no control for these two, so they can only come from the record given to
    // SetPreferences.
    EXPECT_EQ(stored.TIPortName, "/dev/ttyS0");
    EXPECT_EQ(stored.TipToShow, 7);
}

TEST_F(ApplicationDialogsTest, UntickingTheStartupFileDisablesItsGroupAndTheirValuesStillReturn)
{
    CWinApplicationPreferencesDlg dialog(nullptr);
    dialog.SetPreferences(SomePreferences());
    RunWith<CWinApplicationPreferencesDlg>(dialog, [](CWinApplicationPreferencesDlg& d) {
        // The path is typed before the click because the click disables this edit. The new path
        // must still be stored, so accepting has to read disabled controls too.
        ControlOf<QLineEdit>(d, 1608)->setText("/home/ann/other.qz3");
        ControlOf<QCheckBox>(d, 1606)->click();
        for (int id : {1608, 1611, 1617, 1619})
            EXPECT_FALSE(ControlOf<QWidget>(d, id)->isEnabled()) << id;
        d.accept();
    });
    const GApplicationPreferences stored = dialog.GetPreferences();
    EXPECT_FALSE(stored.StartupFile);
    EXPECT_EQ(stored.StartupFileRef.GetPath(), "/home/ann/other.qz3");
    EXPECT_TRUE(stored.StartupFileForFileNew);
}

TEST_F(ApplicationDialogsTest, BrowsingFillsThePathsAndAReadOnlyChoiceTicksTemplate)
{
    // The last value is the read-only choice, which must come back as StartupFileReadOnly. The
    // folder answer below has it false.
    m_Fakes.m_FileDialogs.ExpectOpen({true, "/home/ann/template.qz3", true});
    m_Fakes.m_FileDialogs.ExpectFolder({true, "/home/ann/labs", false});
    CWinApplicationPreferencesDlg dialog(nullptr);
    dialog.SetPreferences(SomePreferences());
    RunWith<CWinApplicationPreferencesDlg>(dialog, [](CWinApplicationPreferencesDlg& d) {
        ControlOf<QPushButton>(d, 1611)->click();
        ControlOf<QPushButton>(d, 1615)->click();
        d.accept();
    });
    // Has to be an ASSERT, since the next line indexes the first run.
    ASSERT_EQ(m_Fakes.m_FileDialogs.OpenRuns().size(), 1u);
    EXPECT_EQ(m_Fakes.m_FileDialogs.OpenRuns()[0].fileName, "Browse for file");
    EXPECT_EQ(m_Fakes.m_FileDialogs.FolderRuns(),
              std::vector<std::string>{"Browse for default folder"});
    const GApplicationPreferences stored = dialog.GetPreferences();
    EXPECT_EQ(stored.StartupFileRef.GetPath(), "/home/ann/template.qz3");
    EXPECT_TRUE(stored.StartupFileReadOnly);
    EXPECT_EQ(stored.DefaultFolderRef.GetPath(), "/home/ann/labs");
}

TEST_F(ApplicationDialogsTest, CancelledBrowsingChangesNothing)
{
    // Empty braces leave out the leading true that marks a chosen path in the test above, so both
    // browse buttons get a cancelled answer and no path.
    m_Fakes.m_FileDialogs.ExpectOpen({});
    m_Fakes.m_FileDialogs.ExpectFolder({});
    CWinApplicationPreferencesDlg dialog(nullptr);
    dialog.SetPreferences(SomePreferences());
    RunWith<CWinApplicationPreferencesDlg>(dialog, [](CWinApplicationPreferencesDlg& d) {
        ControlOf<QPushButton>(d, 1611)->click();
        ControlOf<QPushButton>(d, 1615)->click();
        d.accept();
    });
    EXPECT_EQ(dialog.GetPreferences().StartupFileRef.GetPath(), "/home/ann/start.qz3");
    EXPECT_EQ(dialog.GetPreferences().DefaultFolderRef.GetPath(), "/home/ann");
}

TEST_F(ApplicationDialogsTest, TheCoresPreferencesCommandRunsThisDialogThroughTheRunner)
{
    CWinDialogRunner runner;
    // The runner is a local, so the previous one must be put back before this test returns, or the
    // installed pointer would outlive its object.
    GDialogRunner* previous = SetDialogRunner(&runner);
    GApplicationPreferences preferences = SomePreferences();
    // RunPreferencesDialog does not return until the dialog closes, so the code that closes it has
    // to be queued first.
    QTimer::singleShot(0, [] {
        QDialog* dialog = OpenDialog();
        EXPECT_EQ(dialog->objectName(), "1088");
        ControlOf<QComboBox>(*dialog, 1566)->setCurrentIndex(1);
        dialog->accept();
    });
    EXPECT_TRUE(RunPreferencesDialog(&preferences));
    SetDialogRunner(previous);
    // The record is changed in place through the pointer: entry 1 turns the 16 of SomePreferences
    // into 1.
    EXPECT_EQ(preferences.UndoLevels, 1);
}

// ---- Settings for this file ----

TEST_F(ApplicationDialogsTest, FileSettingsKeepACountNotOfferedAndReadTheChoices)
{
    CWinFileSettingsDlg dialog(nullptr);
    // The 7 appears in list 1878. List 1876 has no entry for 13, so it opens unselected and 13 has
    // to survive the accept.
    dialog.SetFileSettings({false, 7, 13});
    RunWith<CWinFileSettingsDlg>(dialog, [](CWinFileSettingsDlg& d) {
        EXPECT_EQ(ControlOf<QComboBox>(d, 1876)->currentIndex(), -1);
        EXPECT_EQ(ControlOf<QComboBox>(d, 1878)->currentText(), "7");
        EXPECT_TRUE(ControlOf<QRadioButton>(d, 1874)->isChecked());
        ControlOf<QRadioButton>(d, 1875)->click();
        // Entry 12 is stored as 97, so a dialog that stored the index would fail the comparison
        // below.
        ControlOf<QComboBox>(d, 1878)->setCurrentIndex(12);
        d.accept();
    });
    EXPECT_EQ(dialog.GetFileSettings(), (GFileSettings{true, 97, 13}));
}

// ---- Warning: Low memory ----

TEST_F(ApplicationDialogsTest, TheLowMemoryChoiceFollowsTheRadiosHoweverTheDialogCloses)
{
    struct Case {
        bool proceed;
        bool escape;
        int32_t answer;
    };
    // Pairs each radio choice with both ways of closing. Escape is no cancel of its own: with
    // proceed chosen, {true, true} still answers kProceedWithoutUndo.
    for (const Case& c : {Case{false, false, GRecordUndoFailedChoice::kCancelAction},
                          Case{true, true, GRecordUndoFailedChoice::kProceedWithoutUndo},
                          Case{true, false, GRecordUndoFailedChoice::kProceedWithoutUndo},
                          Case{false, true, GRecordUndoFailedChoice::kCancelAction}}) {
        // Capturing c by reference works because the timer fires within RunRecordUndoFailedDialog
        // below, in the same pass of the loop.
        QTimer::singleShot(0, [&c] {
            QDialog* dialog = OpenDialog();
            EXPECT_TRUE(ControlOf<QRadioButton>(*dialog, 1346)->isChecked());
            if (c.proceed)
                ControlOf<QRadioButton>(*dialog, 1349)->click();
            if (c.escape)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                ControlOf<QPushButton>(*dialog, 1)->click();
        });
        CWinDialogRunner runner;
        EXPECT_EQ(runner.RunRecordUndoFailedDialog(), c.answer);
    }
}

TEST_F(ApplicationDialogsTest, TheLowMemoryHelpOpensThePreferencesPageAtItsSection)
{
    QTimer::singleShot(0, [] {
        QDialog* dialog = OpenDialog();
        ControlOf<QPushButton>(*dialog, 2358)->click();
        // Help must leave the dialog open; the test then accepts it itself so that the runner can
        // return.
        EXPECT_TRUE(dialog->isVisible());
        dialog->accept();
    });
    CWinDialogRunner runner;
    runner.RunRecordUndoFailedDialog();
    EXPECT_EQ(m_Help.PageRequests(),
              std::vector<std::string>{HelpRequestOf(GHelpTopic::kUserPreferences) + "#lowmemory"});
}

// ---- Debug -- SendMessage ----

// Counts the legend when asked; records the two messages the test sends.
class CountingBrain : public GApplicationAssembly {
public:
    // The test never hands this object to the dialog, so constructing it is what puts it in line
    // for the dialog's messages. It must exist before the dialog is accepted.
    CountingBrain() : GApplicationAssembly(nullptr) {}
    int32_t Message(int32_t message, void* data) override
    {
        if (message == GTempMsg::kCountLegend || message == GCoreMsg::kDebugTrace)
            m_Received.push_back({message, data != nullptr});
        // Adds to the caller's counter instead of setting it, so the "2" expected in the box also
        // shows that the dialog started the counter at 0.
        if (message == GTempMsg::kCountLegend && data != nullptr) {
            *static_cast<int32_t*>(data) += 2;
            return 0;
        }
        if (message == GCoreMsg::kDebugTrace)
            return 0;
        return GApplicationAssembly::Message(message, data);
    }
    std::vector<std::pair<int32_t, bool>> m_Received;  // message, sent with data
};

TEST_F(ApplicationDialogsTest, TheDebugDialogSendsTheNamedMessageAndShowsACounter)
{
    CountingBrain brain;
    // One answer serves two runs: the legend count comes with data and shows its counter, while
    // the trace is sent without data and shows no box.
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    for (const char* name : {"GTempMsg::kCountLegend", "GCoreMsg::kDebugTrace"}) {
        CWinDbgSendMessageDlg dialog(nullptr);
        const int result = RunWith<CWinDbgSendMessageDlg>(dialog, [name](CWinDbgSendMessageDlg& d) {
            ControlOf<QLineEdit>(d, 1887)->setText(name);
            d.accept();
        });
        EXPECT_EQ(result, QDialog::Accepted);
    }
    ASSERT_EQ(brain.m_Received.size(), 2u);
    // The typed names must resolve to the numbers 50032 and 57, and the flag tells whether a data
    // pointer came along.
    EXPECT_EQ(brain.m_Received[0], std::make_pair(int32_t{50032}, true));
    EXPECT_EQ(brain.m_Received[1], std::make_pair(int32_t{57}, false));
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), std::vector<std::string>{"2"});
}

}  // namespace
