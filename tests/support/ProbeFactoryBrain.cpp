/*
 * Makes the probe itself when a new object of the chosen type is requested, and leaves other
 * requests, copies included, to the base class.
 */
#include "tests/support/ProbeFactoryBrain.h"

#include "GSource/Core/GAllocateStdObjectRequest.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "tests/support/UndoableProbe.h"

int32_t ProbeFactoryBrain::Message(int32_t message, void* data)
{
    auto* request = static_cast<GAllocateStdObjectRequest*>(data);
    if (message != GCoreMsg::kAllocateStdObject || request == nullptr ||
        request->m_nType != m_nProbeType ||
        request->m_nMode != GAllocateStdObjectRequest::kNewOfType)
        return GApplicationAssembly::Message(message, data);
    // Runs before the allocation, so an injected failure leaves the request's result and the count
    // unchanged.
    CheckMemoryFailure();
    request->m_pResult = new UndoableProbe();
    request->m_pResult->SetType(request->m_nType);
    ++m_nMade;
    return 0;
}
