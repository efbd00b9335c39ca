// "Debug -- SendMessage" (dialog 1193): sends the message named in its edit
// ("GTempMsg::kCountLegend") to the brain. The five counting messages carry a counter, whose
// value is shown afterwards; every other message goes without data.
#pragma once

#include "WSource/Shell/CWinSmartDialog.h"

class QLineEdit;

class CWinDbgSendMessageDlg : public CWinSmartDialog {
public:
    static constexpr int kTemplateID = 1193;

    explicit CWinDbgSendMessageDlg(QWidget* parent);

    // The dialog has no help topic.
    void OpenHelpTopic() override {}
    // Closes, then sends the message.
    void accept() override;

private:
    QLineEdit* m_pMessage;
};
