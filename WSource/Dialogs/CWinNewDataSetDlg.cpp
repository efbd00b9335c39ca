/*
 * Asks for one name and checks it on OK: the first rule that fails picks a message, and the dialog
 * closes only when none does.
 */
#include "WSource/Dialogs/CWinNewDataSetDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "GSource/Core/GHelp.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GTextUtilities.h"
#include "Resources/StringIDs.h"
#include "WSource/Dialogs/DialogButtons.h"
#include "WSource/Dialogs/DialogControls.h"

namespace {
// The page about new data set names, which this dialog asks for.
constexpr GHelpTopic kHelpTopic = GHelpTopic::kNewDataSetName;
}  // namespace

CWinNewDataSetDlg::CWinNewDataSetDlg(QWidget* parent)
    : CWinSmartDialog(kTemplateID, parent), m_pName(NamedControl(new QLineEdit(this), kNameID))
{
    setWindowTitle(tr("New Dataset"));
    auto* form = new QFormLayout;
    form->addRow(MakeBuddyLabel(tr("&New Dataset Name:"), m_pName, this), m_pName);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(MakeOkCancelButtons(this, MakeHelpButton()));
}

void CWinNewDataSetDlg::OpenHelpTopic() { ShowHelp(kHelpTopic); }

void CWinNewDataSetDlg::accept()
{
    // The text is stored before it is checked, so after a refusal m_NewName holds the refused name
    // until the next OK.
    m_NewName = ToStdString(m_pName->text());
    int refusal = 0;
    // The two tests exclude each other, so a single message appears at a time; 0 stands for no
    // refusal.
    if (m_NewName.empty())
        refusal = GStringID::kEmptyNameMessage;
    else if (HasIllegalNameCharacter(m_NewName))
        refusal = GStringID::kIllegalNameMessage;
    if (refusal != 0) {
        MessageBoxOK(refusal);
        m_pName->setFocus();
        return;
    }
    CWinSmartDialog::accept();
}
