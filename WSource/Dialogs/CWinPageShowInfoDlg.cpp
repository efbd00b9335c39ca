/*
 * Lets the user edit a single text: exec loads m_Text into the box, and accept copies the box back
 * for GetText.
 */
#include "WSource/Dialogs/CWinPageShowInfoDlg.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "GSource/Core/GHelp.h"
#include "WSource/Dialogs/DialogButtonRow.h"
#include "WSource/Dialogs/DialogControls.h"

CWinPageShowInfoDlg::CWinPageShowInfoDlg(QWidget* parent)
    : CWinSmartDialog(kTemplateID, parent), m_pEdit(NamedControl(new QPlainTextEdit(this), 1769))
{
    setWindowTitle(tr("Page Information"));
    m_pEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pEdit->setMinimumSize(320, 160);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pEdit, 1);
    // The last argument is false here because the row has no Cancel button.
    layout->addLayout(MakeDialogButtonRow(this, MakeHelpButton(), false));
}

void CWinPageShowInfoDlg::OpenHelpTopic() { ShowHelp(kHelpTopic); }

int CWinPageShowInfoDlg::exec()
{
    InitControls();
    return CWinSmartDialog::exec();
}

void CWinPageShowInfoDlg::InitControls() { m_pEdit->setPlainText(QString::fromStdString(m_Text)); }

void CWinPageShowInfoDlg::accept()
{
    // Only OK reaches this line, so leaving with Escape keeps the text given to SetText.
    m_Text = m_pEdit->toPlainText().toStdString();
    CWinSmartDialog::accept();
}
