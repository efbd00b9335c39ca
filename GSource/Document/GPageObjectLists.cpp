// GPage: queries of the page's object list, the selection and the sub-target.
#include <algorithm>
#include <functional>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Document/GNonPageRefsRequest.h"
#include "GSource/Document/GPage.h"
#include "GSource/PageObjects/GUIObject.h"

namespace {

// The object and its descendants, in pre-order, that are page objects.
void CollectWithDescendants(GUIObject* object, GUIObjectList* out)
{
    // Adding the object before its children gives the pre-order. A child that is not a GUIObject
    // is passed over with everything beneath it.
    out->push_back(object);
    for (GStdObject* child : object->GetChildren()) {
        if (auto* member = dynamic_cast<GUIObject*>(child))
            CollectWithDescendants(member, out);
    }
}

// The descendants (not the object itself) of the type, in pre-order.
void CollectDescendantsOfType(GStdObject* object, int32_t type, GUIObjectList* out)
{
    for (GStdObject* child : object->GetChildren()) {
        auto* member = dynamic_cast<GUIObject*>(child);
        if (member == nullptr)
            continue;
        if (MatchesTypeFilter(type, member->GetType()))
            out->push_back(member);
        // The descent continues below a match too, so a match nested in another is listed after
        // the one that holds it.
        CollectDescendantsOfType(member, type, out);
    }
}

// The starting object itself is not tested, so a caller that may hold a graph has to check it
// first, as GetSelectedGraphs does.
void CollectGraphs(GStdObject* object, GUIObjectList* out)
{
    for (GStdObject* child : object->GetChildren()) {
        auto* member = dynamic_cast<GUIObject*>(child);
        if (member == nullptr)
            continue;
        if (IsGraphObjectType(member->GetType()))
            out->push_back(member);
        CollectGraphs(member, out);
    }
}

GUIObjectList Filtered(const GUIObjectList& objects, const std::function<bool(GUIObject*)>& keep)
{
    GUIObjectList kept;
    std::copy_if(objects.begin(), objects.end(), std::back_inserter(kept), keep);
    return kept;
}

}  // namespace

// ---- The object list ----

GUIObjectList GPage::GetObjects() const
{
    // Only direct children are taken; members of groups are reached by the collecting helpers
    // above. The list is built anew on each call, so a caller's loop runs over its own copy of the
    // pointers.
    GUIObjectList objects;
    for (GStdObject* child : m_Children) {
        if (auto* object = dynamic_cast<GUIObject*>(child))
            objects.push_back(object);
    }
    return objects;
}

std::vector<GUIObject*> GPage::GetObjectsVector() const
{
    const GUIObjectList objects = GetObjects();
    return std::vector<GUIObject*>(objects.begin(), objects.end());
}

bool GPage::HasObjects() const { return !GetObjects().empty(); }

GUIObjectList GPage::GetSelectedObjects() const
{
    return Filtered(GetObjects(), [](GUIObject* object) { return object->IsSelected(); });
}

GUIObjectList GPage::GetSelectedUnlockedObjects() const
{
    return Filtered(GetSelectedObjects(), [](GUIObject* object) { return !object->IsLocked(); });
}

GUIObjectList GPage::GetUnlockedObjects() const
{
    return Filtered(GetObjects(), [](GUIObject* object) { return !object->IsLocked(); });
}

int32_t GPage::GetNumSelectedObjects() const
{
    return static_cast<int32_t>(GetSelectedObjects().size());
}

int32_t GPage::GetNumSelectedUnlockedObjects() const
{
    return static_cast<int32_t>(GetSelectedUnlockedObjects().size());
}

// The subtraction holds because the unlocked selection is filtered from the selection: 5 selected
// with 3 unlocked leaves 2 locked.
int32_t GPage::GetNumSelectedLockedObjects() const
{
    return GetNumSelectedObjects() - GetNumSelectedUnlockedObjects();
}

// Selection is tested on the page's direct children alone. A selected group brings in its members
// whether or not they are selected themselves.
GUIObjectList GPage::GetSelectedObjectsWithDescendants() const
{
    GUIObjectList objects;
    for (GUIObject* object : GetSelectedObjects())
        CollectWithDescendants(object, &objects);
    return objects;
}

