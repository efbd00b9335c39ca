/*
 * Shows one page's options, with the page number as a plain label above the shared attribute
 * controls. This class only lays out the controls that m_Attributes creates, and leaves filling
 * and reading them to it. The caller sets the options before exec, which copies them into the
 * controls; accept writes them back for GetPageOptions.
 */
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
#include "Resources/StringIDs.h"
#include "WSource/Dialogs/DialogButtonRow.h"
#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Shell/CColorButton.h"
#include "WSource/Shell/CColorComboBox.h"
#include "WSource/Shell/PlainText.h"

namespace {

// Aggregate values in the order in which IDs declares its members: 1603 is the title, 1717 the
// background button, 1607 its list, and so on to 1612 for the information text. Moving a member of
// IDs would shift these without a compile error.
constexpr CWinPageAttributeControls::IDs kAttributeIDs = {1603, 1717, 1607, 1342, 1716,
                                                          1719, 1344, 1610, 1612};

}  // namespace

CWinPageOptionsDlg::CWinPageOptionsDlg(QWidget* parent)
    : CWinSmartDialog(kTemplateID, parent),
      m_pPageNumber(NamedControl(PlainText::Label(this), 1960)),
      m_Attributes(this, kAttributeIDs,
                   tr("&Display Page Information the First Time a Page is Shown"))
{
    setWindowTitle(tr("Page Options"));
    // The controls already exist here, because m_Attributes is built in the initializer list.
    const CWinPageAttributeControls& a = m_Attributes;
    auto* top = new QGridLayout;
    top->addWidget(m_pPageNumber, 0, 0, 1, 3);
    top->addWidget(MakeBuddyLabel(tr("&Title:"), a.m_pTitle, this), 1, 0);
    top->addWidget(a.m_pTitle, 1, 1, 1, 2);
    top->addWidget(MakeBuddyLabel(tr("Bac&kground Color:"), a.m_pBackgroundList, this), 2, 0);
    top->addWidget(a.m_pBackground, 2, 1);
    top->addWidget(a.m_pBackgroundList, 2, 2);

    auto* paper = new QGroupBox(this);
    auto* paperGrid = new QGridLayout(paper);
    paperGrid->addWidget(a.m_pGraphPaper, 0, 0, 1, 3);
    paperGrid->addWidget(MakeBuddyLabel(tr("C&olor:"), a.m_pGraphPaperColorList, this), 1, 0);
    paperGrid->addWidget(a.m_pGraphPaperColor, 1, 1);
    paperGrid->addWidget(a.m_pGraphPaperColorList, 1, 2);
    paperGrid->addWidget(MakeBuddyLabel(tr("&Line Spacing:"), a.m_pSpacing, this), 2, 0);
    paperGrid->addWidget(a.m_pSpacing, 2, 1, 1, 2);

    a.m_pInfo->setMinimumHeight(80);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(paper);
    layout->addWidget(a.m_pDisplayInfo);
    // Stretch 1 gives the information text the spare height when the dialog grows.
    layout->addWidget(a.m_pInfo, 1);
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
    // The label is the resource string, a space and the number, so page 3 ends in " 3".
    m_pPageNumber->setText(QString::fromStdString(LoadResourceString(GStringID::kPage)) + ' ' +
                           QString::number(m_Options.m_nPageNumber));
    m_Attributes.Fill(m_Options);
}

void CWinPageOptionsDlg::accept()
{
    // Reads into the existing record, so the fields without a control keep their values; until OK,
    // m_Options is unchanged.
    m_Attributes.Read(&m_Options);
    CWinSmartDialog::accept();
}
