// Draws the pictures of the help pages (Resources/Help/picture-*.png), and checks that each
// shows its dialog's every control whole and that the pages show exactly the pictures drawn here.
// They are drawn into the folder named by TABULIX_HELP_PICTURES, else into a temporary one. After
// changing a pictured dialog, run this test with TABULIX_HELP_PICTURES set to the Resources/Help
// folder of the clone and QT_QPA_PLATFORM=offscreen, then commit the pictures.
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "GSource/Core/GPreferences.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Drawing/GDrawing.h"
#include "WSource/Dialogs/CWinAddNewPageDlg.h"
#include "WSource/Dialogs/CWinApplicationPreferencesDlg.h"
#include "WSource/Dialogs/CWinCalculatedColumnMultiDlg.h"
#include "WSource/Dialogs/CWinColumnOptionsDlg.h"
#include "WSource/Dialogs/CWinDataSetOptionsDlg.h"
#include "WSource/Dialogs/CWinFileSettingsDlg.h"
#include "WSource/Dialogs/CWinGraphCartesianOptionsMultiDlg.h"
#include "WSource/Dialogs/CWinGraphFFTOptionsDlg.h"
#include "WSource/Dialogs/CWinGraphHistogramOptionsMultiDlg.h"
#include "WSource/Dialogs/CWinManualColumnMultiDlg.h"
#include "WSource/Dialogs/CWinOvalAndRectOptionsDlg.h"
#include "WSource/Dialogs/CWinPageOptionsDlg.h"
#include "WSource/Dialogs/CWinPrintOptionsDlg.h"
#include "WSource/Dialogs/CWinSortDataSetDlg.h"
#include "WSource/Dialogs/CWinTIImportDlg.h"
#include "WSource/Dialogs/CWinTableOptionsDlg.h"
#include "WSource/Dialogs/CWinTextOptionsDlg.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"
#include "tests/support/FakeFontCatalog.h"
#include "tests/support/FakeSerialLines.h"
#include "tests/support/TestFolders.h"

namespace {

// SetUp picks the folder and builds the columns, the four Save...Dialogs methods draw and note
// each file name in m_Drawn, and the test compares those names with the ones found in the pages. A
// new picture therefore needs both a Save call here and a mention in a help page.
class HelpPicturesTest : public DialogsFixture {
protected:
    void SetUp() override
    {
        // Must come first: it brings up the application and the data world that m_Build fills
        // below.
        DialogsFixture::SetUp();
        m_Folder = qEnvironmentVariable("TABULIX_HELP_PICTURES");
        // An unset variable and one set to nothing both read as empty, so both lead to the
        // temporary folder.
        if (m_Folder.isEmpty())
            m_Folder = m_TemporaryFolder.path();
        GDataSet* run = m_Build.Set("Run 1");
        m_nTime = m_Build.Column(run, "Time", {0.0, 0.1, 0.2})->GetID();
        m_nPosition = m_Build.Column(run, "Position", {0.0, 0.05, 0.2})->GetID();
        // Repeats a column name of Run 1, so the name alone does not tell the two apart; m_nTime
        // is the id of the one in Run 1.
        m_Build.Column(m_Build.Set("Run 2"), "Time", {0.0});
    }

    // Saves the window as shown now, at its natural size, as picture-<name>.png, once it shows
    // every control of the window whole.
    void Save(QWidget& window, const QString& name)
    {
        // The window must be shown before it is fitted, and the pending layout and resize events
        // handled before the grab, or the picture could have the old size or unplaced controls.
        window.show();
        window.adjustSize();
        QApplication::processEvents();
        const QString file = "picture-" + name + ".png";
        const QImage picture = window.grab().toImage();
        // An expectation and not an assertion, so one cut-off control is reported by name and the
        // remaining pictures are still drawn and checked.
        EXPECT_EQ(ControlsNotShown(&window, picture), std::vector<std::string>{})
            << file.toStdString();
        // The .png ending chooses the format. Saving answers false when the folder is missing or
        // cannot be written.
        EXPECT_TRUE(picture.save(QDir(m_Folder).filePath(file))) << file.toStdString();
        // Noted even when a check above failed, so that failure does not show up a second time as
        // a difference between the two sets of names.
        m_Drawn.insert(file.toStdString());
        window.hide();
    }

