// Page Information (dialog 1166): the page's information text, editable; OK takes the text as
// it stands, Escape leaves it. There is no Cancel button.
#pragma once

#include "GSource/Core/GHelpTopic.h"
#include <string>

#include "WSource/Shell/CWinSmartDialog.h"

class QPlainTextEdit;

class CWinPageShowInfoDlg : public CWinSmartDialog {
public:
    static constexpr int kTemplateID = 1166;
    // The page about this dialog.
    static constexpr GHelpTopic kHelpTopic = GHelpTopic::kShowPageInfo;

    explicit CWinPageShowInfoDlg(QWidget* parent);

    void SetText(const std::string& text) { m_Text = text; }
    std::string GetText() const { return m_Text; }

    void OpenHelpTopic() override;
    int exec() override;
    void accept() override;
    void InitControls();

private:
    std::string m_Text;
    QPlainTextEdit* m_pEdit;
};
