// Select One Column: one name from the caller's list. After OK the names hold only the chosen
// one. A double click chooses at once; OK is disabled while no row is selected.
#pragma once

#include <string>
#include <vector>

#include "WSource/Shell/CWinSmartDialog.h"

class QListWidget;
class QPushButton;

class CWinSelectOneNameDlg : public CWinSmartDialog {
public:
    static constexpr int kTemplateID = 1093;
    static constexpr int kListID = 1636;

    explicit CWinSelectOneNameDlg(QWidget* parent);

    // The offered names, an optional caption and the row selected first; then Fill.
    std::vector<std::string> m_Names;
    std::string m_Caption;
    int m_nInitialSelection = 0;
    // Shows the members.
    void Fill();

    void OpenHelpTopic() override;
    void accept() override;

private:
    QListWidget* m_pList;
    QPushButton* m_pOK;
};
