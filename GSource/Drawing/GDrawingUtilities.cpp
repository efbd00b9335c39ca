/*
 * Draws dotted lines and handles repaint requests, error boxes and font names by passing them to
 * the platform layer. Both line directions go through one pixel loop that differs only in which
 * coordinate moves. For repainting, object rectangles and front frames are brought into the same
 * view coordinates by adding the viewport origin, so that they can be intersected. The main frame
 * is looked up through the drawing host at each call and may be absent.
 */
#include "GSource/Drawing/GDrawingUtilities.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include "GSource/Core/GOSWindow.h"
#include "GSource/Core/GRectOperations.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Drawing/GDrawingHost.h"
#include "Platform/FontCatalog.h"
#include "Platform/MessageBoxes.h"
#include "Resources/StringIDs.h"

using Platform::CanvasRect;

namespace {

// Dots fall on even canvas coordinates whatever the start, so lines that meet keep one pattern: 3
// to 8 sets 4, 6 and 8. The ends must ascend, since from greater than to sets nothing. The 64-bit
// counter can step past the largest int without overflowing.
void SetEvenPixels(Platform::Canvas* dc, std::int64_t from, std::int64_t to,
                   Platform::COLORREF color, bool vertical, int fixed)
{
    for (std::int64_t at = from % 2 != 0 ? from + 1 : from; at <= to; at += 2) {
        const auto moving = static_cast<int>(at);
        if (vertical)
            dc->SetPixel(fixed, moving, color);
        else
            dc->SetPixel(moving, fixed, color);
    }
}

// Adds in 64 bits and clamps to the 32-bit range, so an extreme edge stays at the limit instead of
// wrapping to the other side.
CanvasRect Offset(CanvasRect rect, Platform::CanvasPoint by)
{
    const auto shift = [](std::int32_t value, std::int32_t delta) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(
            static_cast<std::int64_t>(value) + delta, INT32_MIN, INT32_MAX));
    };
    return {shift(rect.left, by.x), shift(rect.top, by.y), shift(rect.right, by.x),
            shift(rect.bottom, by.y)};
}

bool IsEmpty(const CanvasRect& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

GOSWindow* MainFrame()
{
    const GDrawingHost* host = GetDrawingHost();
    return host != nullptr ? host->GetMainFrame() : nullptr;
}

}  // namespace

void DrawDottedLine(Platform::Canvas* dc, int x1, int y1, int x2, int y2, Platform::COLORREF color)
{
    if (dc == nullptr)
        return;
    if (x1 == x2)
        SetEvenPixels(dc, y1, y2, color, true, x1);
    else if (y1 == y2)
        SetEvenPixels(dc, x1, x2, color, false, y1);
}

void InvalidateObjectRect(CanvasRect rect, const std::vector<GDoubleRect>& opaqueFramesInFront)
{
    GOSWindow* frame = MainFrame();
    if (frame == nullptr)
        return;
    const Platform::CanvasPoint origin = frame->GetViewportOrigin();
    const CanvasRect invalidated = Offset(rect, origin);
    // Invalidation must come first, because it would otherwise mark the validated parts for
    // repainting again.
    frame->InvalidateViewRect(invalidated, true);
    for (const GDoubleRect& front : opaqueFramesInFront) {
        const CanvasRect covered = GRectOperations::Intersection(
            Offset(GDrawing::ClampRect16(GDrawing::ToScreenPixelRect(front)), origin), invalidated);
        if (!IsEmpty(covered))
            frame->ValidateViewRect(covered);
    }
}

void ShowLastErrorMessage()
{
    // Read before anything else, as the calls below may themselves change errno.
    const int error = errno;
    Platform::MessageBoxRequest request;
    request.text = error != 0 ? std::system_category().message(error)
                              : LoadResourceString(GStringID::kNoSystemError);
    request.caption = LoadResourceString(GStringID::kErrorCaption);
    request.icon = Platform::MessageBoxIcon::Information;
    Platform::GetMessageBoxes().Show(request);
}

std::vector<std::string> GetTrueTypeFontNames()
{
    return Platform::GetFontCatalog().GetTrueTypeFontNames();
}
