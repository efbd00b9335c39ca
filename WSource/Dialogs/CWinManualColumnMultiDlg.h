// The manual-column sheet: Column Definition, Options and, for a new column, Data Sets with
// its new-data-set controls. OK has the core check the whole record; a refusal keeps the
// sheet open on the page and control concerned. Runs that edit a column reopen on the page
// last left with OK.
#pragma once

#include <string>

#include "GSource/Data/GManualColumnDialogData.h"
#include "WSource/Shell/CWinSmartPropertySheet.h"

class CWinColumnOptionsPage;
class CWinDataSetsDlg;
class CWinManualColumnDefDlg;

class CWinManualColumnMultiDlg : public CWinSmartPropertySheet {
public:
    explicit CWinManualColumnMultiDlg(const std::string& caption);

    void SetDialogData(GManualColumnDialogData data);
    GManualColumnDialogData GetDialogData() const { return m_Data; }

    void OpenHelpTopic() override;
    // The OK sequence.
    void accept() override;

    static int s_nLastPage;

private:
    GManualColumnDialogData m_Data;
    // The names offered, which a short name left as it was follows when the name changes.
    std::string m_OfferedName;
    std::string m_OfferedShortName;
    CWinManualColumnDefDlg* m_pDefinitionPage;
    CWinColumnOptionsPage* m_pOptionsPage;
    CWinDataSetsDlg* m_pDataSetsPage;
};
