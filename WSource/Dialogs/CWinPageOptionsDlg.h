// Page Options (dialog 1024): the current page's title, background colour, graph paper and
// information text. The page number is shown, not edited. A line spacing that is not one of the
// three offered shows no selection and reads back as -1.0 (no graph-paper lines).
#pragma once

#include "GSource/Document/GPageOptions.h"
#include "WSource/Shell/CWinSmartDialog.h"

class CColorButton;
class CColorComboBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class CWinPageOptionsDlg : public CWinSmartDialog {
public:
    static constexpr int kTemplateID = 1024;
    static constexpr int kHelpTopic = 15;

    explicit CWinPageOptionsDlg(QWidget* parent);

    void SetPageOptions(const GPageOptions& options) { m_Options = options; }
    GPageOptions GetPageOptions() const { return m_Options; }

    void OpenHelpTopic() override;
    int exec() override;
    void accept() override;
    void InitControls();
    // The graph-paper colour and spacing are enabled exactly when "Graph Paper" is checked.
    void UpdateGraphPaperControls();

private:
    void ReadControls();

    GPageOptions m_Options;
    QLabel* m_pPageNumber;
    QLineEdit* m_pTitle;
    CColorButton* m_pBackground;
    CColorComboBox* m_pBackgroundList;
    QCheckBox* m_pGraphPaper;
    CColorButton* m_pGraphPaperColor;
    CColorComboBox* m_pGraphPaperColorList;
    QComboBox* m_pSpacing;
    QCheckBox* m_pDisplayInfo;
    QPlainTextEdit* m_pInfo;
};
