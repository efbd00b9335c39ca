/*
 * Keeps a list of pipes in step with the data objects they name, and answers the messages by which
 * other objects feed the source, query it and report deletions. Message is the entry point: it
 * casts the untyped data and passes it to the methods that change the pipes, the fitter or the
 * output data set. In mode 0 inputs are listened to and the pipe is then fitted, so the output
 * data set has to be set up first if the pipe is to carry its identifier into that fit. Deletion
 * notices go through OnDataObjectDeleted and can end with the source deleting itself. The stream
 * methods write and read the same state as tagged text. FilterAllData answers -1 here, which
 * leaves the computing to an override.
 */
#include "GSource/Data/GDataFilterSource.h"

#include <algorithm>
#include <functional>
#include <sstream>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GDeletionWatch.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GIDLists.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataWorld.h"

namespace {

constexpr const char* kSourceName = "GSource/GDataFilterSource";

// The value goes out as it stands between the tags; the callers here pass numbers and lists of
// numbers.
void WriteLeaf(std::ostream& out, int tag, const std::string& value)
{
    GFileIO::WriteBeginTag(out, tag, false);
    out << value;
    GFileIO::WriteEndTag(out, tag, false);
}

int ReadInt(GFileIO& reader) { return LeadingIntegerClamped(reader.ReadContents()); }

bool Contains(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Looked up afresh on each call and possibly null, so callers test the answer before they delete
// through it.
GStdObject* DataWorld() { return GetObjectPtrFromID(GFixedObjectID::kDataWorld); }

}  // namespace

// ---- Construction ----

GDataFilterSource::GDataFilterSource() = default;

GDataFilterSource::GDataFilterSource(GStdObject* source)
    : GDataSource(source), m_pPipeFitter(std::make_unique<GDataPipeFitter>())
{
    // The pipes are copied as identifiers, so both sources name the same columns. The output data
    // set identifier stays 0, and the destructor therefore leaves the other source's set alone
    // when this copy goes. A source of another class leaves the defaults: mode 1 and no pipes.
    if (const auto* other = dynamic_cast<GDataFilterSource*>(source)) {
        m_nFilterMode = other->m_nFilterMode;
        m_Pipes = other->m_Pipes;
    }
}

GDataFilterSource::GDataFilterSource(int32_t type, GStdObject* parent)
    : GDataSource(type, parent), m_pPipeFitter(std::make_unique<GDataPipeFitter>())
{}

GDataFilterSource::~GDataFilterSource()
{
    // Objects in other undo states, such as snapshots, may be destroyed while the document still
    // uses the set, so they must not take it with them.
    const bool live =
        GetUndoState() == GUndoState::kLive || GetUndoState() == GUndoState::kBeingRemoved;
    // Each condition guards the deletion: in mode 1 the outputs are not held in a set of this
    // source's own, switched-off broadcasting suppresses it, and 0 means that no set was made or
    // that OnInputDeleted has already given it up.
    if (live && m_nFilterMode == kSingleListenedPipe && IsBroadcastingEnabled() &&
        m_nOutputDataSetID != 0) {
        if (GStdObject* world = DataWorld()) {
            world->DeleteChild(m_nOutputDataSetID);
            // Sent after the deletion, so that the browser updates to a state without the set.
            SendMessageToID(GFixedObjectID::kDataBrowser, GQZMsg::kUpdateDataBrowser, nullptr);
        }
    }
}

// ---- Copies ----

void GDataFilterSource::CopyFrom(GStdObject* source)
{
    if (!AssertCheck(source != nullptr, kSourceName, __LINE__))
        return;
    GDataSource::CopyFrom(source);
    // The base part has been copied by now, so a source of another class still passes on that
    // much, while mode, fitter and pipes stay as they were.
    auto* other = dynamic_cast<GDataFilterSource*>(source);
    if (!AssertCheck(other != nullptr, kSourceName, __LINE__))
        return;
    m_nFilterMode = other->m_nFilterMode;
    if (AssertCheck(other->m_pPipeFitter != nullptr, kSourceName, __LINE__)) {
        // Just the kind is taken over: a new fitter of that kind is made, because each source owns
        // its fitter through a unique_ptr and the two cannot share one.
        const int32_t kind = other->m_pPipeFitter->GetFitterKind();
        // A base fitter is not rebuilt: the source keeps its own.
        if (kind != GDataPipeFitter::kBase) {
            // A kind for which no fitter can be made leaves the present one installed.
            // SetPipeFitter takes ownership of the raw pointer, hence the release.
            if (std::unique_ptr<GDataPipeFitter> fitter = GDataPipeFitter::MakeOfKind(kind))
                SetPipeFitter(fitter.release());
        }
    }
    m_Pipes = other->m_Pipes;
}

bool GDataFilterSource::IsCloneable() { return true; }

// ---- Messages ----

int32_t GDataFilterSource::Message(int32_t message, void* data)
{
    // The data pointer is cast without a check of its type, so the sender must pass what the case
    // names. Cases that need data answer -1 without it.
    switch (message) {
    case GSourceMsg::kGenerateData:
    case GSourceMsg::kFilterData:
        // data: anything the subclass understands, or null for every pipe
        return data != nullptr ? FilterData(data) : FilterAllData();
    case GSourceMsg::kAddDataObjectInputs:
        // data: std::vector<int>* of data-object identifiers
        if (data == nullptr)
            return -1;
        AddInputs(static_cast<std::vector<int>*>(data));
        return 0;
    case GSourceMsg::kRemoveDataObjectInputs:
        if (data == nullptr)
            return -1;
        RemoveInputs(static_cast<std::vector<int>*>(data));
        return 0;
    case GSourceMsg::kUseTheseDataObjectInputs:
        if (data == nullptr)
            return -1;
        UseTheseInputs(static_cast<std::vector<int>*>(data));
        return 0;
    case GSourceMsg::kAddDataObjectPipe:
        // data: GDataPipe*
        if (data == nullptr)
            return -1;
        // The pipe is stored as a copy; this step neither fits it nor registers the source as a
        // listener.
        AddPipe(*static_cast<GDataPipe*>(data));
        return 0;
    case GSourceMsg::kGetAllInputIDs:
        // data: std::vector<int>* that receives the identifiers
        if (data == nullptr)
            return -1;
        *static_cast<std::vector<int>*>(data) = GetAllInputIDs();
        return 0;
    case GSourceMsg::kGetAllOutputIDs:
        if (data == nullptr)
            return -1;
        *static_cast<std::vector<int>*>(data) = GetAllOutputIDs();
        return 0;
    case GSourceMsg::kSetUpOutputDataSet:
        // data: std::string*, the set's name, or null
        SetUpOutputDataSet(static_cast<std::string*>(data));
        return 0;
    case GSourceMsg::kGetOutputDataSetID:
        // data: int32_t* that receives the identifier
        if (data == nullptr)
            return -1;
        *static_cast<int32_t*>(data) = m_nOutputDataSetID;
        // Success is 1 here, where the neighbouring queries answer 0.
        return 1;
    case GTempMsg::kObjectDeleted:
        // data: int32_t*, the identifier of the deleted object
        // (an input, or an output telling the source that fills it); the source may go with it
        if (data != nullptr)
            OnDataObjectDeleted(*static_cast<int32_t*>(data));
        // A constant is returned and no member is read after the call, because the source may no
        // longer exist.
        return 0;
    case GTempMsg::kChangeOldIDToNewID:
        // data: GIDRemapPair*
        GDataSource::Message(message, data);
        if (m_pPipeFitter != nullptr && data != nullptr)
            ChangeOldIDToNewID(static_cast<GIDRemapPair*>(data));
        return 0;
    default: return GDataSource::Message(message, data);
    }
}

int32_t GDataFilterSource::SendToOutputs(int32_t message, void* data)
{
    // The loops walk the live list, so a message sent this way must not add or drop pipes. An
    // output that two pipes write gets the message twice.
    for (const GDataPipe& pipe : m_Pipes) {
        for (int output : pipe.m_Outputs)
            SendMessageToID(output, message, data);
    }
    return 0;
}

bool GDataFilterSource::GenerateData(void* data)
{
    const int32_t answer = data != nullptr ? FilterData(data) : FilterAllData();
    // Any answer but -1 counts as success, so with the FilterAllData of this class the result is
    // false.
    return answer != -1;
}

int32_t GDataFilterSource::FilterData(void*) { return FilterAllData(); }

int32_t GDataFilterSource::FilterAllData() { return -1; }

// ---- Pipes ----

bool GDataFilterSource::FitPipe(GDataPipe* pipe)
{
    if (pipe == nullptr)
        return false;
    if (!AssertCheck(m_pPipeFitter != nullptr, kSourceName, __LINE__))
        return false;
    // Having outputs or not is what tells a new pipe from one fitted before. A pipe that kept its
    // outputs is refitted, so existing columns can be reused.
    const bool fitted = pipe->m_Outputs.empty() ? m_pPipeFitter->SetUpPipe(pipe, this)
                                                : m_pPipeFitter->FitOutputs(pipe, this);
    // Done even when the fit failed, for whatever outputs the pipe holds by then.
    DecidePipeDisplay(*pipe);
    return fitted;
}

void GDataFilterSource::DecideOutputDisplay()
{
    for (const GDataPipe& pipe : m_Pipes) {
        for (std::size_t i = 0; i < pipe.m_Outputs.size(); ++i) {
            // What shows the column heard of the change already may have drawn it before.
            if (GColumn* column = DecideColumnDisplay(pipe, i))
                column->Broadcast(GDataMsg::kColumnAttributesChanged, column);
        }
    }
}

void GDataFilterSource::DecidePipeDisplay(const GDataPipe& pipe)
{
    for (std::size_t i = 0; i < pipe.m_Outputs.size(); ++i)
        DecideColumnDisplay(pipe, i);
}

GColumn* GDataFilterSource::DecideColumnDisplay(const GDataPipe& pipe, std::size_t output)
{
    // A snapshot's pipes name the live columns, which are not the snapshot's to change.
    if (m_pPipeFitter == nullptr || IsUndoSnapshot() || output >= pipe.m_Outputs.size())
        return nullptr;
    // An identifier whose object is gone, or is not a column, ends here as null.
    auto* column = dynamic_cast<GColumn*>(GetDataObjectPtr(pipe.m_Outputs[output]));
    if (column == nullptr || column->IsDisplayChosen())
        return nullptr;
    const std::optional<GShownPrecision> display =
        m_pPipeFitter->ComputedDisplay(pipe, this, output);
    // Equal settings answer null, which keeps DecideOutputDisplay from announcing a change that
    // did not happen. With the same decimalPlaces setting, 2 digits against 2 stops here, while 2
    // against 3 goes on and returns the column.
    if (!display || (column->IsPrecisionDecimal() == display->decimalPlaces &&
                     column->GetPrecision() == display->digits))
        return nullptr;
    column->SetPrecisionDecimal(display->decimalPlaces);
    column->SetPrecision(display->digits);
    // Texts cached before this point were formed with the old precision and would go on being
    // shown.
    column->ClearCachedTexts();
    return column;
}

void GDataFilterSource::AddInputs(std::vector<int>* ids)
{
    if (!AssertCheck(ids != nullptr, kSourceName, __LINE__))
        return;
    // Inputs the pipe has already are left out, so that they are not listed twice. A pipe reading
    // 4 and 5 that is given 5 and 6 keeps 6 and ends with 4, 5, 6.
    std::vector<int> kept;
    for (int id : *ids) {
        if (m_Pipes.empty() || !Contains(m_Pipes.front().m_Inputs, id))
            kept.push_back(id);
    }
    // With nothing new there is no refit, and in mode 1 the call changes nothing.
    if (m_nFilterMode != kSingleListenedPipe || kept.empty())
        return;
    // The listener message carries a pointer to the identifier, so it needs a local variable to
    // point at.
    int32_t self = GetID();
    for (int id : kept)
        SendMessageToID(id, GCoreMsg::kAddListener, &self);
    if (m_Pipes.empty())
        m_Pipes.emplace_back();
    GDataPipe& pipe = m_Pipes.front();
    pipe.m_Inputs.insert(pipe.m_Inputs.end(), kept.begin(), kept.end());
    // Set before the fit, because the fitter is handed the pipe and has to find the set for new
    // outputs there.
    pipe.m_nOutputDataSetID = m_nOutputDataSetID;
    FitPipe(&pipe);
}

void GDataFilterSource::RemoveInputs(std::vector<int>* ids)
{
    AssertCheck(ids != nullptr, kSourceName, __LINE__);
}

void GDataFilterSource::UseTheseInputs(std::vector<int>* ids)
{
    if (!AssertCheck(ids != nullptr, kSourceName, __LINE__) || m_nFilterMode != kSingleListenedPipe)
        return;
    if (m_Pipes.empty())
        m_Pipes.emplace_back();
    GDataPipe& pipe = m_Pipes.front();
    // The inputs alone are cleared. The outputs stay in the pipe, so FitPipe refits them instead
    // of setting up new ones.
    pipe.m_Inputs.clear();
    int32_t self = GetID();
    for (int id : *ids) {
        pipe.m_Inputs.push_back(id);
        SendMessageToID(id, GCoreMsg::kAddListener, &self);
    }
    pipe.m_nOutputDataSetID = m_nOutputDataSetID;
    FitPipe(&pipe);
}

void GDataFilterSource::SetUpOutputDataSet(const std::string* name)
{
    // The set is made once; a later call, even with another name, changes nothing.
    if (m_nOutputDataSetID != 0)
        return;
    m_nOutputDataSetID =
        SendMessageToID(GFixedObjectID::kDataWorld, GDataMsg::kNewEmptyDataSet, nullptr);
    // Without a data world the answer is not an identifier.
    if (m_nOutputDataSetID < 0)
        m_nOutputDataSetID = 0;
    if (m_nOutputDataSetID != 0 && name != nullptr && !name->empty()) {
        // Named after its graph unless another set has that name already (a pasted graph keeps
        // its title): reading a document would number the second of two alike-named sets.
        auto* world = dynamic_cast<GDataWorld*>(GetObjectPtrFromID(GFixedObjectID::kDataWorld));
        // Without a data world the name is used unaltered. The message takes a pointer to a string
        // it could write to, so a copy is passed rather than the caller's constant name.
        std::string newName = world != nullptr ? world->MakeUniqueDataSetName(*name) : *name;
        SendMessageToObjectRef(GObjectTypeCode::kDataSet, m_nOutputDataSetID,
                               GDataMsg::kChangeDataSetName, &newName);
    }
}

std::vector<int> GDataFilterSource::GetAllInputIDs() const
{
    // Duplicates are kept: pipes reading 1, 2 and 2, 3 give 1, 2, 2, 3.
    std::vector<int> ids;
    for (const GDataPipe& pipe : m_Pipes)
        ids.insert(ids.end(), pipe.m_Inputs.begin(), pipe.m_Inputs.end());
    return ids;
}

std::vector<int> GDataFilterSource::GetAllOutputIDs() const
{
    std::vector<int> ids;
    for (const GDataPipe& pipe : m_Pipes)
        ids.insert(ids.end(), pipe.m_Outputs.begin(), pipe.m_Outputs.end());
    return ids;
}

std::vector<int> GDataFilterSource::GetAllDataObjectIDs() const
{
    std::vector<int> ids = GetAllInputIDs();
    const std::vector<int> outputs = GetAllOutputIDs();
    ids.insert(ids.end(), outputs.begin(), outputs.end());
    return ids;
}

void GDataFilterSource::ChangeOldIDToNewID(const GIDRemapPair* pair)
{
    if (!AssertCheck(pair != nullptr, kSourceName, __LINE__))
        return;
    // Columns and data sets are compared with the same pair. For 5 to 9, inputs 5, 6 become 9, 6,
    // and identifiers other than 5 stay. Each call applies one pair, so 5 to 6 followed by 6 to 7
    // takes 5 to 7.
    const auto remap = [pair](int& id) {
        if (id == pair->m_nOldID)
            id = pair->m_nNewID;
    };
    for (GDataPipe& pipe : m_Pipes) {
        std::for_each(pipe.m_Inputs.begin(), pipe.m_Inputs.end(), remap);
        std::for_each(pipe.m_Outputs.begin(), pipe.m_Outputs.end(), remap);
        remap(pipe.m_nOutputDataSetID);
    }
    remap(m_nOutputDataSetID);
}

void GDataFilterSource::OnDataObjectDeleted(int id)
{
    // An identifier that no pipe names is ignored. The deletions made below rely on this, since
    // their own notices come back here after the pipes have left the list.
    if (Contains(GetAllInputIDs(), id))
        OnInputDeleted(id);
    else if (Contains(GetAllOutputIDs(), id))
        OnOutputDeleted(id);
}

void GDataFilterSource::OnInputDeleted(int id)
{
    GStdObject* world = DataWorld();
    // Without a data world nothing could be deleted, so the list is left as it is too.
    if (world == nullptr || !Contains(GetAllInputIDs(), id))
        return;
    if (m_nFilterMode == kWholePipes) {
        // A pipe that reads it computes nothing more: the pipe goes, with its outputs. It leaves
        // the list first, so that the notices of its outputs going find nothing here.
        const std::vector<GDataPipe> gone =
            TakePipes([id](const GDataPipe& pipe) { return Contains(pipe.m_Inputs, id); });
        // An output that another pipe writes too takes that pipe with it, and the source, left
        // with none, deletes itself: its outputs still go, and nothing more is asked of it.
        const GDeletionWatch deletions;
        // The loop uses just locals, the taken pipes and the world, so it can run to its end even
        // if this source is deleted on the way.
        for (const GDataPipe& pipe : gone) {
            for (int output : pipe.m_Outputs)
                world->DeleteChild(output);
        }
        if (deletions.WasDeleted(this))
            return;
        if (!gone.empty())
            OnPipesDropped();
        GoWhenNothingIsLeft();
        return;
    }
    // The identifier is cleared before the deletion, so that a notice or a destructor running
    // meanwhile finds 0 and does not delete the set again. When a second input goes later, it
    // finds 0 as well. The pipe itself stays in the list.
    const int32_t outputSet = m_nOutputDataSetID;
    m_nOutputDataSetID = 0;
    if (outputSet != 0)
        world->DeleteChild(outputSet);
}

void GDataFilterSource::OnOutputDeleted(int id)
{
    // In mode 0 the outputs go only with their data set, which the graph owns.
    if (m_nFilterMode != kWholePipes)
        return;
    const std::vector<GDataPipe> gone =
        TakePipes([id](const GDataPipe& pipe) { return Contains(pipe.m_Outputs, id); });
    // The columns computed together with it cannot be computed without it: they keep their
    // values as columns of their own.
    for (const GDataPipe& pipe : gone) {
        // With outputs 11, 12, 13 and 12 deleted, 11 and 13 are kept as plain data.
        for (int output : pipe.m_Outputs) {
            if (output != id)
                KeepAsPlainData(output);
        }
    }
    if (!gone.empty())
        OnPipesDropped();
    // Must come last, since the source may be gone when it returns.
    GoWhenNothingIsLeft();
}

// Removes the matching pipes and returns copies of them. The copies let callers go on working with
// the identifiers after the list has changed.
std::vector<GDataPipe>
GDataFilterSource::TakePipes(const std::function<bool(const GDataPipe&)>& taken)
{
    std::vector<GDataPipe> gone;
    std::erase_if(m_Pipes, [&](const GDataPipe& pipe) {
        if (!taken(pipe))
            return false;
        // Copied while the predicate looks at it, because erase_if afterwards moves later pipes
        // over the removed ones. The predicate runs once for each pipe, so none is copied twice.
        gone.push_back(pipe);
        return true;
    });
    // Inputs that no pipe reads any more are no longer listened to.
    const std::vector<int> stillRead = GetAllInputIDs();
    // What is still read was collected after the removal. With pipes reading 1, 2 and 2, 3, taking
    // the first stops the listening to 1 and keeps it for 2.
    int32_t self = GetID();
    for (const GDataPipe& pipe : gone) {
        for (int input : pipe.m_Inputs) {
            if (!Contains(stillRead, input))
                SendMessageToID(input, GCoreMsg::kRemoveListener, &self);
        }
    }
    return gone;
}

void GDataFilterSource::KeepAsPlainData(int id)
{
    // A zero reference and a default source info replace the column's tie to this source. None of
    // the three messages carries values, so the column keeps its own.
    GObjectRef none{0, 0};
    GDataSourceInfo typedIn;
    SendMessageToID(id, GDataMsg::kSetDataSource, &none);
    SendMessageToID(id, GDataMsg::kSetDataSourceInfo, &typedIn);
    SendMessageToID(id, GDataMsg::kMakeWritable, nullptr);
}

void GDataFilterSource::GoWhenNothingIsLeft()
{
    // Mode 0 is left out because its list is empty until the first input arrives, and an empty
    // snapshot must stay for undo.
    if (m_nFilterMode != kWholePipes || !m_Pipes.empty() || IsUndoSnapshot())
        return;
    // The last thing it does: the source is deleted here.
    if (GStdObject* server = GetParent())
        server->DeleteChild(GetID());
}

// ---- Document stream ----

void GDataFilterSource::WriteToXMBL(std::ostream& out)
{
    GDataSource::WriteToXMBL(out);
    // A missing fitter is written as the base kind, which ReadElement passes over, so the reader
    // keeps the fitter it has.
    const int32_t kind =
        m_pPipeFitter != nullptr ? m_pPipeFitter->GetFitterKind() : GDataPipeFitter::kBase;
    WriteLeaf(out, GXMBLTag::kFilterPipeFitterType, std::to_string(kind));
    for (const GDataPipe& pipe : m_Pipes) {
        // ReadPipe counts lines: an empty one, the inputs, the outputs, the data set identifier.
        // The line breaks are written for an empty list too, so that the later lines keep their
        // places.
        WriteLeaf(out, GXMBLTag::kDataPipe,
                  "\n" + IntVectorToText(pipe.m_Inputs) + "\n" + IntVectorToText(pipe.m_Outputs) +
                      "\n" + std::to_string(pipe.m_nOutputDataSetID) + "\n");
    }
    WriteLeaf(out, GXMBLTag::kFilterMode, std::to_string(m_nFilterMode));
    WriteLeaf(out, GXMBLTag::kFilterOutputDataSetID, std::to_string(m_nOutputDataSetID));
}

void GDataFilterSource::ReadPipe(const std::string& contents)
{
    // Line endings are made uniform first, because the fields are told apart by line.
    std::istringstream lines(NormalizeLineEndings(contents));
    std::string line;
    GDataPipe pipe;
    ReadTextLine(lines, line);  // the empty line after the begin tag
    if (ReadTextLine(lines, line))
        pipe.m_Inputs = TextToIntVector(line);
    if (ReadTextLine(lines, line))
        pipe.m_Outputs = TextToIntVector(line);
    std::string outputSet;
    // Reads one word and skips white space before it. Contents that end early leave the remaining
    // fields at their defaults, and the pipe is added all the same.
    if (lines >> outputSet)
        pipe.m_nOutputDataSetID = ObjectIDFromText(outputSet);
    m_Pipes.push_back(pipe);
}

bool GDataFilterSource::ReadElement(GFileIO& reader, int32_t tag)
{
    // Lowered for the length of the read and raised again at the end. The cases break rather than
    // return, so that the two calls stay paired.
    DecrementBroadcastingCounter();
    bool handled = true;
    switch (tag) {
    case GXMBLTag::kFilterPipeFitterType:
        // A base or unknown kind leaves the present fitter in place; the unused one is freed with
        // the unique_ptr.
        if (std::unique_ptr<GDataPipeFitter> fitter = GDataPipeFitter::MakeOfKind(ReadInt(reader));
            fitter != nullptr && fitter->GetFitterKind() != GDataPipeFitter::kBase)
            SetPipeFitter(fitter.release());
        break;
    case GXMBLTag::kDataPipe: ReadPipe(reader.ReadContents()); break;
    case GXMBLTag::kFilterMode: m_nFilterMode = ReadInt(reader); break;
    case GXMBLTag::kFilterOutputDataSetID:
        // Taken as it stands in the stream; ChangeOldIDToNewID replaces it, along with the pipes'
        // identifiers, if objects are renumbered.
        m_nOutputDataSetID = ObjectIDFromText(reader.ReadContents());
        break;
    default: handled = GDataSource::ReadElement(reader, tag); break;
    }
    IncrementBroadcastingCounter();
    return handled;
}

void GDataFilterSource::DebugTrace()
{
    GDataSource::DebugTrace();
    // The text is gathered whole and written with one call after the base part.
    std::string text = "    Data Pipes:\n";
    for (const GDataPipe& pipe : m_Pipes) {
        text += "      Input: " + IntVectorToText(pipe.m_Inputs) + "\n";
        text += "      Output: " + IntVectorToText(pipe.m_Outputs) + "\n";
        text += "      DataSet ID: " + std::to_string(pipe.m_nOutputDataSetID) + "\n";
    }
    WriteDebugTrace(text);
}
