/*
 * Shows the stored options in the shared controls each time the page is activated and reads them
 * back when it is left.
 */
#include "WSource/Dialogs/CWinColumnOptionsPage.h"

#include <QVBoxLayout>

#include "WSource/Dialogs/CWinColumnOptionsControls.h"

CWinColumnOptionsPage::CWinColumnOptionsPage()
    : CWinSmartPropertyPage(kTemplateID), m_pControls(new CWinColumnOptionsControls(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pControls);
}

bool CWinColumnOptionsPage::OnSetActive()
{
    m_pControls->Fill(m_Options);
    return CWinSmartPropertyPage::OnSetActive();
}

bool CWinColumnOptionsPage::OnKillActive()
{
    // Refuses to leave the page before Read runs, so m_Options keeps its previous values.
    if (!m_pControls->CheckTypedNumbers())
        return false;
    m_pControls->Read(&m_Options);
    return CWinSmartPropertyPage::OnKillActive();
}
