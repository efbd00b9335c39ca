// The calculator import dialog on the offscreen platform, with a real core and scripted
// calculators behind port names: its widgets are set as a user would, and what it shows and
// hands back is checked.
#include "WSource/Dialogs/CWinTIImportDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

#include "GSource/Core/GObjectLookup.h"
#include "GSource/Sources/GSourceServer.h"
#include "GSource/Sources/GTIImport.h"
#include "GSource/Sources/GTILinkParams.h"
#include "WSource/Shell/CWinDialogRunner.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/FakeHelpViewer.h"
#include "tests/support/FakeSerialLines.h"
#include "tests/support/ScriptedCableMaker.h"
#include "tests/support/ScriptedCalculator.h"
#include "tests/support/TICalculatorBytes.h"
#include "tests/support/TICalculatorScripts.h"
#include "tests/support/TIImportScripts.h"

namespace {

using Names = std::vector<std::string>;
using Platform::MessageBoxAnswer;

// The length is passed apart from the bytes because a name may hold a zero: "\x5D\x00" is a
// two-byte name, and a string built from the pointer alone would stop after the first byte.
std::string Z80List(const char* nameBytes, size_t length)
{
    return Z80HeaderBytes(0x01, std::string(nameBytes, length), 29);
}

// Makes the widget application before any member widget of a fixture.
struct WidgetApplication {
    WidgetApplication() { EnsureDialogApplication(); }
};

// Everything a test needs stands here: four ports that exist, a calculator plugged into COM2
// alone, and one dialog that is initialised only when the test calls Open. The calculator and the
// cable maker run on the same fake clock.
class CWinTIImportDlgTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        // The machine's serial ports are there; the calculators are behind the cable maker.
        for (const char* port : {"COM1", "COM2", "COM3", "COM4"})
            m_Lines.Lend(port, &m_PresentLine);
        m_Maker.Plug("COM2", &m_Calculator);
        m_Dialog.SetSettings(m_Settings);
    }

    // The dialog's widgets carry their control number as object name. The result is null when no
    // widget has both that number and that class, and most callers use it unchecked, so a wrong
    // number crashes the test.
    template <class Widget>
    Widget* Control(int id) const
    {
        return m_Dialog.findChild<Widget*>(QString::number(id));
    }
    QComboBox* Port() const { return Control<QComboBox>(CWinTIImportDlg::kPortComboID); }
    QRadioButton* Gray() const { return Control<QRadioButton>(CWinTIImportDlg::kGrayCableID); }
    QRadioButton* Black() const { return Control<QRadioButton>(CWinTIImportDlg::kBlackCableID); }
    QListWidget* List() const { return Control<QListWidget>(CWinTIImportDlg::kDataListID); }
    QPushButton* OK() const { return Control<QPushButton>(CWinTIImportDlg::kOKID); }
    QPushButton* Scan() const { return Control<QPushButton>(CWinTIImportDlg::kScanButtonID); }
    // A label is tried first; any other number must belong to a push button, as the scan button's
    // does.
    std::string Text(int id) const
    {
        if (auto* label = Control<QLabel>(id))
            return label->text().toStdString();
        return Control<QPushButton>(id)->text().toStdString();
    }
    std::string Status() const { return Text(CWinTIImportDlg::kStatusID); }
    std::string Model() const { return Text(CWinTIImportDlg::kModelID); }
    // Group headings are rows too, so row numbers in the tests count them: with one heading the
    // first list is row 1.
    Names Rows() const
    {
        Names rows;
        for (int i = 0; i < List()->count(); ++i)
            rows.push_back(List()->item(i)->text().toStdString());
        return rows;
    }
    std::vector<int> SelectedRows() const
    {
        std::vector<int> rows;
        for (int i = 0; i < List()->count(); ++i) {
            if (List()->item(i)->isSelected())
                rows.push_back(i);
        }
        return rows;
    }
    // The settings go in before OnInitDialog, which sets the controls from them. The dialog is
    // shown without a modal loop, so the test goes on and drives it directly.
    void Open(const GTIImportSettings& settings)
    {
        m_Dialog.SetSettings(settings);
        m_Dialog.OnInitDialog();
        m_Dialog.show();
    }
    // The text must match an entry exactly; findText gives -1 for an unknown name, which would
    // leave no port chosen.
    void ChoosePort(const char* name) { Port()->setCurrentIndex(Port()->findText(name)); }
    // A TI-83 Plus holding L2, L1 and ABC, found and listed.
    void ScriptTI83PlusCatalog()
    {
        ScriptTISearch(m_Calculator, kTI83Plus, kTI83PlusID);
        ScriptReadyCheck(m_Calculator, kTI83PlusID, kTI83Plus);
        // The names arrive as L2, L1, ABC, out of order on purpose, so that the listing has
        // something to sort. The last literal is split because "\x5DABC" would be read as one long
        // hex escape; its length 4 is the 0x5D byte plus three letters.
        ScriptZ80Directory(m_Calculator, kTI83PlusID, kTI83Plus,
                           {Z80List("\x5D\x01", 2), Z80List("\x5D\x00", 2),
                            Z80List("\x5D"
                                    "ABC",
                                    4)});
    }
    // The script has to be complete before the click, since the whole search and catalog run
    // inside it and the tests look at the outcome straight afterwards.
    void ScanTI83Plus()
    {
        ScriptTI83PlusCatalog();
        Open({});
        ChoosePort("COM2");
        Scan()->click();
    }

    // Members are built in the order declared, so the application exists before m_Dialog, the one
    // widget here. The dialog stands last and is therefore destroyed first, while the ports and
    // cables still exist.
    WidgetApplication m_Application;
    FakeSerialLines m_Lines;
    FakeSerialLine m_PresentLine;
    FakeHelpViewer m_Help;
    ScriptedCalculator m_Calculator{&m_Fakes.m_Clock};
    ScriptedCableMaker m_Maker{&m_Fakes.m_Clock};
    GTIImportSettings m_Settings;
    CWinTIImportDlg m_Dialog{nullptr};
};

}  // namespace

