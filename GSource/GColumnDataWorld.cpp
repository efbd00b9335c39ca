/*
 * Finds data sets, data objects and columns by identifier or by name, answering null or an empty
 * result when nothing fits. Identifier lookups share one search and then check the type of what it
 * found. Name lookups rest on FindDataObjectByName, which the qualified form applies first to the
 * named data set and otherwise to the data sets in order.
 */
#include "GSource/GColumnDataWorld.h"

#include "GSource/GAssertCheck.h"
#include "GSource/GColumn.h"
#include "GSource/GFixedObjectID.h"
#include "GSource/GMessageID.h"
#include "GSource/GObjectLookup.h"
#include "GSource/GObjectType.h"
#include "GSource/GResourceStrings.h"

namespace {

constexpr const char* kSourceName = "GSource/GColumn";
constexpr int kQualifiedNameSeparator = 20212; // ":"

bool IsDataSet(const GStdObject* object)
{
    return object != nullptr && object->GetType() == GObjectTypeCode::kDataSet;
}

// The object with the identifier: in the data world's sub-tree, else anywhere; nothing without
// a data world or for identifier 0.
GStdObject* FindInDataWorld(int id)
{
    GStdObject* world = GColumnDataWorld::GetDataWorld();
    if (world == nullptr || id == 0)
        return nullptr;
    GStdObject* found = world->FindDescendantByID(id);
    return found != nullptr ? found : GetObjectPtrFromID(id);
}

} // namespace

namespace GColumnDataWorld {

GStdObject* GetDataWorld()
{
    return GetObjectPtrFromID(GFixedObjectID::kDataWorld);
}

std::string GetDataSetName(GStdObject* set)
{
    std::string name;
    // The data set writes its name through the pointer passed as message data; for null or another
    // type of object the name stays empty.
    if (IsDataSet(set))
        set->Message(GDataMsg::kGetDataSetName, &name);
    return name;
}

GData* FindDataObjectByName(GStdObject* set, const std::string& name)
{
    if (!IsDataSet(set))
        return nullptr;
    for (GStdObject* child : set->GetChildren()) {
        auto* object = dynamic_cast<GData*>(child);
        if (!AssertCheck(object != nullptr, kSourceName, __LINE__))
            continue;
        // Both spellings are tried on one child before the next, so an earlier child that matches
        // with its units wins over a later one that matches by plain name.
        if (object->GetName() == name)
            return object;
        const auto* column = dynamic_cast<GColumn*>(object);
        if (column != nullptr && column->GetNameWithUnits() == name)
            return object;
    }
    return nullptr;
}

GColumn* FindColumnByName(GStdObject* set, const std::string& name)
{
    // The first object with the name decides: when it is not a column the cast gives null, and
    // later children are not tried.
    return dynamic_cast<GColumn*>(FindDataObjectByName(set, name));
}

GColumn* GetColumn(int id)
{
    return dynamic_cast<GColumn*>(FindInDataWorld(id));
}

GStdObject* GetDataSet(int id)
{
    GStdObject* found = FindInDataWorld(id);
    return IsDataSet(found) ? found : nullptr;
}

GColumn* FindColumnByQualifiedName(const std::string& qualifiedName)
{
    GStdObject* world = GetDataWorld();
    const std::string separator = LoadResourceString(kQualifiedNameSeparator);
    // Only the first separator splits. With ":" the text "Run 1:Time" is cut at index 5 into "Run
    // 1" and "Time", and a further ":" would stay in the object name.
    const std::size_t at = qualifiedName.find(separator);
    if (world == nullptr || at == std::string::npos)
        return nullptr;
    const std::string setName = qualifiedName.substr(0, at);
    const std::string objectName = qualifiedName.substr(at + separator.size());
    for (GStdObject* child : world->GetChildren()) {
        // The first data set with a matching name settles the answer, even when it has no such
        // column; the wider search below runs only when no data set has the name.
        if (IsDataSet(child) && GetDataSetName(child) == setName)
            return FindColumnByName(child, objectName);
    }
    // No data set has that name: the first data object of that name in any data set.
    for (GStdObject* child : world->GetChildren()) {
        if (!AssertCheck(IsDataSet(child), kSourceName, __LINE__))
            continue;
        if (GData* found = FindDataObjectByName(child, objectName))
            return dynamic_cast<GColumn*>(found);
    }
    return nullptr;
}

std::vector<int> GetAllColumnIDs()
{
    GStdObject* world = GetDataWorld();
    if (world == nullptr)
        return {};
    return world->GetDescendantIDsOfType(GObjectTypeCode::kDataColumn);
}

} // namespace GColumnDataWorld
