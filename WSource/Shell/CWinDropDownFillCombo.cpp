/*
 * The filler runs before the base class opens the popup, so the list shows its new entries.
 */
#include "WSource/Shell/CWinDropDownFillCombo.h"

void CWinDropDownFillCombo::showPopup()
{
    if (m_Filler)
        m_Filler();
    QComboBox::showPopup();
}
