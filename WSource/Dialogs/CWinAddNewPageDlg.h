// Add Page (dialog 1150): what the new page starts with (blank, a new data set and graph, or a
// copy of the current page), whether it goes before or after the current page, and its title,
// colours, graph paper and information text. Copying the current page fills the attributes from
// it and locks its colours and graph paper.
#pragma once

#include "GSource/Core/GHelpTopic.h"
#include "GSource/Document/GAddNewPageOptions.h"
#include "WSource/Dialogs/CWinPageAttributeControls.h"
#include "WSource/Shell/CWinSmartDialog.h"

class QLabel;
class QRadioButton;

class CWinAddNewPageDlg : public CWinSmartDialog {
public:
    static constexpr int kTemplateID = 1150;
    static constexpr GHelpTopic kHelpTopic = GHelpTopic::kAddPage;

    explicit CWinAddNewPageDlg(QWidget* parent);

    void SetOptions(const GAddNewPageOptions& options) { m_Options = options; }
    GAddNewPageOptions GetOptions() const { return m_Options; }

    void OpenHelpTopic() override;
    int exec() override;
    void accept() override;

    void InitControls();
    void FillControls(const GPageOptions& options);
    void ReadControls();
    // "Page" and the new page's number: the current page's, plus one when inserting after it.
    void UpdatePageNumber();
    void EnableAttributes(bool enable);
    void OnCopyCurrentPage();

private:
    GAddNewPageOptions m_Options;
    QRadioButton* m_pBlank;
    QRadioButton* m_pNewDataSetAndGraph;
    QRadioButton* m_pCopyCurrentPage;
    QRadioButton* m_pBefore;
    QRadioButton* m_pAfter;
    QLabel* m_pPageNumber;
    CWinPageAttributeControls m_Attributes;
};
