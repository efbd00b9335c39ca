#include "WSource/Dialogs/CWinResultBoxOptionsDlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "GSource/Core/GFontSpec.h"
#include "GSource/Core/GHelp.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Drawing/GColorConversion.h"
#include "WSource/Dialogs/DialogButtons.h"
#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Shell/CColorButton.h"
#include "WSource/Shell/CColorComboBox.h"
#include "WSource/Shell/FillFontCombo.h"

namespace {

constexpr int kSmallestSize = GFontSpec::kStandardSizes[0];
constexpr int kLargestSize = GFontSpec::kStandardSizes[GFontSpec::kStandardSizeCount - 1];
// The program-wide largest displayed precision.
constexpr int kMaxPrecision = 9;

// Checks neither radio of the pair.
void ClearPair(QRadioButton* first, QRadioButton* second)
{
    QButtonGroup* group = first->group();
    group->setExclusive(false);
    first->setChecked(false);
    second->setChecked(false);
    group->setExclusive(true);
}

}  // namespace

CWinResultBoxOptionsDlg::CWinResultBoxOptionsDlg(int templateID, int helpTopic,
                                                 const QString& caption, const ControlIDs& ids,
                                                 const QString& precisionTitle, QWidget* parent)
    : CWinSmartDialog(templateID, parent), m_nHelpTopic(helpTopic),
      m_pFontName(NamedControl(new QComboBox(this), ids.fontName)),
      m_pFontSize(NamedControl(new QComboBox(this), ids.fontSize)), m_pOwnControls(new QVBoxLayout)
{
    setWindowTitle(caption);
    FillFontCombo(m_pFontName);
    m_pFontName->model()->sort(0);
    m_pFontSize->setEditable(true);
    m_pFontSize->setInsertPolicy(QComboBox::NoInsert);
    for (int size : GFontSpec::kStandardSizes)
        m_pFontSize->addItem(QString::number(size));

    auto* font = new QGroupBox(tr("&Font:"), this);
    auto* fontRow = new QHBoxLayout(font);
    fontRow->addWidget(m_pFontName, 1);
    fontRow->addWidget(m_pFontSize);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(font);
    if (ids.swatch != 0)
        BuildColorAndPrecision(ids, precisionTitle, layout);
    layout->addLayout(m_pOwnControls);
    layout->addWidget(MakeOkCancelButtons(this, MakeHelpButton()));
}

void CWinResultBoxOptionsDlg::BuildColorAndPrecision(const ControlIDs& ids,
                                                     const QString& precisionTitle,
                                                     QVBoxLayout* layout)
{
    m_pSwatch = NamedControl(new CColorButton(this), ids.swatch);
    m_pColorCombo = NamedControl(new CColorComboBox(this), ids.colorCombo);
    m_pPrecision = NamedControl(new QComboBox(this), ids.precision);
    m_pDecimalPlaces =
        NamedControl(new QRadioButton(tr("Decimal Places"), this), ids.decimalPlaces);
    m_pSignificantFigures =
        NamedControl(new QRadioButton(tr("Significant Figures"), this), ids.significantFigures);
    auto* pair = new QButtonGroup(this);
    pair->addButton(m_pDecimalPlaces);
    pair->addButton(m_pSignificantFigures);
    m_pSwatch->setFixedSize(40, 22);
    m_pSwatch->AttachColorCombo(m_pColorCombo);
    m_pPrecision->setEditable(true);
    m_pPrecision->setInsertPolicy(QComboBox::NoInsert);
    for (int digits = 0; digits <= kMaxPrecision; ++digits)
        m_pPrecision->addItem(QString::number(digits));

    auto* color = new QGroupBox(tr("&Color:"), this);
    auto* colorRow = new QHBoxLayout(color);
    colorRow->addWidget(m_pSwatch);
    colorRow->addWidget(m_pColorCombo, 1);
    auto* precision = new QGroupBox(precisionTitle, this);
    auto* precisionRow = new QHBoxLayout(precision);
    precisionRow->addWidget(m_pPrecision);
    precisionRow->addWidget(m_pDecimalPlaces);
    precisionRow->addWidget(m_pSignificantFigures);
    layout->addWidget(color);
    layout->addWidget(precision);

    connect(m_pSwatch, &QPushButton::clicked, this, [this] { OnSwatchClicked(); });
    connect(m_pColorCombo, &QComboBox::activated, this, [this] { OnColorComboSelChange(); });
}

