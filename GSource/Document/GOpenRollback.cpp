#include "GSource/Document/GOpenRollback.h"

#include <new>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Math/GMathEngine.h"
#include "GSource/Sources/GSourceServer.h"

bool GOpenRollback::Take(GDocument* document)
{
    GApplicationBrain* brain = GetApplicationBrain();
    m_Kept.clear();
    if (brain == nullptr)
        return true;
    m_bDirty = document->IsDirty();
    m_UserFileName = document->GetUserFileName();
    try {
        // The managers first: the pages refer to their data when they come back.
        for (GStdUndoObject* object : {static_cast<GStdUndoObject*>(brain->GetDataWorld()),
                                       static_cast<GStdUndoObject*>(brain->GetSourceServer()),
                                       static_cast<GStdUndoObject*>(document)}) {
            if (object == nullptr)
                continue;
            GUndoObject snapshot = object->MakeUndoRecord(GUndoObject::kSnapshot);
            // The copy goes with the last handle, as an undo record's does.
            snapshot.SetDeleter(object->GetUndoDataDeleter());
            m_Kept.push_back({object, snapshot});
        }
    } catch (const std::bad_alloc&) {
        m_Kept.clear();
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
        for (Kept& kept : m_Kept)
            kept.object->RestoreUndoRecord(kept.snapshot);
        document->SetUserFileName(m_UserFileName);
        document->SetDirty(m_bDirty);
    } catch (const std::bad_alloc&) {
        document->DeleteAllChildren();
        brain->GetDataWorld()->DeleteAllData();
        brain->GetSourceServer()->DeleteAllSources();
        document->CreateFirstPage();
    }
    m_Kept.clear();
}

void GOpenRollback::Drop() { m_Kept.clear(); }
