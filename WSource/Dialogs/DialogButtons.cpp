/*
 * Builds a standard button box whose signals end the dialog through the virtual accept and reject,
 * so a dialog's own overrides still run.
 */
#include "WSource/Dialogs/DialogButtons.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include "WSource/Shell/CWinSmartDialog.h"

QDialogButtonBox* MakeOkCancelButtons(CWinSmartDialog* dialog, QPushButton* help)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    // A click in the help role emits neither accepted nor rejected, so the dialog stays open.
    if (help != nullptr)
        buttons->addButton(help, QDialogButtonBox::HelpRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}
