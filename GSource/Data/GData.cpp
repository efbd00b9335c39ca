/*
 * Carries what a data object has besides its contents (name, short name, colour, precision and a
 * record of its source) through copying, messages and the document stream. The source record is
 * allocated only when something is to be written to it; until then readers share one blank record.
 * Requests arrive through Message, and a changed name goes out from SetName as a broadcast.
 * Deletion is told to the filter sources that name the object, both on the deletion message and
 * from the destructor. Walks over inputs go by identifier, one level of GetDirectInputIDs at a
 * time.
 */
#include "GSource/Data/GData.h"

#include <algorithm>
#include <locale>
#include <memory>
#include <ostream>
#include <sstream>
#include <unordered_set>
#include <vector>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GDataFilterSource.h"
#include "GSource/Data/GDataSource.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GData";
// The one source type that GetDirectInputIDs asks for inputs; objects with another type report
// none.
constexpr int kCalcColumnSourceType = 18;
// Characters of a name that make its default short name.
constexpr std::size_t kDefaultShortNameLength = 3;

}  // namespace

GData::GData() { Initialize(); }

GData::GData(GStdObject* source) : GStdUndoObject(source)
{
    // Comes first because CopyFrom can return early, and the fields must hold defined values even
    // then.
    Initialize();
    GData::CopyFrom(source);
}

GData::GData(int type, GStdObject* parent) : GStdUndoObject(type, parent) { Initialize(); }

// Covers an object destroyed without kAboutToBeDeleted. The base part still exists here, so the
// identifier and undo state can be read.
GData::~GData() { TellSourceOfDeletion(); }

void GData::Initialize()
{
    m_Color = GRGBColor{};  // named colour 46, black
    m_bPrecisionDecimal = true;
    m_nPrecision = 2;
    m_pSourceInfo.reset();
}

// The reference may be to the shared blank record, so don't keep it across EditSourceInfo or
// CopyFrom: the first can put a new record in its place, the second frees the old one.
const GDataSourceInfo& GData::SourceInfo() const
{
    static const GDataSourceInfo kNone{};
    return m_pSourceInfo ? *m_pSourceInfo : kNone;
}

// Use this only to write: calling it to read would give the object a record it doesn't need.
GDataSourceInfo& GData::EditSourceInfo()
{
    if (!m_pSourceInfo)
        m_pSourceInfo = std::make_unique<GDataSourceInfo>();
    return *m_pSourceInfo;
}

void GData::CopyFrom(GStdObject* source)
{
    if (!AssertCheck(source != nullptr, kSourceName, __LINE__))
        return;
    // The base part is copied before the type check, so a source that isn't a GData still changes
    // the base part and leaves the fields below alone.
    GStdUndoObject::CopyFrom(source);
    const auto* data = dynamic_cast<GData*>(source);
    if (!AssertCheck(data != nullptr, kSourceName, __LINE__))
        return;
    // Broadcasts if the name differs. An empty source name is refused and the old name stays,
    // while the remaining fields are copied all the same.
    SetName(data->m_Name, true);
    m_ShortName = data->m_ShortName;
    m_Color = data->m_Color;
    m_bPrecisionDecimal = data->m_bPrecisionDecimal;
    m_nPrecision = data->m_nPrecision;
    // A deep copy, so that later edits to one object's source don't reach the other. A source
    // without a record clears this one's.
    m_pSourceInfo =
        data->m_pSourceInfo ? std::make_unique<GDataSourceInfo>(*data->m_pSourceInfo) : nullptr;
}

// The first message goes out before the contents are replaced and the broadcast after, so a
// listener that reads the object on hearing it finds the new values.
int32_t GData::CopyDataFrom(GStdObject* snapshot)
{
    SendMessageToBrain(GDataMsg::kDataBrowserPreserveStateUpdate, nullptr);
    const int32_t answer = GStdUndoObject::CopyDataFrom(snapshot);
    Broadcast(GDataMsg::kDataObjectChanged, this);
    return answer;
}

