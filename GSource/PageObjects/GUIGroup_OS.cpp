// GUIGroup: the window half. The members draw themselves; the group adds the thick inverted
// outline of its sub-target and hands mouse messages and context menus to the member at the
// point.
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Document/GContextMenus.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/stSetPen.h"
#include "GSource/Drawing/stSetROP.h"
#include "GSource/PageObjects/GUIGroup.h"

using Platform::Canvas;
using Platform::CanvasPen;

namespace {

constexpr int32_t kGroupMenu = 1048;
constexpr int32_t kOutlineWidth = 2;

// The menu of the group's own area, between its members.
const bool kRegistered = [] {
    // Registration is the side effect of initialising a namespace-level constant, so it happens at
    // program start without a call from elsewhere.
    RegisterContextMenu(kGroupMenu, WithEditItems({}, 2210));
    return true;
}();

}  // namespace

int32_t GUIGroup::OSMouse(int32_t message, GMouseEvent* event)
{
    const GUIObjectList members = GetMembers();
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        // The test is the member's interior, not its bounds. A member that declines is passed over
        // even if it covers the point, and one behind it may get the message.
        if ((*it)->HitTestInterior(event))
            return (*it)->Message(message, event);
    }
    return 0;
}

int32_t GUIGroup::OSGetContextMenu(const GMouseEvent* event)
{
    GUIObject* member = event != nullptr ? MemberAt(event->m_nX, event->m_nY) : nullptr;
    return member != nullptr ? member->OSGetContextMenu(event) : kGroupMenu;
}

std::vector<GPopupMenuItem> GUIGroup::OSGetContextMenuItems(const GMouseEvent* event)
{
    GUIObject* member = event != nullptr ? MemberAt(event->m_nX, event->m_nY) : nullptr;
    return member != nullptr ? member->OSGetContextMenuItems(event)
                             : GetContextMenuItems(kGroupMenu);
}

void GUIGroup::OSDraw()
{
    // List order paints the front-most member last, matching the searches at a point, which run
    // backwards.
    for (GUIObject* member : GetMembers())
        member->Draw();
}

void GUIGroup::OSDrawSelectionHandles()
{
    GUIObject::OSDrawSelectionHandles();
    auto* target = dynamic_cast<GUIObject*>(FindDescendantByID(m_nSubTargetID));
    GPage* page = CurrentPage();
    Canvas* dc = page != nullptr ? page->GetCDC() : nullptr;
    // A nested group draws no outline: the outermost group holds the same sub-target and draws it
    // once. Drawing an inverted line twice would erase it. Output other than to the screen gets no
    // outline.
    if (m_nSubTargetID == 0 || target == nullptr || dc == nullptr || !page->IsDrawingForScreen() ||
        IsInGroup())
        return;
    GRect r = target->GetScreenPixelBounds();
    r.left -= 1;
    r.top -= 1;
    r.right += 1;
    r.bottom += 1;
    stSetROP rop(dc, Platform::R2_NOT);
    stSetPen pen(dc, CanvasPen{Platform::PS_SOLID, kOutlineWidth, 0});
    dc->MoveTo(r.left, r.top);
    // The right and bottom edges are drawn one pixel inside the rectangle. A target from 10 to 20
    // is widened to 9 to 21, and its lines run at 9 and 20.
    dc->LineTo(r.right - 1, r.top);
    dc->LineTo(r.right - 1, r.bottom - 1);
    dc->LineTo(r.left, r.bottom - 1);
    dc->LineTo(r.left, r.top);
}
