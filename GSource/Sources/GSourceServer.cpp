/*
 * Makes, owns and deletes the data sources, which it holds as its children. Message sorts the
 * requests: one for a new source gets the object from AllocateObject, adds it to m_Children and
 * answers its identifier, or -1 on failure. AllocateStdObject is where a type code becomes a
 * concrete class. A text import uses a source of its own that never joins the children. Reporting,
 * closing devices and writing the document all walk the same child list.
 */
#include "GSource/Sources/GSourceServer.h"

#include <memory>
#include <ostream>
#include <vector>

#include "GSource/Core/GAllocateStdObjectRequest.h"
#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectRef.h"
#include "GSource/Core/GOutOfMemory.h"
#include "GSource/Core/GWaitCursor.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GCalcColumnRecomputation.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GDataCommandRollback.h"
#include "GSource/Data/GDataSourceInfo.h"
#include "GSource/Data/GFFTColumnPipeFitter.h"
#include "GSource/Data/GHistogramColumnPipeFitter.h"
#include "GSource/Sources/GTICalculatorCheck.h"
#include "GSource/Sources/GTICalculatorSource68k.h"
#include "GSource/Sources/GTICalculatorSourceCBL.h"
#include "GSource/Sources/GTICalculatorSourceCBL2.h"
#include "GSource/Sources/GTICalculatorSourceZ80.h"
#include "GSource/Sources/GTILink.h"
#include "GSource/Sources/GTILinkParams.h"
#include "GSource/Sources/GTextFileInput.h"
#include "GSource/Sources/GTextImportSource.h"
#include "GSource/Sources/GXandelSource.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GSourceServer";

// A source of the class, made in the request's mode: default, a copy of the given object, or
// of the type with the given object as parent.
template <class Source>
GStdObject* MakeSource(const GAllocateStdObjectRequest& request)
{
    // The same pointer is the object to copy in one mode and the parent in another. An unknown
    // mode gives null, which AllocateStdObject answers with -1.
    auto* given = static_cast<GStdObject*>(request.m_pGiven);
    switch (request.m_nMode) {
    case GAllocateStdObjectRequest::kNewOfType: return new Source();
    case GAllocateStdObjectRequest::kCopyOfObject: return new Source(given);
    case GAllocateStdObjectRequest::kFromCreationData: return new Source(request.m_nType, given);
    default: return nullptr;
    }
}

// The calculator source family that serves the model.
int32_t CalculatorSourceType(uint8_t model)
{
    // The first match wins, and a model that none of the three tests claims is served by the Z80
    // family. A new family needs its test before the last return.
    if (Is68kCalculatorModel(model))
        return GObjectTypeCode::kTICalculatorSource68k;
    if (IsXandelModel(model))
        return GObjectTypeCode::kTICalculatorSourceCBL2;
    if (IsCBLModel(model))
        return GObjectTypeCode::kTICalculatorSourceCBL;
    return GObjectTypeCode::kTICalculatorSourceZ80;
}

}  // namespace

GSourceServer::GSourceServer() = default;

GSourceServer::GSourceServer(GStdObject* parent)
    : GStdUndoObject(GObjectTypeCode::kSourceServer, parent)
{
    // Building a manager can run out of memory; the brain's construction handles it.
    CheckMemoryFailure();
}

// The sources have to go while the server is still whole, because their last messages may reach
// it.
GSourceServer::~GSourceServer() { DeleteAllSources(); }

// ---- Copies and undo ----

void GSourceServer::CopyFrom(GStdObject* source)
{
    if (AssertCheck(source != nullptr, kSourceName, __LINE__))
        GStdUndoObject::CopyFrom(source);
}

GStdObject* GSourceServer::Clone() { return CloneAs<GSourceServer>(); }

void GSourceServer::CopyInto(GStdObject* target) { CopyWithChildrenInto(target); }

int32_t GSourceServer::CopyDataFrom(GStdObject* snapshot)
{
    return RestoreWithChildrenFrom(snapshot, [this] {
        SendMessageToChildren(GCoreMsg::kSetBroadcastingEnabled, nullptr, false);
    });
}

GUndoObject::Deleter GSourceServer::GetUndoDataDeleter() { return &GSourceServer::DeleteUndoData; }

void GSourceServer::DeleteUndoData(GUndoObject* record)
{
    // Only a snapshot's data is known to be a GStdObject, so the cast below depends on this check.
    // The record itself is not deleted here.
    if (!AssertCheck(record != nullptr && record->GetKind() == GUndoObject::kSnapshot, kSourceName,
                     __LINE__))
        return;
    delete static_cast<GStdObject*>(record->GetData());
}

