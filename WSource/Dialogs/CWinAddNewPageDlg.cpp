/*
 * Collects the choices for a new page in one GAddNewPageOptions record. SetOptions has to come
 * before exec, which fills the controls from the record; accept reads them back just before the
 * dialog closes, and GetOptions then hands out the result. Some clicks write to the record
 * earlier: choosing before or after stores the insert side, and choosing a copy stores the
 * starting contents and refills the attributes from the current page. The attribute widgets come
 * from m_Attributes, while the constructor arranges them here and EnableAttributes locks some of
 * them for a copy.
 */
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
#include "Resources/StringIDs.h"
#include "WSource/Dialogs/ColorPairHandlers.h"
#include "WSource/Dialogs/DialogButtonRow.h"
#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Shell/CColorButton.h"
#include "WSource/Shell/CColorComboBox.h"
#include "WSource/Shell/PlainText.h"

namespace {

// The initializer is positional, so the numbers must stay in the order of the fields of IDs.
constexpr CWinPageAttributeControls::IDs kAttributeIDs = {1696, 1715, 1701, 1703, 1718,
                                                          1713, 1706, 1710, 1708};

QRadioButton* MakeRadio(const QString& text, int id, QWidget* parent)
{
    return NamedControl(new QRadioButton(text, parent), id);
}

}  // namespace

CWinAddNewPageDlg::CWinAddNewPageDlg(QWidget* parent)
    : CWinSmartDialog(kTemplateID, parent), m_pBlank(MakeRadio(tr("&Blank"), 1690, this)),
      m_pNewDataSetAndGraph(MakeRadio(tr("&New Data Set and Graph"), 1692, this)),
      m_pCopyCurrentPage(MakeRadio(tr("&Copy Current Page"), 1694, this)),
      m_pBefore(MakeRadio(tr("B&efore Current Page"), 1880, this)),
      m_pAfter(MakeRadio(tr("&After Current Page"), 1881, this)),
      m_pPageNumber(NamedControl(PlainText::Label(tr("Run-time page#"), this), 1960)),
      m_Attributes(this, kAttributeIDs, tr("&Display Page Information"))
{
    setWindowTitle(tr("Add Page"));
    // Adding the radios to a group box's layout makes the box their parent. Radio buttons exclude
    // one another only among siblings, so the two boxes hold two independent choices.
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

    const CWinPageAttributeControls& a = m_Attributes;
    auto* attributes = new QGridLayout;
    attributes->addWidget(MakeBuddyLabel(tr("&Title:"), a.m_pTitle, this), 0, 0);
    attributes->addWidget(a.m_pTitle, 0, 1, 1, 2);
    attributes->addWidget(MakeBuddyLabel(tr("Bac&kground Color:"), a.m_pBackgroundList, this), 1,
                          0);
    attributes->addWidget(a.m_pBackground, 1, 1);
    attributes->addWidget(a.m_pBackgroundList, 1, 2);
    attributes->addWidget(a.m_pGraphPaper, 2, 0, 1, 3);
    attributes->addWidget(MakeBuddyLabel(tr("C&olor:"), a.m_pGraphPaperColorList, this), 3, 0);
    attributes->addWidget(a.m_pGraphPaperColor, 3, 1);
    attributes->addWidget(a.m_pGraphPaperColorList, 3, 2);
    attributes->addWidget(MakeBuddyLabel(tr("&Line Spacing:"), a.m_pSpacing, this), 4, 0);
    attributes->addWidget(a.m_pSpacing, 4, 1, 1, 2);

    a.m_pInfo->setMinimumHeight(70);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addLayout(attributes);
    layout->addWidget(a.m_pDisplayInfo);
    // The stretch of 1 gives the information text the extra height when the dialog grows.
    layout->addWidget(a.m_pInfo, 1);
    layout->addLayout(MakeDialogButtonRow(this, MakeHelpButton(), true));

    // clicked comes from the user, not from setChecked, so filling the controls runs none of these
    // handlers.
    connect(m_pBefore, &QRadioButton::clicked, this, [this] { UpdatePageNumber(); });
    connect(m_pAfter, &QRadioButton::clicked, this, [this] { UpdatePageNumber(); });
    connect(m_pCopyCurrentPage, &QRadioButton::clicked, this, [this] { OnCopyCurrentPage(); });
    connect(m_pBlank, &QRadioButton::clicked, this, [this] { EnableAttributes(true); });
    connect(m_pNewDataSetAndGraph, &QRadioButton::clicked, this,
            [this] { EnableAttributes(true); });
}

