// The calculator import dialog while it waits on a port, on the offscreen platform with the
// program's event pump and the real serial devices on fake lines: the dialog keeps repainting
// and shows its status during a search, Cancel ends the search and closes the dialog at once,
// and a port that is missing or cannot be opened is named.
#include "WSource/Dialogs/CWinTIImportDlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <string>

#include "GSource/Sources/GTIImport.h"
#include "Platform/Qt/QtEventPump.h"
#include "Platform/SerialLines.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/FakeSerialLines.h"

namespace {

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_nPaints;
        return false;
    }
    int m_nPaints = 0;
};

// Makes the widget application before any member widget of the fixture.
struct TIImportWaitApplication {
    TIImportWaitApplication() { EnsureDialogApplication(); }
};

class CWinTIImportDlgWaitTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        m_pPrevious = Platform::InstallEventPump(&m_Pump);
        m_Lines.Lend("COM1", &m_Silent);
        m_Lines.Lend("COM3", &m_Held);
        m_Dialog.SetSettings({});
        m_Dialog.OnInitDialog();
        m_Dialog.show();
    }
    void TearDown() override
    {
        Platform::InstallEventPump(m_pPrevious);
        CoreFixture::TearDown();
    }

    template <class Widget>
    Widget* Control(int id) const
    {
        return m_Dialog.findChild<Widget*>(QString::number(id));
    }
    QComboBox* Port() const { return Control<QComboBox>(CWinTIImportDlg::kPortComboID); }
    QPushButton* Scan() const { return Control<QPushButton>(CWinTIImportDlg::kScanButtonID); }
    QPushButton* Cancel() const { return Control<QPushButton>(CWinTIImportDlg::kCancelID); }
    QLabel* StatusLabel() const { return Control<QLabel>(CWinTIImportDlg::kStatusID); }
    std::string Status() const { return StatusLabel()->text().toStdString(); }
    void ScanOn(const char* port)
    {
        Port()->setCurrentIndex(Port()->findText(port));
        Scan()->click();
    }
    VirtualClock& Clock() { return m_Fakes.m_Clock; }

    TIImportWaitApplication m_Application;
    Platform::QtEventPump m_Pump;
    Platform::EventPump* m_pPrevious = nullptr;
    FakeSerialLines m_Lines;
    FakeSerialLine m_Silent{&m_Fakes.m_Clock};
    FakeSerialLine m_Held{&m_Fakes.m_Clock};
    CWinTIImportDlg m_Dialog{nullptr};
};

}  // namespace

// A search on a port where nothing answers takes seconds of probing. Meanwhile the dialog
// repaints, says it is scanning, lets only Cancel be pressed, and a Cancel a second into the
// search closes the dialog at once.
TEST_F(CWinTIImportDlgWaitTest, ASearchKeepsTheDialogAliveAndCancelClosesItAtOnce)
{
    PaintCounter paints(StatusLabel());
    std::string statusSeen;
    bool portEnabled = true;
    bool scanEnabled = true;
    bool cancelEnabled = false;
    uint32_t cancelledAt = 0;
    const uint32_t start = Clock().Now();
    // Runs in the turns the search gives the window system, as a user's click would.
    QTimer user;
    user.setInterval(0);
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (Clock().Now() - start < 1000)
            return;
        user.stop();
        statusSeen = Status();
        portEnabled = Port()->isEnabled();
        scanEnabled = Scan()->isEnabled();
        cancelEnabled = Cancel()->isEnabled();
        cancelledAt = Clock().Now();
        Cancel()->click();
    });
    user.start();

    ScanOn("COM1");

    ASSERT_NE(cancelledAt, 0u) << "the search never gave the windows a turn";
    EXPECT_EQ(statusSeen, "Scanning for calculator.  Please wait...");
    EXPECT_GT(paints.m_nPaints, 0);
    EXPECT_FALSE(portEnabled);
    EXPECT_FALSE(scanEnabled);
    EXPECT_TRUE(cancelEnabled);
    EXPECT_LT(Clock().Now() - cancelledAt, 500u);
    EXPECT_EQ(m_Dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(m_Dialog.isVisible());
    EXPECT_EQ(g_nTISourceID, 0);
}

// Without a cancel the search runs its course, says nobody answered, and gives the controls
// back.
TEST_F(CWinTIImportDlgWaitTest, AnUnansweredSearchGivesTheControlsBack)
{
    ScanOn("COM1");
    EXPECT_EQ(Status(),
              "Could not find calculator.  Verify port and cable settings and try again.");
    EXPECT_TRUE(Port()->isEnabled());
    EXPECT_TRUE(Scan()->isEnabled());
    EXPECT_TRUE(Control<QListWidget>(CWinTIImportDlg::kDataListID)->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(CWinTIImportDlg::kOKID)->isEnabled());
    EXPECT_TRUE(m_Dialog.isVisible());
}

// A port this computer does not have, and one another program holds, are named rather than
// reported as a calculator that does not answer.
TEST_F(CWinTIImportDlgWaitTest, AMissingOrUnusablePortIsNamed)
{
    ScanOn("COM2");
    EXPECT_EQ(Status(), "COM2 is not present on this computer.  Choose another port.");

    int error = 0;
    std::unique_ptr<Platform::SerialLine> other = Platform::GetSerialLines().Open("COM3", &error);
    ASSERT_NE(other, nullptr);
    ScanOn("COM3");
    EXPECT_EQ(Status(), "COM3 could not be opened.  Another program may be using it, or you may "
                        "not have permission to use it.");
}

// A calculator found in an earlier import on a port that has since gone (an adapter unplugged)
// is not searched for on another port: nothing is written to any port, and the status names
// the port that is gone.
TEST_F(CWinTIImportDlgWaitTest, ARememberedPortThatIsGoneIsNamedAndNoOtherPortIsSearched)
{
    GTIImportSettings settings;
    settings.model = 0x73;  // a TI-83 Plus
    settings.portName = "/dev/ttyUSB95";
    m_Dialog.SetSettings(settings);

    m_Dialog.OnInitDialog();
    // A search would be queued to run once the dialog shows.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();

    EXPECT_TRUE(m_Lines.m_OpenedNames.empty());
    EXPECT_TRUE(m_Silent.m_Writes.empty());
    EXPECT_EQ(Status(), "/dev/ttyUSB95 is not present on this computer.  Choose another port.");
    EXPECT_EQ(Control<QLabel>(CWinTIImportDlg::kModelID)->text(), "Unknown");
    EXPECT_EQ(Scan()->text(), "&Scan For Calculator");
    EXPECT_FALSE(Control<QPushButton>(CWinTIImportDlg::kOKID)->isEnabled());
    EXPECT_EQ(m_Dialog.GetSettings().model, 0);
    EXPECT_EQ(Port()->currentText(), "COM1");
}