// The lock, too, is tested only at the top level, so a locked member of an unlocked selected group
// is still listed.
GUIObjectList GPage::GetSelectedUnlockedObjectsWithDescendants() const
{
    GUIObjectList objects;
    for (GUIObject* object : GetSelectedUnlockedObjects())
        CollectWithDescendants(object, &objects);
    return objects;
}

int32_t GPage::CountObjectsOfType(int32_t type) const
{
    GUIObjectList found;
    // The helper takes a non-const pointer, hence the cast; the walk only reads. Objects nested in
    // groups count as well as direct children.
    CollectDescendantsOfType(const_cast<GPage*>(this), type, &found);
    return static_cast<int32_t>(found.size());
}

GUIObjectList GPage::GetSelectedObjectsOfType(int32_t type) const
{
    GUIObjectList found;
    for (GUIObject* object : GetSelectedObjects()) {
        // The object is tested here because the helper below leaves out the one it starts from.
        if (MatchesTypeFilter(type, object->GetType()))
            found.push_back(object);
        CollectDescendantsOfType(object, type, &found);
    }
    return found;
}

int32_t GPage::CountSelectedObjectsOfType(int32_t type) const
{
    return static_cast<int32_t>(GetSelectedObjectsOfType(type).size());
}

// The result follows the order of the given types, not the order on the page, and a type given
// twice lists its objects twice.
GUIObjectList GPage::GetSelectedObjectsOfTypes(const std::vector<int32_t>& types) const
{
    GUIObjectList found;
    for (int32_t type : types)
        found.splice(found.end(), GetSelectedObjectsOfType(type));
    return found;
}

std::vector<int32_t> GPage::GetObjectIDsOfType(int32_t type) const
{
    GUIObjectList found;
    CollectDescendantsOfType(const_cast<GPage*>(this), type, &found);
    std::vector<int32_t> ids;
    for (GUIObject* object : found)
        ids.push_back(object->GetID());
    return ids;
}

std::vector<int32_t> GPage::GetSelectedObjectIDsOfType(int32_t type) const
{
    std::vector<int32_t> ids;
    for (GUIObject* object : GetSelectedObjectsOfType(type))
        ids.push_back(object->GetID());
    return ids;
}

GUIObjectList GPage::GetAllGraphs() const
{
    GUIObjectList graphs;
    CollectGraphs(const_cast<GPage*>(this), &graphs);
    return graphs;
}

// A selected graph stands for itself, a selected group for graphs inside it, and other objects add
// nothing. For a group holding graphs 11, 12 and 13 that names 12, the result is 12 alone when
// allInGroup is false and all three when it is true.
GUIObjectList GPage::GetSelectedGraphs(bool allInGroup) const
{
    GUIObjectList graphs;
    for (GUIObject* object : GetSelectedObjects()) {
        if (IsGraphObjectType(object->GetType())) {
            graphs.push_back(object);
            continue;
        }
        if (object->GetType() != GObjectTypeCode::kPageGroup)
            continue;
        GUIObjectList inGroup;
        CollectGraphs(object, &inGroup);
        if (!allInGroup) {
            // The group names the graph it is built around as its current target.
            GObjectRef named;
            if (object->Message(GCoreMsg::kGetDeepCurrentTarget, &named) == 1) {
                const auto found =
                    std::find_if(inGroup.begin(), inGroup.end(), [&named](GUIObject* graph) {
                        return graph->GetID() == named.m_nID;
                    });
                if (found != inGroup.end()) {
                    graphs.push_back(*found);
                    continue;
                }
            }
        }
        // Reached when all graphs are wanted, and also as the fallback when the group names no
        // target or names one that is not among its graphs.
        graphs.splice(graphs.end(), inGroup);
    }
    return graphs;
}

GUIObject* GPage::GetFirstSelectedTable() const
{
    const GUIObjectList tables = GetSelectedObjectsOfType(GObjectTypeCode::kPageTable);
    return tables.empty() ? nullptr : tables.front();
}

// Climbs the parents until one sits directly on this page. Null, or an object whose chain of
// parents never meets this page, gives null.
GUIObject* GPage::GetTopLevelObject(GUIObject* object) const
{
    GStdObject* current = object;
    while (current != nullptr && current->GetParent() != this)
        current = current->GetParent();
    return dynamic_cast<GUIObject*>(current);
}

