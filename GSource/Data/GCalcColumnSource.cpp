#include "GSource/Data/GCalcColumnSource.h"

#include <ostream>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GCalcColumnPipeFitter.h"

namespace {

constexpr const char* kSourceName = "GSource/GCalcColumnSource";

}  // namespace

GCalcColumnSource::GCalcColumnSource() { Initialize(); }

GCalcColumnSource::GCalcColumnSource(GStdObject* source) : GDataFilterSource(source)
{
    Initialize();
    if (auto* other = dynamic_cast<GCalcColumnSource*>(source)) {
        m_bWantNANs = other->m_bWantNANs;
        m_nFunctionID = other->m_nFunctionID;
        m_Name = other->m_Name;
        m_ShortName = other->m_ShortName;
        m_Units = other->m_Units;
        m_Expression = other->m_Expression;
        m_FunctionName = other->m_FunctionName;
    } else {
        AssertCheck(false, kSourceName, __LINE__);
    }
}

GCalcColumnSource::GCalcColumnSource(int32_t type, GStdObject* parent)
    : GDataFilterSource(type, parent)
{
    Initialize();
}

GCalcColumnSource::~GCalcColumnSource() = default;

void GCalcColumnSource::Initialize()
{
    m_bWantNANs = true;
    SetPipeFitter(new GCalcColumnPipeFitter());
    IncrementBroadcastingCounter();
}

void GCalcColumnSource::CopyFrom(GStdObject* source)
{
    if (!AssertCheck(source != nullptr, kSourceName, __LINE__))
        return;
    GDataFilterSource::CopyFrom(source);
    const auto* other = dynamic_cast<GCalcColumnSource*>(source);
    if (!AssertCheck(other != nullptr, kSourceName, __LINE__))
        return;
    m_nFunctionID = other->m_nFunctionID;
    m_Name = other->m_Name;
    m_ShortName = other->m_ShortName;
    m_Units = other->m_Units;
    m_Expression = other->m_Expression;
    m_FunctionName = other->m_FunctionName;
    m_bWantNANs = other->m_bWantNANs;
    m_bEditable = other->m_bEditable;
    m_nOutputsPerPipe = other->m_nOutputsPerPipe;
}

GStdObject* GCalcColumnSource::Clone() { return CloneAs<GCalcColumnSource>(); }

void GCalcColumnSource::CopyInto(GStdObject* target)
{
    GStdUndoObject::CopyInto(target);
    if (AssertCheck(target != nullptr, kSourceName, __LINE__))
        target->CopyFrom(this);
}

int32_t GCalcColumnSource::CopyDataFrom(GStdObject* snapshot)
{
    if (!AssertCheck(snapshot != nullptr, kSourceName, __LINE__))
        return 0;
    GCalcColumnSource::CopyFrom(snapshot);
    return GStdUndoObject::CopyDataFrom(snapshot);
}

void GCalcColumnSource::WriteToXMBL(std::ostream& out)
{
    if (!GetWriteOn())
        return;
    GFileIO::WriteBeginTag(out, GXMBLTag::kCalcColumnSource, true);
    GDataFilterSource::WriteToXMBL(out);
    GFileIO::WriteTextLeaf(out, GXMBLTag::kDataObjectName, m_Name);
    GFileIO::WriteTextLeaf(out, GXMBLTag::kDataObjectShortName, m_ShortName);
    GFileIO::WriteTextLeaf(out, GXMBLTag::kColumnUnits, m_Units);
    GFileIO::WriteTextLeaf(out, GXMBLTag::kCalcExpression, m_Expression);
    GFileIO::WriteTextLeaf(out, GXMBLTag::kCalcFunctionName, m_FunctionName);
    GFileIO::WriteLeaf(out, GXMBLTag::kCalcWantNANs, m_bWantNANs ? "1" : "0");
    GFileIO::WriteEndTag(out, GXMBLTag::kCalcColumnSource, true);
}

bool GCalcColumnSource::ReadElement(GFileIO& reader, int32_t tag)
{
    DecrementBroadcastingCounter();
    bool handled = true;
    switch (tag) {
    case GXMBLTag::kDataObjectName: m_Name = reader.ReadTextContents(); break;
    case GXMBLTag::kDataObjectShortName: m_ShortName = reader.ReadTextContents(); break;
    case GXMBLTag::kColumnUnits: m_Units = reader.ReadTextContents(); break;
    case GXMBLTag::kCalcExpression: m_Expression = reader.ReadTextContents(); break;
    case GXMBLTag::kCalcFunctionName: m_FunctionName = reader.ReadTextContents(); break;
    case GXMBLTag::kCalcWantNANs:
        m_bWantNANs = LeadingIntegerClamped(reader.ReadContents()) == 1;
        break;
    default: handled = GDataFilterSource::ReadElement(reader, tag); break;
    }
    IncrementBroadcastingCounter();
    return handled;
}

GUndoObject::Deleter GCalcColumnSource::GetUndoDataDeleter()
{
    return &GCalcColumnSource::DeleteUndoData;
}

void GCalcColumnSource::DeleteUndoData(GUndoObject* record)
{
    if (!AssertCheck(record != nullptr, kSourceName, __LINE__))
        return;
    if (!AssertCheck(record->GetKind() == GUndoObject::kSnapshot, kSourceName, __LINE__))
        return;
    delete static_cast<GStdObject*>(record->GetData());
}