void GSourceServer::BringSourcesUpToDate()
{
    // By identifier: a computation may delete a source further on (one whose input it empties).
    for (const int32_t id : GetChildIDs()) {
        // The cast gives null for a source of another kind, which is skipped.
        if (auto* source = dynamic_cast<GCalcColumnSource*>(GetObjectPtrFromID(id)))
            GCalcColumnRecomputation::BringUpToDate(source);
    }
}

void GSourceServer::DeleteAllSources()
{
    // The list is emptied first: a source that goes may send messages that reach the server.
    GStdObjectList sources = m_Children.Take();
    // Sources go from the back, the newest first: those added as A, B, C are deleted as C, B, A.
    // Each leaves the local list before it is deleted, so the list holds no dead pointer.
    while (!sources.empty()) {
        GStdObject* source = sources.back();
        sources.pop_back();
        // Sent before the delete because the source can still answer as its full class; once its
        // destructors run, virtual calls no longer reach the derived parts.
        if (source != nullptr)
            source->Message(GTempMsg::kAboutToBeDeleted, nullptr);
        delete source;
    }
}

// ---- Making sources ----

int32_t GSourceServer::AllocateStdObject(GAllocateStdObjectRequest* request)
{
    if (request == nullptr)
        return -1;
    CheckMemoryFailure();
    auto* given = static_cast<GStdObject*>(request->m_pGiven);
    if (request->m_nType == GObjectTypeCode::kTextImportSource) {
        // A text import lives for one import and is never copied.
        if (request->m_nMode == GAllocateStdObjectRequest::kNewOfType)
            request->m_pResult = new GTextImportSource();
        else if (request->m_nMode == GAllocateStdObjectRequest::kFromCreationData)
            request->m_pResult = new GTextImportSource(request->m_nType, given);
        // A copy request sets nothing, so the answer depends on what m_pResult held before. The
        // caller has to pass it in as null to get -1.
        return request->m_pResult != nullptr ? 1 : -1;
    }
    GStdObject* made = nullptr;
    switch (request->m_nType) {
    case GObjectTypeCode::kTICalculatorSourceZ80:
        made = MakeSource<GTICalculatorSourceZ80>(*request);
        break;
    case GObjectTypeCode::kTICalculatorSource68k:
        made = MakeSource<GTICalculatorSource68k>(*request);
        break;
    case GObjectTypeCode::kTICalculatorSourceCBL2:
        made = MakeSource<GTICalculatorSourceCBL2>(*request);
        break;
    case GObjectTypeCode::kTICalculatorSourceCBL:
        made = MakeSource<GTICalculatorSourceCBL>(*request);
        break;
    case GObjectTypeCode::kXandelSource: made = MakeSource<GXandelSource>(*request); break;
    case GObjectTypeCode::kCalcColumnSource: made = MakeSource<GCalcColumnSource>(*request); break;
    default: break;
    }
    // A type without a case and a mode that MakeSource does not know both end here, with m_pResult
    // left as it was.
    if (made == nullptr)
        return -1;
    request->m_pResult = made;
    return 1;
}

// Makes a source with the server as parent and adds it to the children only after its class is
// confirmed. An object of the wrong class is deleted here, since it is not among the children yet.
// The pointer returned belongs to the server, so callers must not delete it themselves.
template <class Source>
Source* GSourceServer::NewDeviceSource(int32_t type)
{
    GStdObject* made = AllocateObject(type, this);
    if (made == nullptr)
        return nullptr;
    auto* source = dynamic_cast<Source*>(made);
    if (!AssertCheck(source != nullptr, kSourceName, __LINE__)) {
        delete made;
        return nullptr;
    }
    m_Children.push_back(made);
    return source;
}

int32_t GSourceServer::NewXandelSource(void* openParams)
{
    auto* source = NewDeviceSource<GXandelSource>(GObjectTypeCode::kXandelSource);
    if (source == nullptr)
        return -1;
    // A port that cannot be opened leaves the source, which can be opened again later.
    if (openParams != nullptr)
        source->InitDevice(openParams);
    // The answer of InitDevice is not looked at, so an identifier tells that the source exists,
    // not that its port is open.
    return source->GetID();
}

int32_t GSourceServer::NewTICalculatorSource(GTILinkParams* params)
{
    if (params == nullptr)
        return -1;
    // The cast inside goes to the common base GTICalculatorSource, so this one call serves all
    // four families.
    auto* source = NewDeviceSource<GTICalculatorSource>(CalculatorSourceType(params->model));
    if (source == nullptr)
        return -1;
    // A source that cannot reach its calculator would be offered to the import: it goes.
    if (source->InitDevice(params) == -1) {
        // The source is among the children by now; a plain delete would leave its pointer in
        // m_Children.
        DeleteChild(source->GetID());
        return -1;
    }
    return source->GetID();
}

