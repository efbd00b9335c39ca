// GStdObject: the child list and sub-tree operations (insert, delete, replace, clone, search,
// collect, send).
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <unordered_set>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GDeletionWatch.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectIDIndex.h"
#include "GSource/Core/GStdObject.h"
#include "GSource/Core/GStdUndoObject.h"
#include "Resources/StringIDs.h"

namespace {
const char* const kSourceName = "GSource/GStdObject";

// The first descendant holding the identifier, depth first, each object before its children;
// counts the objects it visits.
GStdObject* WalkDescendantsForID(GStdObject& object, int32_t id, std::size_t& visited)
{
    for (GStdObject* child : object.GetChildren()) {
        if (child == nullptr)
            continue;
        ++visited;
        if (child->GetID() == id)
            return child;
        if (GStdObject* found = WalkDescendantsForID(*child, id, visited))
            return found;
    }
    return nullptr;
}

// Debug builds hold each answer of the index against this walk; release builds never call it.
[[maybe_unused]] GStdObject* WalkDescendantsForID(GStdObject& object, int32_t id)
{
    std::size_t visited = 0;
    return WalkDescendantsForID(object, id, visited);
}

// How often an object was deleted or a child taken out of a list in this run.
uint64_t g_nChildRemovals = 0;

// Child by child, and for each child type by type: the child where it matches the type and,
// with grandchildren, the child's own children of that type.
GStdObjectVector CollectPerChildAndType(const GStdObjectList& children,
                                        const std::vector<int32_t>& types, bool withGrandchildren)
{
    GStdObjectVector result;
    for (GStdObject* child : children) {
        if (child == nullptr)
            continue;
        for (int32_t type : types) {
            if (MatchesTypeFilter(type, child->GetType()))
                result.push_back(child);
            if (withGrandchildren) {
                for (GStdObject* grandchild : child->GetChildrenOfType(type))
                    result.push_back(grandchild);
            }
        }
    }
    return result;
}
}  // namespace

// ---- Structure ----

void GStdObject::AddChild(GStdObject* child, int32_t siblingID, bool after)
{
    if (!AssertCheck(child != nullptr, kSourceName, __LINE__))
        return;
    if (FindDescendantByID(child->GetID()) != nullptr)
        return;
    if (siblingID == 0) {
        m_Children.push_back(child);
        return;
    }
    for (auto it = m_Children.begin(); it != m_Children.end(); ++it) {
        if (!AssertCheck(*it != nullptr, kSourceName, __LINE__))
            continue;
        if ((*it)->GetID() == siblingID) {
            m_Children.insert(after ? std::next(it) : it, child);
            return;
        }
    }
}

bool GStdObject::DeleteChild(int32_t id)
{
    for (auto it = m_Children.begin(); it != m_Children.end(); ++it) {
        GStdObject* child = *it;
        if (child == nullptr)
            continue;
        if (child->GetID() == id) {
            child->Message(GTempMsg::kAboutToBeDeleted, nullptr);
            // The notice may have changed the list; remove the child wherever it is now.
            m_Children.remove(child);
            delete child;
            return true;
        }
        if (child->DeleteChild(id))
            return true;
    }
    return false;
}

void GStdObject::DeleteAllChildren()
{
    while (!m_Children.empty()) {
        GStdObject* child = m_Children.front();
        m_Children.pop_front();
        delete child;
    }
}

void GStdObject::DeleteTaggedChildren()
{
    auto it = m_Children.begin();
    while (it != m_Children.end()) {
        GStdObject* child = *it;
        if (!AssertCheck(child != nullptr, kSourceName, __LINE__)) {
            ++it;
            continue;
        }
        child->DeleteTaggedChildren();
        if (!child->IsTagged()) {
            ++it;
            continue;
        }
        child->Message(GTempMsg::kAboutToBeDeleted, nullptr);
        it = m_Children.erase(it);
        delete child;
    }
}

void GStdObject::ReplaceChildren(GStdObjectList newChildren)
{
    SendMessageToChildren(GCoreMsg::kDisableBroadcasting, nullptr, false);
    DeleteAllChildren();
    m_Children = std::move(newChildren);
    NoteChildRemoved();
}

