#include "WSource/Shell/CWinDialogRunner.h"

#include "GSource/Core/GApplicationPreferences.h"
#include "GSource/Core/GTipsData.h"
#include "GSource/Document/GAddNewPageOptions.h"
#include "GSource/Document/GFileSettings.h"
#include "GSource/PageObjects/GOvalAndRectOptions.h"
#include "WSource/Dialogs/CWinAddNewPageDlg.h"
#include "WSource/Dialogs/CWinApplicationPreferencesDlg.h"
#include "WSource/Dialogs/CWinFileSettingsDlg.h"
#include "WSource/Dialogs/CWinOvalAndRectOptionsDlg.h"
#include "WSource/Dialogs/CWinPageOptionsDlg.h"
#include "WSource/Dialogs/CWinPageShowInfoDlg.h"
#include "WSource/Dialogs/CWinPrintOptionsDlg.h"
#include "WSource/Dialogs/CWinRecordUndoFailedDlg.h"
#include "WSource/Shell/CWinTipDlg.h"

#include "GSource/Sources/GTIImportSettings.h"
#include "WSource/Dialogs/CWinTIImportDlg.h"

bool CWinDialogRunner::RunTipsDialog(GTipsData* tips)
{
    return RunDialogOnCopy(tips, [](GTipsData& record) {
        CWinTipDlg dialog(nullptr);
        dialog.SetTipsData(record);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        record = dialog.GetTipsData();
        return true;
    });
}

namespace {

// Runs a dialog that holds a copy of the record: Set puts the record in, Get takes it out after
// OK.
template <class Dialog, class Record, class Set, class Get>
bool RunRecordDialog(Record* record, Set set, Get get)
{
    return RunDialogOnCopy(record, [&](Record& edited) {
        Dialog dialog(nullptr);
        (dialog.*set)(edited);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        edited = (dialog.*get)();
        return true;
    });
}

}  // namespace

bool CWinDialogRunner::RunPreferencesDialog(GApplicationPreferences* record)
{
    return RunRecordDialog<CWinApplicationPreferencesDlg>(
        record, &CWinApplicationPreferencesDlg::SetPreferences,
        &CWinApplicationPreferencesDlg::GetPreferences);
}

bool CWinDialogRunner::RunPageInfoDialog(std::string* text)
{
    return RunRecordDialog<CWinPageShowInfoDlg>(text, &CWinPageShowInfoDlg::SetText,
                                                &CWinPageShowInfoDlg::GetText);
}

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

int32_t CWinDialogRunner::RunRecordUndoFailedDialog()
{
    CWinRecordUndoFailedDlg dialog(nullptr);
    dialog.exec();
    return dialog.GetChoice();
}

bool CWinDialogRunner::RunTIImportDialog(GTIImportSettings* settings)
{
    return RunDialogOnCopy(settings, [](GTIImportSettings& record) {
        CWinTIImportDlg dialog(nullptr);
        dialog.SetSettings(record);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        record = dialog.GetSettings();
        return true;
    });
}