int32_t GSourceServer::FindAndCreateCalculator(GTILinkParams* params)
{
    // FindCalculator has to run first: it fills in params->model, from which NewTICalculatorSource
    // picks the family. If no calculator is found, no source is made.
    if (params == nullptr || FindCalculator(params, &params->model) == -1)
        return -1;
    return NewTICalculatorSource(params);
}

int32_t GSourceServer::NewCalcColumnSource()
{
    GStdObject* made = AllocateObject(GObjectTypeCode::kCalcColumnSource, this);
    if (made == nullptr)
        return -1;
    if (!AssertCheck(dynamic_cast<GCalcColumnSource*>(made) != nullptr, kSourceName, __LINE__)) {
        delete made;
        return -1;
    }
    // It has to be added at the end, because NewBulkSource and ReadCalcColumnSource fetch the new
    // source with m_Children.back() right after this call.
    m_Children.push_back(made);
    return made->GetID();
}

// Makes a calculated column source and fits it out for a histogram or an FFT. The null test on
// `source` covers both a failed creation and an object of another class, and both are answered
// with -1.
int32_t GSourceServer::NewBulkSource(int32_t fitterKind, const std::string* outputSetName)
{
    const int32_t id = NewCalcColumnSource();
    auto* source = id != -1 ? dynamic_cast<GCalcColumnSource*>(m_Children.back()) : nullptr;
    if (source == nullptr)
        return -1;
    source->SetFilterMode(GDataFilterSource::kSingleListenedPipe);
    source->SetWantNANs(false);
    // Any kind other than kHistogram gets the FFT fitter and flag. Message passes only kHistogram
    // and kFFT.
    const bool histogram = fitterKind == GDataPipeFitter::kHistogram;
    if (histogram)
        source->SetPipeFitter(new GHistogramColumnPipeFitter());
    else
        source->SetPipeFitter(new GFFTColumnPipeFitter());
    source->SetUpOutputDataSet(outputSetName);
    bool flag = true;
    // The output data set is addressed by its identifier, so this has to follow
    // SetUpOutputDataSet. The flag is a local passed by address and is valid only during the call.
    SendMessageToObjectRef(GObjectTypeCode::kDataSet, source->GetOutputDataSetID(),
                           histogram ? GDataMsg::kSetHistogramFlag : GDataMsg::kSetFFTFlag, &flag);
    return id;
}

int32_t GSourceServer::GetAllSourceInfo(void* data)
{
    // data: std::vector<GDataSourceInfo>* that receives a record per source
    if (data == nullptr)
        return -1;
    auto* records = static_cast<std::vector<GDataSourceInfo>*>(data);
    records->clear();
    for (GStdObject* source : m_Children) {
        GDataSourceInfo record;
        // A source that answers -1 gets no record, so positions here need not match those in
        // m_Children: three sources of which the second answers -1 give two records.
        if (source != nullptr && source->Message(GSourceMsg::kGetDataSourceInfo, &record) != -1)
            records->push_back(record);
    }
    return 0;
}

int32_t GSourceServer::ImportText(GTextFileInput* input)
{
    if (input == nullptr)
        return -1;
    // Declared outside the try block so that the handler can still call Undo on it.
    GDataCommandRollback half;
    try {
        // Made by the factory but not one of the sources: it goes when the import is over.
        std::unique_ptr<GStdObject> made(AllocateObject(GObjectTypeCode::kTextImportSource, this));
        auto* source = dynamic_cast<GTextImportSource*>(made.get());
        if (!AssertCheck(source != nullptr, kSourceName, __LINE__))
            return -1;
        // The file is scanned only after the user's configuration was accepted. If either step
        // refuses, the import ends before m_ReadyToAdd is asked.
        if (!source->UserConfigure(input) || !source->ScanFile(input))
            return -1;
        // Nothing has changed until the file is known to hold tables.
        if (input->m_ReadyToAdd && !input->m_ReadyToAdd())
            return -1;
        // Begin comes after the steps that can still turn the import down, so one that is refused
        // starts no rollback. An empty m_ReadyToAdd counts as consent.
        half.Begin();
        return source->UserGenerateData(input) ? 0 : -1;
    } catch (const std::bad_alloc&) {
        // By now unwinding has deleted the import source, so Undo and the message run with its
        // memory given back.
        half.Undo();
        ReportNotEnoughMemory(GStringID::kNoMemoryToImport);
        return -1;
    }
}

int32_t GSourceServer::CloseDevices()
{
    return SendMessageToChildren(GSourceMsg::kCloseDevice, nullptr, true);
}