void GStdObject::DetachChild(GStdObject* child)
{
    m_Children.remove(child);
    NoteChildRemoved();
}

void GStdObject::SetChildList(GStdObjectList children)
{
    m_Children = std::move(children);
    NoteChildRemoved();
}

GStdObjectList GStdObject::CloneChildren()
{
    GStdObjectList clones;
    try {
        for (GStdObject* child : m_Children) {
            if (child == nullptr || !child->IsCloneable())
                continue;
            GStdObject* clone = child->Clone();
            if (AssertCheck(clone != nullptr, kSourceName, __LINE__))
                clones.push_back(clone);
        }
    } catch (...) {
        // Running out of memory halfway leaves no clones behind.
        for (GStdObject* clone : clones)
            delete clone;
        throw;
    }
    return clones;
}

namespace {
GStdObject* FindTwin(const GStdObjectList& list, int32_t id)
{
    for (GStdObject* object : list) {
        if (object != nullptr && object->GetID() == id)
            return object;
    }
    return nullptr;
}
}  // namespace

void GStdObject::RestoreChildren(const GStdObjectList* snapshotChildren,
                                 GStdObject** objectBeingRestored)
{
    if (!AssertCheck(snapshotChildren != nullptr, kSourceName, __LINE__))
        return;

    // Live children with a twin in the snapshot take its state; cloneable children without
    // one were made after the snapshot and go; the others stay in the list for now.
    auto it = m_Children.begin();
    while (it != m_Children.end()) {
        GStdObject* child = *it;
        if (child == nullptr) {
            ++it;
            continue;
        }
        if (GStdObject* twin = FindTwin(*snapshotChildren, child->GetID())) {
            child->Message(GCoreMsg::kDisableBroadcasting, nullptr);
            child->CopyDataFrom(twin);
            child->SetTagged(true);
            ++it;
        } else if (child->IsCloneable()) {
            AssertCheck(dynamic_cast<GStdUndoObject*>(child) != nullptr, kSourceName, __LINE__);
            int32_t removed = GUndoState::kBeingRemoved;
            child->Message(GUndoMsg::kSetUndoState, &removed);
            it = m_Children.erase(it);
            child->SetBroadcastingCounter(-1);
            delete child;
        } else {
            ++it;
        }
    }

    // The new list follows the snapshot's order; objects deleted since are made again.
    GStdObjectList restored;
    for (GStdObject* snapshot : *snapshotChildren) {
        if (snapshot == nullptr)
            continue;
        if (GStdObject* twin = FindTwin(m_Children, snapshot->GetID())) {
            DetachChild(twin);
            restored.push_back(twin);
            continue;
        }
        try {
            std::unique_ptr<GStdObject> made(AllocateObjectOfType(snapshot->GetType()));
            if (!AssertCheck(made != nullptr, kSourceName, __LINE__))
                continue;
            if (objectBeingRestored != nullptr)
                *objectBeingRestored = made.get();
            made->Message(GCoreMsg::kDisableBroadcasting, nullptr);
            // Filled under the object it is made for, not under the page shown: the snapshot
            // may have been taken on a page since deleted, whose place it must not take.
            made->SetParent(this);
            made->CopyDataFrom(snapshot);
            if (!made->IsOSInitialized())
                made->OSInitialize();
            made->SetTagged(true);
            if (objectBeingRestored != nullptr)
                *objectBeingRestored = nullptr;
            made->SetParent(this);
            restored.push_back(made.release());
        } catch (const std::bad_alloc&) {
            if (objectBeingRestored != nullptr)
                *objectBeingRestored = nullptr;
            MessageBoxOK(GStringID::kNotEnoughMemory);
        }
    }

    // Children that take no part in snapshots (most data sources) stay, unchanged, after the
    // restored ones in their previous order; dropping them from the list would lose them.
    restored.splice(restored.end(), m_Children.Take());
    m_Children = std::move(restored);

    int32_t liveState = GUndoState::kLive;
    SendMessageToChildren(GUndoMsg::kSetUndoState, &liveState, false);
}

// ---- Queries ----

