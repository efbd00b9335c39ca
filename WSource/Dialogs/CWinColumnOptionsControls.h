// The controls of the column options, shared by the Options dialog and the Options page of
// the column sheets: point protectors, colour, displayed precision and error bars. Fill shows
// a GColumnOptions (a value not given leaves its control blank, unchecked or indeterminate);
// Read takes the controls' states back into one.
#pragma once

#include <QWidget>

#include "GSource/Data/GColumnOptions.h"

class CColorButton;
class CColorComboBox;
class CPPComboBox;
class CWinSmartCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class CWinColumnOptionsControls : public QWidget {
public:
    explicit CWinColumnOptionsControls(QWidget* parent);

    void Fill(const GColumnOptions& options);
    void Read(GColumnOptions* options) const;
    // False, after telling the user and putting the focus there, when a typed number field
    // holds something that is not a number.
    bool CheckTypedNumbers() const;

    // The error controls are enabled by the error-bar box and the error source.
    void ApplyErrorBarEnableRule();
    void ApplyErrorSourceEnableRule();

private:
    void OnUseColumnClicked();

    CPPComboBox* m_pStyle;
    QLineEdit* m_pInterval;
    CColorButton* m_pColorButton;
    CColorComboBox* m_pColorCombo;
    QComboBox* m_pPrecision;
    QRadioButton* m_pDecimalPlaces;
    QRadioButton* m_pSignificantFigures;
    CWinSmartCheckBox* m_pUseErrors;
    QRadioButton* m_pPercentage;
    QRadioButton* m_pFixedValue;
    QRadioButton* m_pErrorConstant;
    QRadioButton* m_pUseColumn;
    QLineEdit* m_pErrorValue;
    QComboBox* m_pErrorColumn;
};
