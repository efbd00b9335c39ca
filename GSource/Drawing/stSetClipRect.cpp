/*
 * Narrows the clip by intersection, so an outer clip still holds, and restores only a nonzero
 * saved state.
 */
#include "GSource/Drawing/stSetClipRect.h"

stSetClipRect::stSetClipRect(Platform::Canvas* dc, Platform::CanvasRect rect) : m_pDC(dc)
{
    if (m_pDC == nullptr)
        return;
    m_nSavedState = m_pDC->SaveDC();
    m_pDC->IntersectClipRect(rect);
}

stSetClipRect::~stSetClipRect()
{
    if (m_pDC != nullptr && m_nSavedState != 0)
        m_pDC->RestoreDC(m_nSavedState);
}