    // The pictures the help pages show, by file name.
    static std::set<std::string> PicturesOfThePages()
    {
        std::set<std::string> pictures;
        // Matches the name anywhere in the page's text, not just in an image tag. Only letters,
        // digits and hyphens are accepted, so a name given to Save must keep to them:
        // picture-a_b.png would not be found.
        const QRegularExpression picture("picture-[A-Za-z0-9-]+\\.png");
        // Looks at the files directly in the folder, not in subfolders. A missing folder throws,
        // which fails the test instead of passing for a help without pictures.
        for (const auto& entry : std::filesystem::directory_iterator(InstalledHelpFolder())) {
            if (entry.path().extension() != ".html")
                continue;
            std::ifstream page(entry.path());
            const std::string text((std::istreambuf_iterator<char>(page)),
                                   std::istreambuf_iterator<char>());
            for (auto found = picture.globalMatch(QString::fromStdString(text)); found.hasNext();)
                pictures.insert(found.next().captured().toStdString());
        }
        // A picture shown in several pages, or several times in one, counts once.
        return pictures;
    }

    // The option dialogs fill their controls on exec; here before the picture.
    template <class Dialog>
    void SaveInitialised(Dialog& dialog, const QString& name)
    {
        // The callers set the dialog's record before this, so the controls are filled from it and
        // not from the defaults.
        dialog.InitControls();
        Save(dialog, name);
    }

    void SaveColumnDialogs();
    void SaveGraphDialogs();
    void SavePageAndOptionDialogs();
    void SaveDataDialogs();