GStdObject* GStdObject::FindDescendantByID(int32_t id)
{
    // The kept index answers what it can; the walk below stays the rule.
    if (const std::optional<GStdObject*> indexed = GObjectIDIndex::FindDescendant(this, id)) {
        assert(*indexed == WalkDescendantsForID(*this, id));
        return *indexed;
    }
    std::size_t visited = 0;
    GStdObject* found = WalkDescendantsForID(*this, id, visited);
    GObjectIDIndex::NoteObjectsWalked(visited);
    return found;
}

int32_t GStdObject::IndexOfChild(int32_t id) const
{
    int32_t index = 0;
    for (const GStdObject* child : m_Children) {
        if (child != nullptr && child->GetID() == id)
            return index;
        ++index;
    }
    return -1;
}

int32_t GStdObject::GetMaxIDOfType(int32_t type) const
{
    // Compared as unsigned numbers, as the identifier counter is.
    uint32_t highest = m_nType == type ? static_cast<uint32_t>(m_nID) : 0;
    for (const GStdObject* child : m_Children) {
        if (child != nullptr)
            highest = std::max(highest, static_cast<uint32_t>(child->GetMaxIDOfType(type)));
    }
    return static_cast<int32_t>(highest);
}

int32_t GStdObject::CountChildrenOfType(int32_t type) const
{
    return static_cast<int32_t>(
        std::count_if(m_Children.begin(), m_Children.end(), [type](const GStdObject* child) {
            return child != nullptr && MatchesTypeFilter(type, child->GetType());
        }));
}

// ---- Collectors ----

GStdObjectList GStdObject::GetChildrenOfType(int32_t type) const
{
    GStdObjectList result;
    for (GStdObject* child : m_Children) {
        if (child != nullptr && MatchesTypeFilter(type, child->GetType()))
            result.push_back(child);
    }
    return result;
}

GStdObjectList GStdObject::GetChildrenOfTypes(const std::vector<int32_t>& types) const
{
    GStdObjectList result;
    for (int32_t type : types)
        result.splice(result.end(), GetChildrenOfType(type));
    return result;
}

GStdObjectList GStdObject::GetDescendantsOfType(int32_t type) const
{
    GStdObjectList result;
    for (GStdObject* child : m_Children) {
        if (child == nullptr)
            continue;
        if (MatchesTypeFilter(type, child->GetType()))
            result.push_back(child);
        result.splice(result.end(), child->GetChildrenOfType(type));
    }
    return result;
}

GStdObjectList GStdObject::GetDescendantsOfTypes(const std::vector<int32_t>& types) const
{
    GStdObjectList result;
    for (int32_t type : types)
        result.splice(result.end(), GetDescendantsOfType(type));
    return result;
}

GStdObjectVector GStdObject::GetChildVectorOfType(int32_t type) const
{
    const GStdObjectList children = GetChildrenOfType(type);
    return GStdObjectVector(children.begin(), children.end());
}

GStdObjectVector GStdObject::GetChildVectorOfTypes(const std::vector<int32_t>& types) const
{
    return CollectPerChildAndType(m_Children, types, false);
}

GStdObjectVector GStdObject::GetDescendantVectorOfType(int32_t type) const
{
    const GStdObjectList descendants = GetDescendantsOfType(type);
    return GStdObjectVector(descendants.begin(), descendants.end());
}

GStdObjectVector GStdObject::GetDescendantVectorOfTypes(const std::vector<int32_t>& types) const
{
    return CollectPerChildAndType(m_Children, types, true);
}

std::vector<int32_t> GStdObject::GetChildIDsOfType(int32_t type) const
{
    std::vector<int32_t> ids;
    for (const GStdObject* child : m_Children) {
        if (child != nullptr && MatchesTypeFilter(type, child->GetType()))
            ids.push_back(child->GetID());
    }
    return ids;
}

void GStdObject::CollectDescendantIDs(int32_t type, bool anyType, std::vector<int32_t>* out) const
{
    for (const GStdObject* child : m_Children) {
        if (!AssertCheck(child != nullptr, kSourceName, __LINE__))
            continue;
        if (anyType || MatchesTypeFilter(type, child->GetType()))
            out->push_back(child->GetID());
        child->CollectDescendantIDs(type, anyType, out);
    }
}

