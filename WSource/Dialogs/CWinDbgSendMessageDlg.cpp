/*
 * Turns the typed text into a message number with GetMessageID and sends that to the brain, with a
 * counter's address for the counting messages and null for the rest.
 */
#include "WSource/Dialogs/CWinDbgSendMessageDlg.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <string>

#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "WSource/Dialogs/DialogButtonRow.h"
#include "WSource/Dialogs/DialogControls.h"

namespace {

// Both ends count, so this relies on the counting messages having consecutive numbers from
// kCountExamine to kCountIntegral.
bool IsCountingMessage(int32_t message)
{
    return message >= GTempMsg::kCountExamine && message <= GTempMsg::kCountIntegral;
}

}  // namespace

CWinDbgSendMessageDlg::CWinDbgSendMessageDlg(QWidget* parent)
    : CWinSmartDialog(kTemplateID, parent), m_pMessage(NamedControl(new QLineEdit(this), 1887))
{
    setWindowTitle(tr("Debug -- SendMessage"));
    m_pMessage->setMinimumWidth(260);
    auto* row = new QHBoxLayout;
    row->addWidget(MakeBuddyLabel(tr("Message:"), m_pMessage, this));
    row->addWidget(m_pMessage, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(MakeDialogButtonRow(this, nullptr, true));
}

void CWinDbgSendMessageDlg::accept()
{
    CWinSmartDialog::accept();
    const int32_t message = GetMessageID(m_pMessage->text().toStdString());
    if (!IsCountingMessage(message)) {
        SendMessageToBrain(message, nullptr);
        return;
    }
    // Starts at zero, so a message that nobody counts for shows 0. The address is that of a local
    // and is good only during the send.
    int32_t counter = 0;
    SendMessageToBrain(message, &counter);
    MessageBoxOK(std::to_string(counter));
}
