/*
 * Swaps the text colour in and out, keeping the old one that SetTextColor returns.
 */
#include "GSource/Drawing/stSetTextColor.h"

stSetTextColor::stSetTextColor(Platform::Canvas* dc, Platform::COLORREF color) : m_pDC(dc)
{
    if (m_pDC != nullptr)
        m_OldColor = m_pDC->SetTextColor(color);
}

stSetTextColor::~stSetTextColor()
{
    if (m_pDC != nullptr)
        m_pDC->SetTextColor(m_OldColor);
}
