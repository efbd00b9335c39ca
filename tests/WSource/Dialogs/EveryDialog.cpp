/*
 * Turns the rows of the shell's dialog table into a list of makers, and tells whether a window is
 * of a class that the table gives to a row. The table is included twice under different macros: in
 * the list a row becomes a call of the template named by its filling plus As, and in the check it
 * becomes a comparison. No dialog is built while the list is made; a maker builds a new one at
 * each call, so the application and data world must be there by then. Every filling takes the same
 * three arguments (title, record, page count), because one macro calls them all.
 */
#include "tests/WSource/Dialogs/EveryDialog.h"

#include <cstddef>
#include <initializer_list>

#include "GSource/Graphs/GFFTGraphOptions.h"
#include "GSource/Graphs/GHistogramGraphOptions.h"
#include "WSource/Dialogs/CWinAddNewPageDlg.h"
#include "WSource/Dialogs/CWinApplicationPreferencesDlg.h"
#include "WSource/Dialogs/CWinCalculatedColumnMultiDlg.h"
#include "WSource/Dialogs/CWinColumnOptionsDlg.h"
#include "WSource/Dialogs/CWinCurveFitDlg.h"
#include "WSource/Dialogs/CWinCustomCurveFitDlg.h"
#include "WSource/Dialogs/CWinDataSetOptionsDlg.h"
#include "WSource/Dialogs/CWinDbgSendMessageDlg.h"
#include "WSource/Dialogs/CWinDeltaDlg.h"
#include "WSource/Dialogs/CWinFileSettingsDlg.h"
#include "WSource/Dialogs/CWinGraphCartesianOptionsMultiDlg.h"
#include "WSource/Dialogs/CWinGraphFFTOptionsDlg.h"
#include "WSource/Dialogs/CWinGraphHistogramOptionsMultiDlg.h"
#include "WSource/Dialogs/CWinHelperCurveFitOptionsDlg.h"
#include "WSource/Dialogs/CWinHelperExamineOptionsDlg.h"
#include "WSource/Dialogs/CWinHelperIntegralOptionsDlg.h"
#include "WSource/Dialogs/CWinHelperLegendOptionsDlg.h"
#include "WSource/Dialogs/CWinHelperLinearFitOptionsDlg.h"
#include "WSource/Dialogs/CWinHelperStatisticsOptionsDlg.h"
#include "WSource/Dialogs/CWinManualColumnMultiDlg.h"
#include "WSource/Dialogs/CWinNewDataSetDlg.h"
#include "WSource/Dialogs/CWinOvalAndRectOptionsDlg.h"
#include "WSource/Dialogs/CWinPageOptionsDlg.h"
#include "WSource/Dialogs/CWinPageShowInfoDlg.h"
#include "WSource/Dialogs/CWinPrintOptionsDlg.h"
#include "WSource/Dialogs/CWinRecordUndoFailedDlg.h"
#include "WSource/Dialogs/CWinSelectNamesDlg.h"
#include "WSource/Dialogs/CWinSelectOneNameDlg.h"
#include "WSource/Dialogs/CWinSortDataSetDlg.h"
#include "WSource/Dialogs/CWinTIImportDlg.h"
#include "WSource/Dialogs/CWinTableOptionsDlg.h"
#include "WSource/Dialogs/CWinTextOptionsDlg.h"
#include "WSource/Dialogs/CWinXOptionsDlg.h"
#include "WSource/Dialogs/CWinYOptionsDlg.h"
#include "WSource/Shell/CAboutDlg.h"
#include "WSource/Shell/CAboutQuorvaneDlg.h"
#include "WSource/Shell/CWinTipDlg.h"

