#include "GSource/Core/GOutOfMemory.h"

#include <new>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GUndoStack.h"
#include "Resources/StringIDs.h"

namespace {

// Takes back what a command that ran out of memory did, when it recorded a step: the step is
// undone and not offered for redo. Undoing may itself run out; the step then stays for the user.
void TakeBackHalfDoneCommand(int64_t stepsBefore)
{
    if (GetUndoStepsPushed() == stepsBefore || GetUndoStackSize() == 0)
        return;
    try {
        PerformUndo();
        ClearRedoStack();
    } catch (const std::bad_alloc&) {
        // Nothing more can be done without memory.
    }
}

}  // namespace

void ReportNotEnoughMemory(int stringID) { ReportNotEnoughMemory(LoadResourceString(stringID)); }

void ReportNotEnoughMemory(const std::string& text)
{
    GApplicationBrain* brain = GetApplicationBrain();
    if (brain != nullptr)
        brain->FreeLowMemoryBuffer();
    MessageBoxOK(text);
    if (brain == nullptr)
        return;
    try {
        brain->AllocateLowMemoryBuffer();
    } catch (const std::bad_alloc&) {
        // Still no room: the next report goes without it.
    }
}

bool RunEndingOnNoMemory(const std::function<void()>& command)
{
    const int64_t stepsBefore = GetUndoStepsPushed();
    try {
        command();
        return true;
    } catch (const std::bad_alloc&) {
        TakeBackHalfDoneCommand(stepsBefore);
        ReportNotEnoughMemory(GStringID::kNotEnoughMemory);
        return false;
    }
}
