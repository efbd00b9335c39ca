/*
 * Swaps fonts by selection, holding the previous one that SelectFont returns until destruction.
 */
#include "GSource/Drawing/stSetFont.h"

stSetFont::stSetFont(Platform::Canvas* dc, const Platform::CanvasFont& font) : m_pDC(dc)
{
    if (m_pDC != nullptr)
        m_OldFont = m_pDC->SelectFont(font);
}

stSetFont::~stSetFont()
{
    if (m_pDC != nullptr)
        m_pDC->SelectFont(m_OldFont);
}
