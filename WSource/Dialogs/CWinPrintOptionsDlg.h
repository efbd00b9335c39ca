// Printing Options (dialog 1175): the printed page footer. "Footer:" switches the footer on and
// enables its name, comment and three content boxes; what they hold is kept and stored while
// they are disabled.
#pragma once

#include "GSource/Core/GApplicationPreferences.h"
#include "GSource/Core/GHelpTopic.h"
#include "WSource/Shell/CWinSmartDialog.h"

class QCheckBox;
class QLineEdit;

class CWinPrintOptionsDlg : public CWinSmartDialog {
public:
    static constexpr int kTemplateID = 1175;
    static constexpr GHelpTopic kHelpTopic = GHelpTopic::kPrintingOptions;

    explicit CWinPrintOptionsDlg(QWidget* parent);

    void SetFooterOptions(const GFooterOptions& options) { m_Options = options; }
    GFooterOptions GetFooterOptions() const { return m_Options; }

    void OpenHelpTopic() override;
    int exec() override;
    void accept() override;

    void InitControls();
    // The footer's controls are enabled exactly when "Footer:" is checked.
    void UpdateFooterControls();

private:
    GFooterOptions m_Options;
    QCheckBox* m_pShowFooter;
    QLineEdit* m_pName;
    QLineEdit* m_pComment;
    QCheckBox* m_pDate;
    QCheckBox* m_pPageTitle;
    QCheckBox* m_pPageNumber;
};
