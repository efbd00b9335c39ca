/*
 * Swaps pens by selection, holding the previous one that SelectPen returns until destruction.
 */
#include "GSource/Drawing/stSetPen.h"

stSetPen::stSetPen(Platform::Canvas* dc, const Platform::CanvasPen& pen) : m_pDC(dc)
{
    if (m_pDC != nullptr)
        m_OldPen = m_pDC->SelectPen(pen);
}

stSetPen::~stSetPen()
{
    if (m_pDC != nullptr)
        m_pDC->SelectPen(m_OldPen);
}
