/*
 * Takes back a half-done command by comparing the present with a snapshot from before it ran.
 * Begin notes the undo stack and the identifiers of existing children; Undo then undoes the newest
 * step or, when there is no new one, deletes the children not noted. Each Begin serves one Undo,
 * and the page it was given must still exist then.
 */
#include "GSource/Data/GDataCommandRollback.h"

#include <algorithm>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GDataWorld.h"

namespace {

const GUndoStep* NewestStep()
{
    const GUndoStepStack& steps = GetUndoStack();
    return steps.empty() ? nullptr : &steps.front();  // newest first
}

std::vector<int32_t> ChildIDsOf(const GStdObject* parent)
{
    return parent != nullptr ? parent->GetChildIDs() : std::vector<int32_t>{};
}

// Deletes the children of the parent that were not among the identifiers.
void DeleteChildrenAddedSince(GStdObject* parent, const std::vector<int32_t>& before)
{
    if (parent == nullptr)
        return;
    // With 3 and 4 noted and 3, 4 and 7 present, only 7 is deleted.
    for (int32_t id : parent->GetChildIDs()) {
        if (std::find(before.begin(), before.end(), id) == before.end())
            parent->DeleteChild(id);
    }
}

}  // namespace

void GDataCommandRollback::Begin(GStdObject* page)
{
    m_bBegun = true;
    m_nUndoSteps = GetUndoStack().size();
    // The address is only compared, never read through. It reveals a new step when a full history
    // drops its oldest one and the size stays the same.
    m_pNewestStep = NewestStep();
    GApplicationBrain* brain = GetApplicationBrain();
    m_DataSetIDs = ChildIDsOf(brain != nullptr ? brain->GetDataWorld() : nullptr);
    m_SourceIDs = ChildIDsOf(GetObjectPtrFromID(GFixedObjectID::kSourceServer));
    m_pPage = page;
    m_PageObjectIDs = ChildIDsOf(page);
}

void GDataCommandRollback::Undo()
{
    if (!m_bBegun)
        return;
    m_bBegun = false;
    // A new step, not just the oldest trimmed off: the command's own.
    if (GetUndoStack().size() != m_nUndoSteps || NewestStep() != m_pNewestStep) {
        PerformUndo();
        // What was undone is no change the user could want back.
        ClearRedoStack();
        return;
    }
    GApplicationBrain* brain = GetApplicationBrain();
    GDataWorld* world = brain != nullptr ? brain->GetDataWorld() : nullptr;
    if (world == nullptr)
        return;
    DeleteChildrenAddedSince(m_pPage, m_PageObjectIDs);
    DeleteChildrenAddedSince(GetObjectPtrFromID(GFixedObjectID::kSourceServer), m_SourceIDs);
    DeleteChildrenAddedSince(world, m_DataSetIDs);
    if (world->GetNumChildren() == 0)
        world->NewDefaultDataSet();
    // The deletions above did not come from the browser, so it is told to rebuild its rows.
    SendMessageToBrain(GQZMsg::kUpdateDataBrowser, nullptr);
}
