// Tip of the Day (dialog 1001): one tip at a time, Previous and Next to page through them
// (wrapping at both ends), a check box for showing tips at start-up. Close accepts, keeping the
// check box and moving on to the next tip for next time; Escape cancels. Only one can be open:
// a second one ends at once as cancelled.
#pragma once

#include "GSource/Core/GHelpTopic.h"
#include "GSource/Core/GTipsData.h"
#include "WSource/Shell/CWinSmartDialog.h"

class QCheckBox;
class QLabel;

class CWinTipDlg : public CWinSmartDialog {
public:
    static constexpr int kTemplateID = 1001;
    static constexpr GHelpTopic kHelpTopic = GHelpTopic::kTips;

    explicit CWinTipDlg(QWidget* parent);
    ~CWinTipDlg() override;

    void SetTipsData(const GTipsData& tips) { m_TipsData = tips; }
    GTipsData GetTipsData() const { return m_TipsData; }
    // The text shown now.
    QString GetShownText() const;

    void OpenHelpTopic() override;
    // Initialises (or refuses, when another tip dialog is open) and runs the dialog.
    int exec() override;

    void ShowNextTip();
    void ShowPreviousTip();
    // The Close button.
    void accept() override;

private:
    bool InitDialog();
    void ShowTip();

    GTipsData m_TipsData;
    QLabel* m_pTipText;
    QCheckBox* m_pShowAtStartup;
    bool m_bMarkedOpen = false;
};