// Data objects' own messages answer 0 when handled and -1 when their data pointer is missing. The
// pointer is cast unchecked, so the sender must pass exactly the type noted at the case.
int32_t GData::Message(int32_t message, void* data)
{
    switch (message) {
    case GCoreMsg::kDebugTrace: DebugTrace(); return 0;
    case GDataMsg::kChangeDataObjectName:
        // data: std::string*, the new name
        if (data == nullptr)
            return -1;
        // SetName refuses an empty string, yet the answer is still 0.
        SetName(*static_cast<std::string*>(data), true);
        return 0;
    case GDataMsg::kSetDataSource: {
        // data: GObjectRef*, {source type, source ID}
        if (data == nullptr)
            return -1;
        const auto* ref = static_cast<GObjectRef*>(data);
        // Only type and identifier change; the rest of the record stays, whereas
        // kSetDataSourceInfo replaces it whole.
        EditSourceInfo().m_nSourceType = ref->m_nType;
        EditSourceInfo().m_nSourceID = ref->m_nID;
        return 0;
    }
    case GDataMsg::kSetDataSourceInfo:
        // data: GDataSourceInfo*
        if (data == nullptr)
            return -1;
        EditSourceInfo() = *static_cast<GDataSourceInfo*>(data);
        return 0;
    case GDataMsg::kSetDataShortName:
        // data: std::string*
        if (data == nullptr)
            return -1;
        m_ShortName = *static_cast<std::string*>(data);
        return 0;
    case GDataMsg::kGetDataObjectInfoString:
        // data: std::string*, receives the information line
        if (data == nullptr)
            return -1;
        *static_cast<std::string*>(data) = GetInfoString();
        return 0;
    case GTempMsg::kAboutToBeDeleted:
        AnnounceDeletion();
        TellSourceOfDeletion();
        return 0;
    case GTempMsg::kChangeOldIDToNewID:
        // data: GIDRemapPair*
        GStdUndoObject::Message(message, data);
        if (data != nullptr)
            ChangeOldIDToNewID(*static_cast<GIDRemapPair*>(data));
        return 0;
    default: return GStdUndoObject::Message(message, data);
    }
}

void GData::TellSourceOfDeletion()
{
    // Only a live object that announces itself tells: not a snapshot, nor an object whose
    // notices are held off (undo holds them off in the children it replaces).
    const bool live =
        GetUndoState() == GUndoState::kLive || GetUndoState() == GUndoState::kBeingRemoved;
    if (!live || !IsBroadcastingEnabled() || IsAppDestroyed())
        return;
    // Every filter source whose pipes name the object hears it, listening or not, and whether
    // or not the object names it as its source: a source that heard it already (through the
    // broadcast, or the object's earlier notice) finds nothing left to do.
    GStdObject* server = GetObjectPtrFromID(GFixedObjectID::kSourceServer);
    if (server == nullptr)
        return;
    const int32_t id = GetID();
    // Found first, told afterwards: a source told may delete other sources, or itself.
    std::vector<int32_t> naming;
    for (GStdObject* child : server->GetChildren()) {
        const auto* source = dynamic_cast<const GDataFilterSource*>(child);
        if (source == nullptr)
            continue;
        const std::vector<int> ids = source->GetAllDataObjectIDs();
        if (std::find(ids.begin(), ids.end(), id) != ids.end())
            naming.push_back(source->GetID());
    }
    for (int32_t sourceID : naming) {
        // Looked up again by identifier, since a source told earlier in this loop may have deleted
        // this one; a lookup that finds nothing is passed over.
        if (auto* source = dynamic_cast<GDataFilterSource*>(GetSourceObjectPtr(sourceID)))
            source->OnDataObjectDeleted(id);
    }
}

void GData::DebugTrace()
{
    GStdUndoObject::DebugTrace();
    WriteDebugTrace("    " + m_Name + "\n");
}

std::string GData::GetInfoString() { return std::string(); }

