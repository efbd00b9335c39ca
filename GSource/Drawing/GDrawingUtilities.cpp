#include "GSource/Drawing/GDrawingUtilities.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GOSWindow.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GRectOperations.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GUIObject.h"
#include "Platform/FontCatalog.h"
#include "Platform/MessageBoxes.h"

using Platform::CanvasRect;

namespace {

constexpr int kErrorCaptionID = 20353;
constexpr int kNoSystemErrorID = 29160;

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

GOSWindow* MainFrame(GApplicationBrain* brain)
{
    GMainWindow* mainWindow = brain != nullptr ? brain->GetMainWindow() : nullptr;
    return mainWindow != nullptr ? mainWindow->GetOSWindow() : nullptr;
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

void InvalidateObjectRect(GUIObject* object, CanvasRect rect)
{
    GApplicationBrain* brain = GetApplicationBrain();
    GOSWindow* frame = MainFrame(brain);
    if (frame == nullptr)
        return;
    const Platform::CanvasPoint origin = frame->GetViewportOrigin();
    const CanvasRect invalidated = Offset(rect, origin);
    frame->InvalidateViewRect(invalidated, true);

    GStdObject* current = object;
    GStdObject* container = object != nullptr ? object->GetParent() : GetCurrentPageStdObject();
    while (container != nullptr) {
        // The children after current lie in front of it.
        const GStdObjectList& children = container->GetChildren();
        for (auto child = children.rbegin(); child != children.rend() && *child != current;
             ++child) {
            const auto* front = dynamic_cast<const GUIObject*>(*child);
            if (front == nullptr || front->IsBackgroundTransparent() || !front->FillsBounds())
                continue;
            const CanvasRect covered = GRectOperations::Intersection(
                Offset(GDrawing::ClampRect16(GDrawing::ToScreenPixelRect(front->GetBounds())),
                       origin),
                invalidated);
            if (!IsEmpty(covered))
                frame->ValidateViewRect(covered);
        }
        if (container->GetType() == GObjectTypeCode::kPage)
            break;
        current = container;
        container = container->GetParent();
    }
}

void ShowLastErrorMessage()
{
    const int error = errno;
    Platform::MessageBoxRequest request;
    request.text =
        error != 0 ? std::system_category().message(error) : LoadResourceString(kNoSystemErrorID);
    request.caption = LoadResourceString(kErrorCaptionID);
    request.icon = Platform::MessageBoxIcon::Information;
    Platform::GetMessageBoxes().Show(request);
}

std::vector<std::string> GetTrueTypeFontNames()
{
    return Platform::GetFontCatalog().GetTrueTypeFontNames();
}
