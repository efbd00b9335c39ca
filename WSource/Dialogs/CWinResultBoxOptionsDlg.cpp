/*
 * Builds the shared groups of an options dialog and moves values between their controls and a
 * record. A derived dialog constructs this base, puts its own widgets into the reserved layout,
 * calls the show templates of the header before the dialog runs and the read templates afterwards.
 * Each value travels with a "set" flag: an unset one appears as a blank control. For the colour
 * that state lives in m_bColorSet, while for the precision it is read back from the controls
 * themselves.
 */
#include "WSource/Dialogs/CWinResultBoxOptionsDlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "GSource/Core/GHelp.h"
#include "GSource/Drawing/GColorConversion.h"
#include "WSource/Dialogs/ColorPairHandlers.h"
#include "WSource/Dialogs/DialogButtons.h"
#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Shell/CColorButton.h"
#include "WSource/Shell/CColorComboBox.h"

namespace {

// The program-wide largest displayed precision.
constexpr int kMaxPrecision = 9;

// Checks neither radio of the pair.
void ClearPair(QRadioButton* first, QRadioButton* second)
{
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while
    // both are cleared and then restored for the user's next click.
    QButtonGroup* group = first->group();
    group->setExclusive(false);
    first->setChecked(false);
    second->setChecked(false);
    group->setExclusive(true);
}

}  // namespace

CWinResultBoxOptionsDlg::CWinResultBoxOptionsDlg(int templateID, GHelpTopic helpTopic,
                                                 const QString& caption, const ControlIDs& ids,
                                                 const QString& precisionTitle, QWidget* parent)
    : CWinSmartDialog(templateID, parent), m_HelpTopic(helpTopic),
      m_Font(ids.fontName, ids.fontSize, this), m_pOwnControls(new QVBoxLayout)
{
    setWindowTitle(caption);
    auto* font = new QGroupBox(tr("&Font:"), this);
    auto* fontRow = new QHBoxLayout(font);
    fontRow->addWidget(m_Font.FontList(), 1);
    fontRow->addWidget(m_Font.SizeList());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(font);
    // With a swatch id of 0 the colour and precision pointers stay null, so such a dialog must not
    // call ShowColorAndPrecision or ReadColorAndPrecision, which dereference them.
    if (ids.swatch != 0)
        BuildColorAndPrecision(ids, precisionTitle, layout);
    // Added while still empty: what a derived constructor puts in later still appears above the
    // buttons.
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
    // An explicit group is needed because ClearPair reaches it through group(), which is null for
    // radios that are merely auto-exclusive.
    auto* pair = new QButtonGroup(this);
    pair->addButton(m_pDecimalPlaces);
    pair->addButton(m_pSignificantFigures);
    m_pSwatch->setFixedSize(40, 22);
    m_pSwatch->AttachColorCombo(m_pColorCombo);
    m_pPrecision->setEditable(true);
    m_pPrecision->setInsertPolicy(QComboBox::NoInsert);
    // The items run from 0 upwards, so a row's index is its number of digits; ShowPrecision and
    // ReadPrecision rely on that.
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

    // Either way of choosing a colour marks it as set, so a colour that opened blank is then
    // written back by ReadColor.
    ChooseColorOnClick(m_pSwatch, [this] { m_bColorSet = true; });
    FollowColorList(m_pSwatch, m_pColorCombo, [this] { m_bColorSet = true; });
}

void CWinResultBoxOptionsDlg::OpenHelpTopic() { ShowHelp(m_HelpTopic); }

void CWinResultBoxOptionsDlg::ShowColor(bool set, const GRGBColor& color)
{
    m_bColorSet = set;
    if (set)
        m_pSwatch->SetColor(ColorToCOLORREF(color), true);
    else
        m_pColorCombo->setCurrentIndex(-1);
}

// When no colour is set, *color is left untouched and just the flag is written.
void CWinResultBoxOptionsDlg::ReadColor(bool* set, GRGBColor* color) const
{
    *set = m_bColorSet;
    if (m_bColorSet)
        *color = COLORREFToColor(m_pSwatch->GetColor());
}

// A precision beyond the list opens with nothing selected.
void CWinResultBoxOptionsDlg::ShowPrecision(bool set, int precision, bool modeSet, bool decimal)
{
    // A set precision of 12 is not listed, so the box opens blank with index -1; ReadPrecision
    // then skips it and the record keeps its 12.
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
    // The digits and the mode are read independently: choosing Decimal Places while the number is
    // blank changes the mode alone.
    if (m_pPrecision->currentIndex() != -1) {
        *set = true;
        *precision = m_pPrecision->currentIndex();
    }
    if (m_pDecimalPlaces->isChecked() || m_pSignificantFigures->isChecked()) {
        *modeSet = true;
        *decimal = m_pDecimalPlaces->isChecked();
    }
}