void CWinResultBoxOptionsDlg::OpenHelpTopic() { ShowHelp(m_nHelpTopic); }

// A name that is not among the installed faces opens with nothing selected.
void CWinResultBoxOptionsDlg::ShowFontName(bool set, const std::string& name)
{
    const int index = set ? m_pFontName->findText(ToQString(name), Qt::MatchExactly) : -1;
    m_pFontName->setCurrentIndex(index);
}

void CWinResultBoxOptionsDlg::ReadFontName(bool* set, std::string* name) const
{
    *set = m_pFontName->currentIndex() != -1;
    if (*set)
        *name = ToStdString(m_pFontName->currentText());
}

// A size not in the list shows as typed text.
void CWinResultBoxOptionsDlg::ShowFontSize(bool set, int size)
{
    m_pFontSize->setCurrentIndex(-1);
    m_pFontSize->setEditText(set ? QString::number(size) : QString());
}

// A text without a number (left blank where the boxes differ) keeps the size as it came; a
// number is held to the offered range. A number left as it was shown keeps its set flag.
void CWinResultBoxOptionsDlg::ReadFontSize(bool* set, int* size) const
{
    long typed = 0;
    if (!ParseLong(ToStdString(m_pFontSize->currentText()), &typed))
        return;
    const int clamped = static_cast<int>(std::clamp<long>(typed, kSmallestSize, kLargestSize));
    const bool untouched = m_pFontSize->currentIndex() == -1 && clamped == *size;
    if (!untouched)
        *set = true;
    *size = clamped;
}

void CWinResultBoxOptionsDlg::ShowColor(bool set, const GRGBColor& color)
{
    m_bColorSet = set;
    if (set)
        m_pSwatch->SetColor(ColorToCOLORREF(color), true);
    else
        m_pColorCombo->setCurrentIndex(-1);
}

void CWinResultBoxOptionsDlg::ReadColor(bool* set, GRGBColor* color) const
{
    *set = m_bColorSet;
    if (m_bColorSet)
        *color = COLORREFToColor(m_pSwatch->GetColor());
}

// A precision beyond the list opens with nothing selected.
void CWinResultBoxOptionsDlg::ShowPrecision(bool set, int precision, bool modeSet, bool decimal)
{
    const bool listed = set && precision >= 0 && precision <= kMaxPrecision;
    m_pPrecision->setCurrentIndex(listed ? precision : -1);
    if (!listed)
        m_pPrecision->setEditText(QString());
    if (modeSet)
        (decimal ? m_pDecimalPlaces : m_pSignificantFigures)->setChecked(true);
    else
        ClearPair(m_pDecimalPlaces, m_pSignificantFigures);
}

// Nothing selected keeps the precision as it came.
void CWinResultBoxOptionsDlg::ReadPrecision(bool* set, int* precision, bool* modeSet,
                                            bool* decimal) const
{
    if (m_pPrecision->currentIndex() != -1) {
        *set = true;
        *precision = m_pPrecision->currentIndex();
    }
    if (m_pDecimalPlaces->isChecked() || m_pSignificantFigures->isChecked()) {
        *modeSet = true;
        *decimal = m_pDecimalPlaces->isChecked();
    }
}

void CWinResultBoxOptionsDlg::OnSwatchClicked()
{
    if (m_pSwatch->ChooseColor())
        m_bColorSet = true;
}

void CWinResultBoxOptionsDlg::OnColorComboSelChange()
{
    m_bColorSet = true;
    m_pSwatch->OnColorComboSelChange();
}