void GData::SetName(std::string name, bool notify)
{
    if (!AssertCheck(!name.empty(), kSourceName, __LINE__))
        return;
    // Compared before the move, which overwrites the old name.
    const bool changed = name != m_Name;
    m_Name = std::move(name);
    if (notify && changed)
        Broadcast(GDataMsg::kObjectNameChanged, this);
}

// Keeps a short name that was derived from the old name in step with the new one. "Temperature"
// with "Tem" renamed to "Pressure" gets "Pre"; with "Temperature" as short name it gets
// "Pressure"; a short name such as "T1" stays. For names of up to three characters both tests
// match and the first wins: "pH" renamed to "Acidity" gives "Aci". This must precede SetName, as
// it needs the old name.
void GData::Rename(std::string name)
{
    if (!name.empty() && name != m_Name) {
        if (m_ShortName == DefaultShortNameOf(m_Name))
            m_ShortName = DefaultShortNameOf(name);
        else if (m_ShortName == m_Name)
            m_ShortName = name;
    }
    SetName(std::move(name), true);
}

std::string GData::DefaultShortNameOf(const std::string& name)
{
    // Whole characters: a name beginning with a degree sign or a Greek letter keeps it whole.
    std::size_t end = 0;
    for (std::size_t characters = 0; end < name.size() && characters < kDefaultShortNameLength;
         ++characters) {
        ++end;
        // Bytes of the form 10xxxxxx continue a UTF-8 character. In "°C max" the degree sign takes
        // two bytes, so three characters end at byte 4.
        while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
            ++end;
    }
    return name.substr(0, end);
}

std::string GData::ShortNameFollowingName(const std::string& offeredName,
                                          const std::string& offeredShortName,
                                          const std::string& name, const std::string& shortName)
{
    // When only the name was edited, the short name becomes the full new name, not its first three
    // characters: offered "Column 1" and "Col", then "Mass" and "Col", gives "Mass".
    return shortName == offeredShortName && name != offeredName ? name : shortName;
}

std::string GData::GetQualifiedName() const
{
    if (GetParent() == nullptr || GetParent()->GetType() != GObjectTypeCode::kDataSet)
        return m_Name;
    return GetDataSetName() + LoadResourceString(GStringID::kNameSeparator) + m_Name;
}

std::string GData::GetDataSetName() const
{
    std::string name;
    if (GetParent() != nullptr && GetParent()->GetType() == GObjectTypeCode::kDataSet)
        GetParent()->Message(GDataMsg::kGetDataSetName, &name);
    return name;
}

GObjectRef GData::GetDataSourceTypeAndID() const
{
    return GObjectRef{SourceInfo().m_nSourceType, SourceInfo().m_nSourceID};
}

GDataSource* GData::GetDataSource() const
{
    if (!HasDataSource())
        return nullptr;
    // Null also when the identifier leads to no GDataSource, so callers must test the result.
    return dynamic_cast<GDataSource*>(GetSourceObjectPtr(SourceInfo().m_nSourceID));
}

void GData::ChangeOldIDToNewID(const GIDRemapPair& pair)
{
    // Source 0 means "typed in by hand", never an object that was renumbered.
    if (pair.m_nOldID != 0 && SourceInfo().m_nSourceID == pair.m_nOldID)
        EditSourceInfo().m_nSourceID = pair.m_nNewID;
}

std::vector<int> GData::GetDirectInputIDs() const
{
    std::vector<int> inputs;
    if (!HasDataSource() || SourceInfo().m_nSourceType != kCalcColumnSourceType)
        return inputs;
    AssertCheck(GetObjectPtrFromID(2) != nullptr, kSourceName, __LINE__);
    // The source fills the list in place with its direct inputs only; VisitInputsOnce follows them
    // further.
    SendMessageToObjectRef(SourceInfo().m_nSourceType, SourceInfo().m_nSourceID,
                           GSourceMsg::kGetAllInputIDs, &inputs);
    return inputs;
}

