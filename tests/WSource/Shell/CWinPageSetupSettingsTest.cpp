// The paper and margins chosen in Page Setup come back at the next start: the page setup
// stores them beside the preferences, and the printer made at start-up takes them, unless what
// is stored is damaged or leaves no room to print.
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QMarginsF>
#include <QPageSize>
#include <QRadioButton>
#include <QTimer>

#include "GSource/Core/GPreferences.h"
#include "Platform/Qt/QtPrintDialog.h"
#include "Platform/Qt/QtPrinter.h"
#include "WSource/Shell/CWinPageSetupSettings.h"
#include "tests/WSource/Shell/MainFrameFixture.h"

namespace {

using Platform::QtPrinter;

constexpr double kTwentyMillimetres = 20.0 / 25.4;

// The printer the program makes at its next start.
std::unique_ptr<QtPrinter> PrinterOfTheNextStart()
{
    auto printer = std::make_unique<QtPrinter>(QtPrinter::Choice::PDF);
    CWinPageSetupSettings::Load(*printer);
    return printer;
}

class PageSetupSettingsTest : public MainFrameFixture {
protected:
    void Store(const std::string& name, const std::string& value)
    {
        m_Fakes.m_Preferences.Set(Platform::PreferenceScope::CurrentUser,
                                  GetPreferenceKeyPath(GPreferenceSection::kPageSetup), name,
                                  value);
    }
};

TEST_F(PageSetupSettingsTest, PaperAndMarginsChosenInPageSetupComeBackAtTheNextStart)
{
    QtPrinter printer(QtPrinter::Choice::PDF);
    Platform::Printer* previousPrinter = Platform::InstallPrinter(&printer);
    Platform::QtPrintDialog dialog;
    Platform::PrintDialog* previousDialog = Platform::InstallPrintDialog(&dialog);
    StartShell();
    QTimer::singleShot(0, [] {
        auto* setup = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(setup, nullptr);
        auto* paper = setup->findChild<QComboBox*>("pageSizeCombo");
        ASSERT_NE(paper, nullptr);
        paper->setCurrentIndex(paper->findText("A4", Qt::MatchStartsWith));
        setup->findChild<QRadioButton*>("portrait")->click();
        auto* units = setup->findChild<QComboBox*>("unitCombo");
        const int millimetres = units->findText("Millimeters", Qt::MatchStartsWith);
        units->setCurrentIndex(millimetres);
        emit units->activated(millimetres);
        for (const char* side : {"topMargin", "bottomMargin", "leftMargin", "rightMargin"})
            setup->findChild<QDoubleSpinBox*>(side)->setValue(20.0);
        setup->accept();
    });
    // The new document was laid out on landscape paper: turned upright, the user is asked
    // whether its objects may be resized to the new page, and they stay as they are.
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::No);
    Trigger(1975);
    EXPECT_TRUE(Document()->IsPortrait());  // the orientation goes with the document
    EXPECT_EQ(CWinPageSetupSettings::LoadPortrait(), true);  // and is kept for the next start
    Platform::InstallPrintDialog(previousDialog);
    Platform::InstallPrinter(previousPrinter);

    const std::unique_ptr<QtPrinter> next = PrinterOfTheNextStart();
    EXPECT_EQ(next->GetPaperSizeID(), QPageSize::A4);
    ASSERT_TRUE(next->HasChosenMargins());
    const QMarginsF margins = Platform::ToQMarginsF(next->GetMarginsInInches());
    for (double side : {margins.left(), margins.top(), margins.right(), margins.bottom()})
        EXPECT_NEAR(side, kTwentyMillimetres, 1e-9);
    next->SetPortrait(true);
    printer.SetPortrait(true);
    EXPECT_EQ(next->GetMetrics(), printer.GetMetrics());
}

// What is stored is outside input: a paper no one knows, margins that are not four plain
// numbers or that leave less than an inch of the paper, keep the printer's own.
TEST_F(PageSetupSettingsTest, DamagedOrImpossibleSettingsLeaveThePrintersOwn)
{
    struct Case {
        const char* paper;
        const char* margins;
        int expectedPaper;
        bool marginsTaken;
    };
    const Case cases[] = {
        {"A4", "10 10 10 10", QPageSize::A4, true},
        {"Custom", "10 10 10 10", QPageSize::Letter, true},
        {"Papyrus", "", QPageSize::Letter, false},
        {"A4", "10 10 10", QPageSize::A4, false},
        {"A4", "10 10 10 10 10", QPageSize::A4, false},
        {"A4", "10 10 -1 10", QPageSize::A4, false},
        {"A4", "10 10 nan 10", QPageSize::A4, false},
        {"A4", "10 10 1e400 10", QPageSize::A4, false},
        {"A4", "10,5 10 10 10", QPageSize::A4, false},
        {"A4", "150 10 60 10", QPageSize::A4, false},  // 210 mm of the 210 mm wide paper
        {"A5", "70 10 60 10", QPageSize::A5, false},   // 18 mm of the 148 mm left
        {"A5", "10 60 10 60", QPageSize::A5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.paper) + " / " + c.margins);
        Store("Paper", c.paper);
        Store("Margins", c.margins);
        const std::unique_ptr<QtPrinter> printer = PrinterOfTheNextStart();
        EXPECT_EQ(printer->GetPaperSizeID(), c.expectedPaper);
        EXPECT_EQ(printer->HasChosenMargins(), c.marginsTaken);
        const QMarginsF margins = Platform::ToQMarginsF(printer->GetMarginsInInches());
        if (!c.marginsTaken) {
            EXPECT_DOUBLE_EQ(margins.left(), QtPrinter::kDefaultPDFMargin);
        }
    }
}

// The orientation chosen last is that of the document the next start makes; what is stored is
// outside input, and anything but the two words leaves the new document landscape.
TEST_F(PageSetupSettingsTest, TheNextStartsDocumentTakesTheOrientationChosenLast)
{
    struct Case {
        const char* stored;
        bool portrait;
    };
    const Case cases[] = {
        {"Portrait", true}, {"Landscape", false}, {"portrait", false}, {"1", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Store("Orientation", c.stored);
        TearDown();
        SetUp();
        StartShell();
        EXPECT_EQ(Document()->IsPortrait(), c.portrait);
    }
}

}  // namespace
