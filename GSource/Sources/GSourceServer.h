// GSourceServer: the source-server manager (type 8, fixed identifier 7), which creates, owns,
// writes and reads every data source. It holds the sources as its children, makes them for the
// object factory, makes calculated-column sources on request (with the undo checkpoint of New
// Calculated Column) and the bulk sources behind histogram and FFT graphs, writes its sources
// into the document in its DataSourceServer element and reads them back, keeps them in its
// undo snapshots, and offers the sources what it does not handle itself.
// It also makes the interface source and the calculator sources, choosing the calculator
// family by the model that answers the calculator check.
#pragma once

#include <iosfwd>

#include "GSource/Core/GStdUndoObject.h"

struct GAllocateStdObjectRequest;
struct GTextFileInput;
struct GTILinkParams;

class GSourceServer : public GStdUndoObject {
public:
    // An unfilled snapshot copy (Clone).
    GSourceServer();
    explicit GSourceServer(GStdObject* parent);
    ~GSourceServer() override;

    // ---- Copies and undo ----
    void CopyFrom(GStdObject* source) override;
    GStdObject* Clone() override;
    // The undoable copy, then the target's sources become clones of the cloneable ones.
    void CopyInto(GStdObject* target) override;
    // The sources follow the snapshot's (a source made since goes, one deleted since comes
    // back) and broadcast again.
    int32_t CopyDataFrom(GStdObject* snapshot) override;
    GUndoObject::Deleter GetUndoDataDeleter() override;
    static void DeleteUndoData(GUndoObject* record);

    // Deletes every data source of the server, the last first.
    void DeleteAllSources();
    // Every calculated, histogram and FFT source computes what it does not hold computed yet,
    // in the order the columns read each other: after an undo or redo, whose restored columns
    // and sources would otherwise wait for their notices (or a drawing) to be computed.
    void BringSourcesUpToDate();

    // The object factory for the source types it knows: 1 made, -1 otherwise.
    int32_t AllocateStdObject(GAllocateStdObjectRequest* request);

    // The DataSourceServer element: the server's ID and listeners, then each source's element.
    void WriteToXMBL(std::ostream& out) override;
    // A CalcColumnSource element becomes a new source of the server.
    bool ReadElement(GFileIO& reader, int32_t tag) override;
    void DebugTrace() override;

    // GCoreMsg::kAllocateStdObject (data: GAllocateStdObjectRequest*), kDebugTrace,
    // GSourceMsg::kGetAllSourceInfo (data: std::vector<GDataSourceInfo>*),
    // 5015 Import Text (data: GTextFileInput*),
    // kNewCalcColumnSource (no data), kNewCalcColumnSource_bulkHistogram and _bulkFFT (data:
    // std::string*, the output data set's name, or null), kCloseDevice, kNewXandelSource
    // (data: std::string* port name, or null), kNewTICalculatorSource and
    // kFindAndCreateCalculator (data: GTILinkParams*) and
    // GTempMsg::kWriteToXMBLStream (data: std::ostream*) are answered here; Undo and Redo stay
    // with the server; any other message that the undoable base answers with 0 is offered to
    // the sources in order until one answers non-zero. GCoreMsg::kDeleteChildObject (data:
    // int32_t*, a source's identifier) deletes that source through the base object.
    int32_t Message(int32_t message, void* data) override;

private:
    void ReadCalcColumnSource(GFileIO& reader);
    // A new calculated-column source appended to the children; its identifier, -1 when none.
    int32_t NewCalcColumnSource();
    // A source in filter mode 0 with the fitter of that kind and its own output data set.
    int32_t NewBulkSource(int32_t fitterKind, const std::string* outputSetName);
    // A new source of the type appended to the children; null when none was made.
    template <class Source>
    Source* NewDeviceSource(int32_t type);
    // The interface source, opened on the port when one is given; its identifier or -1.
    int32_t NewXandelSource(void* openParams);
    // The calculator source of the params' model family, opened on them; its identifier, or -1
    // (and no source) when it cannot reach the calculator.
    int32_t NewTICalculatorSource(GTILinkParams* params);
    // The calculator check finds the model first; -1 when nobody answers.
    int32_t FindAndCreateCalculator(GTILinkParams* params);
    int32_t GetAllSourceInfo(void* data);
    int32_t CloseDevices();
    // Message 5015: a text import source reads the file into new data sets; 0 when it did.
    int32_t ImportText(GTextFileInput* input);
};
