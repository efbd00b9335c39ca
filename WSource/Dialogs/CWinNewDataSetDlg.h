// New Dataset: asks for the name of a new data set. OK refuses an empty name and one holding
// a colon or a double quote, and keeps the dialog open on the name.
#pragma once

#include <string>

#include "WSource/Shell/CWinSmartDialog.h"

class QLineEdit;

class CWinNewDataSetDlg : public CWinSmartDialog {
public:
    static constexpr int kTemplateID = 1194;
    static constexpr int kNameID = 1907;

    explicit CWinNewDataSetDlg(QWidget* parent);

    // The name typed, read after OK.
    const std::string& GetNewName() const { return m_NewName; }

    void OpenHelpTopic() override;
    void accept() override;

private:
    std::string m_NewName;
    QLineEdit* m_pName;
};
