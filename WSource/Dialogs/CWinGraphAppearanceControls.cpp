/*
 * Builds the title and grid controls shared by graph dialogs and records in m_Flags which of the
 * title text and the three colours are set. The fill methods read the colour flags to decide
 * whether to show a colour or a blank, so the flags need their starting values before a fill.
 * After that, user actions raise them, and the owner reads the values back through TitleText,
 * SwatchColor and StoreStyle.
 */
#include "WSource/Dialogs/CWinGraphAppearanceControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>

#include "GSource/Drawing/GColorConversion.h"
#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Shell/CColorButton.h"
#include "WSource/Shell/CColorComboBox.h"
#include "WSource/Shell/CTickStyleComboBox.h"

namespace {

CColorButton* MakeSwatch(QWidget* owner, int id)
{
    auto* swatch = NamedControl(new CColorButton(owner), id);
    swatch->setFixedSize(40, 22);
    return swatch;
}

// With grays set the list is switched to its gray list; the two tick colours use that and the
// title colour does not.
CColorComboBox* MakeColorList(QWidget* owner, int id, bool grays)
{
    auto* colors = NamedControl(new CColorComboBox(owner), id);
    colors->SetGrayList(grays);
    return colors;
}

// The swatch and its list are joined before the colour is set, as the swatch is what receives the
// colour. When the colour is not set, the list is left without a selection.
void FillColorPair(CColorButton* swatch, CColorComboBox* colors, bool set, const GRGBColor& color)
{
    colors->clear();
    swatch->AttachColorCombo(colors);
    if (set)
        swatch->SetColor(ColorToCOLORREF(color), true);
    else
        colors->setCurrentIndex(-1);
}

void FillStyle(CTickStyleComboBox* combo, bool set, int32_t style)
{
    combo->clear();
    combo->FillList();
    // The style number is used as the list index, so it is checked against the list first. In a
    // list of four entries 2 selects index 2, while 4 or -1 selects nothing.
    combo->setCurrentIndex(set && style >= 0 && style < combo->count() ? style : -1);
}

}  // namespace

// The controls belong to the owner or to the group boxes in it, but the connections below capture
// this. The object therefore has to live as long as the controls can still send signals.
CWinGraphAppearanceControls::CWinGraphAppearanceControls(QWidget* owner, const IDs& ids)
    : m_pTitle(NamedControl(new QLineEdit(owner), ids.title)),
      m_pTitleSwatch(MakeSwatch(owner, ids.titleSwatch)),
      m_pTitleColors(MakeColorList(owner, ids.titleColors, false)),
      m_pMajorStyle(NamedControl(new CTickStyleComboBox(owner), ids.majorStyle)),
      m_pMajorSwatch(MakeSwatch(owner, ids.majorSwatch)),
      m_pMajorColors(MakeColorList(owner, ids.majorColors, true)),
      m_pMinorStyle(NamedControl(new CTickStyleComboBox(owner), ids.minorStyle)),
      m_pMinorSwatch(MakeSwatch(owner, ids.minorSwatch)),
      m_pMinorColors(MakeColorList(owner, ids.minorColors, true)),
      m_pTitleGroup(new QGroupBox(tr("&Title:"), owner)),
      m_pGridGroup(new QGroupBox(tr("Grid:"), owner))
{
    auto* titleRow = new QHBoxLayout(m_pTitleGroup);
    titleRow->addWidget(m_pTitle, 1);
    titleRow->addWidget(m_pTitleSwatch);
    titleRow->addWidget(m_pTitleColors);

    auto* grid = new QGridLayout(m_pGridGroup);
    grid->addWidget(MakeBuddyLabel(tr("Ma&jor Tick Style:"), m_pMajorStyle, owner), 0, 0);
    grid->addWidget(m_pMajorStyle, 0, 1);
    grid->addWidget(m_pMajorSwatch, 0, 2);
    grid->addWidget(m_pMajorColors, 0, 3);
    grid->addWidget(MakeBuddyLabel(tr("Mi&nor Tick Style:"), m_pMinorStyle, owner), 1, 0);
    grid->addWidget(m_pMinorStyle, 1, 1);
    grid->addWidget(m_pMinorSwatch, 1, 2);
    grid->addWidget(m_pMinorColors, 1, 3);

    // textEdited comes only from the user's typing, so the setText in FillTitle does not raise the
    // flag.
    QObject::connect(m_pTitle, &QLineEdit::textEdited, owner, [this] { m_Flags.title = true; });
    ConnectColorPair(m_pTitleSwatch, m_pTitleColors, &Flags::titleColor);
    ConnectColorPair(m_pMajorSwatch, m_pMajorColors, &Flags::majorColor);
    ConnectColorPair(m_pMinorSwatch, m_pMinorColors, &Flags::minorColor);
}

// The member pointer names the flag that belongs to the pair, so one routine serves all three
// colours.
void CWinGraphAppearanceControls::ConnectColorPair(CColorButton* swatch, CColorComboBox* colors,
                                                   bool Flags::*flag)
{
    // The swatch runs the chooser itself; here the chooser's answer must also raise the flag.
    QObject::disconnect(swatch, &QPushButton::clicked, swatch, nullptr);
    // Connected after the disconnect, which drops every clicked connection from the swatch to
    // itself and would take this one too. A chooser that returns false leaves the flag as it was.
    QObject::connect(swatch, &QPushButton::clicked, swatch, [this, swatch, flag] {
        if (swatch->ChooseColor())
            m_Flags.*flag = true;
    });
    // activated reports only the user's picks, so filling the list or setting its index from code
    // leaves the flag alone.
    QObject::connect(colors, &QComboBox::activated, swatch, [this, swatch, flag] {
        m_Flags.*flag = true;
        // SwatchColor reads the swatch and not the list, so a pick in the list has to be handed on
        // to the swatch.
        swatch->OnColorComboSelChange();
    });
}

void CWinGraphAppearanceControls::FillTitle(bool titleSet, const std::string& title,
                                            const GRGBColor& color)
{
    // Without a set title the edit is left as it is, not cleared.
    if (titleSet)
        m_pTitle->setText(ToQString(title));
    FillColorPair(m_pTitleSwatch, m_pTitleColors, m_Flags.titleColor, color);
}

void CWinGraphAppearanceControls::FillGrid(bool majorSet, int32_t major,
                                           const GRGBColor& majorColor, bool minorSet,
                                           int32_t minor, const GRGBColor& minorColor)
{
    // Whether a style is set comes in as an argument, while for the colours it comes from m_Flags.
    FillStyle(m_pMajorStyle, majorSet, major);
    FillStyle(m_pMinorStyle, minorSet, minor);
    FillColorPair(m_pMajorSwatch, m_pMajorColors, m_Flags.majorColor, majorColor);
    FillColorPair(m_pMinorSwatch, m_pMinorColors, m_Flags.minorColor, minorColor);
}

std::string CWinGraphAppearanceControls::TitleText() const { return ToStdString(m_pTitle->text()); }

// Reverses the conversion in FillColorPair. The result says nothing about whether the colour is
// set; the matching flag tells that.
GRGBColor CWinGraphAppearanceControls::SwatchColor(const CColorButton* swatch)
{
    return COLORREFToColor(swatch->GetColor());
}

void CWinGraphAppearanceControls::StoreStyle(const CTickStyleComboBox* combo, bool* set,
                                             int32_t* style)
{
    *set = combo->currentIndex() >= 0;
    // Reverses FillStyle: index 2 stores style 2, and without a selection the caller's style stays
    // as it was.
    if (*set)
        *style = combo->currentIndex();
}
