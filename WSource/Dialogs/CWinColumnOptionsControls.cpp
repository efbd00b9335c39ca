/*
 * Shows a GColumnOptions record in a set of controls and reads it back. Most values in the record
 * have a flag saying whether there is a value at all; Fill shows a missing choice as no selection,
 * an unchecked pair or a third check state, and Read turns these back into flags. Two rules enable
 * the error controls: ApplyErrorBarEnableRule follows the check box and then calls
 * ApplyErrorSourceEnableRule, which decides between the constant and the column. CheckTypedNumbers
 * is separate from Read, which puts 0 for an error value it cannot parse, so a caller that wants
 * bad text refused has to ask first.
 */
#include "WSource/Dialogs/CWinColumnOptionsControls.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Drawing/GColorConversion.h"
#include "Resources/StringIDs.h"
#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Shell/CColorButton.h"
#include "WSource/Shell/CColorComboBox.h"
#include "WSource/Shell/CPPComboBox.h"
#include "WSource/Shell/CWinSmartCheckBox.h"

namespace {

constexpr int kStyleID = 1645;
constexpr int kIntervalID = 1644;
constexpr int kColorButtonID = 1695;
constexpr int kColorComboID = 1412;
constexpr int kPrecisionID = 1916;
constexpr int kDecimalPlacesID = 1418;
constexpr int kSignificantFiguresID = 1420;
constexpr int kUseErrorsID = 1647;
constexpr int kPercentageID = 1422;
constexpr int kFixedValueID = 1424;
constexpr int kErrorConstantID = 1426;
constexpr int kUseColumnID = 1430;
constexpr int kErrorValueID = 1414;
constexpr int kErrorColumnID = 1444;
// The largest displayed precision a column offers.
constexpr int kMaxPrecision = GColumn::kMostPrecisionShown;

QRadioButton* MakeRadio(const QString& text, int id, QWidget* parent)
{
    return NamedControl(new QRadioButton(text, parent), id);
}

// The two radios of one choice; neither is checked until a value is shown.
void PairUp(QRadioButton* first, QRadioButton* second, QWidget* owner)
{
    // The owner is the group's parent and deletes it. ShowPair reaches the group through
    // first->group(), so a pair has to be joined here before it is shown.
    auto* group = new QButtonGroup(owner);
    group->addButton(first);
    group->addButton(second);
}

// Checks `first` when the value is true, `second` when false; checks neither without a value.
void ShowPair(QRadioButton* first, QRadioButton* second, bool hasValue, bool value)
{
    // An exclusive group does not let its checked button be unchecked, so exclusiveness is lifted
    // while both are cleared and then restored for the user's clicks.
    if (!hasValue) {
        QButtonGroup* group = first->group();
        group->setExclusive(false);
        first->setChecked(false);
        second->setChecked(false);
        group->setExclusive(true);
        return;
    }
    (value ? first : second)->setChecked(true);
}

// has = one of the pair is checked; value = the first is.
void ReadPair(const QRadioButton* first, const QRadioButton* second, bool* hasValue, bool* value)
{
    *hasValue = first->isChecked() || second->isChecked();
    // With neither checked, *value keeps what the caller had in it; only the flag is written.
    if (*hasValue)
        *value = first->isChecked();
}

}  // namespace

