/*
 * Swaps brushes by selection: SelectBrush hands back the previous one, which the destructor
 * selects again.
 */
#include "GSource/Drawing/stSetBrush.h"

stSetBrush::stSetBrush(Platform::Canvas* dc, const Platform::CanvasBrush& brush) : m_pDC(dc)
{
    if (m_pDC != nullptr)
        m_OldBrush = m_pDC->SelectBrush(brush);
}

stSetBrush::~stSetBrush()
{
    if (m_pDC != nullptr)
        m_pDC->SelectBrush(m_OldBrush);
}
