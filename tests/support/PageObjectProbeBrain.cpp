/*
 * Intercepts object allocation for page-object types and fills in the request with a probe,
 * counting each one; other messages go on to the base class.
 */
#include "tests/support/PageObjectProbeBrain.h"

#include "GSource/Core/GAllocateStdObjectRequest.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GPageObjectKind.h"
#include "tests/support/GroupProbe.h"
#include "tests/support/PageObjectProbe.h"

int32_t PageObjectProbeBrain::Message(int32_t message, void* data)
{
    auto* request = static_cast<GAllocateStdObjectRequest*>(data);
    // The order of the tests matters: data is a request only for this message, so the type is read
    // only after the message and null checks.
    if (message != GCoreMsg::kAllocateStdObject || request == nullptr ||
        !IsPageObjectType(request->m_nType))
        return GApplicationAssembly::Message(message, data);
    // Comes before any allocation, so an injected failure leaves the result and the count as they
    // were.
    CheckMemoryFailure();
    auto* given = static_cast<GStdObject*>(request->m_pGiven);
    if (request->m_nType == GObjectTypeCode::kPageGroup &&
        request->m_nMode == GAllocateStdObjectRequest::kFromCreationData) {
        request->m_pResult = new GroupProbe(request->m_nType, given);
        ++m_nMade;
        return 1;
    }
    switch (request->m_nMode) {
    case GAllocateStdObjectRequest::kNewOfType:
        request->m_pResult = new PageObjectProbe();
        // The default constructor takes no type, so the requested one is set afterwards.
        request->m_pResult->SetType(request->m_nType);
        break;
    case GAllocateStdObjectRequest::kCopyOfObject:
        request->m_pResult = new PageObjectProbe(given);
        break;
    default: request->m_pResult = new PageObjectProbe(request->m_nType, given); break;
    }
    ++m_nMade;
    return 1;
}
