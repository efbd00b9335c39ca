/*
 * Creates the controls for a page's attributes and moves values between them and a GPageOptions.
 * The widgets belong to the owner, which lays them out through the public pointers; this object is
 * no widget itself. Fill comes first, since it pairs each colour button with its list and loads
 * the choices of spacing, and Read copies the controls back.
 */
#include "WSource/Dialogs/CWinPageAttributeControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "GSource/Drawing/GColorConversion.h"
#include "WSource/Dialogs/ColorPairHandlers.h"
#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Dialogs/GraphPaperSpacingList.h"
#include "WSource/Shell/CColorButton.h"
#include "WSource/Shell/CColorComboBox.h"

CWinPageAttributeControls::CWinPageAttributeControls(QWidget* owner, const IDs& ids,
                                                     const QString& displayInfoText)
    : m_pTitle(NamedControl(new QLineEdit(owner), ids.title)),
      m_pBackground(NamedControl(new CColorButton(owner), ids.background)),
      m_pBackgroundList(NamedControl(new CColorComboBox(owner), ids.backgroundList)),
      m_pGraphPaper(NamedControl(new QCheckBox(tr("&Graph Paper"), owner), ids.graphPaper)),
      m_pGraphPaperColor(NamedControl(new CColorButton(owner), ids.graphPaperColor)),
      m_pGraphPaperColorList(NamedControl(new CColorComboBox(owner), ids.graphPaperColorList)),
      m_pSpacing(NamedControl(new QComboBox(owner), ids.spacing)),
      m_pDisplayInfo(NamedControl(new QCheckBox(displayInfoText, owner), ids.displayInfo)),
      m_pInfo(NamedControl(new QPlainTextEdit(owner), ids.info))
{
    m_pInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FollowColorList(m_pBackground, m_pBackgroundList);
    FollowColorList(m_pGraphPaperColor, m_pGraphPaperColorList);
    // The lambda captures this object, so it must last as long as the check box can be clicked; a
    // dialog that holds it as a member meets that.
    QObject::connect(m_pGraphPaper, &QCheckBox::clicked, owner,
                     [this] { UpdateGraphPaperControls(); });
}

void CWinPageAttributeControls::Fill(const GPageOptions& options)
{
    m_pTitle->setText(ToQString(options.m_Title));
    m_pBackground->AttachColorCombo(m_pBackgroundList);
    m_pBackground->SetColor(ColorToCOLORREF(options.m_PageColor), true);
    m_pGraphPaperColor->AttachColorCombo(m_pGraphPaperColorList);
    m_pGraphPaperColor->SetColor(ColorToCOLORREF(options.m_GraphPaperLineColor), true);
    m_pGraphPaper->setChecked(options.m_bGraphPaper);
    // The entries must be in the list before one can be selected.
    FillSpacingList(m_pSpacing);
    SelectSpacing(m_pSpacing, options.m_GraphPaperSpacing);
    m_pDisplayInfo->setChecked(options.m_bDisplayPageInfo);
    m_pInfo->setPlainText(ToQString(options.m_PageInfo));
    // Needed because setChecked does not emit clicked, so the handler from the constructor has not
    // run.
    UpdateGraphPaperControls();
}

void CWinPageAttributeControls::Read(GPageOptions* options) const
{
    // Writes these seven fields and no others, so the page number in the same record survives. The
    // graph paper's colour and spacing are read even while their controls are disabled.
    options->m_Title = ToStdString(m_pTitle->text());
    options->m_bGraphPaper = m_pGraphPaper->isChecked();
    options->m_GraphPaperSpacing = GetSelectedSpacing(m_pSpacing);
    options->m_PageColor = COLORREFToColor(m_pBackground->GetColor());
    options->m_GraphPaperLineColor = COLORREFToColor(m_pGraphPaperColor->GetColor());
    options->m_bDisplayPageInfo = m_pDisplayInfo->isChecked();
    options->m_PageInfo = ToStdString(m_pInfo->toPlainText());
}

void CWinPageAttributeControls::UpdateGraphPaperControls()
{
    const bool graphPaper = m_pGraphPaper->isChecked();
    EnableColorPair(m_pGraphPaperColor, m_pGraphPaperColorList, graphPaper);
    m_pSpacing->setEnabled(graphPaper);
}