TEST_F(CWinTIImportDlgTest, TheStoredPortAndCableChooseTheControls)
{
    // The USB path is shown under a readable name and turns the cable buttons off. COM7 is not
    // among the lent ports, so the dialog falls back to COM1. COM3 is kept, and link type 1 checks
    // the black cable.
    const struct {
        std::string m_Port;
        int32_t m_nLinkType;
        QString m_Shown;
        std::string m_Stored;
        bool m_bCablesEnabled;
        bool m_bBlack;
    } cases[] = {
        {"\\\\.\\Silver0", 2, "TI-GRAPH LINK(tm)-USB", "\\\\.\\Silver0", false, false},
        {"COM7", 0, "COM1", "COM1", true, false},
        {"COM3", 1, "COM3", "COM3", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Port);
        CWinTIImportDlg dialog(nullptr);
        GTIImportSettings settings;
        settings.portName = c.m_Port;
        settings.linkType = c.m_nLinkType;
        dialog.SetSettings(settings);
        dialog.OnInitDialog();
        auto* port = dialog.findChild<QComboBox*>("1778");
        EXPECT_EQ(port->currentText(), c.m_Shown);
        // The four lent serial ports and the USB entry make five, whichever port was stored.
        EXPECT_EQ(port->count(), 5);
        // The fallback is already in the settings after OnInitDialog, before the user touches
        // anything: COM7 went in and COM1 comes out.
        EXPECT_EQ(dialog.GetSettings().portName, c.m_Stored);
        EXPECT_EQ(dialog.findChild<QRadioButton*>("1776")->isEnabled(), c.m_bCablesEnabled);
        EXPECT_EQ(dialog.findChild<QRadioButton*>("1777")->isEnabled(), c.m_bCablesEnabled);
        EXPECT_EQ(dialog.findChild<QRadioButton*>("1777")->isChecked(), c.m_bBlack);
        EXPECT_EQ(dialog.findChild<QRadioButton*>("1776")->isChecked(), !c.m_bBlack);
    }
    Open({});
    EXPECT_FALSE(OK()->isEnabled());
    EXPECT_EQ(Status(),
              "Choose a port (and a cable if serial), then press \"Scan For Calculator.\"");
    EXPECT_EQ(Model(), "Unknown");
    EXPECT_EQ(Text(CWinTIImportDlg::kScanButtonID), "&Scan For Calculator");
    EXPECT_FALSE(Control<QCheckBox>(CWinTIImportDlg::kSavedExperimentsID)->isEnabled());

    m_Help.ShowEveryPage();
    Control<QPushButton>(CWinSmartDialog::kHelpButtonID)->click();
    ASSERT_EQ(m_Help.PageRequests().size(), 1u);
    EXPECT_NE(m_Help.PageRequests()[0].find("TIGraphingCalc.html"), std::string::npos);
}

