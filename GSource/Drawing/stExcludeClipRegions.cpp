/*
 * Builds the clip region in steps on a saved canvas state: front frames are cut out, then the rest
 * is narrowed to the object and to the current page. All rectangles go through the same conversion
 * from inches to clamped screen pixels.
 */
#include "GSource/Drawing/stExcludeClipRegions.h"

#include <optional>

#include "GSource/Drawing/GDrawing.h"
#include "GSource/Drawing/GDrawingHost.h"

namespace {

Platform::CanvasRect ScreenRect(const GDoubleRect& inches)
{
    return GDrawing::ClampRect16(GDrawing::ToScreenPixelRect(inches));
}

}  // namespace

stExcludeClipRegions::stExcludeClipRegions(Platform::Canvas* dc, const GDoubleRect& objectBounds,
                                           const std::vector<GDoubleRect>& opaqueFramesInFront)
    : m_pDC(dc)
{
    if (m_pDC == nullptr)
        return;
    // Saved before the printing test, so a printing canvas also gets its state restored at the
    // end.
    m_nSavedState = m_pDC->SaveDC();
    if (m_pDC->IsPrinting())
        return;
    // Every rectangle here is in the canvas's logical pixels, the space its clip calls take.
    for (const GDoubleRect& frame : opaqueFramesInFront)
        m_pDC->ExcludeClipRect(ScreenRect(frame));
    m_pDC->IntersectClipRect(ScreenRect(objectBounds));
    const GDrawingHost* host = GetDrawingHost();
    // Without a host or a current page, the object's bounds alone limit the drawing.
    if (const std::optional<GDoubleRect> page =
            host != nullptr ? host->GetCurrentPageBounds() : std::nullopt)
        m_pDC->IntersectClipRect(ScreenRect(*page));
}

stExcludeClipRegions::~stExcludeClipRegions()
{
    if (m_pDC != nullptr && m_nSavedState != 0)
        m_pDC->RestoreDC(m_nSavedState);
}