namespace {

// How a dialog is made as it opens, one maker a filling of WSource/Shell/CWinDialogTable.inc.
// Each answers a maker of the dialog with that title; a sheet's pages are its help places.

// Made with no parent: its constructor fills it.
template <class Dialog>
DialogMaker MadeAs(const std::string& name, std::nullptr_t, std::size_t)
{
    // The page count is left out, so m_nPages keeps its 0, which marks a plain dialog and not a
    // sheet.
    return {name, [] { return std::unique_ptr<QDialog>(std::make_unique<Dialog>(nullptr)); }};
}

// Made with no parent, then filled by the function given.
template <class Dialog, class Fill>
DialogMaker MadeThenFilled(const std::string& name, Fill fill)
{
    // The fill is captured by value because the maker runs after this function has returned; a
    // reference to the parameter would dangle.
    return {name, [fill] {
                auto dialog = std::make_unique<Dialog>(nullptr);
                // Filled while the concrete type is still known: QDialog has no InitControls or
                // SetOptions to call after the conversion below.
                fill(*dialog);
                return std::unique_ptr<QDialog>(std::move(dialog));
            }};
}

// Made with no parent and its record's defaults, its controls filled.
template <class Dialog>
DialogMaker ControlsAs(const std::string& name, std::nullptr_t, std::size_t)
{
    return MadeThenFilled<Dialog>(name, [](Dialog& dialog) { dialog.InitControls(); });
}

// The row's record is copied into the closure and stays const there, so each dialog made starts
// from the same values whatever was done to the one before.
template <class Dialog, class Record>
DialogMaker OptionsAs(const std::string& name, Record record, std::size_t)
{
    return MadeThenFilled<Dialog>(name, [record](Dialog& dialog) { dialog.SetOptions(record); });
}

// A dialog whose OK runs a check, made without one; the record fills the controls.
template <class Dialog, class Record>
DialogMaker CheckedOptionsAs(const std::string& name, Record record, std::size_t)
{
    // MadeThenFilled passes a single constructor argument, so the second null, the absent check,
    // needs a closure of its own.
    return {name, [record] {
                auto dialog = std::make_unique<Dialog>(nullptr, nullptr);
                dialog->SetOptions(record);
                return std::unique_ptr<QDialog>(std::move(dialog));
            }};
}

// For dialogs that fill themselves in OnInitDialog, called here directly as the dialog is not run.
// The std::nullptr_t parameter makes a row that gives a record to this filling fail to compile.
template <class Dialog>
DialogMaker InitDialogAs(const std::string& name, std::nullptr_t, std::size_t)
{
    return MadeThenFilled<Dialog>(name, [](Dialog& dialog) { dialog.OnInitDialog(); });
}

// The order matters: the data goes in first, then page 0 is chosen whatever page an earlier sheet
// ended on, then that page is entered, which is when pages fill their lists. The caption serves as
// both the maker's name and the sheet's title.
template <class SheetType, class Record>
DialogMaker SheetAs(const std::string& caption, Record record, std::size_t pages)
{
    return {caption,
            [caption, record] {
                auto sheet = std::make_unique<SheetType>(caption);
                sheet->SetDialogData(record);
                sheet->SetActivePage(0);
                sheet->EnterCurrentPage();
                return std::unique_ptr<QDialog>(std::move(sheet));
            },
            static_cast<int>(pages)};
}

// As SheetAs, for sheets that take a check as second argument (null here) and their record through
// SetOptions.
template <class SheetType, class Record>
DialogMaker GraphSheetAs(const std::string& caption, Record record, std::size_t pages)
{
    return {caption,
            [caption, record] {
                auto sheet = std::make_unique<SheetType>(caption, nullptr);
                sheet->SetOptions(record);
                sheet->SetActivePage(0);
                sheet->EnterCurrentPage();
                return std::unique_ptr<QDialog>(std::move(sheet));
            },
            static_cast<int>(pages)};
}

// Its members are not read; it gives the braced places of a row a type, so that they can be
// counted. A sheet row with three places gets m_nPages 3.
struct EveryDialogHelpPlace {
    const char* m_Place;
    const char* m_Title;
};

}  // namespace

std::vector<DialogMaker> EveryDialog()
{
    // A row's help places, counted: a sheet has one a page.
#define TABULIX_SHELL_ONLY_DIALOG(dialog, title, filling, record, ...)                             \
    filling##As<dialog>(title, record,                                                             \
                        std::initializer_list<EveryDialogHelpPlace>{__VA_ARGS__}.size()),
// Drops the row's core name and forwards the rest, so rows of both kinds yield one maker each, in
// table order.
#define TABULIX_SHELL_DIALOG(row, dialog, title, filling, record, ...)                             \
    TABULIX_SHELL_ONLY_DIALOG(dialog, title, filling, record, __VA_ARGS__)
    // Each expanded row ends in a comma, so the included table forms the initialiser list of the
    // returned vector.
    return {
#include "WSource/Shell/CWinDialogTable.inc"
    };
#undef TABULIX_SHELL_DIALOG
#undef TABULIX_SHELL_ONLY_DIALOG
}

bool IsShellDialogOf(GDialogKind row, const QWidget* window)
{
// A shell-only row has no GDialogKind to compare with, so it expands to nothing.
#define TABULIX_SHELL_ONLY_DIALOG(...)
// Class and row are tested together, so several table rows may share one core row and each gets
// its turn. The cast also accepts a class derived from the dialog.
#define TABULIX_SHELL_DIALOG(core, dialog, ...)                                                    \
    if (row == GDialogKind::k##core && dynamic_cast<const dialog*>(window) != nullptr)             \
        return true;
#include "WSource/Shell/CWinDialogTable.inc"
#undef TABULIX_SHELL_DIALOG
#undef TABULIX_SHELL_ONLY_DIALOG
    // Also the answer for a null window, since dynamic_cast of null gives null.
    return false;
}
