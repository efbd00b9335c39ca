// Curve Fit: the handlers of the equation list, the model options, the fit method, the
// coefficient rows, the user functions, the data-set choice and the preview, and the steps
// they share. Every step that writes controls clears m_bReady while it writes, so that only
// the user's own edits of a coefficient switch the fit to manual.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "GSource/Graphs/GUIHelperDataCurveFit.h"
#include "Resources/StringIDs.h"
#include "WSource/Dialogs/CWinCurveFitDlg.h"
#include "WSource/Dialogs/CWinCustomCurveFitDlg.h"
#include "WSource/Dialogs/CWinDeltaButton.h"
#include "WSource/Dialogs/CWinNewDataSetDlg.h"
#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Shell/CWinSmartGraphButton.h"
#include "WSource/Shell/CWinSpinButton.h"

namespace {

constexpr int kLastStatus = 8;
// These three are rows of the equation list and also the type numbers passed to SetModelType, so
// the list order and the model types must stay in step.
constexpr int kPolynomial = 3;
constexpr int kVariablePower = 5;
constexpr int kNthInverse = 8;
constexpr int kErrorDigits = 5;

// Clears the flag while the dialog writes its controls, and gives back what it was.
using NotReady = QScopedValueRollback<bool>;

// Two NaNs count as equal here, though == says they differ, so RefreshControls does not rewrite
// the power box when both sides are NaN.
bool SameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

// ---- The equation list ----

void CWinCurveFitDlg::SelectEquation(int index)
{
    // With signals blocked, moving the row runs no handler. OnDefineFunction and OnDeleteFunction
    // call OnSelChangeEquation themselves afterwards, so the change is handled once.
    const QSignalBlocker blocker(m_pEquations);
    m_pEquations->setCurrentRow(index);
}

// Makes the model follow the selected row: it reads the controls, sets the type or the user
// expression and lays out the coefficient rows. Then it measures the new curve at once (manual) or
// takes the old one off the preview (automatic).
void CWinCurveFitDlg::OnSelChangeEquation()
{
    // The rollback restores the value it found, so nested steps that clear the flag again give
    // back false and only the outermost scope can return it to true.
    NotReady writing(m_bReady, false);
    GUIHelperDataCurveFit* box = m_Data.m_pBox;
    GFunctionModel* model = box != nullptr ? box->GetFunctionModel() : nullptr;
    m_pOK->setEnabled(false);
    m_pTryFit->setEnabled(FitMethod() == GUIHelperDataCurveFit::kAutomaticFit);
    // Must come before the branches below: they pass m_nDegree and m_dPower on and replace
    // m_EquationText. Read later, the old equation text would come back from its control.
    UpdateStateFromControls();
    m_pPower->hide();
    m_pDegree->hide();
    m_pOptionLabel->hide();
    const int index = m_pEquations->currentRow();
    if (index >= kGeneralCount) {
        m_nModelType = kUserFunctionType;
        m_EquationText = ToStdString(m_pEquations->item(index)->text());
        if (box != nullptr)
            box->SetCustomFunction(m_EquationText);
        m_pDelete->setEnabled(true);
    } else {
        if (index == kPolynomial) {
            m_pDegree->show();
            m_pOptionLabel->setText(ToQString(LoadResourceString(GStringID::kDegreeLabel)));
            m_pOptionLabel->show();
            // The combo starts at degree 3, so index 0 is degree 3 and index 2 is degree 5.
            m_nDegree = m_pDegree->currentIndex() + 3;
            m_pDegree->setFocus();
        } else if (index == kVariablePower || index == kNthInverse) {
            m_pPower->show();
            m_pOptionLabel->setText(ToQString(LoadResourceString(GStringID::kPowerLabel)));
            m_pOptionLabel->show();
            m_pPower->selectAll();
            m_pPower->setFocus();
        }
        // With no row selected the index is -1, which is no model type, so the model stays as it
        // was.
        if (model != nullptr && index >= 0) {
            box->SetModelType(index, m_nDegree, m_dPower);
            m_EquationText = model->GetModelString();
        }
        m_pDelete->setEnabled(false);
    }
    SetErrorLabel();
    if (model != nullptr) {
        TakeModelLayout(*model);
        m_dErrorValue = 0.0;
        // False keeps the starting values that TakeModelLayout has just put in the boxes;
        // m_CoefficientTexts still holds the texts of the previous equation.
        RefreshControls(false);
    }
    if (box == nullptr)
        return;
    if (FitMethod() == GUIHelperDataCurveFit::kManualFit) {
        // The curve of the typed coefficients follows the new equation at once.
        OnTryFit();
    } else {
        RemovePreviewTrace();
        RepaintPreview();
    }
}

void CWinCurveFitDlg::OnDblClkEquation()
{
    OnSelChangeEquation();
    OnTryFit();
}

// Resets the rows for the model's coefficient count, which discards typed values, and takes its
// names, padded with empty strings to kRowCount. RefreshControls then writes the names.
void CWinCurveFitDlg::TakeModelLayout(const GFunctionModel& model)
{
    ShowCoefficientRows(model.GetNumCoefficients());
    m_CoefficientNames = model.GetParameterNames();
    if (m_CoefficientNames.size() < kRowCount)
        m_CoefficientNames.resize(kRowCount);
}

// Applies a new degree or power to the model without fitting, so OK goes off and Try Fit goes on
// even in manual mode. For the other equations only the preview trace is removed.
void CWinCurveFitDlg::OnChangeModelOption()
{
    NotReady writing(m_bReady, false);
    GUIHelperDataCurveFit* box = m_Data.m_pBox;
    const int index = m_pEquations->currentRow();
    bool change = false;
    bool invalid = false;
    if (index == kPolynomial) {
        m_nDegree = m_pDegree->currentIndex() + 3;
        change = true;
    } else if (index == kVariablePower || index == kNthInverse) {
        double power = 0.0;
        // When the text is not a number, m_dPower and the model keep their values and both buttons
        // are disabled below.
        change = ParseDouble(ToStdString(m_pPower->text()), &power);
        invalid = !change;
        if (change)
            m_dPower = power;
    }
    if (change) {
        m_pOK->setEnabled(false);
        m_pTryFit->setEnabled(true);
        if (GFunctionModel* model = box != nullptr ? box->GetFunctionModel() : nullptr) {
            box->SetModelType(index, m_nDegree, m_dPower);
            m_EquationText = model->GetModelString();
            TakeModelLayout(*model);
            RefreshControls(false);
        }
    }
    if (invalid) {
        m_pTryFit->setEnabled(false);
        m_pOK->setEnabled(false);
    }
    // The preview shows the old curve until it is next painted.
    RemovePreviewTrace();
}

// ---- The fit method and the coefficients ----

int CWinCurveFitDlg::FitMethod() const
{
    // The box holds the method; the radio button decides only when there is no box. OnManual and
    // OnAutomatic therefore set the box's method before UpdateFitMethodView asks for it.
    if (m_Data.m_pBox != nullptr)
        return m_Data.m_pBox->GetFitMethod();
    return m_pManual->isChecked() ? GUIHelperDataCurveFit::kManualFit
                                  : GUIHelperDataCurveFit::kAutomaticFit;
}

bool CWinCurveFitDlg::IsModelAutomaticLinear() const
{
    return m_nModelType == GFunctionModel::kLinear &&
           FitMethod() == GUIHelperDataCurveFit::kAutomaticFit;
}

void CWinCurveFitDlg::SetErrorLabel()
{
    m_pErrorLabel->setText(ToQString(LoadResourceString(
        IsModelAutomaticLinear() ? GStringID::kCorrelationLabel : GStringID::kRMSELabel)));
}

void CWinCurveFitDlg::OnChangeCoefficient()
{
    // Without this test, showing the fitted values of an automatic fit would turn it into a manual
    // one.
    if (!m_bReady)
        return;
    m_pManual->setChecked(true);
    OnManual();
}

void CWinCurveFitDlg::OnManual()
{
    NotReady writing(m_bReady, false);
    if (m_Data.m_pBox != nullptr)
        m_Data.m_pBox->SetFitMethod(GUIHelperDataCurveFit::kManualFit);
    UpdateFitMethodView();
}

void CWinCurveFitDlg::OnAutomatic()
{
    NotReady writing(m_bReady, false);
    m_pOK->setEnabled(false);
    m_pTryFit->setEnabled(true);
    if (m_Data.m_pBox != nullptr)
        m_Data.m_pBox->SetFitMethod(GUIHelperDataCurveFit::kAutomaticFit);
    UpdateFitMethodView();
}

// Brings the dialog in line with the method. Manual measures the typed coefficients at once, so
// Try Fit is disabled; automatic removes the curve and waits for Try Fit.
void CWinCurveFitDlg::UpdateFitMethodView()
{
    NotReady writing(m_bReady, false);
    SetErrorLabel();
    if (FitMethod() == GUIHelperDataCurveFit::kManualFit) {
        m_pTryFit->setEnabled(false);
        OnTryFit();
        return;
    }
    RemovePreviewTrace();
    RepaintPreview();
    UpdateStateFromControls();
    // Cleared after UpdateStateFromControls, which reads the old error back from its control; the
    // other way round the old figure would stay on show.
    m_dErrorValue = 0.0;
    RefreshControls(false);
}

// Puts the controls into the state and the method and typed coefficients into the box, lets
// SetRangeAndTrace start the work, then adds the curve to the preview and shows the figures. A
// failure disables OK and shows a message instead.
void CWinCurveFitDlg::OnTryFit()
{
    NotReady writing(m_bReady, false);
    UpdateStateFromControls();
    GUIHelperDataCurveFit* box = m_Data.m_pBox;
    if (box == nullptr)
        return;
    box->SetFitMethod(m_pManual->isChecked() ? GUIHelperDataCurveFit::kManualFit
                                             : GUIHelperDataCurveFit::kAutomaticFit);
    if (GFunctionModel* model = box->GetFunctionModel()) {
        std::vector<double> values = model->GetCoefficients();
        // The dialog has kRowCount boxes. Coefficients beyond them keep the model's values, and
        // with fewer coefficients the spare texts are ignored.
        const std::size_t typed = std::min<std::size_t>(values.size(), kRowCount);
        for (std::size_t i = 0; i < typed; ++i)
            values[i] = TextToDouble(m_CoefficientTexts[i]);
        model->SetCoefficients(values);
    }
    // Setting the range and trace again makes the box fit, or measure the typed coefficients.
    SetRangeAndTrace();
    if (!box->IsFitValid()) {
        m_pOK->setEnabled(false);
        ShowFitError();
        return;
    }
    GUIGraphCartesian* preview = GetPreviewGraph();
    box->AddModelTrace(preview);
    if (preview != nullptr)
        preview->AddTrace(box->GetFunctionID(), preview->GetBaseColumnID());
    RefreshFromFit();
    RepaintPreview();
    // Among these handlers this is the one place that enables OK, so a new equation, a new option
    // or a switch to automatic needs another successful fit first.
    m_pOK->setEnabled(true);
}

void CWinCurveFitDlg::SetRangeAndTrace()
{
    GUIHelperDataCurveFit* box = m_Data.m_pBox;
    GUIGraphCartesian* preview = GetPreviewGraph();
    if (box == nullptr || preview == nullptr)
        return;
    // The fit covers the x range that the preview reports for the data trace.
    const GValueRange range = preview->GetTraceXRange(m_Data.m_nTraceColumnID);
    box->SetRangeAndTrace(range.first, range.second, m_Data.m_nTraceColumnID);
}

// Uses m_pBox without a test; OnTryFit calls this only after its own null check.
void CWinCurveFitDlg::RefreshFromFit()
{
    NotReady writing(m_bReady, false);
    // Comes first because it overwrites the coefficient texts and the error with what the controls
    // show; the fitted figures must be stored after it.
    UpdateStateFromControls();
    const GUIHelperDataCurveFit* box = m_Data.m_pBox;
    std::vector<std::string> texts = box->GetCoefficientTexts();
    // Pads a short list with "0.0" and cuts a long one, so the copy below always has kRowCount
    // texts to take.
    texts.resize(kRowCount, "0.0");
    std::copy(texts.begin(), texts.begin() + kRowCount, m_CoefficientTexts.begin());
    const GFunctionModel* model = box->GetFunctionModel();
    const bool linear = model != nullptr && model->GetModelType() == GFunctionModel::kLinear &&
                        box->GetFitMethod() == GUIHelperDataCurveFit::kAutomaticFit;
    m_dErrorValue = linear ? box->GetCorrelation() : box->GetFitError();
    // A manual fit keeps the typed values; an automatic one shows the fitted ones.
    RefreshControls(!m_pManual->isChecked());
}

void CWinCurveFitDlg::ShowFitError()
{
    const GUIHelperDataCurveFit* box = m_Data.m_pBox;
    const GFunctionModel* model = box != nullptr ? box->GetFunctionModel() : nullptr;
    if (model == nullptr)
        return;
    // The status is added to kFirstStatusText to pick a string, so codes such as -1 or 12 become 8
    // rather than reach an unrelated string.
    int status = model->GetFitErrorCode();
    if (status < 0 || status > kLastStatus)
        status = kLastStatus;
    MessageBoxOK(LoadResourceString(GStringID::kFitErrorTitle) + "\n" +
                 LoadResourceString(GStringID::kFirstStatusText + status) + "\n" +
                 LoadResourceString(GStringID::kFitErrorAdvice));
}

// ---- Controls and state ----

void CWinCurveFitDlg::UpdateStateFromControls()
{
    const int index = m_pEquations->currentRow();
    m_nModelType = index < kGeneralCount ? index : kUserFunctionType;
    m_dPower = TextToDouble(ToStdString(m_pPower->text()));
    m_nDegree = m_pDegree->currentIndex() + 3;
    for (int row = 0; row < kRowCount; ++row)
        m_CoefficientTexts[row] = ToStdString(m_Rows[row].m_pValue->text());
    // Read back from the displayed text, so the value has only the figures that RefreshControls
    // wrote.
    m_dErrorValue = TextToDouble(ToStdString(m_pErrorValue->text()));
    m_EquationText = ToStdString(m_pEquationText->text());
    m_Data.m_bMakeColumn = m_pCreateColumn->isChecked();
    m_Data.m_DataSetNames.clear();
    if (m_Data.m_bMakeColumn)
        m_Data.m_DataSetNames.push_back(ToStdString(m_pDataSet->currentText()));
}

// Writes the state to the controls. Callers pass false when the coefficient boxes hold typed or
// freshly reset values that m_CoefficientTexts must not replace.
void CWinCurveFitDlg::RefreshControls(bool writeCoefficients)
{
    NotReady writing(m_bReady, false);
    for (int row = 0; row < kRowCount; ++row) {
        if (writeCoefficients)
            m_Rows[row].m_pValue->setText(ToQString(m_CoefficientTexts[row]));
        const std::string name = row < static_cast<int>(m_CoefficientNames.size())
                                     ? m_CoefficientNames[row]
                                     : std::string();
        m_Rows[row].m_pName->setText(ToQString(name));
    }
    // Numbers are compared, not texts, so a typed "2.0" with a power of 2 is not rewritten while
    // the user edits it.
    if (!SameValue(TextToDouble(ToStdString(m_pPower->text())), m_dPower)) {
        const QSignalBlocker blocker(m_pPower);
        m_pPower->setText(ToQString(NumberToText(m_dPower, 0, kNumberFormatGeneral)));
    }
    if (m_pDegree->currentIndex() != m_nDegree - 3) {
        const QSignalBlocker blocker(m_pDegree);
        m_pDegree->setCurrentIndex(m_nDegree - 3);
    }
    m_pErrorValue->setText(
        ToQString(NumberToText(m_dErrorValue, kErrorDigits, kNumberFormatSignificantFigures)));
    m_pEquationText->setText(ToQString(m_EquationText));
}

// With a count of 2, rows 0 and 1 show "1", and the rest hold "0" and are hidden. Earlier values
// are lost.
void CWinCurveFitDlg::ShowCoefficientRows(int count)
{
    NotReady writing(m_bReady, false);
    for (int row = 0; row < kRowCount; ++row) {
        const bool shown = row < count;
        CoefficientRow& r = m_Rows[row];
        r.m_pValue->setText(shown ? QStringLiteral("1") : QStringLiteral("0"));
        for (QWidget* control :
             {static_cast<QWidget*>(r.m_pValue), static_cast<QWidget*>(r.m_pDelta),
              static_cast<QWidget*>(r.m_pUp), static_cast<QWidget*>(r.m_pDown)})
            control->setVisible(shown);
    }
}

// ---- User functions ----

void CWinCurveFitDlg::OnDefineFunction()
{
    // The dialog starts from the selected user function, or from a general equation without its "+
    // ..."; with no row selected it starts empty.
    std::string start;
    const int index = m_pEquations->currentRow();
    if (index >= kGeneralCount)
        start = ToStdString(m_pEquations->item(index)->text());
    else if (index >= 0)
        start = ReplaceAll(LoadResourceString(GStringID::kFirstEquation + index), "+ ...", "");
    CWinCustomCurveFitDlg dialog(nullptr);
    dialog.SetText(start);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::string text = dialog.GetText();
    {
        const QSignalBlocker blocker(m_pEquations);
        m_pEquations->addItem(ToQString(text));
    }
    // The text goes to the end of both the list and m_CustomFunctions, so row kGeneralCount + n
    // stays entry n. OnDeleteFunction relies on this.
    m_Data.m_CustomFunctions.push_back(text);
    SelectEquation(m_pEquations->count() - 1);
    OnSelChangeEquation();
}

void CWinCurveFitDlg::OnDeleteFunction()
{
    const int index = m_pEquations->currentRow();
    if (index < kGeneralCount)
        return;
    const auto function = static_cast<std::size_t>(index - kGeneralCount);
    if (function < m_Data.m_CustomFunctions.size())
        m_Data.m_CustomFunctions.erase(m_Data.m_CustomFunctions.begin() +
                                       static_cast<std::ptrdiff_t>(function));
    {
        // Removing the current row moves the selection; the blocked signals keep that from being
        // handled before SelectEquation picks the row.
        const QSignalBlocker blocker(m_pEquations);
        // takeItem hands over ownership of the item, so it has to be deleted here.
        delete m_pEquations->takeItem(index);
    }
    // Goes to the row above; after the first user function that is the last general equation.
    SelectEquation(index - 1);
    OnSelChangeEquation();
}

// ---- The column of fitted values ----

void CWinCurveFitDlg::OnCreateColumn() { m_pDataSet->setVisible(m_pCreateColumn->isChecked()); }

// The add entry must stay last, because IsAddNewDataSetChosen goes by position. An extra name
// stands just before it.
void CWinCurveFitDlg::FillDataSets(const std::string& extraName)
{
    const QSignalBlocker blocker(m_pDataSet);
    m_pDataSet->clear();
    for (const std::string& name : m_OfferedNames)
        m_pDataSet->addItem(ToQString(name));
    if (!extraName.empty())
        m_pDataSet->addItem(ToQString(extraName));
    m_pDataSet->addItem(ToQString(LoadResourceString(GStringID::kAddNewDataSet)));
    // With two offered names and an extra one the combo has 4 entries, and 4 - 2 = 2 selects the
    // extra name.
    m_pDataSet->setCurrentIndex(extraName.empty() ? 0 : m_pDataSet->count() - 2);
}

bool CWinCurveFitDlg::IsAddNewDataSetChosen() const
{
    return m_pDataSet->currentIndex() == m_pDataSet->count() - 1;
}

// Rebuilds the combo from the offered names plus the new one, so a name added this way earlier is
// dropped. A cancel or an empty name returns false and leaves the combo as it was.
bool CWinCurveFitDlg::ChooseNewDataSet()
{
    CWinNewDataSetDlg dialog(nullptr);
    if (dialog.exec() != QDialog::Accepted || dialog.GetNewName().empty())
        return false;
    FillDataSets(dialog.GetNewName());
    return true;
}

void CWinCurveFitDlg::OnSelChangeDataSet()
{
    if (IsAddNewDataSetChosen())
        ChooseNewDataSet();
}

// ---- The preview ----

void CWinCurveFitDlg::RemovePreviewTrace()
{
    // Only takes the trace off; a caller that wants the change seen at once also calls
    // RepaintPreview.
    GUIGraphCartesian* preview = GetPreviewGraph();
    if (preview != nullptr && m_Data.m_pBox != nullptr)
        preview->RemoveTrace(m_Data.m_pBox->GetFunctionID());
}

void CWinCurveFitDlg::RepaintPreview() { m_pPreview->update(); }

void CWinCurveFitDlg::OnAutoscale(int mode)
{
    if (GUIGraphCartesian* preview = GetPreviewGraph())
        preview->Autoscale(mode);
    RepaintPreview();
}

void CWinCurveFitDlg::OnZoomIn()
{
    if (GUIGraphCartesian* preview = GetPreviewGraph())
        preview->ZoomIn();
    RepaintPreview();
}

void CWinCurveFitDlg::OnZoomOut()
{
    if (GUIGraphCartesian* preview = GetPreviewGraph())
        preview->ZoomOut();
    RepaintPreview();
}
