#include "GSource/Core/GUndoStack.h"

#include <ostream>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GStdObject.h"
#include "GSource/Core/GUndo.h"
#include "Resources/StringIDs.h"

namespace {
const char* const kSourceName = "GSource/GUndoStack";

GUndoStepStack& UndoStack()
{
    static GUndoStepStack stack;
    return stack;
}

GUndoStepStack& RedoStack()
{
    static GUndoStepStack stack;
    return stack;
}

int32_t g_nUndoLevel = 12;
int64_t g_nStepsPushed = 0;
bool g_bRedoEnabled = true;

GUndoEntry MakeEntry(int32_t message, int32_t type, int32_t id)
{
    return GUndoEntry{IsDocumentDirty(), message, type, id};
}

// Drops the oldest steps beyond the limit; their objects may drop their oldest records.
void TrimUndoStack(int32_t limit)
{
    GUndoStepStack& stack = UndoStack();
    while (static_cast<int64_t>(stack.size()) > limit && !stack.empty()) {
        GUndoStep oldest = stack.back();
        stack.pop_back();
        for (GUndoEntry& entry : oldest)
            SendMessageToObjectRef(entry.m_nObjectType, entry.m_nObjectID,
                                   GUndoMsg::kRemoveOldestUndo, &entry.m_nMessage);
    }
}

// Moves the newest step from one stack to the other and returns it. The first entry swaps its
// dirty-before value for the document's present state, so that the step going back the other
// way can restore it; the document takes the remembered state.
GUndoStep MoveNewestStep(GUndoStepStack& from, GUndoStepStack& to)
{
    GUndoStep step = from.front();
    from.pop_front();
    const bool wasDirty = step.front().m_bDirtyBefore;
    step.front().m_bDirtyBefore = IsDocumentDirty();
    to.push_front(step);
    SendMessageToBrain(wasDirty ? GCoreMsg::kSetDocDirty : GCoreMsg::kClearDocDirty, nullptr);
    return step;
}

// A change that no step records still makes the document differ from its file.
void MarkChangeWithoutUndo() { SendMessageToBrain(GCoreMsg::kSetDocDirty, nullptr); }

// Sends the message to every entry's object, last entry first, with the entry's message.
void SendToEntriesBackwards(GUndoStep& step, int32_t message)
{
    for (auto entry = step.rbegin(); entry != step.rend(); ++entry)
        SendMessageToObjectRef(entry->m_nObjectType, entry->m_nObjectID, message,
                               &entry->m_nMessage);
}

void DumpStack(std::ostream& trace, const char* title, const GUndoStepStack& stack)
{
    trace << title << "\n";
    for (const GUndoStep& step : stack) {
        trace << "        ";
        for (const GUndoEntry& entry : step)
            trace << entry.m_nObjectID << ' ';
        trace << "\n";
    }
    trace << "\n";
}

std::string MenuText(int stringID, const GUndoStepStack& stack)
{
    if (!AssertCheck(!stack.empty() && !stack.front().empty(), kSourceName, __LINE__))
        return std::string();
    return LoadResourceString(stringID) + " " +
           GetMessageDescription(stack.front().front().m_nMessage);
}

}  // namespace

// ---- Module settings ----

int32_t GetUndoLevel() { return g_nUndoLevel; }

void SetUndoLevel(int32_t n)
{
    TrimUndoStack(n);
    g_nUndoLevel = n;
}

bool IsGlobalRedoEnabled() { return g_bRedoEnabled; }

void SetGlobalRedoEnabled(bool enabled) { g_bRedoEnabled = enabled; }

// ---- Recording ----

void RecordUndoStep(int32_t message, int32_t type, int32_t id)
{
    AddUndoStep(GUndoStep{MakeEntry(message, type, id)});
}

void AppendToUndoStep(int32_t message, int32_t type, int32_t id, bool append, bool atEnd)
{
    if (g_nUndoLevel < 1) {
        MarkChangeWithoutUndo();
        return;
    }
    if (!append) {
        RecordUndoStep(message, type, id);
        return;
    }
    GUndoEntry entry = MakeEntry(message, type, id);
    GUndoStepStack& stack = UndoStack();
    if (stack.empty() || stack.front().empty())
        return;
    GUndoStep& newest = stack.front();
    if (atEnd) {
        newest.push_back(entry);
        return;
    }
    // Put first, the entry carries the step's name on, and the state before the step that
    // undoing it returns to (the document became dirty with the step's first part).
    entry.m_nMessage = newest.front().m_nMessage;
    entry.m_bDirtyBefore = newest.front().m_bDirtyBefore;
    newest.insert(newest.begin(), entry);
}

