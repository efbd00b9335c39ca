#include "GSource/Graphs/GPixelColumnLine.h"

#include <algorithm>

void GPixelColumnLine::Open(Platform::CanvasPoint p)
{
    m_bOpen = true;
    m_Enter = p;
    m_nLast = p.y;
    m_bCovered = false;
    m_bMoved = false;
    m_nLow = m_nHigh = p.y;
}

void GPixelColumnLine::MoveTo(Platform::CanvasPoint p)
{
    if (!m_bJoin) {
        m_pDC->MoveTo(p.x, p.y);
        return;
    }
    FlushRun();
    Open(p);
}

void GPixelColumnLine::LineTo(Platform::CanvasPoint p)
{
    if (!m_bJoin) {
        m_pDC->LineTo(p.x, p.y);
        return;
    }
    if (!m_bOpen || p.x != m_Enter.x) {
        FlushRun();
        ChainLineTo(p);
        Open(p);
        return;
    }
    if (m_bWide) {
        m_bMoved = true;
        m_nLow = std::min(m_nLow, p.y);
        m_nHigh = std::max(m_nHigh, p.y);
        m_nLast = p.y;
        return;
    }
    if (p.y == m_nLast)
        return;
    // A vertical segment covers its start and every row before its end.
    const int32_t low = p.y > m_nLast ? m_nLast : p.y + 1;
    const int32_t high = p.y > m_nLast ? p.y - 1 : m_nLast;
    m_nCoveredLow = m_bCovered ? std::min(m_nCoveredLow, low) : low;
    m_nCoveredHigh = m_bCovered ? std::max(m_nCoveredHigh, high) : high;
    m_bCovered = true;
    m_nLast = p.y;
}

void GPixelColumnLine::Flush()
{
    FlushRun();
    DrawChain();
}

// The covered rows form one unbroken range with the leaving row inside it or next to it; the
// order of the turns leaves exactly that range drawn, the leaving point itself only when the
// point-by-point line drew it.
void GPixelColumnLine::FlushRun()
{
    if (!m_bOpen)
        return;
    m_bOpen = false;
    const int32_t x = m_Enter.x;
    ChainMoveTo({x, m_Enter.y});
    if (m_bWide) {
        if (!m_bMoved)
            return;
        // A run that never left its pixel still draws its dot, as the point-by-point line does.
        if (m_nLow == m_nHigh) {
            ChainLineTo({x, m_nLow});
            return;
        }
        int32_t at = m_Enter.y;
        for (int32_t y : {m_nLow, m_nHigh, m_nLast}) {
            if (y != at)
                ChainLineTo({x, y});
            at = y;
        }
        return;
    }
    if (!m_bCovered)
        return;
    const int32_t low = m_nCoveredLow;
    const int32_t high = m_nCoveredHigh;
    const int32_t last = m_nLast;
    int32_t turns[3] = {low, high, last};
    int count = 3;
    if (last == high + 1) {
        turns[1] = last;
        count = 2;
    } else if (last == low - 1) {
        turns[0] = high;
        turns[1] = last;
        count = 2;
    } else if (last == high) {
        turns[0] = high;
        turns[1] = low;
    }
    int32_t at = m_Enter.y;
    for (int i = 0; i < count; ++i) {
        if (turns[i] != at)
            ChainLineTo({x, turns[i]});
        at = turns[i];
    }
}

void GPixelColumnLine::ChainMoveTo(Platform::CanvasPoint p)
{
    if (!m_Chain.empty() && m_Chain.back() == p)
        return;
    DrawChain();
    m_Chain.assign(1, p);
}

void GPixelColumnLine::ChainLineTo(Platform::CanvasPoint p)
{
    // Without a point to start from, the line starts where the canvas stands.
    if (m_Chain.empty()) {
        m_pDC->LineTo(p.x, p.y);
        m_Chain.assign(1, p);
        return;
    }
    m_Chain.push_back(p);
    // A long line is handed over in pieces, which bounds the points held (8 MB at most). Each
    // piece costs the canvas a look at the pixels it may cover, the whole plot for unordered
    // points: pieces of a million points keep those looks to a few for the largest data.
    constexpr std::size_t kLongestChain = 1 << 20;
    if (m_Chain.size() >= kLongestChain)
        DrawChain();
}

void GPixelColumnLine::DrawChain()
{
    if (m_Chain.empty())
        return;
    if (m_Chain.size() > 1)
        m_pDC->Polyline(m_Chain);
    m_pDC->MoveTo(m_Chain.back().x, m_Chain.back().y);
    m_Chain.erase(m_Chain.begin(), m_Chain.end() - 1);
}
