// User Defined Function: asks for the expression of a user-defined curve-fit function. OK tidies
// the typed text (blanks removed) and accepts it only when the expression checks pass; after a
// refusal the message shows, the edit keeps the typed text and has the focus. The caller gets
// the tidied text.
#pragma once

#include "GSource/Core/GHelpTopic.h"
#include <string>

#include "WSource/Shell/CWinSmartDialog.h"

class QLineEdit;

class CWinCustomCurveFitDlg : public CWinSmartDialog {
public:
    static constexpr int kTemplateID = 1191;
    // The curve fit's page, at its section about this dialog.
    static constexpr GHelpTopic kHelpTopic = GHelpTopic::kCurveFit;
    static constexpr const char* kHelpSection = "define";
    static constexpr int kExpressionID = 1847;

    explicit CWinCustomCurveFitDlg(QWidget* parent);

    void SetText(const std::string& text);
    std::string GetText() const { return m_Text; }

    void OpenHelpTopic() override;
    void accept() override;

private:
    std::string m_Text;
    QLineEdit* m_pExpression;
};