TEST_F(CWinTIImportDlgTest, AScanListsTheCatalogAndOKHandsBackTheChosenNames)
{
    ScanTI83Plus();

    EXPECT_EQ(m_Calculator.Failure(), "") << m_Calculator.TranscriptText();
    // The directory gave L2 before L1; the rows show L1 first and ABC after the numbered lists,
    // with the heading in row 0.
    EXPECT_EQ(Rows(), (Names{"-------Lists--------", "L1", "L2", "ABC"}));
    EXPECT_EQ(Status(), "Ready to import.");
    EXPECT_EQ(Model(), "TI-83 Plus");
    EXPECT_EQ(Text(CWinTIImportDlg::kScanButtonID), "&Refresh Catalog");
    EXPECT_FALSE(OK()->isEnabled());

    // Row 3 is selected before row 1, yet the names come back as L1, ABC: the selection is read in
    // row order, not in the order of picking.
    List()->item(3)->setSelected(true);
    EXPECT_TRUE(OK()->isEnabled());
    List()->item(1)->setSelected(true);
    OK()->click();

    EXPECT_EQ(m_Dialog.result(), QDialog::Accepted);
    const GTIImportSettings settings = m_Dialog.GetSettings();
    EXPECT_EQ(settings.selection.lists, (Names{"L1", "ABC"}));
    EXPECT_EQ(settings.selection.sourceID, g_nTISourceID);
    // Without this check the comparison above would also pass if the scan had made no source and
    // both IDs were 0.
    EXPECT_NE(g_nTISourceID, 0);
    EXPECT_EQ(settings.model, kTI83Plus);
    EXPECT_EQ(settings.portName, "COM2");
    EXPECT_EQ(settings.linkType, kTIGraySerialLink);
}

TEST_F(CWinTIImportDlgTest, AFailedSearchOrCatalogSaysWhyInTheStatus)
{
    Open({});
    ChoosePort("COM4");  // nobody there
    Scan()->click();
    EXPECT_EQ(Status(),
              "Could not find calculator.  Verify port and cable settings and try again.");
    EXPECT_EQ(Model(), "Unknown");
    EXPECT_EQ(m_Dialog.GetSettings().model, 0);

    // Found, but the catalog's check goes unanswered.
    ScriptTISearch(m_Calculator, kTI83Plus, kTI83PlusID);
    // The request is expected but given no answer, so the search succeeds and the step after it
    // fails.
    m_Calculator.Expect(TIHeaderBytes(kTI83PlusID, 0x68));
    ChoosePort("COM2");
    Scan()->click();
    EXPECT_EQ(m_Calculator.Failure(), "") << m_Calculator.TranscriptText();
    EXPECT_EQ(Status(), "Error updating catalog, or nothing in catalog.  Verify port and cable "
                        "settings and try again.");
    // The search did find a TI-83 Plus, but a failed catalog drops it again, so the caller is not
    // handed a model without lists.
    EXPECT_EQ(m_Dialog.GetSettings().model, 0);
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(OK()->isEnabled());
}