    // Holds the font that the table and text options choose below. As a member it is made before
    // SetUp and outlives TearDown.
    FakeFontCatalog m_Fonts{{"Arial", "Courier New", "Times New Roman"}};
    // Removes its folder when the fixture is destroyed, so pictures drawn without the variable do
    // not outlast the test.
    QTemporaryDir m_TemporaryFolder;
    QString m_Folder;
    // Full file names, the form PicturesOfThePages answers: Save with "axes-options" adds
    // "picture-axes-options.png".
    std::set<std::string> m_Drawn;
    int m_nTime = 0;
    int m_nPosition = 0;
};

void HelpPicturesTest::SaveColumnDialogs()
{
    CWinManualColumnMultiDlg manual("New Manual Column");
    GManualColumnDialogData manualRecord;
    manualRecord.m_Definition.m_bHasName = true;
    manualRecord.m_Definition.m_Name = "Trial";
    manualRecord.m_Definition.m_bHasLock = true;
    manualRecord.m_Definition.m_bHasTreatAsText = true;
    manual.SetDialogData(manualRecord);
    // Pages fill their lists when entered, so without this call the picture could show them empty.
    manual.EnterCurrentPage();
    Save(manual, "manual-column");

    CWinCalculatedColumnMultiDlg calculated("New Calculated Column");
    GCalcColumnDialogData calculatedRecord;
    calculatedRecord.m_Definition.m_Name = "Velocity";
    calculatedRecord.m_Definition.m_ShortName = "v";
    calculatedRecord.m_Definition.m_Units = "m/s";
    // The formula names the two columns SetUp made, with the quotes as part of its text:
    // derivative("Position","Time").
    calculatedRecord.m_Definition.m_Expression = "derivative(\"Position\",\"Time\")";
    calculated.SetDialogData(calculatedRecord);
    calculated.EnterCurrentPage();
    Save(calculated, "calculated-column");

    CWinColumnOptionsDlg options(nullptr);
    // Values are set together with their m_bHas flag. Where only the flag is set, as with
    // m_bHasUseErrorCalculations, the value stays at the record's default.
    GColumnOptions columnOptions;
    columnOptions.m_bHasStyle = true;
    columnOptions.m_nStyle = 4;
    columnOptions.m_bHasInterval = true;
    columnOptions.m_nInterval = 1;
    columnOptions.m_bHasColor = true;
    columnOptions.m_Color = GDrawing::GetNamedColor(2);
    columnOptions.m_bHasPrecisionDecimal = true;
    columnOptions.m_bHasPrecision = true;
    columnOptions.m_nPrecision = 2;
    columnOptions.m_bHasUseErrorCalculations = true;
    columnOptions.m_bHasErrorConstant = true;
    columnOptions.m_bErrorConstant = true;
    columnOptions.m_bHasErrorValue = true;
    columnOptions.m_ErrorValue = 0.01;
    options.SetOptions(columnOptions);
    Save(options, "column-options");
}

void HelpPicturesTest::SaveGraphDialogs()
{
    GCartesianGraphOptions options;
    options.graph.title = "Position of the cart";
    options.axes.x.columnNames = {"Time", "Position"};
    options.axes.x.columnName = "Time";
    options.axes.y.xColumnName = "Time";
    // The trace is given by id while the x column is given by name, so both must belong to the
    // columns made in SetUp.
    options.axes.y.traceIDs = {m_nPosition};
    options.axes.y.label = "Position (m)";
    // Reset before the sheet is made, since the static page may have been left at another one;
    // graph-options must show the first.
    CWinGraphCartesianOptionsMultiDlg::s_nLastPage = 0;
    CWinGraphCartesianOptionsMultiDlg sheet("Graph Options", {});
    sheet.SetOptions(options);
    sheet.EnterCurrentPage();
    Save(sheet, "graph-options");
    // Save hid the sheet after the first picture; the next Save shows it again and fits it to this
    // page.
    sheet.SetActivePage(1);
    Save(sheet, "axes-options");

    // Starts from the defaults, so the controls not set here show what a new histogram offers.
    GHistogramGraphOptions histogram = GHistogramGraphOptions::GetDefaults();
    histogram.graph.title = "Positions";
    histogram.counts.columns = {m_nPosition};
    histogram.bin.label = "Position (m)";
    CWinGraphHistogramOptionsMultiDlg::s_nLastPage = 0;
    CWinGraphHistogramOptionsMultiDlg histogramSheet("Histogram Graph Options", {});
    histogramSheet.SetOptions(histogram);
    histogramSheet.EnterCurrentPage();
    Save(histogramSheet, "histogram-options");

    GFFTGraphOptions fft = GFFTGraphOptions::GetDefaults();
    fft.title = "Spectrum";
    fft.dataColumnIDs = {m_nPosition};
    CWinGraphFFTOptionsDlg fftDialog(nullptr, {});
    fftDialog.SetOptions(fft);
    Save(fftDialog, "fft-options");
}

void HelpPicturesTest::SavePageAndOptionDialogs()
{
    GPageOptions page;
    page.m_Title = "Cart on a ramp";
    page.m_nPageNumber = 2;
    page.m_PageColor = GDrawing::GetNamedColor(41);
    page.m_GraphPaperLineColor = GDrawing::GetNamedColor(25);
    page.m_bGraphPaper = true;
    page.m_GraphPaperSpacing = 0.25;
    page.m_PageInfo = "Release the cart and record its position every 0.1 s.";
    CWinPageOptionsDlg pageOptions(nullptr);
    pageOptions.SetPageOptions(page);
    SaveInitialised(pageOptions, "page-options");

    CWinAddNewPageDlg addPage(nullptr);
    GAddNewPageOptions add;
    // The page drawn above serves as the current one; it has number 2, so the new page gets 3.
    add.m_CurrentPage = page;
    add.m_NewPage.m_nPageNumber = 3;
    add.m_NewPage.m_PageColor = GDrawing::GetNamedColor(41);
    addPage.SetOptions(add);
    SaveInitialised(addPage, "add-page");

    CWinPrintOptionsDlg print(nullptr);
    // Filled by position, here and in the other braced records below: a change in the order of the
    // struct's fields changes the picture, and may still compile.
    print.SetFooterOptions({true, "Group 3", "Motion lab", true, true, true});
    SaveInitialised(print, "printing-options");

    CWinApplicationPreferencesDlg preferences(nullptr);
    GApplicationPreferences p;  // the program's defaults, without a startup file
    p.AllowAutomaticCurveFit = true;
    p.DefaultFitPrecision = 3;
    p.ShowTipsAtStartup = true;
    p.UndoLevels = 64;
    p.NewDataSetTemplate = true;
    // Taken from the program's defaults, so the picture follows a change there, unlike the values
    // fixed around it.
    p.MoveTableSelectionDown = GetDefaultPreferences().MoveTableSelectionDown;
    // A fixed path, so the picture does not depend on the home folder of whoever runs the test.
    p.DefaultFolderRef.SetPath("/home/student/Experiments");
    preferences.SetPreferences(p);
    SaveInitialised(preferences, "preferences");

    CWinFileSettingsDlg fileSettings(nullptr);
    fileSettings.SetFileSettings({false, 7, 5});
    SaveInitialised(fileSettings, "file-settings");

    CWinTableOptionsDlg table(nullptr);
    GTableOptions tableOptions;
    // Given by id, with Time before Position.
    tableOptions.columns = {m_nTime, m_nPosition};
    tableOptions.fontName = "Arial";
    table.SetOptions(tableOptions);
    SaveInitialised(table, "table-options");

    CWinTextOptionsDlg text(nullptr);
    GTextStyleOptions textOptions;
    textOptions.fontName = "Arial";
    textOptions.justification = 0;
    textOptions.textColor = GDrawing::GetNamedColor(46);
    textOptions.backgroundTransparent = true;
    text.SetOptions(textOptions);
    SaveInitialised(text, "text-options");

    CWinOvalAndRectOptionsDlg shape(nullptr);
    GOvalAndRectOptions shapeOptions;
    shapeOptions.rectangle = true;
    shapeOptions.edgeColor = GDrawing::GetNamedColor(25);
    shapeOptions.contentTransparent = true;
    shape.SetOptions(shapeOptions);
    SaveInitialised(shape, "rectangle-options");
}

void HelpPicturesTest::SaveDataDialogs()
{
    CWinDataSetOptionsDlg dataSet(nullptr);
    // The time is plain text in the record, so the picture stays the same whenever it is drawn.
    dataSet.SetOptions({"Run 1", "Cart released from rest at the top of the ramp.",
                        "12/12/2026 10:00", "Keyboard", nullptr});
    Save(dataSet, "data-set-options");

    CWinSortDataSetDlg sort(nullptr);
    sort.SetOptions({true, {"Time", "Position"}, "", "Run 1"});
    Save(sort, "sort-data-set");

    // Declared before the dialog so that it is there when OnInitDialog runs and is destroyed after
    // the dialog. The fixed names keep the picture independent of the machine's own ports.
    FakeSerialLines ports;
    ports.m_PortNames = {"/dev/ttyS0", "/dev/ttyUSB0"};
    CWinTIImportDlg import(nullptr);
    import.OnInitDialog();
    Save(import, "calculator-import");
}

TEST_F(HelpPicturesTest, DrawsEveryPictureOfTheHelpPagesShowingEachControl)
{
    SaveColumnDialogs();
    SaveGraphDialogs();
    SavePageAndOptionDialogs();
    SaveDataDialogs();
    // Compared last, when every Save has added its name. Equality fails in both directions:
    // renaming only the picture "sort-data-set" here would leave one name that no page shows and
    // one that nothing draws.
    EXPECT_EQ(m_Drawn, PicturesOfThePages());
}

}  // namespace
