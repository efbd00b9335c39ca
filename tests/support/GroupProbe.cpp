/*
 * Grouping points each member's parent at the group and drops its selection; ungrouping points it
 * at the group's own parent and gives it the group's selection. Moves and resizes pass through
 * GetMembers to each member, so members follow the group's bounds.
 */
#include "tests/support/GroupProbe.h"

#include "GSource/Core/GObjectType.h"

namespace {

// The coordinate mapped from the span [from0, from1] onto [to0, to1].
double Map(double value, double from0, double from1, double to0, double to1)
{
    // A span without width, such as that of a single vertical line, would divide by zero, so its
    // coordinates land on the new start.
    if (from1 == from0)
        return to0;
    // From [2, 6] onto [10, 18], 3 becomes 10 + 1 * 8 / 4 = 12.
    return to0 + (value - from0) * (to1 - to0) / (from1 - from0);
}

}  // namespace

GroupProbe::GroupProbe() { SetType(GObjectTypeCode::kPageGroup); }

GroupProbe::GroupProbe(int32_t type, GStdObject* parent) : PageObjectProbe(type, parent) {}

GroupProbe::GroupProbe(GStdObject* source) : PageObjectProbe(source) {}

GUIObjectList GroupProbe::GetMembers() const
{
    GUIObjectList members;
    for (GStdObject* child : m_Children)
        members.push_back(dynamic_cast<GUIObject*>(child));
    return members;
}

void GroupProbe::GroupObjects(const GUIObjectList& objects)
{
    GStdObjectList children(objects.begin(), objects.end());
    m_Children = children;
    bool first = true;
    for (GUIObject* member : objects) {
        member->SetSelected(false);
        member->SetParent(this);
        GDoubleRect bounds = member->GetBounds();
        bounds.Normalize();
        // The first member replaces the bounds, or the group's earlier ones would stay in the
        // union.
        m_Bounds = first ? bounds : m_Bounds.Union(bounds);
        first = false;
    }
    m_OldBounds = m_Bounds;
}

GUIObjectList GroupProbe::Ungroup()
{
    // Taken before the children are cleared below, since the list is built from them.
    GUIObjectList members = GetMembers();
    for (GUIObject* member : members) {
        member->SetSelected(IsSelected());
        member->SetParent(GetParent());
    }
    m_Children.clear();
    return members;
}

void GroupProbe::OffsetBy(double dx, double dy)
{
    GUIObject::OffsetBy(dx, dy);
    for (GUIObject* member : GetMembers())
        member->OffsetBy(dx, dy);
}

void GroupProbe::SetBoundsChecked(GDoubleRect bounds)
{
    bounds.Normalize();
    // Members are scaled from the old bounds, so these are kept until the last one is placed.
    const GDoubleRect old = m_Bounds;
    for (GUIObject* member : GetMembers()) {
        const GDoubleRect b = member->GetBounds();
        member->SetBounds(
            GDoubleRect(Map(b.left, old.left, old.right, bounds.left, bounds.right),
                        Map(b.top, old.top, old.bottom, bounds.top, bounds.bottom),
                        Map(b.right, old.left, old.right, bounds.left, bounds.right),
                        Map(b.bottom, old.top, old.bottom, bounds.top, bounds.bottom)));
    }
    m_Bounds = bounds;
    m_OldBounds = bounds;
}
