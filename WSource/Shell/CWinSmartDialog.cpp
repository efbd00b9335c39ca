/*
 * Does what the dialogs share: the constructor and destructor bracket the dialog's life with
 * SetDialogActive, and the Help button leads to the derived class's OpenHelpTopic.
 */
#include "WSource/Shell/CWinSmartDialog.h"

#include <QPushButton>

#include "WSource/Shell/CWinTavik.h"
#include "WSource/Shell/GreyedControlClicks.h"

CWinSmartDialog::CWinSmartDialog(int templateID, QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(templateID));
    new GreyedControlClicks(this);
    if (CWinTavik* application = CWinTavik::GetApp())
        application->SetDialogActive(true);
}

CWinSmartDialog::~CWinSmartDialog()
{
    if (CWinTavik* application = CWinTavik::GetApp())
        application->SetDialogActive(false);
}

QPushButton* CWinSmartDialog::MakeHelpButton()
{
    auto* help = new QPushButton(tr("&Help"), this);
    help->setObjectName(QString::number(kHelpButtonID));
    // Without this Qt could make Help the default button, which Enter presses.
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpTopic(); });
    return help;
}