CWinColumnOptionsControls::CWinColumnOptionsControls(QWidget* parent)
    : QWidget(parent), m_pStyle(NamedControl(new CPPComboBox(this), kStyleID)),
      m_pInterval(NamedControl(new QLineEdit(this), kIntervalID)),
      m_pColorButton(NamedControl(new CColorButton(this), kColorButtonID)),
      m_pColorCombo(NamedControl(new CColorComboBox(this), kColorComboID)),
      m_pPrecision(NamedControl(new QComboBox(this), kPrecisionID)),
      m_pDecimalPlaces(MakeRadio(tr("&Decimal Places"), kDecimalPlacesID, this)),
      m_pSignificantFigures(MakeRadio(tr("&Significant Figures"), kSignificantFiguresID, this)),
      m_pUseErrors(
          NamedControl(new CWinSmartCheckBox(tr("Error Bar Calculations"), this), kUseErrorsID)),
      m_pPercentage(MakeRadio(tr("&Percentage"), kPercentageID, this)),
      m_pFixedValue(MakeRadio(tr("&Fixed Value"), kFixedValueID, this)),
      m_pErrorConstant(MakeRadio(tr("Error &Constant: "), kErrorConstantID, this)),
      m_pUseColumn(MakeRadio(tr("&Use Column:"), kUseColumnID, this)),
      m_pErrorValue(NamedControl(new QLineEdit(this), kErrorValueID)),
      m_pErrorColumn(NamedControl(new QComboBox(this), kErrorColumnID))
{
    // Radio buttons with the same parent exclude one another by default. The four error radios end
    // up in one group box, so without these groups checking Use Column would uncheck Fixed Value,
    // though the two answer different questions.
    PairUp(m_pDecimalPlaces, m_pSignificantFigures, this);
    PairUp(m_pPercentage, m_pFixedValue, this);
    PairUp(m_pErrorConstant, m_pUseColumn, this);
    m_pColorButton->setFixedSize(40, 22);

    auto* markers = new QGroupBox(tr("Point Protectors:"), this);
    auto* markerGrid = new QGridLayout(markers);
    markerGrid->addWidget(MakeBuddyLabel(tr("St&yle:"), m_pStyle, markers), 0, 0);
    markerGrid->addWidget(m_pStyle, 0, 1, 1, 2);
    markerGrid->addWidget(MakeBuddyLabel(tr("Display &Every"), m_pInterval, markers), 1, 0);
    markerGrid->addWidget(m_pInterval, 1, 1);
    markerGrid->addWidget(new QLabel(tr("Points"), markers), 1, 2);

    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(MakeBuddyLabel(tr("C&olor:"), m_pColorButton, this));
    colorRow->addWidget(m_pColorButton);
    colorRow->addWidget(m_pColorCombo, 1);

    auto* precision = new QGroupBox(tr("Displayed Precision:"), this);
    auto* precisionRow = new QHBoxLayout(precision);
    precisionRow->addWidget(m_pPrecision);
    precisionRow->addWidget(m_pDecimalPlaces);
    precisionRow->addWidget(m_pSignificantFigures);

    auto* errors = new QGroupBox(this);
    auto* errorGrid = new QGridLayout(errors);
    errorGrid->addWidget(m_pUseErrors, 0, 0, 1, 2);
    errorGrid->addWidget(m_pPercentage, 1, 0);
    errorGrid->addWidget(m_pFixedValue, 1, 1);
    errorGrid->addWidget(m_pErrorConstant, 2, 0);
    errorGrid->addWidget(m_pErrorValue, 2, 1);
    errorGrid->addWidget(m_pUseColumn, 3, 0);
    errorGrid->addWidget(m_pErrorColumn, 3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(markers);
    layout->addLayout(colorRow);
    layout->addWidget(precision);
    layout->addWidget(errors);

    connect(m_pColorCombo, &QComboBox::activated, m_pColorButton,
            [this] { m_pColorButton->OnColorComboSelChange(); });
    // clicked fires for the user's clicks but not when code sets a state, so Fill has to run the
    // enable rules itself.
    connect(m_pUseErrors, &QCheckBox::clicked, this, [this] { ApplyErrorBarEnableRule(); });
    connect(m_pUseColumn, &QRadioButton::clicked, this, [this] { OnUseColumnClicked(); });
    connect(m_pErrorConstant, &QRadioButton::clicked, this,
            [this] { ApplyErrorSourceEnableRule(); });
}

void CWinColumnOptionsControls::Fill(const GColumnOptions& options)
{
    m_pStyle->FillList();
    m_pStyle->setCurrentIndex(options.m_bHasStyle ? options.m_nStyle : -1);
    if (options.m_bHasInterval)
        m_pInterval->setText(QString::number(options.m_nInterval));
    m_pColorCombo->clear();
    m_pColorButton->AttachColorCombo(m_pColorCombo);
    if (options.m_bHasColor)
        m_pColorButton->SetColor(ColorToCOLORREF(options.m_Color), true);
    else
        m_pColorCombo->setCurrentIndex(-1);
    ShowPair(m_pDecimalPlaces, m_pSignificantFigures, options.m_bHasPrecisionDecimal,
             options.m_bPrecisionDecimal);
    m_pPrecision->clear();
    // Items run from 0 upwards without gaps, so an item's index is its number of digits: a
    // precision of 3 selects index 3, and Read takes the index straight back as the precision.
    for (int digits = 0; digits <= kMaxPrecision; ++digits)
        m_pPrecision->addItem(QString::number(digits));
    m_pPrecision->setCurrentIndex(options.m_bHasPrecision ? options.m_nPrecision : -1);
    m_pUseErrors->SetTriState(options.m_bHasUseErrorCalculations, options.m_bUseErrorCalculations);
    // Fixed Value comes first because true means fixed. Read passes the pair in the same order;
    // swapping it in one place alone would invert the setting.
    ShowPair(m_pFixedValue, m_pPercentage, options.m_bHasErrorFixed, options.m_bErrorFixed);
    if (options.m_bHasErrorValue)
        m_pErrorValue->setText(
            ToQString(NumberToText(options.m_ErrorValue, 0, kNumberFormatGeneral)));
    ShowPair(m_pErrorConstant, m_pUseColumn, options.m_bHasErrorConstant, options.m_bErrorConstant);
    m_pErrorColumn->clear();
    for (const std::string& name : options.m_ErrorColumnNames)
        m_pErrorColumn->addItem(ToQString(name));
    // The index counts within m_ErrorColumnNames, so the names are added in their given order,
    // without sorting or skipping.
    m_pErrorColumn->setCurrentIndex(options.m_bHasErrorColumn ? options.m_nErrorColumnIndex : -1);
    ApplyErrorSourceEnableRule();
    // The rules come last because they look at the check box, the radios and the column list, and
    // may select the first column if none is selected.
    ApplyErrorBarEnableRule();
}

// Typed numbers: the whole number or decimal number the text starts with; a text that starts
// with none reads 0.
void CWinColumnOptionsControls::Read(GColumnOptions* options) const
{
    options->m_nStyle = m_pStyle->currentIndex();
    options->m_bHasStyle = options->m_nStyle != -1;
    const std::string interval = ToStdString(m_pInterval->text());
    options->m_bHasInterval = !interval.empty();
    if (options->m_bHasInterval)
        options->m_nInterval = LeadingIntegerClamped(interval);
    // Whether there is a colour depends on the list's selection, not on the button. With nothing
    // selected the button's colour is still stored, but the flag marks it as no value.
    options->m_bHasColor = m_pColorCombo->currentIndex() != -1;
    options->m_Color = COLORREFToColor(m_pColorButton->GetColor());
    ReadPair(m_pDecimalPlaces, m_pSignificantFigures, &options->m_bHasPrecisionDecimal,
             &options->m_bPrecisionDecimal);
    // With nothing selected, both precision fields keep what the caller passed in, unlike the
    // style and the error column, whose index and flag are always written.
    if (m_pPrecision->currentIndex() != -1) {
        options->m_bHasPrecision = true;
        options->m_nPrecision = m_pPrecision->currentIndex();
    }
    m_pUseErrors->GetTriState(&options->m_bHasUseErrorCalculations,
                              &options->m_bUseErrorCalculations);
    ReadPair(m_pFixedValue, m_pPercentage, &options->m_bHasErrorFixed, &options->m_bErrorFixed);
    const std::string errorValue = ToStdString(m_pErrorValue->text());
    options->m_bHasErrorValue = !errorValue.empty();
    if (options->m_bHasErrorValue) {
        double value = 0.0;
        // Text that does not parse gives 0 while the flag stays true, since something was typed.
        options->m_ErrorValue = ParseDouble(errorValue, &value) ? value : 0.0;
    }
    ReadPair(m_pErrorConstant, m_pUseColumn, &options->m_bHasErrorConstant,
             &options->m_bErrorConstant);
    options->m_nErrorColumnIndex = m_pErrorColumn->currentIndex();
    options->m_bHasErrorColumn = options->m_nErrorColumnIndex != -1;
}

bool CWinColumnOptionsControls::CheckTypedNumbers() const
{
    const std::string errorValue = ToStdString(m_pErrorValue->text());
    // An empty field passes because it means no value, which Read records as a false flag.
    if (errorValue.empty() || ParseDouble(errorValue, nullptr))
        return true;
    MessageBoxOK(LoadResourceString(GStringID::kErrorValueNotNumber));
    // The focus moves after the message box has closed, and the text is selected so that typing
    // replaces it.
    m_pErrorValue->setFocus();
    m_pErrorValue->selectAll();
    return false;
}

void CWinColumnOptionsControls::ApplyErrorBarEnableRule()
{
    // A partly checked box, which stands for no value, counts as off, so the error controls stay
    // disabled until the user checks it.
    const bool on = m_pUseErrors->checkState() == Qt::Checked;
    for (QRadioButton* radio : {m_pPercentage, m_pFixedValue, m_pErrorConstant, m_pUseColumn})
        radio->setEnabled(on);
    // The value field and the column list depend on the check box as well as on the radios, so
    // they are worked out again here.
    ApplyErrorSourceEnableRule();
}

void CWinColumnOptionsControls::ApplyErrorSourceEnableRule()
{
    // The check box is tested again because clicks on the source radios call this method directly.
    const bool on = m_pUseErrors->checkState() == Qt::Checked;
    // With neither source radio checked this is false, so the column side wins. With the check box
    // on, Error Constant enables the value field and disables the list; Use Column or no choice
    // does the reverse. With it off, both are disabled.
    const bool constant = m_pErrorConstant->isChecked();
    m_pErrorColumn->setEnabled(on && !constant);
    m_pErrorValue->setEnabled(on && constant);
    // A column that is already selected is kept. The count test leaves an empty list at -1, which
    // Read reports as no error column.
    if (on && !constant && m_pErrorColumn->currentIndex() == -1 && m_pErrorColumn->count() > 0)
        m_pErrorColumn->setCurrentIndex(0);
}

// A column's values are error amounts, not percentages of it.
void CWinColumnOptionsControls::OnUseColumnClicked()
{
    ApplyErrorSourceEnableRule();
    // The button group unchecks Percentage in the same step. setChecked does not emit clicked, so
    // no click handler runs from here.
    m_pFixedValue->setChecked(true);
}