std::vector<int32_t> GStdObject::GetDescendantIDsOfType(int32_t type) const
{
    std::vector<int32_t> ids;
    CollectDescendantIDs(type, false, &ids);
    return ids;
}

std::vector<int32_t> GStdObject::GetChildIDs() const
{
    std::vector<int32_t> ids;
    for (const GStdObject* child : m_Children) {
        if (AssertCheck(child != nullptr, kSourceName, __LINE__))
            ids.push_back(child->GetID());
    }
    return ids;
}

std::vector<int32_t> GStdObject::GetDescendantIDs() const
{
    std::vector<int32_t> ids;
    CollectDescendantIDs(0, true, &ids);
    return ids;
}

std::vector<GObjectRef> GStdObject::GetChildTypeAndIDs() const
{
    std::vector<GObjectRef> refs;
    for (const GStdObject* child : m_Children) {
        if (child != nullptr)
            refs.push_back(child->GetTypeAndID());
    }
    return refs;
}

void GStdObject::CollectDescendantTypeAndIDs(std::vector<GObjectRef>* out) const
{
    for (const GStdObject* child : m_Children) {
        if (child == nullptr)
            continue;
        out->push_back(child->GetTypeAndID());
        child->CollectDescendantTypeAndIDs(out);
    }
}

std::vector<GObjectRef> GStdObject::GetDescendantTypeAndIDs() const
{
    std::vector<GObjectRef> refs;
    CollectDescendantTypeAndIDs(&refs);
    return refs;
}

// ---- Sending ----

void GStdObject::NoteChildRemoved() { ++g_nChildRemovals; }

int32_t GStdObject::SendMessageToChildren(int32_t message, void* data, bool toAll)
{
    int32_t answer = 0;
    // Walks a copy, so that a child that changes the list does not break the walk; a child
    // that left the list meanwhile (deleted by an earlier one) is passed over, and so is a new
    // child made at a deleted one's address. The list is looked at again only after something
    // may have left it, so that a walk of many children stays linear.
    const std::vector<GStdObject*> children(m_Children.begin(), m_Children.end());
    const GDeletionWatch deletions;
    uint64_t removalsSeen = g_nChildRemovals;
    std::optional<std::unordered_set<const GStdObject*>> stillChildren;
    for (GStdObject* child : children) {
        if (child == nullptr) {
            AssertCheck(false, kSourceName, __LINE__);
            continue;
        }
        if (g_nChildRemovals != removalsSeen) {
            removalsSeen = g_nChildRemovals;
            stillChildren.emplace(m_Children.begin(), m_Children.end());
        }
        if (stillChildren && (deletions.WasDeleted(child) || !stillChildren->contains(child)))
            continue;
        answer = child->Message(message, data);
        if (!toAll && answer != 0)
            break;
    }
    return answer;
}

int32_t GStdObject::SendMessageToObjects(int32_t message, void* data, const GStdObjectList& objects,
                                         bool toAll)
{
    for (GStdObject* object : objects) {
        if (object == nullptr)
            continue;
        if (object->Message(message, data) == 1 && !toAll)
            break;
    }
    return message;
}

int32_t GStdObject::SendToTaggedSubtree(int32_t message, void* data)
{
    if (m_bTagged)
        Message(message, data);
    for (GStdObject* child : m_Children) {
        if (child != nullptr)
            child->SendToTaggedSubtree(message, data);
    }
    return 0;
}

void GStdObject::CollectUntaggedSubtree(std::vector<GStdObject*>* objects)
{
    if (!m_bTagged)
        objects->push_back(this);
    for (GStdObject* child : m_Children) {
        if (child != nullptr)
            child->CollectUntaggedSubtree(objects);
    }
}

int32_t GStdObject::SendToUntaggedSubtree(int32_t message, void* data)
{
    if (!m_bTagged)
        Message(message, data);
    for (GStdObject* child : m_Children) {
        if (child != nullptr)
            child->SendToUntaggedSubtree(message, data);
    }
    return 0;
}
