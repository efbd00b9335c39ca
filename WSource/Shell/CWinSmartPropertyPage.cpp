/*
 * Initialises a page at most once, having its sheet make the Help button on the way.
 */
#include "WSource/Shell/CWinSmartPropertyPage.h"

#include "WSource/Shell/CWinSmartPropertySheet.h"

CWinSmartPropertyPage::CWinSmartPropertyPage(int templateID)
{
    setObjectName(QString::number(templateID));
}

void CWinSmartPropertyPage::OnInitDialog()
{
    if (m_pSheet != nullptr)
        m_pSheet->AddHelpButton();
}

void CWinSmartPropertyPage::InitialiseOnce()
{
    if (m_bInitialised)
        return;
    // Set before the call, so a nested call returns at once.
    m_bInitialised = true;
    OnInitDialog();
}
