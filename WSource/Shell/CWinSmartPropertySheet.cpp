/*
 * Runs the tabs by comparing the one Qt shows with m_nActive, the page last entered. A tab change
 * and exec both end in OnTabChanged, which lets the old page refuse and otherwise initialises and
 * enters the new one. OK asks the active page again before the dialog closes, while Cancel asks
 * nobody.
 */
#include "WSource/Shell/CWinSmartPropertySheet.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "GSource/Core/GResourceStrings.h"
#include "Resources/StringIDs.h"
#include "WSource/Shell/CWinSmartDialog.h"
#include "WSource/Shell/CWinSmartPropertyPage.h"
#include "WSource/Shell/CWinTavik.h"
#include "WSource/Shell/GreyedControlClicks.h"
#include "WSource/Shell/PlainText.h"

CWinSmartPropertySheet::CWinSmartPropertySheet(const std::string& caption)
    : QDialog(nullptr), m_pTabs(new QTabWidget(this)),
      m_pButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    PlainText::SetWindowTitle(this, QString::fromStdString(caption));
    new GreyedControlClicks(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    layout->addWidget(m_pButtons);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &CWinSmartPropertySheet::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &CWinSmartPropertySheet::reject);
    connect(m_pTabs, &QTabWidget::currentChanged, this, [this](int index) { OnTabChanged(index); });
    // Paired with the destructor, so the flag covers the sheet's whole lifetime and not just exec.
    if (CWinTavik* application = CWinTavik::GetApp())
        application->SetDialogActive(true);
}

CWinSmartPropertySheet::~CWinSmartPropertySheet()
{
    if (CWinTavik* application = CWinTavik::GetApp())
        application->SetDialogActive(false);
}

void CWinSmartPropertySheet::AddPage(CWinSmartPropertyPage* page, const QString& title)
{
    page->SetSheet(this);
    // The first tab added becomes current and would signal a change. Blocking that keeps the page
    // uninitialised until it is really entered.
    const QSignalBlocker block(m_pTabs);
    m_pTabs->addTab(page, title);
}

CWinSmartPropertyPage* CWinSmartPropertySheet::GetActivePage() const
{
    return dynamic_cast<CWinSmartPropertyPage*>(m_pTabs->currentWidget());
}

int CWinSmartPropertySheet::GetActiveIndex() const { return m_pTabs->currentIndex(); }

void CWinSmartPropertySheet::SetActivePage(int index) { m_pTabs->setCurrentIndex(index); }

void CWinSmartPropertySheet::AddHelpButton()
{
    if (m_pHelpButton != nullptr)
        return;
    m_pHelpButton =
        m_pButtons->addButton(QString::fromStdString(LoadResourceString(GStringID::kHelpCaption)),
                              QDialogButtonBox::HelpRole);
    m_pHelpButton->setObjectName(QString::number(CWinSmartDialog::kHelpButtonID));
    // Push buttons in a dialog are auto-default, so Enter could otherwise open the help.
    m_pHelpButton->setAutoDefault(false);
    // The help role would close nothing, but its signal is not needed: the click opens the
    // topic and the sheet stays.
    connect(m_pHelpButton, &QPushButton::clicked, this, [this] { OpenHelpTopic(); });
}

int CWinSmartPropertySheet::exec()
{
    // Enters the first page, whose signal AddPage blocked. If SetActivePage has already entered a
    // page, the index equals m_nActive and nothing happens twice.
    EnterCurrentPage();
    return QDialog::exec();
}

void CWinSmartPropertySheet::OnTabChanged(int index)
{
    if (m_bRevertingTab || index == m_nActive)
        return;
    // On the first entry m_nActive is -1, which gives a null widget, so no page is asked to leave.
    auto* leaving = dynamic_cast<CWinSmartPropertyPage*>(m_pTabs->widget(m_nActive));
    if (leaving != nullptr && !leaving->OnKillActive()) {
        // Qt has already switched tabs by now, so a refusal must switch back. That signals again,
        // and the flag makes the nested call return at once.
        m_bRevertingTab = true;
        m_pTabs->setCurrentIndex(m_nActive);
        m_bRevertingTab = false;
        return;
    }
    m_nActive = index;
    if (auto* entering = dynamic_cast<CWinSmartPropertyPage*>(m_pTabs->widget(index))) {
        entering->InitialiseOnce();
        entering->OnSetActive();
    }
}

void CWinSmartPropertySheet::accept()
{
    CWinSmartPropertyPage* page = GetActivePage();
    if (page != nullptr && !page->OnKillActive())
        return;
    QDialog::accept();
}
