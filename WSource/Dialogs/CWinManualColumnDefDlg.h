// The Column Definition page of the manual-column sheet: names and units, the lock and text
// boxes, and the one-shot generation of the column's cells from a numeric series or a list
// of month or day names (with the number of cells the series makes).
#pragma once

#include "GSource/Data/GManualColumnDialogData.h"
#include "WSource/Shell/CWinSmartPropertyPage.h"

class CWinSmartCheckBox;
class CWinSmartSpecialChars;
class QComboBox;
class QLabel;
class QLineEdit;

class CWinManualColumnDefDlg : public CWinSmartPropertyPage {
public:
    static constexpr int kTemplateID = 1023;
    static constexpr int kNameID = 1711;
    static constexpr int kShortNameID = 1712;
    static constexpr int kUnitsID = 1335;
    static constexpr int kSymbolsID = 1873;
    static constexpr int kLockID = 1714;
    static constexpr int kTextCellsID = 1905;
    static constexpr int kGenerateID = 1352;
    static constexpr int kKindID = 1582;
    static constexpr int kStartLabelID = 1585;
    static constexpr int kStartID = 1347;
    static constexpr int kEndLabelID = 1588;
    static constexpr int kEndID = 1339;
    static constexpr int kIncrementLabelID = 1593;
    static constexpr int kIncrementID = 1351;
    static constexpr int kFirstNameID = 1597;
    static constexpr int kCountLabelID = 1595;
    static constexpr int kCountID = 1517;

    CWinManualColumnDefDlg();

    void SetDefinition(const GManualColumnDefinition& definition) { m_Definition = definition; }
    const GManualColumnDefinition& GetDefinition() const { return m_Definition; }

    bool OnSetActive() override;
    bool OnKillActive() override;

    // Unchecks Generate Column and disables its controls.
    void CancelGeneration();
    // The kind list's choice, as the user makes it.
    void OnKindChanged();
    // Shows the number of cells the typed numeric series makes.
    void UpdateCellCount();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int SelectedKind() const;
    // Shows the controls of the chosen kind. A list of names shows how many the record holds
    // when the kind is the record's own (the count the column was generated with), else the
    // length of the list.
    void ApplyLayoutRule(bool kindFromRecord);
    void ApplyEnableRule();

    GManualColumnDefinition m_Definition;
    QLineEdit* m_pName;
    QLineEdit* m_pShortName;
    QLineEdit* m_pUnits;
    CWinSmartSpecialChars* m_pSymbols;
    CWinSmartCheckBox* m_pLock;
    CWinSmartCheckBox* m_pTextCells;
    CWinSmartCheckBox* m_pGenerate;
    QComboBox* m_pKind;
    QLabel* m_pStartLabel;
    QLineEdit* m_pStart;
    QLabel* m_pEndLabel;
    QLineEdit* m_pEnd;
    QLabel* m_pIncrementLabel;
    QLineEdit* m_pIncrement;
    QComboBox* m_pFirstName;
    QLabel* m_pCountLabel;
    QLabel* m_pCount;
};
