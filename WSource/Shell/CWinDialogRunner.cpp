#include "WSource/Shell/CWinDialogRunner.h"

#include "GSource/Core/GTipsData.h"
#include "WSource/Shell/CWinTipDlg.h"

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
