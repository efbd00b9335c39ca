#include "GSource/Core/GUndo.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <new>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GUndoStack.h"

namespace {

// Out of memory while recording: the brain frees its reserve so that the dialog can run, the
// user chooses, both histories are purged with undo and redo switched off, the exception is
// disposed of and a new reserve is taken. The user's choice is the answer.
int32_t RecoverFromFailedRecording()
{
    SendMessageToBrain(GCoreMsg::kFreeLowMemoryBuffer, nullptr);
    const int32_t choice = SendMessageToBrain(GUndoMsg::kRecordUndoFailedDialog, nullptr);
    SendMessageToBrain(GUndoMsg::kPurgeUndo, nullptr);
    SendMessageToBrain(GUndoMsg::kPurgeRedo, nullptr);
    auto* caught = new std::exception_ptr(std::current_exception());
    if (SendMessageToBrain(GCoreMsg::kDeleteMemoryExceptionPtr, caught) == -1)
        delete caught;  // nobody took it over
    SendMessageToBrain(GCoreMsg::kAllocateLowMemoryBuffer, nullptr);
    return choice;
}

}  // namespace

GUndo::GUndo() = default;

GUndo::~GUndo()
{
    if (History* history = m_History.IfMade()) {
        history->m_RedoList.clear();
        history->m_UndoList.clear();
    }
}

const GUndoList& GUndo::UndoList() const { return m_History.Get().m_UndoList; }

const GUndoList& GUndo::RedoList() const { return m_History.Get().m_RedoList; }

GUndoList& GUndo::EditUndoList() { return m_History.Edit().m_UndoList; }

GUndoList& GUndo::EditRedoList() { return m_History.Edit().m_RedoList; }

void GUndo::SetUndoList(const GUndoList& list)
{
    if (m_History.IfMade() != nullptr || !list.empty())
        EditUndoList() = list;
}

void GUndo::SetRedoList(const GUndoList& list)
{
    if (m_History.IfMade() != nullptr || !list.empty())
        EditRedoList() = list;
}

int32_t GUndo::GetUndoKind(int32_t) { return GUndoObject::kNoData; }

GUndoObject GUndo::MakeUndoRecord(int32_t kind) { return GUndoObject(kind); }

void GUndo::Undo()
{
    if (UndoList().empty())
        return;
    GUndoObject record = UndoList().front();
    record.SetDeleter(GetUndoDataDeleter());
    EditUndoList().pop_front();
    RestoreKeepingHistory(record);
}

void GUndo::Redo()
{
    if (RedoList().empty())
        return;
    GUndoObject record = RedoList().front();
    EditRedoList().pop_front();
    RestoreKeepingHistory(record);
}

void GUndo::RestoreKeepingHistory(const GUndoObject& record)
{
    // Restoring a whole-object snapshot also takes over the lists the snapshot carried; the
    // history as it stands now is what remains.
    const GUndoList undoList = UndoList();
    const GUndoList redoList = RedoList();
    RestoreUndoRecord(record);
    SetUndoList(undoList);
    SetRedoList(redoList);
}

int32_t GUndo::RecordUndo(int32_t message)
{
    return RecordUndoOrRedo(true, GetUndoKind(message), nullptr);
}

int32_t GUndo::RecordRedo(GUndoObject source) { return RecordUndoOrRedo(false, 0, &source); }

GUndoObject GUndo::MakeRedoRecord(GUndoObject source) { return MakeUndoRecord(source.GetKind()); }

void GUndo::PrepareForRedo()
{
    // The undo record is made as the redo record was: of its kind, and from what it recorded
    // (the cell it restores, the cells it left out).
    if (!RedoList().empty()) {
        const GUndoObject newest = RedoList().front();
        RecordUndoOrRedo(true, newest.GetKind(), &newest);
    }
}

int32_t GUndo::RecordUndoOrRedo(bool undo, int32_t kind, const GUndoObject* source)
{
    if ((undo && GetUndoLevel() < 1) || (!undo && !IsGlobalRedoEnabled()))
        return 1;
    try {
        GUndoObject record = source != nullptr ? MakeRedoRecord(*source) : MakeUndoRecord(kind);
        record.SetDeleter(GetUndoDataDeleter());
        GUndoList& list = undo ? EditUndoList() : EditRedoList();
        list.push_front(record);
        // The global stacks hold at most the limit's number of steps, so an object never needs
        // more records than that plus the one for the step being recorded; older ones would
        // only use memory until the history is purged.
        const auto kept = static_cast<std::size_t>(std::max(GetUndoLevel(), 0)) + 1;
        while (list.size() > kept)
            list.pop_back();
        return 1;
    } catch (const std::bad_alloc&) {
        return RecoverFromFailedRecording();
    }
}

void GUndo::RemoveOldestUndo()
{
    if (!UndoList().empty())
        EditUndoList().pop_back();
}

void GUndo::RemoveNewestUndo()
{
    if (!UndoList().empty())
        EditUndoList().pop_front();
}

void GUndo::ClearUndoList()
{
    if (History* history = m_History.IfMade()) {
        while (!history->m_UndoList.empty())
            history->m_UndoList.pop_front();
    }
}

void GUndo::ClearRedoList()
{
    if (History* history = m_History.IfMade()) {
        while (!history->m_RedoList.empty())
            history->m_RedoList.pop_front();
    }
}

int32_t GUndo::GetUndoCount() { return static_cast<int32_t>(UndoList().size()); }

void GUndo::SetUndoState(int32_t state) { m_nUndoState = state; }
