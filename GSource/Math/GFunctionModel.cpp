/*
 * Adds one field, the model kind, to a GData object and carries it through copying, undo snapshots
 * and XMBL text. Each override handles the kind and leaves the rest to GData, so a new field would
 * need the same steps in the defaults, both copy paths, the writer and the reader. The kind also
 * selects the short type name, which doubles as the info string.
 */
#include "GSource/Math/GFunctionModel.h"

#include <limits>
#include <ostream>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GXMBLTag.h"

namespace {

constexpr const char* kSourceName = "GSource/GFunctionModel";
constexpr int kFirstShortTypeName = 20131;  // "Propor."
constexpr int kLastBuiltInType = 16;
constexpr int kCalculatedTypeName = 20175;  // " (Calculated)"

}  // namespace

GFunctionModel::GFunctionModel() { InitDefaults(); }

GFunctionModel::GFunctionModel(GStdObject* source) : GData(source)
{
    InitDefaults();
    // Needs the defaults set first: a source that is no GFunctionModel trips the assertion in
    // CopyFrom and leaves the kind unset.
    GFunctionModel::CopyFrom(source);
}

GFunctionModel::GFunctionModel(int type, GStdObject* parent) : GData(type, parent)
{
    InitDefaults();
}

GFunctionModel::~GFunctionModel()
{
    ClearUndoList();
    ClearRedoList();
    DeleteAllChildren();
}

void GFunctionModel::InitDefaults()
{
    m_nModelType = kModelTypeUnset;
    IncrementBroadcastingCounter();
}

void GFunctionModel::CopyFrom(GStdObject* source)
{
    const auto* model = dynamic_cast<GFunctionModel*>(source);
    AssertCheck(model != nullptr, kSourceName, __LINE__);
    GData::CopyFrom(source);
    if (model != nullptr)
        m_nModelType = model->m_nModelType;
}

GStdObject* GFunctionModel::Clone() { return CloneAs<GFunctionModel>(); }

void GFunctionModel::CopyInto(GStdObject* target)
{
    GStdUndoObject::CopyInto(target);
    if (AssertCheck(target != nullptr, kSourceName, __LINE__))
        target->CopyFrom(this);
}

int32_t GFunctionModel::CopyDataFrom(GStdObject* snapshot)
{
    // Unlike CopyFrom, a snapshot of another type raises no assertion here; the kind stays and
    // GData still gets the snapshot.
    if (auto* model = dynamic_cast<GFunctionModel*>(snapshot))
        m_nModelType = model->m_nModelType;
    return GData::CopyDataFrom(snapshot);
}

int32_t GFunctionModel::Message(int32_t message, void* data)
{
    // The message counts as handled even with null data: nothing is written and GData never sees
    // it.
    if (message == GTempMsg::kWriteToXMBLStream) {
        // data: std::ostream*
        if (data != nullptr)
            WriteToXMBL(*static_cast<std::ostream*>(data));
        return 0;
    }
    return GData::Message(message, data);
}

void GFunctionModel::WriteToXMBL(std::ostream& out)
{
    if (!GetWriteOn())
        return;
    GFileIO::WriteBeginTag(out, GXMBLTag::kFunctionModel, true);
    GData::WriteToXMBL(out);
    GFileIO::WriteBeginTag(out, GXMBLTag::kFunctionModelType, false);
    out << m_nModelType;
    GFileIO::WriteEndTag(out, GXMBLTag::kFunctionModelType, false);
    GFileIO::WriteEndTag(out, GXMBLTag::kFunctionModel, true);
}

bool GFunctionModel::ReadElement(GFileIO& reader, int32_t tag)
{
    // Tags other than the kind's go to GData, whose elements WriteToXMBL nests in the same
    // FunctionModel element.
    if (tag != GXMBLTag::kFunctionModelType)
        return GData::ReadElement(reader, tag);
    m_nModelType = LeafToInt(reader.ReadContents());
    return true;
}

GUndoObject::Deleter GFunctionModel::GetUndoDataDeleter()
{
    return &GFunctionModel::DeleteUndoData;
}

void GFunctionModel::DeleteUndoData(GUndoObject* record)
{
    // Frees the snapshot but not the record itself; data of any other record kind is left alone.
    if (record != nullptr && record->GetKind() == GUndoObject::kSnapshot)
        delete static_cast<GStdObject*>(record->GetData());
}

std::string GFunctionModel::GetInfoString() { return GetShortTypeName(); }

double GFunctionModel::Evaluate(double) const { return std::numeric_limits<double>::quiet_NaN(); }

std::string GFunctionModel::GetShortTypeName() const
{
    // The names have consecutive resource ids: kind 0 loads 20131 and kind 16 loads 20147, while
    // -1 or 17 falls through to 20175.
    if (m_nModelType >= 0 && m_nModelType <= kLastBuiltInType)
        return LoadResourceString(kFirstShortTypeName + m_nModelType);
    return LoadResourceString(kCalculatedTypeName);
}
