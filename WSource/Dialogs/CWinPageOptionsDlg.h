// Page Options (dialog 1024): the current page's title, background colour, graph paper and
// information text. The page number is shown, not edited. A line spacing that is not one of the
// three offered shows no selection and reads back as -1.0 (no graph-paper lines).
#pragma once

#include "GSource/Core/GHelpTopic.h"
#include "GSource/Document/GPageOptions.h"
#include "WSource/Dialogs/CWinPageAttributeControls.h"
#include "WSource/Shell/CWinSmartDialog.h"

class QLabel;

class CWinPageOptionsDlg : public CWinSmartDialog {
public:
    static constexpr int kTemplateID = 1024;
    static constexpr GHelpTopic kHelpTopic = GHelpTopic::kPageOptions;

    explicit CWinPageOptionsDlg(QWidget* parent);

    void SetPageOptions(const GPageOptions& options) { m_Options = options; }
    GPageOptions GetPageOptions() const { return m_Options; }

    void OpenHelpTopic() override;
    int exec() override;
    void accept() override;
    void InitControls();

private:
    GPageOptions m_Options;
    QLabel* m_pPageNumber;
    CWinPageAttributeControls m_Attributes;
};
