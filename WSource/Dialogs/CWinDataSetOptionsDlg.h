// Data Set Options: the name and comments of one data set, with its creation time and source
// shown. OK has the core check the name; a refusal keeps the dialog open on the name.
#pragma once

#include "GSource/Data/GDataSetOptions.h"
#include "WSource/Shell/CWinSmartDialog.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

class CWinDataSetOptionsDlg : public CWinSmartDialog {
public:
    static constexpr int kTemplateID = 1126;
    static constexpr int kNameID = 1680;
    static constexpr int kCommentsID = 1682;

    explicit CWinDataSetOptionsDlg(QWidget* parent);

    void SetOptions(const GDataSetOptions& options);
    const GDataSetOptions& GetOptions() const { return m_Options; }

    void OpenHelpTopic() override;
    void accept() override;

private:
    GDataSetOptions m_Options;
    QLineEdit* m_pName;
    QPlainTextEdit* m_pComments;
    QLabel* m_pCreated;
    QLabel* m_pSource;
};