// Visits the given identifiers and everything they are computed from, stopping with false as soon
// as visit returns false. Lists are pushed reversed to keep their order: for 5 and 6, where 5
// reads 7 and 8, the visits run 5, 7, 8, 6.
bool GData::VisitInputsOnce(const std::vector<int>& ids, const std::function<bool(int id)>& visit)
{
    std::unordered_set<int> seen;
    // Depth first: the identifiers still to visit, the next one last.
    std::vector<int> pending(ids.rbegin(), ids.rend());
    while (!pending.empty()) {
        const int id = pending.back();
        pending.pop_back();
        // An identifier can be pending several times, so it is marked when taken. This also ends
        // the walk when inputs form a loop.
        if (!seen.insert(id).second)
            continue;
        if (!visit(id))
            return false;
        if (const auto* object = dynamic_cast<const GData*>(GetDataObjectPtr(id))) {
            const std::vector<int> inputs = object->GetDirectInputIDs();
            pending.insert(pending.end(), inputs.rbegin(), inputs.rend());
        }
    }
    return true;
}

void GData::WriteToXMBL(std::ostream& out) { WriteDataElementsToXMBL(out, false); }

void GData::WritePlainValuesToXMBL(std::ostream& out) { WriteDataElementsToXMBL(out, true); }

// The plain form writes source 0, so that the object reads back as typed in by hand. The source
// type is written in neither form.
void GData::WriteDataElementsToXMBL(std::ostream& out, bool asPlainValues)
{
    WriteIDAndListenersToXMBL(out, !asPlainValues);
    GFileIO::WriteTextLeaf(out, GXMBLTag::kDataObjectName, m_Name);
    GFileIO::WriteTextLeaf(out, GXMBLTag::kDataObjectShortName, m_ShortName);
    GFileIO::WriteLeaf(out, GXMBLTag::kDataObjectColor, ColorToString(m_Color));
    GFileIO::WriteLeaf(out, GXMBLTag::kDataObjectDataSource,
                       std::to_string(asPlainValues ? 0 : SourceInfo().m_nSourceID));
    GFileIO::WriteLeaf(out, GXMBLTag::kDataObjectPrecisionDecimal, m_bPrecisionDecimal ? "1" : "0");
    GFileIO::WriteLeaf(out, GXMBLTag::kDataObjectPrecision, std::to_string(m_nPrecision));
}

bool GData::ReadElement(GFileIO& reader, int32_t tag)
{
    // Lowered here and raised again before the single return, so a case must leave by break;
    // returning from inside the switch would unbalance the counter.
    DecrementBroadcastingCounter();
    bool handled = true;
    switch (tag) {
    case GXMBLTag::kDataObjectName: {
        std::string name = reader.ReadTextContents();
        // An empty name is skipped, keeping the present one, because SetName would fail its
        // assertion.
        if (!name.empty())
            SetName(std::move(name), true);
        break;
    }
    case GXMBLTag::kDataObjectColor: m_Color = StringToColor(reader.ReadContents()); break;
    case GXMBLTag::kDataObjectDataSource:
        // Only the identifier is read; the source type keeps its present value. Text that gives no
        // identifier falls back to 0.
        EditSourceInfo().m_nSourceID = ObjectIDFromText(reader.ReadContents(), 0);
        break;
    case GXMBLTag::kDataObjectShortName: m_ShortName = reader.ReadTextContents(); break;
    case GXMBLTag::kDataObjectPrecisionDecimal:
        m_bPrecisionDecimal = LeafToInt(reader.ReadContents()) == 1;
        break;
    case GXMBLTag::kDataObjectPrecision: m_nPrecision = LeafToInt(reader.ReadContents()); break;
    default: handled = GStdUndoObject::ReadElement(reader, tag); break;
    }
    IncrementBroadcastingCounter();
    return handled;
}

int GData::LeafToInt(const std::string& text) { return LeadingIntegerClamped(text); }

double GData::LeafToDouble(const std::string& text)
{
    std::istringstream in(text);
    // The decimal sign is a point whatever the user's locale. "2.5 cm" gives 2.5, "1,5" stops at
    // the comma and gives 1, and text without a number or out of range gives 0.
    in.imbue(std::locale::classic());
    double value = 0.0;
    if (!(in >> value))
        return 0.0;
    return value;
}
