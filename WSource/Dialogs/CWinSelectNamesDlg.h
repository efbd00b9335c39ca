// Select One Or More Columns: names from the caller's list, each click toggling a row. After
// OK the names hold the selected ones in list order; OK with none selected says so and keeps
// the dialog open.
#pragma once

#include <string>
#include <vector>

#include "WSource/Shell/CWinSmartDialog.h"

class QListWidget;

class CWinSelectNamesDlg : public CWinSmartDialog {
public:
    static constexpr int kTemplateID = 1128;
    static constexpr int kListID = 1688;

    explicit CWinSelectNamesDlg(QWidget* parent);

    // The offered names, an optional caption and the row selected first; then Fill.
    std::vector<std::string> m_Names;
    std::string m_Caption;
    int m_nInitialSelection = 0;
    void Fill();

    void OpenHelpTopic() override;
    void accept() override;

private:
    void FitWidthToTitle();
    QListWidget* m_pList;
};