GDoubleRect GPage::GetObjectsBoundsUnion() const { return GetObjectsBoundsUnion(GetObjects()); }

GDoubleRect GPage::GetObjectsBoundsUnion(const GUIObjectList& objects)
{
    // The first bounds replace the default rectangle instead of being united with it, so that
    // rectangle cannot stretch the result. It is returned as it stands only for an empty list.
    GDoubleRect result;
    bool first = true;
    for (const GUIObject* object : objects) {
        GDoubleRect bounds = object->GetBounds();
        bounds.Normalize();
        result = first ? bounds : result.Union(bounds);
        first = false;
    }
    return result;
}

// One request is passed to every object in turn, and its IDs are read afterwards. Objects can
// share a column, so repeats are dropped and the first occurrence keeps its place: 7, 3, 7 becomes
// 7, 3.
std::vector<int32_t> GPage::CollectNonPageRefs(const GUIObjectList& objects, bool ownedData)
{
    GNonPageRefsRequest request;
    request.m_bOwnedData = ownedData;
    for (GUIObject* object : objects)
        object->Message(GPageMsg::kGetNonPageRefs, &request);
    std::vector<int32_t> ids;
    for (int32_t id : request.m_IDs) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    return ids;
}

// ---- Selection ----

void GPage::SelectAllObjects(bool select)
{
    // Each object is repainted for its handles; what it draws itself has not changed (a graph
    // keeps the picture of its points).
    for (GUIObject* object : GetObjects()) {
        object->Message(select ? GViewMsg::kSelect : GViewMsg::kDeselect, nullptr);
        object->InvalidateSelection();
    }
}

// This only adds to the selection: objects already selected stay so, wherever they lie. The page
// is repainted once after the loop, and only if something was newly selected.
void GPage::SelectObjectsInRect(const GDoubleRect& rect)
{
    bool any = false;
    for (GUIObject* object : GetObjects()) {
        GDoubleRect bounds = object->GetBounds();
        bounds.Normalize();
        if (object->IsSelected() || !bounds.IsInside(rect))
            continue;
        object->Message(GViewMsg::kSelect, nullptr);
        any = true;
    }
    if (any)
        Invalidate();
}

void GPage::SelectSubordinatesOfSelection()
{
    // The loop runs over a list taken beforehand, so objects that become selected on the way are
    // not visited in turn.
    for (GUIObject* object : GetSelectedObjects())
        object->SelectSubordinates(true);
}

void GPage::DropOrphanSubordinates(GUIObjectList& objects)
{
    // The owners are looked up in a copy because remove_if changes the list while the test runs.
    // Objects without an owner always stay.
    const GUIObjectList all = objects;
    objects.remove_if([&all](GUIObject* object) {
        if (!object->HasOwner())
            return false;
        return std::none_of(all.begin(), all.end(), [object](GUIObject* other) {
            return other->GetID() == object->GetSubordinateToID();
        });
    });
}

// ---- Sub-target ----

int32_t GPage::SetCurrentSubTarget(GObjectRef subTarget)
{
    // Returns 1 when the ID is already current and nothing is done, 0 when the sub-target has
    // changed.
    if (subTarget.m_nID == m_CurrentSubTarget.m_nID)
        return 1;
    // The old reference is kept because both objects need a refresh, and the new one is stored
    // first so that they refresh against the current state. An ID not found on this page is
    // skipped.
    const GObjectRef old = m_CurrentSubTarget;
    m_CurrentSubTarget = subTarget;
    for (int32_t id : {old.m_nID, subTarget.m_nID}) {
        if (GStdObject* object = FindDescendantByID(id))
            object->Message(GViewMsg::kRefresh, nullptr);
    }
    return 0;
}

// Only the kind decides; the other two arguments are ignored. Kinds 1 and 3 are refused, as is
// anything below 0 or above 6.
bool GPage::CanAcceptDrop(int32_t dropKind, int32_t, int32_t)
{
    return dropKind == 0 || dropKind == 2 || dropKind == 4 || dropKind == 5 || dropKind == 6;
}
