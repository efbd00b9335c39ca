// GDocumentDrawingHost: answers the drawing layer's questions from the brain's main window,
// document and current page, looked up at each question, so that it answers "none" while
// they are being made or destroyed. The program's assembly registers one for its lifetime.
#pragma once

#include "GSource/Drawing/GDrawingHost.h"

class GDocumentDrawingHost : public GDrawingHost {
public:
    bool HasMainWindow() const override;
    GOSWindow* GetMainFrame() const override;
    double GetZoom() override;
    void ComputeScreenOrigin() override;
    GRect GetViewClientRect() override;
    bool PagesFollowTheScreen() const override;
    bool IsDocumentPortrait() const override;
    std::optional<GDoubleRect> GetCurrentPageBounds() const override;
    void SetCurrentPageBounds(const GDoubleRect& bounds) override;
};
