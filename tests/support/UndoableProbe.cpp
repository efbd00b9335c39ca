/*
 * Copies a probe's value and text out to a snapshot and back, and notes each message before the
 * base class handles it. A separate factory answers allocation requests with blank probes.
 */
#include "tests/support/UndoableProbe.h"

#include <algorithm>

#include "GSource/Core/GAllocateStdObjectRequest.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"

std::vector<GLoggedMessage>* UndoableProbe::s_pLog = nullptr;

UndoableProbe::UndoableProbe() = default;

UndoableProbe::UndoableProbe(int32_t type, GStdObject* parent) : GStdUndoObject(type, parent)
{
    SetBroadcastingCounter(1);
}

GStdObject* UndoableProbe::Clone() { return CloneAs<UndoableProbe>(); }

void UndoableProbe::CopyInto(GStdObject* target)
{
    // The base copies its own part first; a target that is no probe makes the cast null and gets
    // only that part.
    GStdUndoObject::CopyInto(target);
    if (auto* probe = dynamic_cast<UndoableProbe*>(target)) {
        probe->m_nValue = m_nValue;
        probe->m_Text = m_Text;
    }
}

int32_t UndoableProbe::CopyDataFrom(GStdObject* snapshot)
{
    const int32_t answer = GStdUndoObject::CopyDataFrom(snapshot);
    if (auto* probe = dynamic_cast<UndoableProbe*>(snapshot)) {
        m_nValue = probe->m_nValue;
        m_Text = probe->m_Text;
    }
    return answer;
}

int32_t UndoableProbe::Message(int32_t message, void* data)
{
    // Recorded before the base runs, so a message the base sends in turn is logged after this one.
    m_Received.push_back(message);
    if (s_pLog != nullptr)
        s_pLog->push_back(GLoggedMessage{GetID(), message});
    return GStdUndoObject::Message(message, data);
}

int32_t ProbeFactory::Message(int32_t message, void* data)
{
    if (message == GCoreMsg::kAllocateStdObject && data != nullptr) {
        auto* request = static_cast<GAllocateStdObjectRequest*>(data);
        if (request->m_nMode == GAllocateStdObjectRequest::kNewOfType) {
            // Comes before the allocation and the count, so an exception here would leave the
            // request and m_nMade unchanged.
            CheckMemoryFailure();
            request->m_pResult = new UndoableProbe();
            request->m_pResult->SetType(request->m_nType);
            ++m_nMade;
            return 1;
        }
    }
    // Other messages, other modes and null data are left to the base.
    return GStdObject::Message(message, data);
}

int UndoableProbe::CountOf(int32_t message) const
{
    return static_cast<int>(std::count(m_Received.begin(), m_Received.end(), message));
}
