// A main frame window for tests: records close requests and the view rectangles invalidated
// and validated, and answers a viewport origin the test sets.
#pragma once

#include <vector>

#include "GSource/Core/GOSWindow.h"

class RecordingOSWindow : public GOSWindow {
public:
    struct Invalidation {
        Platform::CanvasRect rect;
        bool erase = false;
    };

    void RequestClose() override { ++m_CloseRequests; }
    Platform::CanvasPoint GetViewportOrigin() override { return m_Origin; }
    void InvalidateViewRect(const Platform::CanvasRect& rect, bool erase) override
    {
        m_Invalidated.push_back({rect, erase});
    }
    void ValidateViewRect(const Platform::CanvasRect& rect) override
    {
        m_Validated.push_back(rect);
    }

    Platform::CanvasPoint m_Origin;
    int m_CloseRequests = 0;
    std::vector<Invalidation> m_Invalidated;
    std::vector<Platform::CanvasRect> m_Validated;
};
