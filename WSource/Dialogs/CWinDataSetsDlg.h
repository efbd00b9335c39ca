// The Data Sets page of the column sheets: the data sets that receive a new column (checked
// in a list of the normal data sets) or, for a manual column, a new data set to make for it.
// The page refuses nothing; the sheet checks the choice on OK.
#pragma once

#include "GSource/Data/GDataSetChoice.h"
#include "WSource/Shell/CWinSmartPropertyPage.h"

class CWinDBListBox;
class QCheckBox;
class QLabel;
class QLineEdit;

class CWinDataSetsDlg : public CWinSmartPropertyPage {
public:
    static constexpr int kTemplateID = 1025;
    static constexpr int kListID = 1438;
    static constexpr int kNewNameID = 1378;

    CWinDataSetsDlg();

    void SetChoice(const GDataSetChoice& choice) { m_Choice = choice; }
    const GDataSetChoice& GetChoice() const { return m_Choice; }
    // Set for calculated columns, which can only go into existing data sets.
    void SetHideNewDataSet(bool hide) { m_bHideNewDataSet = hide; }

    void OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    CWinDBListBox* GetList() const { return m_pList; }
    QLineEdit* GetNewNameEdit() const { return m_pNewName; }

private:
    void ApplyEnableRule();

    GDataSetChoice m_Choice;
    bool m_bHideNewDataSet = false;
    CWinDBListBox* m_pList;
    QLabel* m_pInstruction;
    QCheckBox* m_pCreateNew;
    QLineEdit* m_pNewName;
};