// ---- Document stream ----

void GSourceServer::WriteToXMBL(std::ostream& out)
{
    const GWaitCursor waitCursor;
    if (!GetWriteOn())
        return;
    GFileIO::WriteBeginTag(out, GXMBLTag::kDataSourceServer, true);
    GStdUndoObject::WriteToXMBL(out);
    // Sources are written in child order, after the base's own content and inside the server's
    // tag. Reading appends each calculated column as it comes, so their order is kept.
    for (GStdObject* source : m_Children)
        source->WriteToXMBL(out);
    GFileIO::WriteEndTag(out, GXMBLTag::kDataSourceServer, true);
}

void GSourceServer::ReadCalcColumnSource(GFileIO& reader)
{
    const int32_t id = NewCalcColumnSource();
    GStdObject* source = id != -1 ? m_Children.back() : nullptr;
    if (source == nullptr) {
        // The element has to be passed over even when no source could be made, or the reader would
        // go on with its contents as if they belonged to the server.
        reader.SkipTag(GXMBLTag::kCalcColumnSource);
        return;
    }
    // The source's counter stays lowered until both messages after the read have been handled, so
    // it is finished before it can broadcast again. A return added in between would leave the
    // counter down.
    source->DecrementBroadcastingCounter();
    source->ReadFromXMBL(reader);
    source->Message(GSourceMsg::kUpdateSourceInfo, nullptr);
    source->Message(GCoreMsg::kFinishCreate, nullptr);
    source->IncrementBroadcastingCounter();
}

bool GSourceServer::ReadElement(GFileIO& reader, int32_t tag)
{
    // Lowered and raised once around each element, whether it is handled or not. Both branches
    // have to reach the increment below to keep the counter balanced.
    DecrementBroadcastingCounter();
    bool handled = true;
    if (tag == GXMBLTag::kCalcColumnSource)
        ReadCalcColumnSource(reader);
    else
        handled = GStdUndoObject::ReadElement(reader, tag);
    IncrementBroadcastingCounter();
    return handled;
}

void GSourceServer::DebugTrace() { GStdUndoObject::DebugTrace(); }

// ---- Messages ----

int32_t GSourceServer::Message(int32_t message, void* data)
{
    switch (message) {
    case GCoreMsg::kAllocateStdObject:
        return AllocateStdObject(static_cast<GAllocateStdObjectRequest*>(data));
    case GCoreMsg::kDebugTrace:
        DebugTrace();
        SendMessageToChildren(message, data, false);
        return 0;
    case GSourceMsg::kGetAllSourceInfo: return GetAllSourceInfo(data);
    case GSourceMsg::kNewCalcColumnSource: {
        // The step holds every page, not only the one shown: an empty graph on any page takes
        // the new column and scales to it, and Undo gives its limits back.
        GApplicationBrain* brain = GetApplicationBrain();
        // The checkpoint comes before the column, so it holds the state without it. Without a
        // brain or a checkpoint the request fails and nothing is made.
        if (brain == nullptr || !brain->RecordUndoCheckpoint(GDataMsg::kCreateNewCalculatedColumn,
                                                             false, true, true, true, true))
            return -1;
        return NewCalcColumnSource();
    }
    // For both bulk requests, data is the std::string* with the name for the output data set,
    // passed on as it comes. No checkpoint is recorded here.
    case GSourceMsg::kNewCalcColumnSource_bulkHistogram:
        return NewBulkSource(GDataPipeFitter::kHistogram, static_cast<std::string*>(data));
    case GSourceMsg::kNewCalcColumnSource_bulkFFT:
        return NewBulkSource(GDataPipeFitter::kFFT, static_cast<std::string*>(data));
    case GSourceMsg::kCloseDevice: return CloseDevices();
    case GSourceMsg::kImportText: return ImportText(static_cast<GTextFileInput*>(data));
    case GSourceMsg::kNewXandelSource:
        // data: open params (std::string* the port name), or null
        return NewXandelSource(data);
    case GSourceMsg::kFindAndCreateCalculator:
        // data: GTILinkParams*, whose model the calculator check sets
        return FindAndCreateCalculator(static_cast<GTILinkParams*>(data));
    case GSourceMsg::kNewTICalculatorSource:
        // data: GTILinkParams*
        return NewTICalculatorSource(static_cast<GTILinkParams*>(data));
    case GTempMsg::kWriteToXMBLStream:
        // data: std::ostream*
        if (data != nullptr)
            WriteToXMBL(*static_cast<std::ostream*>(data));
        return 0;
    // Messages without a case go to ContainerMessage, so a case added above takes that message
    // away from it unless it passes the message on.
    default: return ContainerMessage(message, data);
    }
}
