// Draws every dialog of this folder into a PNG (build/tests/dialog-pictures, beside the test
// program), for looking at their layout.
#include <QAbstractItemView>
#include <QComboBox>
#include <QTabWidget>

#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "WSource/Dialogs/CWinCalculatedColumnMultiDlg.h"
#include "WSource/Dialogs/CWinColumnOptionsDlg.h"
#include "WSource/Dialogs/CWinDataBrowserDlg.h"
#include "WSource/Dialogs/CWinDataSetOptionsDlg.h"
#include "WSource/Dialogs/CWinManualColumnMultiDlg.h"
#include "WSource/Dialogs/CWinNewDataSetDlg.h"
#include "WSource/Dialogs/CWinSelectNamesDlg.h"
#include "WSource/Dialogs/CWinSelectOneNameDlg.h"
#include "WSource/Dialogs/CWinSortDataSetDlg.h"
#include "WSource/Shell/CWinDBListBox.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"

namespace {

// Gives the dialogs a real data set to refer to: Run 1 with the columns Time and Height, whose IDs
// go into some of the records below.
class DialogPicturesTest : public DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        m_pRun = m_Build.Set("Run 1");
        m_Build.Column(m_pRun, "Time", {1.0});
        m_Build.Column(m_pRun, "Height", {1.0});
    }

    // Sets each value together with its m_bHas flag, so that the option controls have something to
    // draw. The error columns are written as set, colon, column, and name the two columns made in
    // SetUp.
    static GColumnOptions SomeOptions()
    {
        GColumnOptions options;
        options.m_bHasStyle = true;
        options.m_nStyle = 4;
        options.m_bHasInterval = true;
        options.m_nInterval = 2;
        options.m_bHasColor = true;
        options.m_Color = GRGBColor{65535, 0, 0};
        options.m_bHasPrecisionDecimal = true;
        options.m_bHasPrecision = true;
        options.m_nPrecision = 3;
        options.m_bHasUseErrorCalculations = true;
        options.m_bUseErrorCalculations = true;
        options.m_bHasErrorConstant = true;
        options.m_bErrorConstant = true;
        options.m_bHasErrorValue = true;
        options.m_ErrorValue = 0.5;
        options.m_ErrorColumnNames = {"Run 1:Time", "Run 1:Height"};
        return options;
    }

    // Set anew in SetUp, so it is valid only while a test runs.
    GDataSet* m_pRun = nullptr;
};

// Each block closes its scope before the next begins, so one dialog is gone before another is
// drawn. The names given to GrabToPng become file names and must differ, or a later picture
// replaces an earlier one. The pictures are meant for the eye; the body itself asserts only the
// browser's row count.
TEST_F(DialogPicturesTest, EveryDialogDrawsItself)
{
    {
        CWinCalculatedColumnMultiDlg sheet("New Calculated Column");
        GCalcColumnDialogData record;
        record.m_Definition.m_Name = "Speed";
        record.m_Definition.m_Units = "m/s";
        record.m_Definition.m_Expression = "deriv(\"Height\",\"Time\")";
        record.m_Definition.m_PickLists.m_FunctionNames = {"abs()", "sin()"};
        record.m_Options = SomeOptions();
        sheet.SetDialogData(record);
        sheet.EnterCurrentPage();
        GrabToPng(&sheet, "calculated-column-definition");
        // Pages count from 0: the picture before this shows page 0, and this one page 1.
        sheet.SetActivePage(1);
        GrabToPng(&sheet, "calculated-column-options");
        sheet.SetActivePage(2);
        GrabToPng(&sheet, "calculated-column-data-sets");
    }
    {
        CWinManualColumnMultiDlg sheet("New Manual Column");
        GManualColumnDialogData record;
        record.m_Definition.m_bHasName = true;
        record.m_Definition.m_Name = "Trial";
        record.m_DataSetChoice.m_DataSetIDs = {m_pRun->GetID()};
        sheet.SetDialogData(record);
        sheet.EnterCurrentPage();
        GrabToPng(&sheet, "manual-column-definition");
        // Goes straight from page 0 to page 2; the options page is drawn for the calculated column
        // sheet above.
        sheet.SetActivePage(2);
        GrabToPng(&sheet, "manual-column-data-sets");
    }
    {
        CWinColumnOptionsDlg dialog(nullptr);
        dialog.SetOptions(SomeOptions());
        GrabToPng(&dialog, "column-options");
        // The owner-drawn entries of the marker and colour lists.
        for (int id : {1645, 1412}) {
            auto* combo = Control<QComboBox>(&dialog, id);
            combo->showPopup();
            // Lets the popup be laid out and painted before it is grabbed.
            QApplication::processEvents();
            // An open list is a window of its own and would not appear in a picture of the dialog,
            // so the view's window is drawn. The control's number keeps the files apart, as in
            // column-options-list-1645.
            GrabToPng(combo->view()->window(), "column-options-list-" + std::to_string(id));
            combo->hidePopup();
        }
    }
    {
        CWinNewDataSetDlg dialog(nullptr);
        GrabToPng(&dialog, "new-dataset");
    }
    {
        CWinDataSetOptionsDlg dialog(nullptr);
        dialog.SetOptions({"Run 1", "Dropped from 2 m", "12/12/2026 10:00", "Keyboard", m_pRun});
        GrabToPng(&dialog, "data-set-options");
    }
    {
        CWinSortDataSetDlg dialog(nullptr);
        dialog.SetOptions({true, {"Time", "Height"}, "", "Run 1"});
        GrabToPng(&dialog, "sort-data-set");
    }
    {
        CWinSelectOneNameDlg dialog(nullptr);
        dialog.m_Names = {"Run 1:Time", "Run 1:Height"};
        // Called once the names are in place; the same order holds for the names and caption of
        // the next dialog.
        dialog.Fill();
        GrabToPng(&dialog, "select-one-name");
    }
    {
        CWinSelectNamesDlg dialog(nullptr);
        dialog.m_Names = {"Run 1:Time", "Run 1:Height"};
        dialog.m_Caption = "Choose Columns to Edit";
        dialog.Fill();
        GrabToPng(&dialog, "select-names");
    }
    {
        CWinDataBrowserDlg browser(nullptr);
        // Added before the refresh, so that the browser has a second, closed set to list.
        m_Build.Set("Run 2");
        // The first list holds the ID of the Time column, the second that of Run 1, the set to be
        // open.
        const GDataBrowserState state{
            {m_pRun->FindColumnByName("Time")->GetID()}, {m_pRun->GetID()}, 0, 0};
        browser.RefreshWithState(&state);
        GrabToPng(&browser, "data-browser");
        // Run 1, its columns Time and Height, and the closed Run 2 make 1 + 2 + 1 = 4 rows.
        EXPECT_EQ(browser.GetList()->GetRowCount(), 4);  // two sets, the first open
    }
}

}  // namespace
