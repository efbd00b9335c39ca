#include "WSource/Dialogs/CWinAddNewPageDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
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
constexpr int kCopyStringID = 20025;

QRadioButton* MakeRadio(const QString& text, int id, QWidget* parent)
{
    return NamedControl(new QRadioButton(text, parent), id);
}

}  // namespace

CWinAddNewPageDlg::CWinAddNewPageDlg(QWidget* parent)
    : CWinSmartDialog(kTemplateID, parent), m_pBlank(MakeRadio(tr("&Blank"), 1690, this)),
      m_pNewDataSetAndGraph(MakeRadio(tr("New Data Set and Graph"), 1692, this)),
      m_pCopyCurrentPage(MakeRadio(tr("&Copy Current Page"), 1694, this)),
      m_pBefore(MakeRadio(tr("&Before Current Page"), 1880, this)),
      m_pAfter(MakeRadio(tr("&After Current Page"), 1881, this)),
      m_pPageNumber(NamedControl(new QLabel(tr("Run-time page#"), this), 1960)),
      m_pTitle(NamedControl(new QLineEdit(this), 1696)),
      m_pBackground(NamedControl(new CColorButton(this), 1715)),
      m_pBackgroundList(NamedControl(new CColorComboBox(this), 1701)),
      m_pGraphPaper(NamedControl(new QCheckBox(tr("&Graph Paper"), this), 1703)),
      m_pGraphPaperColor(NamedControl(new CColorButton(this), 1718)),
      m_pGraphPaperColorList(NamedControl(new CColorComboBox(this), 1713)),
      m_pSpacing(NamedControl(new QComboBox(this), 1706)),
      m_pDisplayInfo(NamedControl(new QCheckBox(tr("&Display Page Information"), this), 1710)),
      m_pInfo(NamedControl(new QPlainTextEdit(this), 1708))
{
    setWindowTitle(tr("Add Page"));
    auto* contents = new QGroupBox(tr("Starting Contents:"), this);
    auto* contentsColumn = new QVBoxLayout(contents);
    for (QRadioButton* radio : {m_pBlank, m_pNewDataSetAndGraph, m_pCopyCurrentPage})
        contentsColumn->addWidget(radio);
    auto* place = new QGroupBox(tr("Insert New Page:"), this);
    auto* placeColumn = new QVBoxLayout(place);
    placeColumn->addWidget(m_pBefore);
    placeColumn->addWidget(m_pAfter);
    placeColumn->addWidget(m_pPageNumber);
    auto* choices = new QHBoxLayout;
    choices->addWidget(contents);
    choices->addWidget(place);

    auto* attributes = new QGridLayout;
    attributes->addWidget(MakeBuddyLabel(tr("&Title:"), m_pTitle, this), 0, 0);
    attributes->addWidget(m_pTitle, 0, 1, 1, 2);
    attributes->addWidget(MakeBuddyLabel(tr("Background &Color:"), m_pBackgroundList, this), 1, 0);
    attributes->addWidget(m_pBackground, 1, 1);
    attributes->addWidget(m_pBackgroundList, 1, 2);
    attributes->addWidget(m_pGraphPaper, 2, 0, 1, 3);
    attributes->addWidget(MakeBuddyLabel(tr("C&olor:"), m_pGraphPaperColorList, this), 3, 0);
    attributes->addWidget(m_pGraphPaperColor, 3, 1);
    attributes->addWidget(m_pGraphPaperColorList, 3, 2);
    attributes->addWidget(MakeBuddyLabel(tr("&Line Spacing:"), m_pSpacing, this), 4, 0);
    attributes->addWidget(m_pSpacing, 4, 1, 1, 2);

    m_pInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pInfo->setMinimumHeight(70);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(attributes);
    layout->addWidget(m_pDisplayInfo);
    layout->addWidget(m_pInfo, 1);
    layout->addLayout(MakeDialogButtonRow(this, MakeHelpButton(), true));

    FollowColorList(m_pBackground, m_pBackgroundList);
    FollowColorList(m_pGraphPaperColor, m_pGraphPaperColorList);
    connect(m_pBefore, &QRadioButton::clicked, this, [this] { UpdatePageNumber(); });
    connect(m_pAfter, &QRadioButton::clicked, this, [this] { UpdatePageNumber(); });
    connect(m_pCopyCurrentPage, &QRadioButton::clicked, this, [this] { OnCopyCurrentPage(); });
    connect(m_pBlank, &QRadioButton::clicked, this, [this] { EnableAttributes(true); });
    connect(m_pNewDataSetAndGraph, &QRadioButton::clicked, this,
            [this] { EnableAttributes(true); });
    connect(m_pGraphPaper, &QCheckBox::clicked, this, [this] { UpdateGraphPaperControls(); });
}

