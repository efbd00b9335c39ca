/*
 * Swaps the background mode in and out, keeping the old value that SetBkMode returns.
 */
#include "GSource/Drawing/stSetBkMode.h"

stSetBkMode::stSetBkMode(Platform::Canvas* dc, int mode) : m_pDC(dc)
{
    if (m_pDC != nullptr)
        m_nOldMode = m_pDC->SetBkMode(mode);
}

stSetBkMode::~stSetBkMode()
{
    if (m_pDC != nullptr)
        m_pDC->SetBkMode(m_nOldMode);
}
