#include "GSource/Graphs/GPixelColumnLine.h"

#include <algorithm>

void GPixelColumnLine::Open(Platform::CanvasPoint p)
{
    m_bOpen = true;
    m_Enter = p;
    m_Direction = RunDirection::kUndecided;
    m_bCovered = false;
    m_bMoved = false;
}

Platform::CanvasPoint GPixelColumnLine::RunPoint(int32_t along) const
{
    switch (m_Direction) {
    case RunDirection::kColumn: return {m_Enter.x, along};
    case RunDirection::kRow: return {along, m_Enter.y};
    case RunDirection::kUndecided: break;
    }
    return m_Enter;
}

int32_t GPixelColumnLine::Along(Platform::CanvasPoint p) const
{
    return m_Direction == RunDirection::kRow ? p.x : p.y;
}

bool GPixelColumnLine::Continues(Platform::CanvasPoint p)
{
    switch (m_Direction) {
    case RunDirection::kColumn: return p.x == m_Enter.x;
    case RunDirection::kRow: return p.y == m_Enter.y;
    case RunDirection::kUndecided: break;
    }
    if (p == m_Enter)
        return true;
    if (p.x != m_Enter.x && p.y != m_Enter.y)
        return false;
    // The run's second pixel sets its direction.
    m_Direction = p.x == m_Enter.x ? RunDirection::kColumn : RunDirection::kRow;
    m_nLast = m_nLow = m_nHigh = Along(m_Enter);
    return true;
}

void GPixelColumnLine::MoveTo(Platform::CanvasPoint p)
{
    if (!m_bJoin) {
        if (m_pGathered != nullptr)
            Gather(p);
        else
            m_pDC->MoveTo(p.x, p.y);
        return;
    }
    FlushRun();
    Open(p);
}

void GPixelColumnLine::LineTo(Platform::CanvasPoint p)
{
    if (!m_bJoin) {
        if (m_pGathered != nullptr)
            Gather(p);
        else
            m_pDC->LineTo(p.x, p.y);
        return;
    }
    if (!m_bOpen || !Continues(p)) {
        FlushRun();
        ChainLineTo(p);
        Open(p);
        return;
    }
    if (m_Direction == RunDirection::kUndecided) {
        // Back on the entering pixel: a wide pen draws its dot there, a thin one nothing.
        m_bMoved = m_bMoved || m_bWide;
        return;
    }
    const int32_t at = Along(p);
    if (m_bWide) {
        m_bMoved = true;
        m_nLow = std::min(m_nLow, at);
        m_nHigh = std::max(m_nHigh, at);
        m_nLast = at;
        return;
    }
    if (at == m_nLast)
        return;
    // A segment along the run covers its start and every pixel before its end.
    const int32_t low = at > m_nLast ? m_nLast : at + 1;
    const int32_t high = at > m_nLast ? at - 1 : m_nLast;
    m_nCoveredLow = m_bCovered ? std::min(m_nCoveredLow, low) : low;
    m_nCoveredHigh = m_bCovered ? std::max(m_nCoveredHigh, high) : high;
    m_bCovered = true;
    m_nLast = at;
}

void GPixelColumnLine::Flush()
{
    FlushRun();
    DrawChain();
}

// The covered pixels form one unbroken range with the leaving pixel inside it or next to it;
// the order of the turns leaves exactly that range drawn, the leaving point itself only when
// the point-by-point line drew it.
void GPixelColumnLine::FlushRun()
{
    if (!m_bOpen)
        return;
    m_bOpen = false;
    ChainMoveTo(m_Enter);
    if (m_bWide) {
        if (!m_bMoved)
            return;
        // A run that never left its pixel still draws its dot, as the point-by-point line does.
        if (m_Direction == RunDirection::kUndecided || m_nLow == m_nHigh) {
            ChainLineTo(m_Direction == RunDirection::kUndecided ? m_Enter : RunPoint(m_nLow));
            return;
        }
        int32_t at = Along(m_Enter);
        for (int32_t along : {m_nLow, m_nHigh, m_nLast}) {
            if (along != at)
                ChainLineTo(RunPoint(along));
            at = along;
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
    int32_t at = Along(m_Enter);
    for (int i = 0; i < count; ++i) {
        if (turns[i] != at)
            ChainLineTo(RunPoint(turns[i]));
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

void GPixelColumnLine::ExpectPoints(std::size_t count)
{
    if (m_bJoin)
        m_Chain.reserve(std::min(count, kLongestChain));
}

void GPixelColumnLine::ChainLineTo(Platform::CanvasPoint p)
{
    // Without a point to start from, the line starts where the canvas stands.
    if (m_Chain.empty() && m_pGathered == nullptr) {
        m_pDC->LineTo(p.x, p.y);
        m_Chain.assign(1, p);
        return;
    }
    m_Chain.push_back(p);
    if (m_Chain.size() >= kLongestChain)
        DrawChain();
}

void GPixelColumnLine::DrawChain()
{
    if (m_Chain.empty())
        return;
    if (m_pGathered != nullptr) {
        for (Platform::CanvasPoint p : m_Chain)
            Gather(p);
        m_Chain.erase(m_Chain.begin(), m_Chain.end() - 1);
        return;
    }
    if (m_Chain.size() > 1)
        m_pDC->Polyline(m_Chain);
    m_pDC->MoveTo(m_Chain.back().x, m_Chain.back().y);
    m_Chain.erase(m_Chain.begin(), m_Chain.end() - 1);
}

void GPixelColumnLine::Gather(Platform::CanvasPoint p)
{
    // A piece starts where the one before ended: that point is in the list once.
    if (!m_pGathered->empty() && m_pGathered->back() == p)
        return;
    m_pGathered->push_back(p);
}
