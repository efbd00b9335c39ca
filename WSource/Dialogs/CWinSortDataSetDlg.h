// Sort Data Set: the column to sort on and the direction. A double click on a column sorts
// on it at once. OK is disabled while no column is selected.
#pragma once

#include "GSource/Data/GSortDataSetOptions.h"
#include "WSource/Shell/CWinSmartDialog.h"

class QListWidget;
class QPushButton;
class QRadioButton;

class CWinSortDataSetDlg : public CWinSmartDialog {
public:
    static constexpr int kTemplateID = 1123;
    static constexpr int kAscendingID = 1664;
    static constexpr int kDescendingID = 1666;
    static constexpr int kColumnsID = 1668;

    explicit CWinSortDataSetDlg(QWidget* parent);

    void SetOptions(const GSortDataSetOptions& options);
    const GSortDataSetOptions& GetOptions() const { return m_Options; }

    void OpenHelpTopic() override;
    void accept() override;

private:
    GSortDataSetOptions m_Options;
    QRadioButton* m_pAscending;
    QRadioButton* m_pDescending;
    QListWidget* m_pColumns;
    QPushButton* m_pOK;
};
