#include "GSource/Data/GDataCommandRollback.h"

#include <algorithm>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GDataWorld.h"

namespace {

const GUndoStep* NewestStep()
{
    const GUndoStepStack& steps = GetUndoStack();
    return steps.empty() ? nullptr : &steps.front();  // newest first
}

}  // namespace

void GDataCommandRollback::Begin()
{
    m_bBegun = true;
    m_nUndoSteps = GetUndoStack().size();
    m_pNewestStep = NewestStep();
    GApplicationBrain* brain = GetApplicationBrain();
    if (brain != nullptr && brain->GetDataWorld() != nullptr)
        m_DataSetIDs = brain->GetDataWorld()->GetChildIDs();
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
    for (int32_t id : world->GetChildIDs()) {
        if (std::find(m_DataSetIDs.begin(), m_DataSetIDs.end(), id) == m_DataSetIDs.end())
            world->DeleteChild(id);
    }
    if (world->GetNumChildren() == 0)
        world->NewDefaultDataSet();
    SendMessageToBrain(GQZMsg::kUpdateDataBrowser, nullptr);
}
