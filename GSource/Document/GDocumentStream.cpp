// GDocument: the elements of the document stream that the document reads itself.
#include <memory>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"

namespace {

const char* const kSourceName = "GSource/GDocumentStream";

}  // namespace

bool GDocument::ReadElement(GFileIO& reader, int32_t tag)
{
    if (tag != GXMBLTag::kDataSet)
        return GStdUndoObject::ReadElement(reader, tag);
    DecrementBroadcastingCounter();
    ReadDataSetElement(reader);
    IncrementBroadcastingCounter();
    return true;
}

void GDocument::ReadDataSetElement(GFileIO& reader)
{
    auto* world = dynamic_cast<GDataWorld*>(GetObjectPtrFromID(GFixedObjectID::kDataWorld));
    if (!AssertCheck(world != nullptr, kSourceName, __LINE__)) {
        reader.SkipTag(GXMBLTag::kDataSet);
        return;
    }
    CheckMemoryFailure();
    auto set = std::make_unique<GDataSet>(GObjectTypeCode::kDataSet, world);
    set->ReadFromXMBL(reader);
    world->AdoptDataSet(set.release());
}
