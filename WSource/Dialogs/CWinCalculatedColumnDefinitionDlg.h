// The Column Definition page of the calculated-column sheet: names, units, the expression with
// its function, variable and constant pickers, a symbol list for the names and units, and
// the graph axis the column joins.
#pragma once

#include "GSource/Data/GCalcColumnDefinition.h"
#include "WSource/Shell/CWinSmartPropertyPage.h"

class CWinDropDownFillCombo;
class CWinEditSelectionMemory;
class CWinSmartSpecialChars;
class QComboBox;
class QLineEdit;
class QRadioButton;

class CWinCalculatedColumnDefinitionDlg : public CWinSmartPropertyPage {
public:
    static constexpr int kTemplateID = 1008;
    static constexpr int kNameID = 1399;
    static constexpr int kShortNameID = 1654;
    static constexpr int kUnitsID = 1657;
    static constexpr int kSymbolsID = 1829;
    static constexpr int kExpressionID = 1625;
    static constexpr int kFunctionsID = 1659;
    static constexpr int kVariablesID = 1830;
    static constexpr int kConstantsID = 1831;
    static constexpr int kYAxisID = 1962;
    static constexpr int kXAxisID = 1963;

    CWinCalculatedColumnDefinitionDlg();

    void SetDefinition(const GCalcColumnDefinition& definition) { m_Definition = definition; }
    const GCalcColumnDefinition& GetDefinition() const { return m_Definition; }

    bool OnSetActive() override;
    bool OnKillActive() override;

    // The pickers, as a choice of the user runs them.
    void InsertFunction(int index);
    void InsertVariable(int index);
    void InsertConstant(int index);
    // Fills the Variables list from the expression typed so far.
    void FillVariables();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GCalcColumnDefinition m_Definition;
    QLineEdit* m_pName;
    QLineEdit* m_pShortName;
    QLineEdit* m_pUnits;
    CWinSmartSpecialChars* m_pSymbols;
    QLineEdit* m_pExpression;
    QComboBox* m_pFunctions;
    CWinDropDownFillCombo* m_pVariables;
    QComboBox* m_pConstants;
    QRadioButton* m_pYAxis;
    QRadioButton* m_pXAxis;
    CWinEditSelectionMemory* m_pExpressionSelection;
};