TEST_F(CWinTIImportDlgTest, AHeadingClickSelectsOrClearsItsWholeGroup)
{
    Open({});
    // The rows are handed to the dialog directly, so no calculator has to be scripted. Each group
    // that has items gets a heading above them.
    m_Dialog.ShowItemList(BuildTIImportItemList({"L1", "L2"}, {"A", "B"}, {"RUN1"}));
    // 0 Lists, 1 L1, 2 L2, 3 CBLdata, 4 A, 5 B, 6 Archive, 7 RUN1
    List()->item(4)->setSelected(true);
    List()->item(5)->setSelected(true);
    // A real mouse click is sent, because the group logic answers to a click on the heading,
    // whereas setSelected only changes one row.
    const auto click = [this](int row) {
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                          List()->visualItemRect(List()->item(row)).center());
    };
    // visualItemRect is relative to the viewport, so a row scrolled out of view would give a point
    // where the click misses it.
    List()->scrollToItem(List()->item(3));
    // Both A and B are selected, so the heading finds its group complete and clears it. The
    // heading itself does not stay selected either.
    click(3);
    EXPECT_EQ(SelectedRows(), (std::vector<int>{}));
    EXPECT_FALSE(OK()->isEnabled());

    List()->item(4)->setSelected(true);  // part of the group: the heading selects the rest
    List()->scrollToItem(List()->item(0));
    click(0);
    List()->scrollToItem(List()->item(3));
    click(3);
    // Neither heading, 0 or 3, is among the selected rows, the Lists group survives the click on
    // the other heading, and RUN1 in the third group is untouched.
    EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_TRUE(OK()->isEnabled());
}

TEST_F(CWinTIImportDlgTest, SavedExperimentsOverOtherListsAskFirst)
{
    Open({});
    m_Dialog.ShowItemList(BuildTIImportItemList({"L1", "L2"}, {}, {"RUN1"}));
    // 0 Lists, 1 L1, 2 L2, 3 Archive, 4 RUN1
    for (int row : {1, 4})
        List()->item(row)->setSelected(true);

    // The answer is queued before the click because the box opens and is answered inside it. The
    // question comes up because RUN1 is selected while L2 is not, so L2 would not be imported
    // before it could be erased.
    m_Fakes.m_Boxes.Expect(MessageBoxAnswer::No);
    OK()->click();
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
              (Names{"Importing saved experiments may erase the lists in your Xandel.  Continue "
                     "anyway?"}));
    // Yes would erase the calculator's lists: an Enter meant for the dialog answers No.
    EXPECT_EQ(m_Fakes.m_Boxes.Shown()[0].defaultButton, Platform::MessageBoxDefault::NoOrCancel);
    // No returns to the open dialog with the selection intact, so the user can add the missing
    // list.
    EXPECT_TRUE(m_Dialog.isVisible());
    EXPECT_EQ(SelectedRows(), (std::vector<int>{1, 4}));

    List()->item(2)->setSelected(true);
    OK()->click();  // every list is imported too: no question
    EXPECT_EQ(m_Fakes.m_Boxes.Shown().size(), 1u);
    EXPECT_EQ(m_Dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_Dialog.GetSettings().selection.savedExperiments, Names{"RUN1"});
}

TEST_F(CWinTIImportDlgTest, APortOrCableChangeForgetsTheFoundCalculator)
{
    Open({});
    Black()->click();
    ChoosePort("TI-GRAPH LINK(tm)-USB");
    // Without a calculator only the cable buttons follow.
    EXPECT_FALSE(Gray()->isEnabled());
    EXPECT_EQ(Status(),
              "Choose a port (and a cable if serial), then press \"Scan For Calculator.\"");

    ScriptTI83PlusCatalog();
    ChoosePort("COM2");
    Gray()->click();
    Scan()->click();
    ASSERT_EQ(Rows().size(), 4u);
    List()->item(1)->setSelected(true);
    ASSERT_TRUE(OK()->isEnabled());
    // The ID is kept aside because the port change sets the global to 0; looking up the old ID
    // then shows that the source object itself is gone, not just the reference to it.
    const int32_t found = g_nTISourceID;

    ChoosePort("COM3");

    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Model(), "Unknown");
    EXPECT_EQ(Text(CWinTIImportDlg::kScanButtonID), "&Scan For Calculator");
    EXPECT_EQ(g_nTISourceID, 0);
    EXPECT_EQ(GetSourceObjectPtr(found), nullptr);
    EXPECT_TRUE(OK()->isEnabled());  // left as it was
    // Accepting now gives no lists, model 0 and the new port, so nothing of the dropped calculator
    // reaches the caller.
    OK()->click();
    EXPECT_EQ(m_Dialog.GetSettings().model, 0);
    EXPECT_TRUE(m_Dialog.GetSettings().selection.lists.empty());
    EXPECT_EQ(m_Dialog.GetSettings().portName, "COM3");
}

