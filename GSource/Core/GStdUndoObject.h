// GStdUndoObject: the base of every model object that takes part in undo: a base object with
// an undo part. By default it saves and restores itself whole: its records hold snapshot
// copies made by Clone and are restored by CopyDataFrom.
#pragma once

#include <functional>

#include "GSource/Core/GStdObject.h"
#include "GSource/Core/GUndo.h"

class GStdUndoObject : public GStdObject, public GUndo {
public:
    // Undo state 1: an unfilled snapshot copy.
    GStdUndoObject();
    // Undo state 1.
    explicit GStdUndoObject(GStdObject* source);
    // Undo state 0: a live object.
    GStdUndoObject(int32_t type, GStdObject* parent);
    // A live object (state 0 or 2) announces its deletion (GTempMsg::kObjectDeleted, with a
    // pointer to its identifier) before its children go, unless it announced it already.
    ~GStdUndoObject() override;

    // ---- Base-object operations ----
    void CopyFrom(GStdObject* source) override;
    GStdObject* Clone() override;
    // The base copy; the target becomes a snapshot (state 4, or 5 for an object in state 2)
    // and takes copies of this object's undo and redo lists.
    void CopyInto(GStdObject* target) override;
    // The base restore; then the snapshot's undo and redo lists are taken over.
    int32_t CopyDataFrom(GStdObject* snapshot) override;
    // A container's CopyInto: the base copy, then the target takes this object's fields and
    // clones of its children, and is detached (DetachSnapshot).
    void CopyWithChildrenInto(GStdObject* target);
    // A container's CopyDataFrom: its fields (CopyFrom) and children as the snapshot's, the
    // base restore, then what the container does after (afterBase, may be empty). 0 without a
    // snapshot.
    int32_t RestoreWithChildrenFrom(GStdObject* snapshot, const std::function<void()>& afterBase);
    // A snapshot lives outside the tree, often longer than the original's parent: it keeps no
    // parent and hears no broadcasts.
    static void DetachSnapshot(GStdObject* target);
    int32_t Message(int32_t message, void* data) override;
    void DebugTrace() override;
    bool IsCloneable() override;
    bool IsUndoSnapshot() override;

    // Tells the listeners, through the queue, that the object was restored.
    virtual void PostRestoredFromUndo();
    // Frees this class's record data: a kind-1 record's snapshot object.
    GUndoObject::Deleter GetUndoDataDeleter() override;

    // ---- Undo part ----
    int32_t GetUndoKind(int32_t message) override;
    GUndoObject MakeUndoRecord(int32_t kind) override;
    void RestoreUndoRecord(GUndoObject record) override;
    GUndoObject MakeRedoRecord(GUndoObject source) override;

    // Puts a fresh snapshot of the present state, of the newest undo record's kind, on the
    // redo list (when redo is enabled).
    void RecordSimpleRedo();
    // Records the present state into the newest undo step, that of the change (a deletion
    // elsewhere) which is about to change this object too. False when the user cancelled at
    // the low-memory question: the change was taken back, and the caller changes nothing.
    bool RecordIntoNewestStep(int32_t message);

    // The deleter of this class: deletes a kind-1 record's snapshot.
    static void DeleteUndoData(GUndoObject* record);

protected:
    // What a container does with a message it does not handle itself: undo and redo stay with
    // this object; anything else goes to the base handling and, when that does not answer it,
    // on to the children.
    int32_t ContainerMessage(int32_t message, void* data);
    // Clone for this object's own undo or redo record: the snapshot carries no undo or redo
    // lists. (Clones that stand for children in a container's snapshot keep theirs.)
    GStdObject* CloneForUndoRecord();
    // Tells the listeners that this object goes (GTempMsg::kObjectDeleted), once: an object told
    // first that it is about to be deleted announces then, and its destruction does not repeat
    // it (a listener would drop its traces, and record its undo step, a second time).
    void AnnounceDeletion();

private:
    // Set once the notice went out; never copied, as clones and snapshots are new objects.
    bool m_bDeletionAnnounced = false;
};
