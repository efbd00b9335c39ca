/*
 * Shows the program's dialogs one at a time and hands the edited record back to the caller. Nearly
 * every method names a dialog class and passes its record to one of a few templates, which differ
 * in how the dialog is built and how it takes and returns the record. In each template the record
 * goes in before exec, and the result is read out only after OK, while the dialog still exists.
 * The bool returned to RunDialogOnCopy tells whether the edit was accepted. Ahead of the methods,
 * a check made while compiling ties the core's table of dialogs to the shell's.
 */
#include "WSource/Shell/CWinDialogRunner.h"

#include "GSource/Core/GApplicationPreferences.h"
#include "GSource/Core/GTipsData.h"
#include "GSource/Document/GAddNewPageOptions.h"
#include "GSource/Document/GFileSettings.h"
#include "GSource/PageObjects/GOvalAndRectOptions.h"
#include "GSource/PageObjects/GTableOptions.h"
#include "GSource/PageObjects/GTextStyleOptions.h"
#include "Resources/StringIDs.h"
#include "WSource/Dialogs/CWinAddNewPageDlg.h"
#include "WSource/Dialogs/CWinApplicationPreferencesDlg.h"
#include "WSource/Dialogs/CWinFileSettingsDlg.h"
#include "WSource/Dialogs/CWinOvalAndRectOptionsDlg.h"
#include "WSource/Dialogs/CWinPageOptionsDlg.h"
#include "WSource/Dialogs/CWinPageShowInfoDlg.h"
#include "WSource/Dialogs/CWinPrintOptionsDlg.h"
#include "WSource/Dialogs/CWinRecordUndoFailedDlg.h"
#include "WSource/Dialogs/CWinTableOptionsDlg.h"
#include "WSource/Dialogs/CWinTextOptionsDlg.h"
#include "WSource/Shell/CWinTipDlg.h"
// Columns and data sets
#include "GSource/Data/GCalcColumnDialogData.h"
#include "GSource/Data/GDataSetOptions.h"
#include "GSource/Data/GManualColumnDialogData.h"
#include "GSource/Data/GSortDataSetOptions.h"
#include "WSource/Dialogs/CWinCalculatedColumnMultiDlg.h"
#include "WSource/Dialogs/CWinColumnOptionsDlg.h"
#include "WSource/Dialogs/CWinDataSetOptionsDlg.h"
#include "WSource/Dialogs/CWinManualColumnMultiDlg.h"
#include "WSource/Dialogs/CWinSelectNamesDlg.h"
#include "WSource/Dialogs/CWinSelectOneNameDlg.h"
#include "WSource/Dialogs/CWinSortDataSetDlg.h"

#include "GSource/Sources/GTIImportSettings.h"
#include "WSource/Dialogs/CWinTIImportDlg.h"

#include "GSource/Graphs/GCurveFitDialogData.h"
#include "WSource/Dialogs/CWinCurveFitDlg.h"
#include "WSource/Dialogs/CWinHelperCurveFitOptionsDlg.h"
#include "WSource/Dialogs/CWinHelperExamineOptionsDlg.h"
#include "WSource/Dialogs/CWinHelperIntegralOptionsDlg.h"
#include "WSource/Dialogs/CWinHelperLegendOptionsDlg.h"
#include "WSource/Dialogs/CWinHelperLinearFitOptionsDlg.h"
#include "WSource/Dialogs/CWinHelperStatisticsOptionsDlg.h"
// Graph options
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Graphs/GCartesianGraphOptions.h"
#include "GSource/Graphs/GFFTGraphOptions.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "GSource/Graphs/GUIGraphFFT.h"
#include "GSource/Graphs/GUIGraphHistogram.h"
#include "WSource/Dialogs/CWinGraphCartesianOptionsMultiDlg.h"
#include "WSource/Dialogs/CWinGraphFFTOptionsDlg.h"
#include "WSource/Dialogs/CWinGraphHistogramOptionsMultiDlg.h"
#include "WSource/Dialogs/CWinXOptionsDlg.h"
#include "WSource/Dialogs/CWinYOptionsDlg.h"

