#include "WSource/Dialogs/CWinPageOptionsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "GSource/Core/GHelp.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Drawing/GColorConversion.h"
#include "WSource/Dialogs/ColorPairHandlers.h"
#include "WSource/Dialogs/DialogButtonRow.h"
#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Dialogs/GraphPaperSpacingList.h"
#include "WSource/Shell/CColorButton.h"
#include "WSource/Shell/CColorComboBox.h"

namespace {

constexpr int kPageStringID = 20004;

}  // namespace

CWinPageOptionsDlg::CWinPageOptionsDlg(QWidget* parent)
    : CWinSmartDialog(kTemplateID, parent), m_pPageNumber(NamedControl(new QLabel(this), 1960)),
      m_pTitle(NamedControl(new QLineEdit(this), 1603)),
      m_pBackground(NamedControl(new CColorButton(this), 1717)),
      m_pBackgroundList(NamedControl(new CColorComboBox(this), 1607)),
      m_pGraphPaper(NamedControl(new QCheckBox(tr("&Graph Paper"), this), 1342)),
      m_pGraphPaperColor(NamedControl(new CColorButton(this), 1716)),
      m_pGraphPaperColorList(NamedControl(new CColorComboBox(this), 1719)),
      m_pSpacing(NamedControl(new QComboBox(this), 1344)),
      m_pDisplayInfo(NamedControl(
          new QCheckBox(tr("&Display Page Information the First Time a Page is Shown"), this),
          1610)),
      m_pInfo(NamedControl(new QPlainTextEdit(this), 1612))
{
    setWindowTitle(tr("Page Options"));
    FollowColorList(m_pBackground, m_pBackgroundList);
    FollowColorList(m_pGraphPaperColor, m_pGraphPaperColorList);
    connect(m_pGraphPaper, &QCheckBox::clicked, this, [this] { UpdateGraphPaperControls(); });

    auto* top = new QGridLayout;
    top->addWidget(m_pPageNumber, 0, 0, 1, 3);
    top->addWidget(MakeBuddyLabel(tr("&Title:"), m_pTitle, this), 1, 0);
    top->addWidget(m_pTitle, 1, 1, 1, 2);
    top->addWidget(MakeBuddyLabel(tr("Background Color:"), m_pBackgroundList, this), 2, 0);
    top->addWidget(m_pBackground, 2, 1);
    top->addWidget(m_pBackgroundList, 2, 2);

    auto* paper = new QGroupBox(this);
    auto* paperGrid = new QGridLayout(paper);
    paperGrid->addWidget(m_pGraphPaper, 0, 0, 1, 3);
    paperGrid->addWidget(MakeBuddyLabel(tr("C&olor:"), m_pGraphPaperColorList, this), 1, 0);
    paperGrid->addWidget(m_pGraphPaperColor, 1, 1);
    paperGrid->addWidget(m_pGraphPaperColorList, 1, 2);
    paperGrid->addWidget(MakeBuddyLabel(tr("&Line Spacing:"), m_pSpacing, this), 2, 0);
    paperGrid->addWidget(m_pSpacing, 2, 1, 1, 2);

    m_pInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pInfo->setMinimumHeight(80);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(paper);
    layout->addWidget(m_pDisplayInfo);
    layout->addWidget(m_pInfo, 1);
    layout->addLayout(MakeDialogButtonRow(this, MakeHelpButton(), true));
}

void CWinPageOptionsDlg::OpenHelpTopic() { ShowHelp(kHelpTopic); }

int CWinPageOptionsDlg::exec()
{
    InitControls();
    return CWinSmartDialog::exec();
}

void CWinPageOptionsDlg::InitControls()
{
    m_pTitle->setText(QString::fromStdString(m_Options.m_Title));
    m_pPageNumber->setText(QString::fromStdString(LoadResourceString(kPageStringID)) + ' ' +
                           QString::number(m_Options.m_nPageNumber));
    m_pBackground->AttachColorCombo(m_pBackgroundList);
    m_pBackground->SetColor(ColorToCOLORREF(m_Options.m_PageColor), true);
    m_pGraphPaperColor->AttachColorCombo(m_pGraphPaperColorList);
    m_pGraphPaperColor->SetColor(ColorToCOLORREF(m_Options.m_GraphPaperLineColor), true);
    m_pGraphPaper->setChecked(m_Options.m_bGraphPaper);
    FillSpacingList(m_pSpacing);
    SelectSpacing(m_pSpacing, m_Options.m_GraphPaperSpacing);
    m_pDisplayInfo->setChecked(m_Options.m_bDisplayPageInfo);
    m_pInfo->setPlainText(QString::fromStdString(m_Options.m_PageInfo));
    UpdateGraphPaperControls();
}

void CWinPageOptionsDlg::UpdateGraphPaperControls()
{
    const bool graphPaper = m_pGraphPaper->isChecked();
    EnableColorPair(m_pGraphPaperColor, m_pGraphPaperColorList, graphPaper);
    m_pSpacing->setEnabled(graphPaper);
}

void CWinPageOptionsDlg::ReadControls()
{
    m_Options.m_Title = m_pTitle->text().toStdString();
    m_Options.m_bGraphPaper = m_pGraphPaper->isChecked();
    m_Options.m_GraphPaperSpacing = GetSelectedSpacing(m_pSpacing);
    m_Options.m_PageColor = COLORREFToColor(m_pBackground->GetColor());
    m_Options.m_GraphPaperLineColor = COLORREFToColor(m_pGraphPaperColor->GetColor());
    m_Options.m_bDisplayPageInfo = m_pDisplayInfo->isChecked();
    m_Options.m_PageInfo = m_pInfo->toPlainText().toStdString();
}

void CWinPageOptionsDlg::accept()
{
    ReadControls();
    CWinSmartDialog::accept();
}
