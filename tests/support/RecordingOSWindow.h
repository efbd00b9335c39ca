// A main frame window for tests: records what the core asks of the frame and its view, and
// answers a client rectangle, viewport origin, window states and screen canvas the test sets
// (the screen canvas is a recording canvas whose nearest colours the test may script).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GOSWindow.h"
#include "tests/support/RecordingCanvas.h"

class RecordingOSWindow : public GOSWindow {
public:
    struct Invalidation {
        Platform::CanvasRect rect;
        bool erase = false;
    };

    void RequestClose() override { ++m_CloseRequests; }
    Platform::CanvasRect GetViewClientRect() override { return m_ClientRect; }
    Platform::CanvasPoint GetViewportOrigin() override { return m_Origin; }
    void InvalidateView(bool erase) override { m_ViewInvalidations.push_back(erase); }
    void InvalidateViewRect(const Platform::CanvasRect& rect, bool erase) override
    {
        m_Invalidated.push_back({rect, erase});
    }
    void ValidateViewRect(const Platform::CanvasRect& rect) override
    {
        m_Validated.push_back(rect);
    }
    void UpdateScrollSizes() override { ++m_ScrollSizeUpdates; }
    void SetBusy(bool busy) override { m_BusyChanges.push_back(busy); }
    std::unique_ptr<Platform::Canvas> CreateScreenCanvas() override
    {
        auto canvas = std::make_unique<RecordingCanvas>();
        canvas->SetNearestColor(m_NearestColor);
        return canvas;
    }
    void UpdateToolbar() override { ++m_ToolbarUpdates; }
    void SetCaption(const std::string& caption) override { m_Captions.push_back(caption); }
    void AddRecentFile(const std::string& path) override { m_RecentFiles.push_back(path); }
    bool IsVisible() override { return m_bVisible; }
    bool IsIconic() override { return m_bIconic; }
    bool IsZoomed() override { return m_bZoomed; }

    Platform::CanvasRect m_ClientRect;
    Platform::CanvasPoint m_Origin;
    std::function<Platform::COLORREF(Platform::COLORREF)> m_NearestColor;
    bool m_bVisible = true;
    bool m_bIconic = false;
    bool m_bZoomed = false;

    int m_CloseRequests = 0;
    int m_ScrollSizeUpdates = 0;
    int m_ToolbarUpdates = 0;
    std::vector<bool> m_ViewInvalidations;
    std::vector<bool> m_BusyChanges;
    std::vector<Invalidation> m_Invalidated;
    std::vector<Platform::CanvasRect> m_Validated;
    std::vector<std::string> m_Captions;
    std::vector<std::string> m_RecentFiles;
};