namespace {

// How many rows of WSource/Shell/CWinDialogTable.inc name the core's row.
constexpr int ShellRowsOf(GDialogKind row)
{
    // The table is included here with its row macro defined as an addition, so each row whose
    // first argument is the wanted name adds 1 and every other row adds 0. Shell-only rows expand
    // to nothing. A core dialog with two shell rows gives 2 and passes the check below, which asks
    // for more than 0; one with no row gives 0 and stops the build.
    int rows = 0;
#define TABULIX_SHELL_DIALOG(core, ...) rows += GDialogKind::k##core == row ? 1 : 0;
#define TABULIX_SHELL_ONLY_DIALOG(...)
#include "WSource/Shell/CWinDialogTable.inc"
#undef TABULIX_SHELL_ONLY_DIALOG
#undef TABULIX_SHELL_DIALOG
    // Both macros are undefined again by now, so the table can be included elsewhere with other
    // definitions.
    return rows;
}

// A dialog of the core must name the Qt dialog that shows it, its title and its Help: one check
// a row, whose message names the row.
#define TABULIX_DIALOG(name, answer, parameters, cancelled)                                        \
    static_assert(ShellRowsOf(GDialogKind::k##name) > 0,                                           \
                  "the dialog " #name " of GSource/Core/GDialogTable.inc has no row in "           \
                  "WSource/Shell/CWinDialogTable.inc");
#include "GSource/Core/GDialogTable.inc"
#undef TABULIX_DIALOG

// Runs a dialog that holds a copy of the record: Set puts the record in, Get takes it out after
// OK.
template <class Dialog, class Record, class Set, class Get>
bool RunRecordDialog(Record* record, Set set, Get get)
{
    // Only Dialog has to be named by the caller; Record, Set and Get are deduced from the
    // arguments. That lets dialogs with differently named methods, such as SetTipsData and
    // SetPreferences, share this code.
    return RunDialogOnCopy(record, [&](Record& edited) {
        Dialog dialog(nullptr);
        (dialog.*set)(edited);
        // Any result but OK leaves edited as it came in, since nothing has been read from the
        // dialog yet.
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // The dialog is a local object, so its record must be copied out here, before the scope
        // ends.
        edited = (dialog.*get)();
        return true;
    });
}

}  // namespace

bool CWinDialogRunner::RunTipsDialog(GTipsData* tips)
{
    return RunRecordDialog<CWinTipDlg>(tips, &CWinTipDlg::SetTipsData, &CWinTipDlg::GetTipsData);
}

// The first setter and getter that fit the template's pattern are all a new dialog needs; the
// setter has to accept the record and the getter's result has to be assignable to it.
bool CWinDialogRunner::RunPreferencesDialog(GApplicationPreferences* record)
{
    return RunRecordDialog<CWinApplicationPreferencesDlg>(
        record, &CWinApplicationPreferencesDlg::SetPreferences,
        &CWinApplicationPreferencesDlg::GetPreferences);
}

// The record here is a plain string, which the template treats like any structure.
bool CWinDialogRunner::RunPageInfoDialog(std::string* text)
{
    return RunRecordDialog<CWinPageShowInfoDlg>(text, &CWinPageShowInfoDlg::SetText,
                                                &CWinPageShowInfoDlg::GetText);
}

// What this dialog edits is the footer options; they are its whole record.
bool CWinDialogRunner::RunPrintOptionsDialog(GFooterOptions* options)
{
    return RunRecordDialog<CWinPrintOptionsDlg>(options, &CWinPrintOptionsDlg::SetFooterOptions,
                                                &CWinPrintOptionsDlg::GetFooterOptions);
}

bool CWinDialogRunner::RunPageOptionsDialog(GPageOptions* options)
{
    return RunRecordDialog<CWinPageOptionsDlg>(options, &CWinPageOptionsDlg::SetPageOptions,
                                               &CWinPageOptionsDlg::GetPageOptions);
}

bool CWinDialogRunner::RunFileSettingsDialog(GFileSettings* settings)
{
    return RunRecordDialog<CWinFileSettingsDlg>(settings, &CWinFileSettingsDlg::SetFileSettings,
                                                &CWinFileSettingsDlg::GetFileSettings);
}

bool CWinDialogRunner::RunAddNewPageDialog(GAddNewPageOptions* options)
{
    return RunRecordDialog<CWinAddNewPageDlg>(options, &CWinAddNewPageDlg::SetOptions,
                                              &CWinAddNewPageDlg::GetOptions);
}

bool CWinDialogRunner::RunOvalAndRectOptionsDialog(GOvalAndRectOptions* options)
{
    return RunRecordDialog<CWinOvalAndRectOptionsDlg>(
        options, &CWinOvalAndRectOptionsDlg::SetOptions, &CWinOvalAndRectOptionsDlg::GetOptions);
}

// Does not use the record templates, as there is nothing to edit: the answer is a choice, not a
// yes or no.
int32_t CWinDialogRunner::RunRecordUndoFailedDialog()
{
    CWinRecordUndoFailedDlg dialog(nullptr);
    // The result of exec is not looked at, so GetChoice answers for every way of closing the
    // dialog, cancelling included. It has to be asked after exec, when the user has decided.
    dialog.exec();
    return dialog.GetChoice();
}

bool CWinDialogRunner::RunTextOptionsDialog(GTextStyleOptions* options)
{
    return RunRecordDialog<CWinTextOptionsDlg>(options, &CWinTextOptionsDlg::SetOptions,
                                               &CWinTextOptionsDlg::GetOptions);
}

bool CWinDialogRunner::RunTableOptionsDialog(GTableOptions* options)
{
    return RunRecordDialog<CWinTableOptionsDlg>(options, &CWinTableOptionsDlg::SetOptions,
                                                &CWinTableOptionsDlg::GetOptions);
}

bool CWinDialogRunner::RunTIImportDialog(GTIImportSettings* settings)
{
    return RunRecordDialog<CWinTIImportDlg>(settings, &CWinTIImportDlg::SetSettings,
                                            &CWinTIImportDlg::GetSettings);
}

// ---- Columns and data sets ----

namespace {

// Runs a sheet or dialog that hands its record over with Get and takes it with Set.
template <class Dialog, class Record>
bool RunRecordSheet(const std::string& caption, Record* record)
{
    // Unlike RunRecordDialog, this builds the dialog from its caption and calls SetDialogData and
    // GetDialogData by name, so a class used here must have exactly these methods and a
    // constructor taking the caption.
    return RunDialogOnCopy(record, [&caption](Record& edited) {
        Dialog sheet(caption);
        sheet.SetDialogData(edited);
        if (sheet.exec() != QDialog::Accepted)
            return false;
        // Reached only after OK; a cancelled sheet leaves edited unchanged.
        edited = sheet.GetDialogData();
        return true;
    });
}

// Runs a dialog that takes its record with SetOptions and gives it back with GetOptions.
template <class Dialog, class Record>
bool RunOptionsDialog(Record* record)
{
    // The types of both method pointers are deduced, so a dialog used here must have one
    // SetOptions and one GetOptions; with an overload the compiler could not tell which is meant.
    return RunRecordDialog<Dialog>(record, &Dialog::SetOptions, &Dialog::GetOptions);
}

// Lets the user choose among names with a dialog that is filled through its public members. The
// vector goes both ways: it brings the names in and carries the answer out, and no index is
// returned.
template <class Dialog>
bool RunNameChooser(std::vector<std::string>* names, const std::string& caption, int32_t selected)
{
    return RunDialogOnCopy(names, [&caption, selected](std::vector<std::string>& edited) {
        Dialog dialog(nullptr);
        dialog.m_Names = edited;
        dialog.m_Caption = caption;
        dialog.m_nInitialSelection = selected;
        // Fill comes after the names, the caption and the first selection are in place, and before
        // exec shows the dialog. A member set later would not be there when Fill runs.
        dialog.Fill();
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // After OK the dialog's own list replaces the names, so the caller must read the choice
        // from the vector and not expect its earlier contents.
        edited = dialog.m_Names;
        return true;
    });
}

}  // namespace

// The caption comes from the caller, so one sheet can serve under several titles; the calculated
// column's sheet works the same way.
bool CWinDialogRunner::RunManualColumnDialog(const std::string& caption,
                                             GManualColumnDialogData* record)
{
    return RunRecordSheet<CWinManualColumnMultiDlg>(caption, record);
}

bool CWinDialogRunner::RunCalculatedColumnDialog(const std::string& caption,
                                                 GCalcColumnDialogData* record)
{
    return RunRecordSheet<CWinCalculatedColumnMultiDlg>(caption, record);
}

// This and the next two dialogs have no caption parameter, so any title is the dialog's own
// affair.
bool CWinDialogRunner::RunColumnOptionsDialog(GColumnOptions* options)
{
    return RunOptionsDialog<CWinColumnOptionsDlg>(options);
}

bool CWinDialogRunner::RunDataSetOptionsDialog(GDataSetOptions* options)
{
    return RunOptionsDialog<CWinDataSetOptionsDlg>(options);
}

bool CWinDialogRunner::RunSortDataSetDialog(GSortDataSetOptions* options)
{
    return RunOptionsDialog<CWinSortDataSetDlg>(options);
}

// Takes the same arguments as RunSelectNamesDialog and differs only in the dialog class, so both
// return their answer in the vector.
bool CWinDialogRunner::RunSelectOneNameDialog(std::vector<std::string>* names,
                                              const std::string& caption, int32_t selected)
{
    return RunNameChooser<CWinSelectOneNameDlg>(names, caption, selected);
}

bool CWinDialogRunner::RunSelectNamesDialog(std::vector<std::string>* names,
                                            const std::string& caption, int32_t selected)
{
    return RunNameChooser<CWinSelectNamesDlg>(names, caption, selected);
}

// ---- The curve fit and the options of the boxes on graphs ----

bool CWinDialogRunner::RunCurveFitDialog(GCurveFitDialogData* record)
{
    // The record passes through SetData and GetData, names the options template does not know, so
    // the two methods are given by hand.
    return RunRecordDialog<CWinCurveFitDlg>(record, &CWinCurveFitDlg::SetData,
                                            &CWinCurveFitDlg::GetData);
}

// One record type serves both kinds of fit; the flag only picks the dialog that edits it.
bool CWinDialogRunner::RunCurveFitOptionsDialog(GCurveFitOptions* options, bool linear)
{
    // Each branch names its own dialog class, because the class is a template argument and must be
    // known when compiling.
    if (linear)
        return RunOptionsDialog<CWinHelperLinearFitOptionsDlg>(options);
    return RunOptionsDialog<CWinHelperCurveFitOptionsDlg>(options);
}

bool CWinDialogRunner::RunIntegralOptionsDialog(GIntegralOptions* options)
{
    return RunOptionsDialog<CWinHelperIntegralOptionsDlg>(options);
}

bool CWinDialogRunner::RunStatisticsOptionsDialog(GStatisticsOptions* options)
{
    return RunOptionsDialog<CWinHelperStatisticsOptionsDlg>(options);
}

// The tangent options are edited by the Examine dialog, so a change to that dialog's SetOptions or
// GetOptions must keep this record type.
bool CWinDialogRunner::RunPointsTangentOptionsDialog(GPointsTangentOptions* options)
{
    return RunOptionsDialog<CWinHelperExamineOptionsDlg>(options);
}

bool CWinDialogRunner::RunLegendOptionsDialog(GLegendOptions* options)
{
    return RunOptionsDialog<CWinHelperLegendOptionsDlg>(options);
}

// ---- Graph option dialogs ----

namespace {

// Runs an options dialog whose OK runs the check given.
template <class Dialog, class Record>
bool RunCheckedOptionsDialog(Record* record, GraphOptionsCheck<Record> check)
{
    // Differs from RunOptionsDialog in handing the check to the constructor, so the dialog holds
    // it before it gets the options and before the user can press OK.
    return RunDialogOnCopy(record, [&check](Record& edited) {
        Dialog dialog(nullptr, check);
        dialog.SetOptions(edited);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // As with the other templates, the options are taken only from an accepted dialog.
        edited = dialog.GetOptions();
        return true;
    });
}

// Runs an options sheet with that caption whose OK runs the check given.
template <class Sheet, class Record>
bool RunCheckedOptionsSheet(const std::string& caption, Record* record,
                            GraphOptionsCheck<Record> check)
{
    // The same steps for sheets, whose constructor takes the caption where a dialog takes its
    // parent.
    return RunDialogOnCopy(record, [&caption, &check](Record& edited) {
        Sheet sheet(caption, check);
        sheet.SetOptions(edited);
        if (sheet.exec() != QDialog::Accepted)
            return false;
        edited = sheet.GetOptions();
        return true;
    });
}

}  // namespace

bool CWinDialogRunner::RunCartesianGraphOptionsDialog(GCartesianGraphOptions* options)
{
    // The caption is loaded from the string resources on each call, while the histogram's method
    // gets its caption from the caller. Giving the check its record type makes it agree with the
    // options pointer, from which Record is deduced too.
    return RunCheckedOptionsSheet<CWinGraphCartesianOptionsMultiDlg>(
        LoadResourceString(GStringID::kCartesianCaption), options,
        GraphOptionsCheck<GCartesianGraphOptions>(GUIGraphCartesian::ValidateOptions));
}

// The check is the histogram's own ValidateOptions; each graph class supplies the one for its
// record type.
bool CWinDialogRunner::RunHistogramGraphOptionsDialog(const std::string& caption,
                                                      GHistogramGraphOptions* options)
{
    return RunCheckedOptionsSheet<CWinGraphHistogramOptionsMultiDlg>(
        caption, options,
        GraphOptionsCheck<GHistogramGraphOptions>(GUIGraphHistogram::ValidateOptions));
}

bool CWinDialogRunner::RunFFTGraphOptionsDialog(GFFTGraphOptions* options)
{
    // The FFT options use the plain dialog template, so no caption is passed along.
    return RunCheckedOptionsDialog<CWinGraphFFTOptionsDlg>(
        options, GraphOptionsCheck<GFFTGraphOptions>(GUIGraphFFT::ValidateOptions));
}

bool CWinDialogRunner::RunXAxisOptionsDialog(GXAxisOptions* options)
{
    // An axis is checked by itself, with a function that takes only the axis record and not the
    // options of the whole graph.
    return RunCheckedOptionsDialog<CWinXOptionsDlg>(
        options, GraphOptionsCheck<GXAxisOptions>(GUIGraphCartesian::ValidateXAxisOptions));
}

bool CWinDialogRunner::RunYAxisOptionsDialog(GYAxisOptions* options)
{
    // The Y axis has its own record type and check, so the two axis methods cannot be swapped: the
    // options pointer and the check must name the same type.
    return RunCheckedOptionsDialog<CWinYOptionsDlg>(
        options, GraphOptionsCheck<GYAxisOptions>(GUIGraphCartesian::ValidateYAxisOptions));
}
