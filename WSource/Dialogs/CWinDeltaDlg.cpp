/*
 * Passes a step setting in and out through the public members m_bAutomatic and m_dDelta. The
 * caller sets them before exec(), which copies them into the controls; accept() copies the
 * controls back, so Cancel leaves the members as they were.
 */
#include "WSource/Dialogs/CWinDeltaDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "GSource/Core/GHelp.h"
#include "GSource/Core/GNumberText.h"
#include "WSource/Dialogs/DialogButtons.h"
#include "WSource/Dialogs/DialogControls.h"

CWinDeltaDlg::CWinDeltaDlg(QWidget* parent)
    : CWinSmartDialog(kTemplateID, parent), m_pDelta(NamedControl(new QLineEdit(this), kDeltaID)),
      m_pAutomatic(NamedControl(new QCheckBox(tr("&Automatic Delta"), this), kAutomaticID))
{
    auto* grid = new QGridLayout;
    grid->addWidget(MakeBuddyLabel(tr("Delta:"), m_pDelta, this), 0, 0);
    grid->addWidget(m_pDelta, 0, 1);
    grid->addWidget(m_pAutomatic, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(MakeOkCancelButtons(this, MakeHelpButton()));
    connect(m_pAutomatic, &QCheckBox::clicked, this, [this] { OnAutomaticDelta(); });
}

void CWinDeltaDlg::InitControls()
{
    m_pAutomatic->setChecked(m_bAutomatic);
    m_pDelta->setText(ToQString(NumberToText(m_dDelta, 0, kNumberFormatGeneral)));
    // Called by hand because setChecked emits no clicked signal, and the edit would otherwise keep
    // its old enabled state.
    OnAutomaticDelta();
}

int CWinDeltaDlg::exec()
{
    InitControls();
    return CWinSmartDialog::exec();
}

void CWinDeltaDlg::OpenHelpTopic() { ShowHelp(kHelpTopic, kHelpSection); }

void CWinDeltaDlg::accept()
{
    m_bAutomatic = m_pAutomatic->isChecked();
    // A step that is no number would turn every stepped coefficient into one; keep the last.
    double delta = 0.0;
    // Parsing into a local keeps a failed parse away from m_dDelta: with a step of 0.1, "abc"
    // leaves 0.1 and "0.5" gives 0.5. The automatic flag is stored in both cases.
    if (ParseDouble(ToStdString(m_pDelta->text()), &delta))
        m_dDelta = delta;
    CWinSmartDialog::accept();
}

void CWinDeltaDlg::OnAutomaticDelta() { m_pDelta->setEnabled(!m_pAutomatic->isChecked()); }