TEST_F(CWinTIImportDlgTest, ACalculatorThatOnlySendsIsPolledUntilItsListsArrive)
{
    ScriptTI82Search(m_Calculator);
    ScriptZ80Transmitted(m_Calculator, 0x02, 0x82, Z80List("\x5D\x01", 2),
                         Z80ListBytes({2}, false));
    ScriptZ80Transmitted(m_Calculator, 0x02, 0x82, Z80List("\x5D\x00", 2),
                         Z80ListBytes({1, 1}, false));
    // Here the calculator speaks first: Answer supplies its bytes, and Expect names the reply it
    // must get. This exchange comes after both lists, and the poll runs through all three.
    m_Calculator.Answer(TIHeaderBytes(0x82, 0x92)).Expect(TIBytes({0x02, 0x56, 0, 0}));
    Open({});
    ChoosePort("COM2");

    Scan()->click();

    EXPECT_EQ(Status(), "Waiting for you to transmit data from your calculator...");
    EXPECT_EQ(Model(), "TI-82");
    EXPECT_TRUE(m_Dialog.IsTransmitTimerActive());
    // The handler is called directly instead of waiting for the timer. One call takes in L2, L1
    // and the end of the transmission, after which the timer has no more to do.
    m_Dialog.OnTimer();
    EXPECT_EQ(m_Calculator.Failure(), "") << m_Calculator.TranscriptText();
    EXPECT_EQ(Rows(), (Names{"-------Lists--------", "L1", "L2"}));
    EXPECT_EQ(Status(), "Ready to import.");
    EXPECT_FALSE(m_Dialog.IsTransmitTimerActive());
}

TEST_F(CWinTIImportDlgTest, AFailedPollSaysTheLinkIsGone)
{
    ScriptTI82Search(m_Calculator);
    // Something other than a list: the source refuses it and the poll fails.
    m_Calculator.Answer(TIPacketBytes(0x82, 0x06, Z80HeaderBytes(0x00, "A")))
        .Expect(TIBytes({0x02, 0x5A, 0, 0}));
    Open({});
    ChoosePort("COM2");
    Scan()->click();
    // Read before the poll, since a failed poll resets the global to 0 and the check on the
    // removed source needs the old ID.
    const int32_t found = g_nTISourceID;

    m_Dialog.OnTimer();

    EXPECT_EQ(m_Calculator.Failure(), "") << m_Calculator.TranscriptText();
    // The timer has to stop along with the link, or it would go on polling for a source that has
    // been removed.
    EXPECT_FALSE(m_Dialog.IsTransmitTimerActive());
    EXPECT_EQ(Status(), "Error updating catalog, or nothing in catalog.  Verify port and cable "
                        "settings and try again.");
    EXPECT_EQ(Model(), "Unknown");
    EXPECT_EQ(Text(CWinTIImportDlg::kScanButtonID), "&Scan For Calculator");
    EXPECT_EQ(g_nTISourceID, 0);
    EXPECT_EQ(GetSourceObjectPtr(found), nullptr);
}

