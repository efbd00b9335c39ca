#include "GSource/Sources/GSourceServer.h"

#include <ostream>

#include "GSource/Core/GAllocateStdObjectRequest.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectRef.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GCalcColumnSource.h"

namespace {

constexpr const char* kSourceName = "GSource/GSourceServer";

}  // namespace

GSourceServer::GSourceServer() = default;

GSourceServer::GSourceServer(GStdObject* parent)
    : GStdUndoObject(GObjectTypeCode::kSourceServer, parent)
{
    // Building a manager can run out of memory; the brain's construction handles it.
    CheckMemoryFailure();
}

GSourceServer::~GSourceServer() = default;

GStdObject* GSourceServer::Clone() { return CloneAs<GSourceServer>(); }

void GSourceServer::DeleteAllSources()
{
    while (!m_Children.empty()) {
        GStdObject* source = m_Children.front();
        if (source != nullptr)
            source->Message(GTempMsg::kAboutToBeDeleted, nullptr);
        m_Children.remove(source);
        delete source;
    }
}

int32_t GSourceServer::AllocateStdObject(GAllocateStdObjectRequest* request)
{
    if (request == nullptr || request->m_nType != GObjectTypeCode::kCalcColumnSource)
        return -1;
    CheckMemoryFailure();
    auto* given = static_cast<GStdObject*>(request->m_pGiven);
    GStdObject* made = nullptr;
    switch (request->m_nMode) {
    case GAllocateStdObjectRequest::kNewOfType: made = new GCalcColumnSource(); break;
    case GAllocateStdObjectRequest::kCopyOfObject: made = new GCalcColumnSource(given); break;
    case GAllocateStdObjectRequest::kFromCreationData:
        made = new GCalcColumnSource(request->m_nType, given);
        break;
    default: return -1;
    }
    request->m_pResult = made;
    return 1;
}

void GSourceServer::WriteToXMBL(std::ostream& out)
{
    if (!GetWriteOn())
        return;
    GFileIO::WriteBeginTag(out, GXMBLTag::kDataSourceServer, true);
    GStdUndoObject::WriteToXMBL(out);
    for (GStdObject* source : m_Children)
        source->WriteToXMBL(out);
    GFileIO::WriteEndTag(out, GXMBLTag::kDataSourceServer, true);
}

void GSourceServer::ReadCalcColumnSource(GFileIO& reader)
{
    GStdObject* made = AllocateObject(GObjectTypeCode::kCalcColumnSource, this);
    auto* source = dynamic_cast<GCalcColumnSource*>(made);
    if (!AssertCheck(source != nullptr, kSourceName, __LINE__)) {
        delete made;
        reader.SkipTag(GXMBLTag::kCalcColumnSource);
        return;
    }
    m_Children.push_back(source);
    source->DecrementBroadcastingCounter();
    source->ReadFromXMBL(reader);
    source->Message(GSourceMsg::kUpdateSourceInfo, nullptr);
    source->Message(GCoreMsg::kFinishCreate, nullptr);
    source->IncrementBroadcastingCounter();
}

bool GSourceServer::ReadElement(GFileIO& reader, int32_t tag)
{
    DecrementBroadcastingCounter();
    bool handled = true;
    if (tag == GXMBLTag::kCalcColumnSource)
        ReadCalcColumnSource(reader);
    else
        handled = GStdUndoObject::ReadElement(reader, tag);
    IncrementBroadcastingCounter();
    return handled;
}

int32_t GSourceServer::Message(int32_t message, void* data)
{
    switch (message) {
    case GCoreMsg::kAllocateStdObject:
        return AllocateStdObject(static_cast<GAllocateStdObjectRequest*>(data));
    case GTempMsg::kWriteToXMBLStream:
        // data: std::ostream*
        if (data != nullptr)
            WriteToXMBL(*static_cast<std::ostream*>(data));
        return 0;
    default: return ContainerMessage(message, data);
    }
}

// No calculator link exists yet: nothing is imported.
int ImportFromTICalculator() { return 0; }
