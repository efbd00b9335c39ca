#include "GSource/Document/GOpenRollback.h"

#include <new>
#include <utility>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Math/GMathEngine.h"
#include "GSource/Sources/GSourceServer.h"

namespace {

// A snapshot copy of the object, going with its last handle as an undo record's does.
GUndoObject SnapshotOf(GStdUndoObject* object)
{
    GUndoObject snapshot = object->MakeUndoRecord(GUndoObject::kSnapshot);
    snapshot.SetDeleter(object->GetUndoDataDeleter());
    return snapshot;
}

// The object and everything under it broadcast nothing from now on, their deletion included.
void Silence(GStdObject* object)
{
    object->SetBroadcastingCounter(-1);
    for (GStdObject* child : object->GetChildren()) {
        if (child != nullptr)
            Silence(child);
    }
}

// Every object of a snapshot copy names its container in the copy as its parent: a copy made
// with its children may still name the live container, which the file read in its place
// deletes before the copy is restored.
void AdoptCopiedChildren(GStdObject* copy)
{
    for (GStdObject* child : copy->GetChildren()) {
        if (child == nullptr)
            continue;
        child->SetParent(copy);
        AdoptCopiedChildren(child);
    }
}

}  // namespace

GOpenRollback::~GOpenRollback() { DeleteDataSets(); }

bool GOpenRollback::Take(GDocument* document)
{
    GApplicationBrain* brain = GetApplicationBrain();
    m_Kept.clear();
    if (brain == nullptr)
        return true;
    m_bDirty = document->IsDirty();
    m_UserFileName = document->GetUserFileName();
    GDataWorld* world = brain->GetDataWorld();
    GSourceServer* server = brain->GetSourceServer();
    try {
        // The pages and sources are copied while the data they refer to is in its place.
        std::vector<Kept> copies;
        for (GStdUndoObject* object :
             {static_cast<GStdUndoObject*>(server), static_cast<GStdUndoObject*>(document)}) {
            if (object == nullptr)
                continue;
            copies.push_back({object, SnapshotOf(object)});
            if (auto* copy = static_cast<GStdObject*>(copies.back().snapshot.GetData()))
                AdoptCopiedChildren(copy);
        }
        // The managers come back first: the pages refer to their data when they come back.
        m_Kept.reserve(copies.size() + 1);
        if (world != nullptr) {
            m_pDataWorld = world;
            m_DataSets = world->GetChildList()->Take();
            world->SetChildList(GStdObjectList());
            m_Kept.push_back({world, SnapshotOf(world)});
        }
        for (Kept& copy : copies)
            m_Kept.push_back(std::move(copy));
    } catch (const std::bad_alloc&) {
        m_Kept.clear();
        PutBackDataSets();
        return false;
    }
    return true;
}

void GOpenRollback::Restore(GDocument* document)
{
    GApplicationBrain* brain = GetApplicationBrain();
    if (brain == nullptr)
        return;
    // The half-read file goes whole first, so no object of it is mistaken for one kept.
    document->DeleteAllChildren();
    brain->GetDataWorld()->DeleteAllData();
    brain->GetSourceServer()->DeleteAllSources();
    brain->GetMathEngine()->DeleteAllFunctions();
    try {
        for (Kept& kept : m_Kept) {
            kept.object->RestoreUndoRecord(kept.snapshot);
            if (kept.object == m_pDataWorld)
                PutBackDataSets();
        }
        document->SetUserFileName(m_UserFileName);
        document->SetDirty(m_bDirty);
        // Restoring tags what it brings back, as an undo step does; the tags go as at the end
        // of a step, or the next check of a graph would take its page's objects for ones to
        // delete.
        bool untag = false;
        brain->Message(GCoreMsg::kSetTag, &untag);
    } catch (const std::bad_alloc&) {
        document->DeleteAllChildren();
        brain->GetDataWorld()->DeleteAllData();
        brain->GetSourceServer()->DeleteAllSources();
        DeleteDataSets();
        document->CreateFirstPage();
    }
    m_Kept.clear();
}

void GOpenRollback::Drop()
{
    m_Kept.clear();
    DeleteDataSets();
}

void GOpenRollback::PutBackDataSets()
{
    if (m_pDataWorld == nullptr || m_DataSets.empty())
        return;
    GStdObjectList children = m_pDataWorld->GetChildList()->Take();
    children.splice(children.end(), m_DataSets);
    m_pDataWorld->SetChildList(std::move(children));
    // The data browser shows them again.
    SendMessageToBrain(GDataMsg::kDataBrowserPreserveStateUpdate, nullptr);
}

void GOpenRollback::DeleteDataSets()
{
    // In the order the data world deletes its children, and without a word: the objects of
    // the file read since may carry the same identifiers, and would take the news of a
    // deletion for their own.
    while (!m_DataSets.empty()) {
        GStdObject* set = m_DataSets.front();
        m_DataSets.pop_front();
        Silence(set);
        delete set;
    }
}
