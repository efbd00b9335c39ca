/*
 * Keeps one rectangle of a canvas as pixels and copies it back on request. Keep stores the pixels
 * together with their logical rectangle and key; Matches and Covers then tell whether they serve a
 * coming repaint, and Restore copies them without asking either question. Forget ends the picture
 * but holds on to its surface, which the next Keep takes over when the size fits.
 */
#include "GSource/Graphs/GGraphPicture.h"

#include <utility>

#include "GSource/Core/GRectOperations.h"

using Platform::CanvasRect;

void GGraphPicture::Forget()
{
    // The surface stays for the next copy: a new one of the graph's size is fresh memory, mapped
    // page by page on every redraw.
    if (m_pPixels != nullptr)
        m_pSpare = std::move(m_pPixels);
    m_Key.clear();
}

bool GGraphPicture::Matches(const std::string& key) const
{
    // The pixel check matters because Forget leaves an empty key, which an empty argument would
    // otherwise match.
    return m_pPixels != nullptr && key == m_Key;
}

bool GGraphPicture::Covers(const Platform::Canvas& onto, const CanvasRect& area) const
{
    const CanvasRect shown = GRectOperations::Intersection(area, onto.GetClipBox());
    // Nothing of the area shows, so there is nothing to lack, even when no picture is kept.
    if (shown.right <= shown.left || shown.bottom <= shown.top)
        return true;
    return m_pPixels != nullptr && GRectOperations::IsInside(shown, m_Rect);
}

CanvasRect GGraphPicture::DrawnPart(const Platform::Canvas& on, const CanvasRect& area)
{
    const Platform::CanvasPoint origin = on.GetViewportOrg();
    const Platform::CanvasSize size = on.GetSize();
    // The surface in logical coordinates: with the origin at (10, 20) and a size of 100 by 80 it
    // runs from (-10, -20) to (90, 60).
    const CanvasRect surface{-origin.x, -origin.y, size.cx - origin.x, size.cy - origin.y};
    return GRectOperations::Intersection(GRectOperations::Intersection(area, surface),
                                         on.GetClipBox());
}

bool GGraphPicture::Keep(Platform::Canvas& from, const CanvasRect& rect, std::string key)
{
    // Forgetting first means that a failed copy leaves no older picture to match.
    Forget();
    const int32_t width = rect.right - rect.left;
    const int32_t height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0 || !GRectOperations::IsInside(rect, from.GetClipBox()))
        return false;
    // Only the canvas's own pixels can be copied: the rectangle must lie on its surface.
    const Platform::CanvasPoint origin = from.GetViewportOrg();
    const Platform::CanvasSize size = from.GetSize();
    const CanvasRect device{rect.left + origin.x, rect.top + origin.y, rect.right + origin.x,
                            rect.bottom + origin.y};
    if (!GRectOperations::IsInside(device, CanvasRect{0, 0, size.cx, size.cy}))
        return false;
    std::unique_ptr<Platform::Canvas> pixels = std::move(m_pSpare);
    if (pixels == nullptr || pixels->GetSize().cx != width || pixels->GetSize().cy != height)
        pixels = from.CreateCompatibleCanvas(width, height, false);
    if (pixels == nullptr)
        return false;
    // The source position is in device pixels, while the copy itself starts at its own (0, 0).
    pixels->BitBlt(0, 0, width, height, from, device.left, device.top);
    m_pPixels = std::move(pixels);
    m_Rect = rect;
    m_Key = std::move(key);
    return true;
}

void GGraphPicture::Restore(Platform::Canvas& onto) const
{
    if (m_pPixels != nullptr)
        onto.BitBlt(m_Rect.left, m_Rect.top, m_Rect.right - m_Rect.left, m_Rect.bottom - m_Rect.top,
                    *m_pPixels, 0, 0);
}
