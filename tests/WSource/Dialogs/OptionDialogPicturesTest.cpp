// Saves a picture of each dialog for a person to look at, into the folder named by
// TABULIX_DIALOG_PICTURES; without it the test is skipped.
#include <QDir>

#include <functional>
#include <memory>

#include "GSource/Data/GColumn.h"
#include "GSource/Drawing/GDrawing.h"
#include "WSource/Dialogs/CWinAddNewPageDlg.h"
#include "WSource/Dialogs/CWinApplicationPreferencesDlg.h"
#include "WSource/Dialogs/CWinDbgSendMessageDlg.h"
#include "WSource/Dialogs/CWinFileSettingsDlg.h"
#include "WSource/Dialogs/CWinOvalAndRectOptionsDlg.h"
#include "WSource/Dialogs/CWinPageOptionsDlg.h"
#include "WSource/Dialogs/CWinPageShowInfoDlg.h"
#include "WSource/Dialogs/CWinPrintOptionsDlg.h"
#include "WSource/Dialogs/CWinRecordUndoFailedDlg.h"
#include "WSource/Dialogs/CWinTableOptionsDlg.h"
#include "WSource/Dialogs/CWinTextOptionsDlg.h"
#include "tests/WSource/Dialogs/DialogTestSupport.h"
#include "tests/support/DataWorldBuilder.h"

namespace {

class OptionDialogPicturesTest : public DataWorldFixture {
protected:
    void SetUp() override
    {
        // The base class here is the data world's fixture and not DialogTest, so the application
        // is asked for by hand; Qt needs one before the first widget is built.
        EnsureDialogApplication();
        DataWorldFixture::SetUp();
        // An unset variable gives an empty string, which the test takes as its sign to skip.
        m_Folder = qEnvironmentVariable("TABULIX_DIALOG_PICTURES");
    }

    // Shows the dialog filled as exec would, and saves its picture.
    template <class Dialog>
    void Save(Dialog& dialog, const QString& name)
    {
        // No modal run takes place here, so the controls are filled by this call before the window
        // is shown.
        dialog.InitControls();
        dialog.show();
        // Comes after the filling, so that the window is fitted to the contents it will have in
        // the picture.
        dialog.adjustSize();
        // The suffix selects the PNG format. save answers false when the file cannot be written,
        // for example when the folder does not exist; EXPECT then lets the remaining pictures go
        // on.
        EXPECT_TRUE(dialog.grab().save(QDir(m_Folder).filePath(name + ".png")));
        dialog.hide();
    }

    FakeFontCatalog m_Fonts{{"Tahoma", "Arial", "Courier New"}};
    QString m_Folder;
};

TEST_F(OptionDialogPicturesTest, SavesOnePictureOfEachDialog)
{
    // The skip returns from the test body, so no data or dialog is built without a folder.
    if (m_Folder.isEmpty())
        GTEST_SKIP() << "TABULIX_DIALOG_PICTURES names no folder";
    // Both data sets get a column named "Time", so the name alone does not tell those two columns
    // apart.
    GDataSet* run = m_Build.Set("Run 1");
    GColumn* time = m_Build.Column(run, "Time", {1.0});
    m_Build.Column(run, "Position", {2.0});
    m_Build.Column(m_Build.Set("Run 2"), "Time", {3.0});

    CWinTableOptionsDlg table(nullptr);
    GTableOptions tableOptions;
    tableOptions.columns = {time->GetID()};
    tableOptions.fontName = "Arial";
    tableOptions.boldSet = false;
    table.SetOptions(tableOptions);
    Save(table, "table-options");

    CWinTextOptionsDlg text(nullptr);
    GTextStyleOptions textOptions;
    textOptions.fontName = "Arial";
    textOptions.justification = 1;
    textOptions.underlineSet = false;
    textOptions.textColor = GDrawing::GetNamedColor(2);
    textOptions.backgroundTransparent = true;
    text.SetOptions(textOptions);
    Save(text, "text-options");

    CWinOvalAndRectOptionsDlg shape(nullptr);
    GOvalAndRectOptions shapeOptions;
    shapeOptions.rectangle = true;
    shapeOptions.edgeColor = GDrawing::GetNamedColor(25);
    shapeOptions.contentColor = GDrawing::GetNamedColor(8);
    shapeOptions.contentTransparent = false;
    shape.SetOptions(shapeOptions);
    Save(shape, "rectangle-options");

    // This record serves three dialogs: Page Options takes it whole, Add Page takes it as the
    // current page, and Page Information takes its text.
    GPageOptions page;
    page.m_Title = "Run";
    page.m_nPageNumber = 3;
    page.m_PageColor = GDrawing::GetNamedColor(41);
    page.m_GraphPaperLineColor = GDrawing::GetNamedColor(25);
    page.m_bGraphPaper = true;
    page.m_PageInfo = "Measure the cart's position every 0.1 s.";
    CWinPageOptionsDlg pageOptions(nullptr);
    pageOptions.SetPageOptions(page);
    Save(pageOptions, "page-options");

    CWinAddNewPageDlg addPage(nullptr);
    GAddNewPageOptions add;
    add.m_CurrentPage = page;
    // One above the current page 3, as for a page inserted after it.
    add.m_NewPage.m_nPageNumber = 4;
    add.m_NewPage.m_PageColor = GDrawing::GetNamedColor(41);
    addPage.SetOptions(add);
    Save(addPage, "add-page");

    CWinPageShowInfoDlg info(nullptr);
    info.SetText(page.m_PageInfo);
    Save(info, "page-information");

    CWinPrintOptionsDlg print(nullptr);
    print.SetFooterOptions({true, "Ann", "Lab 3", true, false, true});
    Save(print, "printing-options");

    CWinApplicationPreferencesDlg preferences(nullptr);
    GApplicationPreferences p;
    p.StartupFile = true;
    p.StartupFileRef.SetPath("/home/ann/start.qz3");
    p.UndoLevels = 16;
    p.DefaultFolderRef.SetPath("/home/ann");
    preferences.SetPreferences(p);
    Save(preferences, "preferences");

    CWinFileSettingsDlg fileSettings(nullptr);
    fileSettings.SetFileSettings({false, 7, 13});
    Save(fileSettings, "file-settings");

    // Takes no record; it is drawn with the contents it has by itself.
    CWinRecordUndoFailedDlg lowMemory(nullptr);
    Save(lowMemory, "low-memory");

    CWinDbgSendMessageDlg debug(nullptr);
    // Pictured without Save, so this dialog gets neither the InitControls call nor the size
    // adjustment.
    debug.show();
    EXPECT_TRUE(debug.grab().save(QDir(m_Folder).filePath("debug-send-message.png")));
}

}  // namespace
