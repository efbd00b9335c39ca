/*
 * Swaps the drawing mode in and out, keeping the value SetROP2 returns.
 */
#include "GSource/Drawing/stSetROP.h"

stSetROP::stSetROP(Platform::Canvas* dc, int mode) : m_pDC(dc)
{
    if (m_pDC != nullptr)
        m_nOldMode = m_pDC->SetROP2(mode);
}

stSetROP::~stSetROP()
{
    if (m_pDC != nullptr)
        m_pDC->SetROP2(m_nOldMode);
}
