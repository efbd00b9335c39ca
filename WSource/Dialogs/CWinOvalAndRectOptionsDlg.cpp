/*
 * Edits a copy of the shape options through two pairs of colour button and colour list and a
 * thickness list. The caller gives the options with SetOptions before exec, which fills the
 * controls from them, and reads them back with GetOptions. Each attribute has a set flag beside
 * its value, and an attribute that is not set shows as a list without a selection. The colour
 * flags are raised by the handlers while the dialog is open, whereas the thickness flag is worked
 * out in accept.
 */
#include "WSource/Dialogs/CWinOvalAndRectOptionsDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "GSource/Core/GHelp.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Drawing/GColorConversion.h"
#include "WSource/Dialogs/ColorPairHandlers.h"
#include "WSource/Dialogs/DialogButtonRow.h"
#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Shell/CColorButton.h"
#include "WSource/Shell/CColorComboBox.h"
#include "WSource/Shell/CThicknessComboBox.h"

namespace {

constexpr int kRectangleCaptionID = 2365;
constexpr int kOvalCaptionID = 2366;
// Index of the transparent entry in the interior list; InitControls selects it and accept compares
// with it, so both depend on its place.
constexpr int kTransparentEntry = 0;

}  // namespace

CWinOvalAndRectOptionsDlg::CWinOvalAndRectOptionsDlg(QWidget* parent)
    : CWinSmartDialog(kTemplateID, parent),
      m_pEdgeColor(NamedControl(new CColorButton(this), 1640)),
      m_pEdgeColorList(NamedControl(new CColorComboBox(this), 1565)),
      m_pThickness(NamedControl(new CThicknessComboBox(this), 1299)),
      m_pInteriorColor(NamedControl(new CColorButton(this), 1638)),
      m_pInteriorColorList(NamedControl(new CColorComboBox(this), 1560))
{
    setWindowTitle(tr("Oval Options"));
    auto* edge = new QGroupBox(tr("Edge Options"), this);
    auto* edgeGrid = new QGridLayout(edge);
    edgeGrid->addWidget(MakeBuddyLabel(tr("&Color:"), m_pEdgeColorList, this), 0, 0);
    edgeGrid->addWidget(m_pEdgeColor, 0, 1);
    edgeGrid->addWidget(m_pEdgeColorList, 0, 2);
    edgeGrid->addWidget(MakeBuddyLabel(tr("&Thickness:"), m_pThickness, this), 1, 0);
    edgeGrid->addWidget(m_pThickness, 1, 1, 1, 2);
    auto* interior = new QGroupBox(tr("Interior Options"), this);
    auto* interiorGrid = new QGridLayout(interior);
    interiorGrid->addWidget(MakeBuddyLabel(tr("C&olor:"), m_pInteriorColorList, this), 0, 0);
    interiorGrid->addWidget(m_pInteriorColor, 0, 1);
    interiorGrid->addWidget(m_pInteriorColorList, 0, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edge);
    layout->addWidget(interior);
    layout->addLayout(MakeDialogButtonRow(this, MakeHelpButton(), true));

    // Both ways of picking a colour, button and list, must raise the flag, as accept does not work
    // it out from the controls.
    ChooseColorOnClick(m_pInteriorColor, [this] { m_Options.contentSet = true; });
    FollowColorList(m_pInteriorColor, m_pInteriorColorList,
                    [this] { m_Options.contentSet = true; });
    ChooseColorOnClick(m_pEdgeColor, [this] { m_Options.edgeColorSet = true; });
    FollowColorList(m_pEdgeColor, m_pEdgeColorList, [this] { m_Options.edgeColorSet = true; });
}

void CWinOvalAndRectOptionsDlg::OpenHelpTopic()
{
    ShowHelp(m_Options.rectangle ? kRectangleHelpTopic : kOvalHelpTopic);
}

int CWinOvalAndRectOptionsDlg::exec()
{
    // Filling here and not in the constructor lets SetOptions be called after construction and
    // lets each run start from the current m_Options.
    InitControls();
    return CWinSmartDialog::exec();
}

void CWinOvalAndRectOptionsDlg::InitControls()
{
    // Replaces the constructor's caption, because the shape is known only once the options are
    // set.
    setWindowTitle(QString::fromStdString(
        LoadResourceString(m_Options.rectangle ? kRectangleCaptionID : kOvalCaptionID)));
    m_pInteriorColorList->SetTransparentEntry(true);
    m_pInteriorColor->AttachColorCombo(m_pInteriorColorList);
    // Not set comes first, then transparent, then a real colour: contentTransparent counts only
    // while contentSet is true.
    if (!m_Options.contentSet)
        m_pInteriorColorList->setCurrentIndex(-1);
    else if (m_Options.contentTransparent)
        m_pInteriorColorList->setCurrentIndex(kTransparentEntry);
    else
        m_pInteriorColor->SetColor(ColorToCOLORREF(m_Options.contentColor), true);
    m_pEdgeColor->AttachColorCombo(m_pEdgeColorList);
    if (m_Options.edgeColorSet)
        m_pEdgeColor->SetColor(ColorToCOLORREF(m_Options.edgeColor), true);
    else
        m_pEdgeColorList->setCurrentIndex(-1);
    m_pThickness->clear();
    m_pThickness->FillList();
    // The thickness is itself the list index, so 3 selects the fourth entry; -1 clears the
    // selection.
    m_pThickness->setCurrentIndex(m_Options.thicknessSet ? m_Options.thickness : -1);
}

void CWinOvalAndRectOptionsDlg::accept()
{
    // Colours are stored even when their flags are off, so a reader must check contentSet and
    // edgeColorSet before using them.
    m_Options.contentColor = COLORREFToColor(m_pInteriorColor->GetColor());
    // A list without a selection has index -1, which differs from 0 and so does not read as
    // transparent.
    m_Options.contentTransparent = m_pInteriorColorList->currentIndex() == kTransparentEntry;
    m_Options.edgeColor = COLORREFToColor(m_pEdgeColor->GetColor());
    // With index -1 the flag goes off and the earlier thickness stays; index 0 is a valid choice
    // and turns it on.
    m_Options.thicknessSet = m_pThickness->currentIndex() >= 0;
    if (m_Options.thicknessSet)
        m_Options.thickness = m_pThickness->currentIndex();
    CWinSmartDialog::accept();
}