void CWinAddNewPageDlg::OpenHelpTopic() { ShowHelp(kHelpTopic); }

int CWinAddNewPageDlg::exec()
{
    InitControls();
    return CWinSmartDialog::exec();
}

void CWinAddNewPageDlg::InitControls()
{
    FillSpacingList(m_pSpacing);
    FillControls(GPageOptions(m_Options.m_NewPage));
}

void CWinAddNewPageDlg::FillControls(const GPageOptions& options)
{
    m_pBlank->setChecked(m_Options.m_nStartingContents == GAddNewPageOptions::kBlank);
    m_pNewDataSetAndGraph->setChecked(m_Options.m_nStartingContents ==
                                      GAddNewPageOptions::kNewDataSetAndGraph);
    m_pCopyCurrentPage->setChecked(m_Options.m_nStartingContents ==
                                   GAddNewPageOptions::kCopyOfCurrentPage);
    m_pBefore->setChecked(!m_Options.m_bInsertAfter);
    m_pAfter->setChecked(m_Options.m_bInsertAfter);
    m_pTitle->setText(QString::fromStdString(options.m_Title));
    UpdatePageNumber();
    m_pBackground->AttachColorCombo(m_pBackgroundList);
    m_pBackground->SetColor(ColorToCOLORREF(options.m_PageColor), true);
    m_pGraphPaperColor->AttachColorCombo(m_pGraphPaperColorList);
    m_pGraphPaperColor->SetColor(ColorToCOLORREF(options.m_GraphPaperLineColor), true);
    m_pGraphPaper->setChecked(options.m_bGraphPaper);
    SelectSpacing(m_pSpacing, options.m_GraphPaperSpacing);
    m_pDisplayInfo->setChecked(options.m_bDisplayPageInfo);
    m_pInfo->setPlainText(QString::fromStdString(options.m_PageInfo));
    UpdateGraphPaperControls();
}

void CWinAddNewPageDlg::UpdatePageNumber()
{
    m_Options.m_bInsertAfter = !m_pBefore->isChecked();
    const int32_t number =
        m_Options.m_CurrentPage.m_nPageNumber + (m_Options.m_bInsertAfter ? 1 : 0);
    m_pPageNumber->setText(QString::fromStdString(LoadResourceString(kPageStringID)) + ' ' +
                           QString::number(number));
}

void CWinAddNewPageDlg::UpdateGraphPaperControls()
{
    const bool graphPaper = m_pGraphPaper->isChecked();
    EnableColorPair(m_pGraphPaperColor, m_pGraphPaperColorList, graphPaper);
    m_pSpacing->setEnabled(graphPaper);
}

void CWinAddNewPageDlg::EnableAttributes(bool enable)
{
    EnableColorPair(m_pBackground, m_pBackgroundList, enable);
    EnableColorPair(m_pGraphPaperColor, m_pGraphPaperColorList, enable);
    m_pGraphPaper->setEnabled(enable);
    m_pSpacing->setEnabled(enable);
}

void CWinAddNewPageDlg::OnCopyCurrentPage()
{
    GPageOptions copy = m_Options.m_CurrentPage;
    if (!copy.m_Title.empty())
        copy.m_Title += "-" + LoadResourceString(kCopyStringID);
    m_Options.m_nStartingContents = GAddNewPageOptions::kCopyOfCurrentPage;
    FillControls(copy);
    EnableAttributes(false);
}

void CWinAddNewPageDlg::ReadControls()
{
    if (m_pBlank->isChecked())
        m_Options.m_nStartingContents = GAddNewPageOptions::kBlank;
    else if (m_pNewDataSetAndGraph->isChecked())
        m_Options.m_nStartingContents = GAddNewPageOptions::kNewDataSetAndGraph;
    else if (m_pCopyCurrentPage->isChecked())
        m_Options.m_nStartingContents = GAddNewPageOptions::kCopyOfCurrentPage;
    m_Options.m_bInsertAfter = !m_pBefore->isChecked();
    GPageOptions& page = m_Options.m_NewPage;
    page.m_Title = m_pTitle->text().toStdString();
    page.m_bGraphPaper = m_pGraphPaper->isChecked();
    if (page.m_bGraphPaper)
        page.m_GraphPaperSpacing = GetSelectedSpacing(m_pSpacing);
    page.m_PageColor = COLORREFToColor(m_pBackground->GetColor());
    page.m_GraphPaperLineColor = COLORREFToColor(m_pGraphPaperColor->GetColor());
    page.m_bDisplayPageInfo = m_pDisplayInfo->isChecked();
    page.m_PageInfo = m_pInfo->toPlainText().toStdString();
}

void CWinAddNewPageDlg::accept()
{
    ReadControls();
    CWinSmartDialog::accept();
}
