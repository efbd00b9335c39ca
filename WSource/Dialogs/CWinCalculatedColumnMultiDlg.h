// The calculated-column sheet: Column Definition, Options and, for a new column, Data Sets.
// OK tidies the expression and has the core check the whole record; a refusal keeps the
// sheet open on the page and control concerned. Runs that edit existing columns reopen on the
// page last left with OK.
#pragma once

#include "GSource/Data/GCalcColumnDialogData.h"
#include "WSource/Shell/CWinSmartPropertySheet.h"

class CWinCalculatedColumnDefinitionDlg;
class CWinColumnOptionsPage;
class CWinDataSetsDlg;

class CWinCalculatedColumnMultiDlg : public CWinSmartPropertySheet {
public:
    explicit CWinCalculatedColumnMultiDlg(const std::string& caption);

    void SetDialogData(GCalcColumnDialogData data);
    GCalcColumnDialogData GetDialogData() const { return m_Data; }

    void OpenHelpTopic() override;
    // The OK sequence.
    void accept() override;

    static int s_nLastPage;

private:
    GCalcColumnDialogData m_Data;
    // The definition as the sheet was given it, which a short name left unchanged follows.
    GCalcColumnDefinition m_OfferedDefinition;
    CWinCalculatedColumnDefinitionDlg* m_pDefinitionPage;
    CWinColumnOptionsPage* m_pOptionsPage;
    CWinDataSetsDlg* m_pDataSetsPage;
};
