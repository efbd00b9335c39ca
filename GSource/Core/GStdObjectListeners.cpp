// GStdObject: the listener list, the broadcasting counter and the broadcast with its guard
// against circular broadcasts.
#include <algorithm>
#include <string>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GStdObject.h"

namespace {
const char* const kSourceName = "GSource/GStdObject";
// Deeper nesting is only reported.
constexpr std::size_t kReportedBroadcastDepth = 100;

std::vector<GBroadcastRecord>& BroadcastStack()
{
    static std::vector<GBroadcastRecord> stack;
    return stack;
}

// Keeps one delivery on the stack for its duration, also when the listener throws.
class BroadcastStackEntry {
public:
    explicit BroadcastStackEntry(const GBroadcastRecord& record)
    {
        BroadcastStack().push_back(record);
    }
    ~BroadcastStackEntry() { BroadcastStack().pop_back(); }
    BroadcastStackEntry(const BroadcastStackEntry&) = delete;
    BroadcastStackEntry& operator=(const BroadcastStackEntry&) = delete;
};
}  // namespace

const std::vector<GBroadcastRecord>& GStdObject::GetBroadcastStack() { return BroadcastStack(); }

// ---- Listener list ----

const GIDList& GStdObject::Listeners() const { return m_Listeners.Get(); }

GIDList& GStdObject::EditListeners() { return m_Listeners.Edit(); }

void GStdObject::SetListeners(const GIDList& listeners)
{
    if (m_Listeners.IfMade() != nullptr || !listeners.empty())
        EditListeners() = listeners;
}

void GStdObject::AddListener(int32_t id)
{
    if (!HasListener(id))
        EditListeners().push_back(id);
}

void GStdObject::RemoveListener(int32_t id)
{
    if (GIDList* listeners = m_Listeners.IfMade())
        listeners->remove(id);
}

bool GStdObject::HasListener(int32_t id) const
{
    const GIDList& listeners = Listeners();
    return std::find(listeners.begin(), listeners.end(), id) != listeners.end();
}

namespace {
// Whether the identifier names an object a document can hold. The program's own objects (the
// brain, the managers, the temporary objects) are found too, but no object listens through
// them, and a document that named one as a listener would not open again.
bool NamesADocumentsObject(int32_t id, const GObjectSearchRoots& roots)
{
    const GStdObject* object = GetObjectPtrFromID(id);
    if (object == nullptr || (id > 0 && id < GFixedObjectID::kFirstCounterID))
        return false;
    return std::find(roots.m_Containers.begin(), roots.m_Containers.end(), object) ==
           roots.m_Containers.end();
}
}  // namespace

void GStdObject::RemoveNullListeners()
{
    GIDList* listeners = m_Listeners.IfMade();
    if (listeners == nullptr || listeners->empty())
        return;
    const GObjectSearchRoots roots = GetObjectSearchRoots();
    listeners->remove_if([&roots](int32_t id) { return !NamesADocumentsObject(id, roots); });
}

std::vector<int32_t> GStdObject::GetListenerIDVector() const
{
    return std::vector<int32_t>(Listeners().begin(), Listeners().end());
}

int32_t GStdObject::GetListenerIDOfType(int32_t type) const
{
    const GIDList ids = GetListenerIDsOfType(type);
    return ids.empty() ? 0 : ids.front();
}

GIDList GStdObject::GetListenerIDsOfType(int32_t type) const
{
    return GetListenerIDsOfTypes(std::vector<int32_t>{type});
}

std::vector<int32_t> GStdObject::GetListenerIDVectorOfType(int32_t type) const
{
    const GIDList ids = GetListenerIDsOfType(type);
    return std::vector<int32_t>(ids.begin(), ids.end());
}

GIDList GStdObject::GetListenerIDsOfTypes(const std::vector<int32_t>& types) const
{
    GIDList result;
    for (int32_t id : Listeners()) {
        const GStdObject* listener = GetObjectPtrFromID(id);
        if (listener == nullptr)
            continue;
        // Type codes are compared exactly here: 0 matches nothing.
        for (int32_t type : types) {
            if (listener->GetType() == type)
                result.push_back(id);
        }
    }
    return result;
}

std::vector<int32_t> GStdObject::GetListenerIDVectorOfTypes(const std::vector<int32_t>& types) const
{
    const GIDList ids = GetListenerIDsOfTypes(types);
    return std::vector<int32_t>(ids.begin(), ids.end());
}

// ---- Broadcasting ----

void GStdObject::Broadcast(int32_t message, void* data)
{
    const std::vector<GBroadcastRecord>& stack = BroadcastStack();
    // Nobody to tell outside any delivery: nothing can be circular or too deep. New objects
    // announce their names so, by the thousand.
    if (stack.empty() && Listeners().empty())
        return;
    if (IsUndoSnapshot() || m_nBroadcastingCounter != 1)
        return;
    const GBroadcastRecord record{m_nID, message, data};
    const bool circular = std::find(stack.begin(), stack.end(), record) != stack.end();
    // Nobody to tell and nothing to report: done without asking the brain whether the program
    // is ending (a new object announces its name before anyone listens).
    if (Listeners().empty() && stack.size() <= kReportedBroadcastDepth && !circular)
        return;
    if (IsAppDestroyed())
        return;
    if (stack.size() > kReportedBroadcastDepth)
        WriteDebugTrace("Broadcast depth reached 100!", kSourceName, __LINE__);
    if (circular) {
        WriteDebugTrace("Circular broadcasting ID: " + std::to_string(m_nID) + " Message: " +
                            GetMessageName(message) + " Size: " + std::to_string(stack.size()),
                        kSourceName, __LINE__);
        return;
    }
    // Listeners added or removed during the broadcast do not change this delivery.
    const GIDList listeners = Listeners();
    for (int32_t id : listeners) {
        GStdObject* listener = GetObjectPtrFromID(id);
        if (listener == nullptr || !listener->ReceivesBroadcasts())
            continue;
        BroadcastStackEntry entry(record);
        listener->Message(message, data);
    }
}

void GStdObject::BeginOptionsChange() { DecrementBroadcastingCounter(); }

void GStdObject::EndOptionsChange()
{
    IncrementBroadcastingCounter();
    Broadcast(GTempMsg::kObjectOptionsChanged, this);
}
