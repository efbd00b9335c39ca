#include "WSource/Shell/CWinDialogRunner.h"

#include "GSource/Core/GTipsData.h"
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