void CWinAddNewPageDlg::OpenHelpTopic() { ShowHelp(kHelpTopic); }

int CWinAddNewPageDlg::exec()
{
    // Every run refills the controls, so edits left from an earlier run are replaced by what
    // m_Options holds.
    InitControls();
    return CWinSmartDialog::exec();
}

void CWinAddNewPageDlg::InitControls() { FillControls(m_Options.m_NewPage); }

void CWinAddNewPageDlg::FillControls(const GPageOptions& options)
{
    // The radios follow m_Options while the attributes follow the argument, which lets
    // OnCopyCurrentPage show another page's values.
    m_pBlank->setChecked(m_Options.m_nStartingContents == GAddNewPageOptions::kBlank);
    m_pNewDataSetAndGraph->setChecked(m_Options.m_nStartingContents ==
                                      GAddNewPageOptions::kNewDataSetAndGraph);
    m_pCopyCurrentPage->setChecked(m_Options.m_nStartingContents ==
                                   GAddNewPageOptions::kCopyOfCurrentPage);
    m_pBefore->setChecked(!m_Options.m_bInsertAfter);
    m_pAfter->setChecked(m_Options.m_bInsertAfter);
    // Needed here because setChecked does not trigger the click handlers that otherwise refresh
    // the number.
    UpdatePageNumber();
    m_Attributes.Fill(options);
}

void CWinAddNewPageDlg::UpdatePageNumber()
{
    m_Options.m_bInsertAfter = !m_pBefore->isChecked();
    // With current page 3, inserting after it shows 4; inserting before it shows 3, the number the
    // new page takes over.
    const int32_t number =
        m_Options.m_CurrentPage.m_nPageNumber + (m_Options.m_bInsertAfter ? 1 : 0);
    m_pPageNumber->setText(QString::fromStdString(LoadResourceString(GStringID::kPage)) + ' ' +
                           QString::number(number));
}

void CWinAddNewPageDlg::EnableAttributes(bool enable)
{
    // The title and the information text are not touched here, so they stay editable for a copied
    // page too.
    CWinPageAttributeControls& a = m_Attributes;
    EnableColorPair(a.m_pBackground, a.m_pBackgroundList, enable);
    a.m_pGraphPaper->setEnabled(enable);
    // Enabled again, the graph paper's colour and spacing follow its box, as they do whenever
    // the box is clicked; a copied page keeps the copied page's graph paper.
    if (enable) {
        a.UpdateGraphPaperControls();
    } else {
        EnableColorPair(a.m_pGraphPaperColor, a.m_pGraphPaperColorList, false);
        a.m_pSpacing->setEnabled(false);
    }
}

void CWinAddNewPageDlg::OnCopyCurrentPage()
{
    // Each click starts from the unchanged m_CurrentPage, so the suffix is never added twice; an
    // empty title stays empty. Going back to another starting choice unlocks the controls but
    // leaves the copied values in them.
    GPageOptions copy = m_Options.m_CurrentPage;
    if (!copy.m_Title.empty())
        copy.m_Title += "-" + LoadResourceString(GStringID::kCopy);
    // Must be set before FillControls, which checks the radio that matches this value.
    m_Options.m_nStartingContents = GAddNewPageOptions::kCopyOfCurrentPage;
    FillControls(copy);
    // Locking comes last so that it has the final say over the enabled state after the fill.
    EnableAttributes(false);
}

void CWinAddNewPageDlg::ReadControls()
{
    // With no radio checked, the stored starting contents stay as they were.
    if (m_pBlank->isChecked())
        m_Options.m_nStartingContents = GAddNewPageOptions::kBlank;
    else if (m_pNewDataSetAndGraph->isChecked())
        m_Options.m_nStartingContents = GAddNewPageOptions::kNewDataSetAndGraph;
    else if (m_pCopyCurrentPage->isChecked())
        m_Options.m_nStartingContents = GAddNewPageOptions::kCopyOfCurrentPage;
    m_Options.m_bInsertAfter = !m_pBefore->isChecked();
    GPageOptions& page = m_Options.m_NewPage;
    // Without graph paper the spacing list is not read: the new page keeps the spacing it had.
    const double spacing = page.m_GraphPaperSpacing;
    m_Attributes.Read(&page);
    if (!page.m_bGraphPaper)
        page.m_GraphPaperSpacing = spacing;
}

void CWinAddNewPageDlg::accept()
{
    // Read before the base class closes the dialog, so GetOptions is up to date when exec returns.
    ReadControls();
    CWinSmartDialog::accept();
}
