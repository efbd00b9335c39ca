// GSourceServer: the source-server manager (type 8, fixed identifier 7), which creates, owns,
// writes and reads every data source. This is its first form: it holds the sources as its
// children, deletes them on request and offers them what it does not handle itself.
#pragma once

#include "GSource/GStdUndoObject.h"

class GSourceServer : public GStdUndoObject {
public:
    // An unfilled snapshot copy (Clone).
    GSourceServer();
    explicit GSourceServer(GStdObject* parent);
    ~GSourceServer() override;

    GStdObject* Clone() override;

    // Deletes every data source of the server.
    void DeleteAllSources();

    // GCoreMsg::kDeleteChildObject (data: GObjectRef of a source) deletes that source.
    // Any other message that the undoable base answers with 0 (Undo and Redo excepted) is
    // offered to the sources in order until one answers non-zero.
    int32_t Message(int32_t message, void* data) override;
};

// The Import From TI Calculator command; answers the import's result.
int ImportFromTICalculator();
