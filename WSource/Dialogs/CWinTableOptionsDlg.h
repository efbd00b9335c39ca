// Table Options (dialog 1039): which columns one or more data tables show, their font, and
// whether they draw in black and white and take in new data sets and columns. Values that
// differ among the edited tables open blank or indeterminate and stay unset unless the user
// changes them. Showing no column at all has to be confirmed.
#pragma once

#include "GSource/Core/GHelpTopic.h"
#include "GSource/PageObjects/GTableOptions.h"
#include "WSource/Shell/CWinSmartDialog.h"

#include <memory>

class CWinDBListBox;
class CWinFontChoice;
class CWinTriStateBox;

class CWinTableOptionsDlg : public CWinSmartDialog {
public:
    static constexpr int kTemplateID = 1039;
    static constexpr GHelpTopic kHelpTopic = GHelpTopic::kTableOptions;

    explicit CWinTableOptionsDlg(QWidget* parent);
    ~CWinTableOptionsDlg() override;

    void SetOptions(const GTableOptions& options) { m_Options = options; }
    GTableOptions GetOptions() const { return m_Options; }

    void OpenHelpTopic() override;
    int exec() override;
    // Reads the controls; an empty column list that the user does not confirm keeps the dialog
    // open with the list focused.
    void accept() override;
    void InitControls();

private:
    void FillColumnList();
    void ReadColumns(GTableOptions& options) const;

    GTableOptions m_Options;
    CWinDBListBox* m_pColumns;
    CWinTriStateBox* m_pBlackAndWhite;
    std::unique_ptr<CWinFontChoice> m_pFont;
    CWinTriStateBox* m_pBold;
    CWinTriStateBox* m_pItalic;
    CWinTriStateBox* m_pAddNew;
};