void AddUndoStep(const GUndoStep& step)
{
    if (g_nUndoLevel < 1) {
        MarkChangeWithoutUndo();
        return;
    }
    UndoStack().push_front(step);
    ++g_nStepsPushed;
    TrimUndoStack(g_nUndoLevel);
    RedoStack().clear();
    SendMessageToBrain(GCoreMsg::kSetDocDirty, nullptr);
}

int64_t GetUndoStepsPushed() { return g_nStepsPushed; }

void WithdrawNewestUndoStep(const GUndoStepStack& redoBefore)
{
    GUndoStepStack& stack = UndoStack();
    if (stack.empty() || stack.front().empty())
        return;
    const GUndoStep step = stack.front();
    stack.pop_front();
    for (auto entry = step.rbegin(); entry != step.rend(); ++entry) {
        auto* object = dynamic_cast<GUndo*>(
            GetObjectPtrFromObjectRef(entry->m_nObjectType, entry->m_nObjectID));
        if (object != nullptr)
            object->RemoveNewestUndo();
    }
    // The objects' own redo records were never touched: the steps that name them still work.
    RedoStack() = redoBefore;
    SendMessageToBrain(
        step.front().m_bDirtyBefore ? GCoreMsg::kSetDocDirty : GCoreMsg::kClearDocDirty, nullptr);
}

// ---- Undo and redo ----

void PerformUndo()
{
    if (UndoStack().empty())
        return;
    SendMessageToBrain(GUndoMsg::kStartUndo, nullptr);
    GUndoStep step = MoveNewestStep(UndoStack(), RedoStack());
    SendToEntriesBackwards(step, GUndoMsg::kRecordSimpleRedo);
    SendToEntriesBackwards(step, GUndoMsg::kUndo);
    SendMessageToBrain(GTempMsg::kBroadcastDelayedChange, nullptr);
    SendMessageToBrain(GUndoMsg::kEndUndo, nullptr);
    SendMessageToBrain(GCoreMsg::kValidateDocument, nullptr);
}

void PerformRedo()
{
    if (RedoStack().empty())
        return;
    SendMessageToBrain(GUndoMsg::kStartRedo, nullptr);
    GUndoStep step = MoveNewestStep(RedoStack(), UndoStack());
    SendToEntriesBackwards(step, GUndoMsg::kPrepareForRedo);
    SendToEntriesBackwards(step, GUndoMsg::kRedo);
    SendMessageToBrain(GTempMsg::kBroadcastDelayedChange, nullptr);
    SendMessageToBrain(GUndoMsg::kEndRedo, nullptr);
    SendMessageToBrain(GCoreMsg::kValidateDocument, nullptr);
}

// ---- The saved state ----

void MarkUndoSavePoint()
{
    // Undoing or redoing any step now leads away from the file; the step moved first takes
    // the document's clean state along, so that moving it back returns to the saved state.
    for (GUndoStepStack* stack : {&UndoStack(), &RedoStack()})
        for (GUndoStep& step : *stack)
            for (GUndoEntry& entry : step)
                entry.m_bDirtyBefore = true;
}

// ---- The stacks ----

void ClearUndoStack() { UndoStack().clear(); }

void ClearRedoStack() { RedoStack().clear(); }

int32_t GetUndoStackSize() { return static_cast<int32_t>(UndoStack().size()); }

int32_t GetRedoStackSize() { return static_cast<int32_t>(RedoStack().size()); }

const GUndoStepStack& GetUndoStack() { return UndoStack(); }

const GUndoStepStack& GetRedoStack() { return RedoStack(); }

std::string GetUndoMenuText() { return MenuText(GStringID::kUndoMenu, UndoStack()); }

std::string GetRedoMenuText() { return MenuText(GStringID::kRedoMenu, RedoStack()); }

void DumpUndoStack(std::ostream& trace) { DumpStack(trace, "    Undo List IDs:", UndoStack()); }

void DumpRedoStack(std::ostream& trace) { DumpStack(trace, "    Redo List IDs:", RedoStack()); }
