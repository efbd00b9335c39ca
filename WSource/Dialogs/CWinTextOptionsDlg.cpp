/*
 * Edits a record of text style options, filled into the controls by exec and read back by OK into
 * a copy that GUIText::ConfirmTextOptions must let through. Most set flags are worked out from the
 * controls when OK is pressed. The two colour flags are different: the handlers connected in the
 * constructor raise them in m_Options during editing, and the copy made by OK carries them along.
 * Each colour has a button that holds the colour and a list attached to it.
 */
#include "WSource/Dialogs/CWinTextOptionsDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "GSource/Core/GHelp.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/PageObjects/GUIText.h"
#include "WSource/Dialogs/CWinFontChoice.h"
#include "WSource/Dialogs/CWinTriStateBox.h"
#include "WSource/Dialogs/ColorPairHandlers.h"
#include "WSource/Dialogs/DialogButtonRow.h"
#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Shell/CColorButton.h"
#include "WSource/Shell/CColorComboBox.h"

namespace {

// Position of the transparent entry in the background list. Filling and reading both rely on it,
// so it must agree with where SetTransparentEntry puts that entry.
constexpr int kTransparentEntry = 0;

}  // namespace

// The order of the buttons in m_Justifications is part of the data: the index is the stored
// justification, so Left is 0, Center 1 and Right 2.
CWinTextOptionsDlg::CWinTextOptionsDlg(QWidget* parent)
    : CWinSmartDialog(kTemplateID, parent),
      m_pFont(std::make_unique<CWinFontChoice>(1320, 1326, this)),
      m_pBold(new CWinTriStateBox(tr("&Bold"), 1307, this)),
      m_pUnderline(new CWinTriStateBox(tr("&Underline"), 1314, this)),
      m_pItalic(new CWinTriStateBox(tr("&Italic"), 1312, this)),
      m_Justifications{NamedControl(new QRadioButton(tr("&Left"), this), 1658),
                       NamedControl(new QRadioButton(tr("&Center"), this), 1660),
                       NamedControl(new QRadioButton(tr("&Right"), this), 1662)},
      m_pTextColor(NamedControl(new CColorButton(this), 1334)),
      m_pTextColorList(NamedControl(new CColorComboBox(this), 1330)),
      m_pBackground(NamedControl(new CColorButton(this), 1338)),
      m_pBackgroundList(NamedControl(new CColorComboBox(this), 1336)),
      m_pMakeAllVisible(new CWinTriStateBox(tr("&Make All Text Visible"), 1961, this))
{
    setWindowTitle(tr("Text Options"));
    auto* font = new QGroupBox(tr("&Font:"), this);
    auto* fontGrid = new QGridLayout(font);
    fontGrid->addWidget(m_pFont->FontList(), 0, 0, 1, 2);
    fontGrid->addWidget(m_pFont->SizeList(), 0, 2);
    fontGrid->addWidget(m_pBold, 1, 0);
    fontGrid->addWidget(m_pUnderline, 1, 1);
    fontGrid->addWidget(m_pItalic, 1, 2);

    auto* justification = new QGroupBox(tr("Justification:"), this);
    auto* justificationRow = new QHBoxLayout(justification);
    for (QRadioButton* radio : m_Justifications)
        justificationRow->addWidget(radio);

    auto* colors = new QGroupBox(tr("Color:"), this);
    auto* colorGrid = new QGridLayout(colors);
    colorGrid->addWidget(MakeBuddyLabel(tr("&Text:"), m_pTextColorList, this), 0, 0);
    colorGrid->addWidget(m_pTextColor, 0, 1);
    colorGrid->addWidget(m_pTextColorList, 0, 2);
    colorGrid->addWidget(MakeBuddyLabel(tr("Back&ground:"), m_pBackgroundList, this), 1, 0);
    colorGrid->addWidget(m_pBackground, 1, 1);
    colorGrid->addWidget(m_pBackgroundList, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(font);
    layout->addWidget(justification);
    layout->addWidget(colors);
    layout->addWidget(m_pMakeAllVisible);
    layout->addLayout(MakeDialogButtonRow(this, MakeHelpButton(), true));
    ConnectColorHandlers();
}

// The unique_ptr to CWinFontChoice needs the complete type here, which the header does not have.
CWinTextOptionsDlg::~CWinTextOptionsDlg() = default;

// Both ways of choosing a colour, button and list, raise the same flag. It has to be noted at the
// moment of choice, because ReadControls sees only the button's present colour and cannot tell a
// chosen one from one that was there all along.
void CWinTextOptionsDlg::ConnectColorHandlers()
{
    ChooseColorOnClick(m_pTextColor, [this] { m_Options.textColorSet = true; });
    FollowColorList(m_pTextColor, m_pTextColorList, [this] { m_Options.textColorSet = true; });
    ChooseColorOnClick(m_pBackground, [this] { m_Options.backgroundSet = true; });
    FollowColorList(m_pBackground, m_pBackgroundList, [this] { m_Options.backgroundSet = true; });
}

void CWinTextOptionsDlg::OpenHelpTopic() { ShowHelp(kHelpTopic); }

int CWinTextOptionsDlg::exec()
{
    InitControls();
    return CWinSmartDialog::exec();
}

void CWinTextOptionsDlg::InitControls()
{
    m_pFont->SetFont(m_Options.fontNameSet, m_Options.fontName);
    m_pFont->SetSize(m_Options.sizeSet, m_Options.size);
    m_pBold->SetTriState(m_Options.boldSet, m_Options.bold);
    m_pUnderline->SetTriState(m_Options.underlineSet, m_Options.underline);
    m_pItalic->SetTriState(m_Options.italicSet, m_Options.italic);
    // When justificationSet is false no button is checked, whatever number the record holds, and
    // ReadControls takes that state back as unset.
    for (int i = 0; i < static_cast<int>(m_Justifications.size()); ++i)
        m_Justifications[i]->setChecked(m_Options.justificationSet && m_Options.justification == i);
    InitColors();
    m_pMakeAllVisible->SetTriState(m_Options.makeAllTextVisibleSet, m_Options.makeAllTextVisible);
}

void CWinTextOptionsDlg::InitColors()
{
    // The list is attached before a colour is set, so the button already knows its list when
    // SetColor runs. An unset colour leaves the list blank with index -1.
    m_pTextColor->AttachColorCombo(m_pTextColorList);
    if (m_Options.textColorSet)
        m_pTextColor->SetColor(ColorToCOLORREF(m_Options.textColor), true);
    else
        m_pTextColorList->setCurrentIndex(-1);
    // The entry must exist before kTransparentEntry is selected below; without it index 0 would
    // not mean transparent.
    m_pBackgroundList->SetTransparentEntry(true);
    m_pBackground->AttachColorCombo(m_pBackgroundList);
    // The order of the tests matters: unset wins over transparent, and transparent wins over the
    // stored colour, which is then not passed to the button.
    if (!m_Options.backgroundSet)
        m_pBackgroundList->setCurrentIndex(-1);
    else if (m_Options.backgroundTransparent)
        m_pBackgroundList->setCurrentIndex(kTransparentEntry);
    else
        m_pBackground->SetColor(ColorToCOLORREF(m_Options.backgroundColor), true);
}

// Overwrites the given record from the controls, apart from textColorSet and backgroundSet, which
// it leaves as the colour handlers made them.
void CWinTextOptionsDlg::ReadControls(GTextStyleOptions& options) const
{
    m_pFont->GetFont(&options.fontNameSet, &options.fontName);
    m_pFont->GetSize(&options.sizeSet, &options.size);
    m_pBold->GetTriState(&options.boldSet, &options.bold);
    m_pUnderline->GetTriState(&options.underlineSet, &options.underline);
    m_pItalic->GetTriState(&options.italicSet, &options.italic);
    // Cleared first so that no checked button means unset. With Right checked the loop stops at i
    // = 2 and stores set and 2; with none checked the old number stays, but the flag says it does
    // not count.
    options.justificationSet = false;
    for (int i = 0; i < static_cast<int>(m_Justifications.size()); ++i) {
        if (m_Justifications[i]->isChecked()) {
            options.justificationSet = true;
            options.justification = i;
            break;
        }
    }
    // Both colours are stored even when their flags are off, so a reader of the record has to look
    // at the flag first.
    options.textColor = COLORREFToColor(m_pTextColor->GetColor());
    options.backgroundColor = COLORREFToColor(m_pBackground->GetColor());
    // Index 0 gives true; a blank list at -1 or a colour entry gives false. With a transparent
    // background, backgroundColor still receives the button's colour.
    options.backgroundTransparent = m_pBackgroundList->currentIndex() == kTransparentEntry;
    m_pMakeAllVisible->GetTriState(&options.makeAllTextVisibleSet, &options.makeAllTextVisible);
}

void CWinTextOptionsDlg::accept()
{
    // Read into a copy, so a refused OK leaves the record as the controls were
    // filled from.
    GTextStyleOptions edited = m_Options;
    ReadControls(edited);
    // True means refused: m_Options keeps its values and the dialog stays open, with the focus
    // where the text colour can be changed.
    if (GUIText::ConfirmTextOptions(edited)) {
        m_pTextColorList->setFocus();
        return;
    }
    m_Options = edited;
    CWinSmartDialog::accept();
}
