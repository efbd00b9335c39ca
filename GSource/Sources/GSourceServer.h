// GSourceServer: the source-server manager (type 8, fixed identifier 7), which creates, owns,
// writes and reads every data source. It holds the sources as its children, makes the
// calculated-column sources for the object factory, writes its sources into the document in
// its DataSourceServer element and reads them back, and offers the sources what it does not
// handle itself. The creating commands, the text import and its copies for undo join it with
// the calculated columns and the importers.
#pragma once

#include <iosfwd>

#include "GSource/Core/GStdUndoObject.h"

struct GAllocateStdObjectRequest;

class GSourceServer : public GStdUndoObject {
public:
    // An unfilled snapshot copy (Clone).
    GSourceServer();
    explicit GSourceServer(GStdObject* parent);
    ~GSourceServer() override;

    GStdObject* Clone() override;

    // Deletes every data source of the server.
    void DeleteAllSources();

    // The object factory for the source types it knows: 1 made, -1 otherwise.
    int32_t AllocateStdObject(GAllocateStdObjectRequest* request);

    // The DataSourceServer element: the server's ID and listeners, then each source's element.
    void WriteToXMBL(std::ostream& out) override;
    // A CalcColumnSource element becomes a new source of the server.
    bool ReadElement(GFileIO& reader, int32_t tag) override;

    // GCoreMsg::kAllocateStdObject (data: GAllocateStdObjectRequest*) and
    // GTempMsg::kWriteToXMBLStream (data: std::ostream*) are answered here; Undo and Redo stay
    // with the server; any other message that the undoable base answers with 0 is offered to
    // the sources in order until one answers non-zero. GCoreMsg::kDeleteChildObject (data:
    // int32_t*, a source's identifier) deletes that source through the base object.
    int32_t Message(int32_t message, void* data) override;

private:
    void ReadCalcColumnSource(GFileIO& reader);
};

// The Import From TI Calculator command; answers the import's result.
int ImportFromTICalculator();
