// GUndo: the undo part of every undoable object, its second base after the base-object part.
// It keeps the object's own history: a list of undo records and a list of redo records, each
// newest first. The global stacks (GUndoStack.h) remember only which objects took part in each
// user action; undoing a step asks each of them to restore its newest record. An object's
// records are matched with the global steps by order alone.
#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "GSource/Core/GLazyValue.h"
#include "GSource/Core/GUndoObject.h"

// A list, not a deque: every column, cell range and page object has two of these, almost all
// empty, and an empty deque takes more than half a kilobyte where an empty list takes none.
using GUndoList = std::list<GUndoObject>;

// The undo states of an undoable object.
namespace GUndoState {
inline constexpr int32_t kLive = 0;             // built with a type and a parent
inline constexpr int32_t kUnfilled = 1;         // built by the default or the copy constructor
inline constexpr int32_t kBeingRemoved = 2;     // a live object its owner is about to remove
inline constexpr int32_t kSnapshot = 4;         // a snapshot copy held in an undo record
inline constexpr int32_t kRemovedSnapshot = 5;  // a snapshot of an object in state 2
}  // namespace GUndoState

class GUndo {
public:
    GUndo();
    GUndo(const GUndo&) = delete;
    GUndo& operator=(const GUndo&) = delete;
    // Frees the redo list, then the undo list.
    virtual ~GUndo();

    // The kind of record to make for a change of that message.
    virtual int32_t GetUndoKind(int32_t message);
    // A record of the kind holding the present state; here a record without data.
    virtual GUndoObject MakeUndoRecord(int32_t kind);
    // Brings the object back to the saved state.
    virtual void RestoreUndoRecord(GUndoObject record) = 0;
    // Restores the newest undo record.
    virtual void Undo();
    // Records the present state before a change: 1 when recorded or when recording is off,
    // else the choice made in the low-memory dialog (2 cancel the change, 3 go on without undo).
    virtual int32_t RecordUndo(int32_t message);
    virtual void RemoveOldestUndo();
    virtual void RemoveNewestUndo();
    virtual void ClearUndoList();
    virtual int32_t GetUndoCount();
    // Restores the newest redo record.
    virtual void Redo();
    // Records the present state, of the source record's kind, on the redo list.
    virtual int32_t RecordRedo(GUndoObject source);
    // A record of the source record's kind holding the present state, made as the source was
    // made (the same cell, the same parts left out): the redo record of an undo, and the undo
    // record made before a redo.
    virtual GUndoObject MakeRedoRecord(GUndoObject source);
    virtual void ClearRedoList();
    virtual void SetUndoState(int32_t state);
    // The function that frees this object's record data; every undoable class supplies it.
    virtual GUndoObject::Deleter GetUndoDataDeleter() = 0;

    int32_t GetUndoState() const { return m_nUndoState; }
    // Makes the coming redo undoable: records undo of the newest redo record's kind.
    void PrepareForRedo();
    int32_t RecordUndoOrRedo(bool undo, int32_t kind, const GUndoObject* source);
    GUndoList GetUndoList() const { return UndoList(); }
    GUndoList GetRedoList() const { return RedoList(); }
    void SetUndoList(const GUndoList& list);
    void SetRedoList(const GUndoList& list);
    int32_t GetRedoCount() const { return static_cast<int32_t>(RedoList().size()); }

protected:
    int32_t m_nUndoState = GUndoState::kLive;

private:
    struct History {
        GUndoList m_UndoList;
        GUndoList m_RedoList;
    };

    // Restores the record, keeping both lists as they are now.
    void RestoreKeepingHistory(const GUndoObject& record);
    // The lists as they stand; empty ones while the object has no history.
    const GUndoList& UndoList() const;
    const GUndoList& RedoList() const;
    // The lists to change, made with the first record.
    GUndoList& EditUndoList();
    GUndoList& EditRedoList();

    // Made with the first record: most objects (a wide file's thousands of columns) never get
    // one, and two empty lists in each would cost more than the pointer.
    GLazyValue<History> m_History;
};
