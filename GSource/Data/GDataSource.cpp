/*
 * Turns the messages that drive a data source into calls of its virtual methods and their true or
 * false into 0 or -1. The defaults configure successfully but generate and import nothing, so with
 * no overrides a generate request answers -1. Information also flows outwards: an update request
 * builds a fresh record and passes it to SendToOutputs, which by default broadcasts it to the
 * listeners.
 */
#include "GSource/Data/GDataSource.h"

#include <istream>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageID.h"

namespace {

constexpr const char* kSourceName = "GSource/GDataSource";

}  // namespace

GDataSource::GDataSource() : m_CreationTime(std::time(nullptr)) {}

GDataSource::GDataSource(GStdObject* source)
    : GStdUndoObject(source), m_CreationTime(std::time(nullptr))
{}

GDataSource::GDataSource(int32_t type, GStdObject* parent)
    : GStdUndoObject(type, parent), m_CreationTime(std::time(nullptr))
{}

GDataSource::~GDataSource() = default;

void GDataSource::CopyFrom(GStdObject* source)
{
    if (!AssertCheck(source != nullptr, kSourceName, __LINE__))
        return;
    GStdUndoObject::CopyFrom(source);
    // The base part is already copied here, so an object that is not a data source still leaves
    // its base fields behind, while this creation time stays.
    const auto* other = dynamic_cast<GDataSource*>(source);
    if (AssertCheck(other != nullptr, kSourceName, __LINE__))
        m_CreationTime = other->m_CreationTime;
}

bool GDataSource::IsCloneable() { return false; }

int32_t GDataSource::Message(int32_t message, void* data)
{
    switch (message) {
    case GSourceMsg::kGenerateData:
        // data: passed on
        return GenerateData(data) ? 0 : -1;
    case GSourceMsg::kUserGenerateData: return UserGenerateData(data) ? 0 : -1;
    case GSourceMsg::kStopGeneratingData: StopGeneratingData(); return 0;
    case GSourceMsg::kConfigure: return Configure(data) ? 0 : -1;
    case GSourceMsg::kUserConfigure: return UserConfigure(data) ? 0 : -1;
    // Both output requests answer 0 without reading the data; unlike unknown messages, they never
    // reach the base class.
    case GSourceMsg::kUseThisDataOutputObject:
    case GSourceMsg::kAppendDataOutputObjects: return 0;
    case GSourceMsg::kGetDataSourceInfo:
        // data: GDataSourceInfo* that receives the record
        if (data == nullptr)
            return -1;
        *static_cast<GDataSourceInfo*>(data) = GetDataSourceInfo();
        return 0;
    case GSourceMsg::kUpdateSourceInfo: {
        // The record is local, so the pointer sent out is valid only until SendToOutputs returns.
        GDataSourceInfo info = GetDataSourceInfo();
        return SendToOutputs(GDataMsg::kSetDataSourceInfo, &info);
    }
    default: return GStdUndoObject::Message(message, data);
    }
}

int32_t GDataSource::SendToOutputs(int32_t message, void* data)
{
    Broadcast(message, data);
    return 0;
}

bool GDataSource::GenerateData(void*) { return false; }

void GDataSource::StopGeneratingData() {}

bool GDataSource::Configure(void*) { return true; }

bool GDataSource::UserConfigure(void*) { return true; }

bool GDataSource::UserGenerateData(void* data)
{
    // The data serves the configuration only; when that answers false, nothing is generated and
    // kUserGenerateData answers -1.
    if (!UserConfigure(data))
        return false;
    return GenerateData(nullptr);
}

bool GDataSource::ImportFromStream(std::istream&) { return false; }

std::string GDataSource::GetLocatorString() { return std::string(); }

GDataSourceInfo GDataSource::GetDataSourceInfo()
{
    GDataSourceInfo info;
    info.m_nSourceID = GetID();
    info.m_nSourceType = GetType();
    info.m_SourceClassName = GetClassName();
    // This call is virtual, so a source with a device can supply its locator without overriding
    // the whole record.
    info.m_Locator = GetLocatorString();
    info.m_TimeStamp = std::time(nullptr);
    return info;
}
