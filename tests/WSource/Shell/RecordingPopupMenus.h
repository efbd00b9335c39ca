// Stands in for the main frame's popup menus while it lives: records each menu and its point
// instead of showing it, and puts the shower it replaced back when it goes.
#pragma once

#include <cstdint>
#include <vector>

#include "WSource/Shell/CWinPopupMenuShower.h"

class RecordingPopupMenus : public CWinPopupMenuShower {
public:
    RecordingPopupMenus() : m_pReplaced(Get()) { Set(this); }
    ~RecordingPopupMenus() override { Set(m_pReplaced); }
    RecordingPopupMenus(const RecordingPopupMenus&) = delete;
    RecordingPopupMenus& operator=(const RecordingPopupMenus&) = delete;

    void ShowPopupMenu(const std::vector<GPopupMenuItem>& items, int32_t x, int32_t y) override
    {
        m_Shown.push_back(items);
        m_Points.push_back({x, y});
    }

    std::vector<std::vector<GPopupMenuItem>> m_Shown;
    std::vector<std::vector<int32_t>> m_Points;

private:
    CWinPopupMenuShower* m_pReplaced;
};
