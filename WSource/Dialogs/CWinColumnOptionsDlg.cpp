/*
 * Runs the shared column controls as a dialog. The member options are copied into the controls on
 * construction and by SetOptions, and copied back only in accept, so a cancelled run leaves them
 * as the caller set them.
 */
#include "WSource/Dialogs/CWinColumnOptionsDlg.h"

#include <QVBoxLayout>

#include "GSource/Core/GHelp.h"
#include "WSource/Dialogs/CWinColumnOptionsControls.h"
#include "WSource/Dialogs/DialogButtons.h"

#include <QDialogButtonBox>

namespace {
constexpr GHelpTopic kHelpTopic = GHelpTopic::kColumnOptions;
}  // namespace

CWinColumnOptionsDlg::CWinColumnOptionsDlg(QWidget* parent)
    : CWinSmartDialog(kTemplateID, parent), m_pControls(new CWinColumnOptionsControls(this))
{
    setWindowTitle(tr("Options"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pControls);
    layout->addWidget(MakeOkCancelButtons(this, MakeHelpButton()));
    m_pControls->Fill(m_Options);
}

void CWinColumnOptionsDlg::SetOptions(const GColumnOptions& options)
{
    m_Options = options;
    m_pControls->Fill(m_Options);
}

void CWinColumnOptionsDlg::OpenHelpTopic() { ShowHelp(kHelpTopic); }

void CWinColumnOptionsDlg::accept()
{
    // A failed check leaves before Read and the base accept: the dialog stays open and m_Options
    // is unchanged.
    if (!m_pControls->CheckTypedNumbers())
        return;
    m_pControls->Read(&m_Options);
    CWinSmartDialog::accept();
}