TEST_F(CWinTIImportDlgTest, OKReadsEverySelectedRow)
{
    Names many;
    for (int i = 0; i < 600; ++i)
        many.push_back("L" + std::to_string(i));
    Open({});
    m_Dialog.ShowItemList(BuildTIImportItemList(many, {}, {}));
    const QAbstractItemModel* rows = List()->model();
    // The heading is row 0, so the 600 names fill rows 1 to 600. They are selected as one range
    // through the selection model, and OK must notice that as it does a single row.
    List()->selectionModel()->select(QItemSelection(rows->index(1, 0), rows->index(600, 0)),
                                     QItemSelectionModel::Select);
    // A click on a disabled button does nothing, so the test stops here rather than reading
    // settings that were never filled.
    ASSERT_TRUE(OK()->isEnabled());
    OK()->click();
    EXPECT_EQ(m_Dialog.GetSettings().selection.lists.size(), 600u);
}

TEST_F(CWinTIImportDlgTest, TheRunnerScansAStoredCalculatorOnceTheDialogShows)
{
    ScriptTI83PlusCatalog();
    GTIImportSettings settings;
    // A stored model other than 0 is what makes the dialog scan by itself on opening; nobody
    // presses the scan button here.
    settings.model = kTI83Plus;
    settings.portName = "COM2";
    std::vector<std::string> rowsSeen;
    // The dialog's own scan is queued when it opens; this runs once it is done.
    QTimer::singleShot(0, [&] {
        // The outer timer was queued before the dialog existed and may fire ahead of its scan.
        // Queuing again from inside it puts this work behind the scan.
        QTimer::singleShot(0, [&] {
            // The runner creates its own dialog and blocks until it closes, so the test can reach
            // it only as the active modal widget.
            auto* dialog = static_cast<CWinTIImportDlg*>(QApplication::activeModalWidget());
            auto* list = dialog->findChild<QListWidget*>("1779");
            for (int i = 0; i < list->count(); ++i)
                rowsSeen.push_back(list->item(i)->text().toStdString());
            list->item(2)->setSelected(true);
            // Pressing OK also ends the modal loop; without it RunTIImportDialog would not return
            // and the test would hang.
            dialog->findChild<QPushButton*>("1")->click();
        });
    });
    CWinDialogRunner runner;

    EXPECT_TRUE(runner.RunTIImportDialog(&settings));

    EXPECT_EQ(rowsSeen, (Names{"-------Lists--------", "L1", "L2", "ABC"}));
    EXPECT_EQ(settings.selection.lists, Names{"L2"});
    EXPECT_EQ(settings.model, kTI83Plus);
}

TEST_F(CWinTIImportDlgTest, TheDialogDrawsItsControls)
{
    ScanTI83Plus();
    List()->item(1)->setSelected(true);
    const QImage image = m_Dialog.grab().toImage();
    ASSERT_FALSE(image.isNull());
    // The bounds are loose because the exact size depends on the platform's fonts and style.
    EXPECT_GT(image.width(), 250);
    EXPECT_GT(image.height(), 300);
    image.save(QString::fromStdString(::testing::TempDir() + "ti-import-dialog.png"));
}

TEST_F(CWinTIImportDlgTest, TheUSBItemSearchesTheUSBCable)
{
    ScriptedCableMaker usbMaker{&m_Fakes.m_Clock, FakeCable::Kind::USB};
    // The same calculator is still plugged into COM2 on the serial maker, so finding it does not
    // prove which cable was used; the ports recorded by usbMaker do.
    usbMaker.Plug("\\\\.\\Silver0", &m_Calculator);
    ScriptTI83PlusCatalog();
    Open({});
    // The black cable is chosen first to show that the USB entry overrides it: the link type
    // handed back is kTIUSBLink.
    Black()->click();
    ChoosePort("TI-GRAPH LINK(tm)-USB");

    Scan()->click();

    EXPECT_EQ(m_Calculator.Failure(), "") << m_Calculator.TranscriptText();
    EXPECT_EQ(Model(), "TI-83 Plus");
    ASSERT_FALSE(usbMaker.m_MadePorts.empty());
    EXPECT_EQ(usbMaker.m_MadePorts.front(), "\\\\.\\Silver0");
    EXPECT_EQ(m_Dialog.GetSettings().linkType, kTIUSBLink);
    EXPECT_EQ(m_Dialog.GetSettings().portName, "\\\\.\\Silver0");
}
