// GDataWorld: the single owner of all experimental data (type 4, fixed identifier 2); its
// children are the data sets. This is the data world's first form: it holds its data sets,
// empties itself on request, hands the messages it does not handle to them, and takes part in
// undo with snapshots that carry clones of its data sets.
#pragma once

#include "GSource/GStdUndoObject.h"

class GDataWorld : public GStdUndoObject {
public:
    // Type 4 with the brain as parent; broadcasting on. Clone makes its snapshots with it too.
    GDataWorld();
    // A copy of the source; broadcasting on.
    explicit GDataWorld(GStdObject* source);
    ~GDataWorld() override;

    // Clears its own undo and redo lists, then deletes every data set.
    void DeleteAllData();

    void CopyFrom(GStdObject* source) override;
    GStdObject* Clone() override;
    // The undoable copy, then the target's children become clones of the cloneable data sets.
    void CopyInto(GStdObject* target) override;
    // The data sets follow the snapshot's (RestoreChildren), broadcasting is enabled again on
    // them and the data browser is refreshed keeping its state.
    int32_t CopyDataFrom(GStdObject* snapshot) override;

    // Undo and Redo stay with the data world; any other message goes to the undoable base
    // first and, when that answers 0, to the data sets in order until one answers non-zero.
    int32_t Message(int32_t message, void* data) override;
};
