#include "GSource/Data/GColumnDataWorld.h"

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataWorld.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GColumn";

GDataWorld* DataWorld() { return dynamic_cast<GDataWorld*>(GColumnDataWorld::GetDataWorld()); }

bool IsDataSet(const GStdObject* object)
{
    return object != nullptr && object->GetType() == GObjectTypeCode::kDataSet;
}

// The object with the identifier: in the data world's sub-tree, else anywhere; nothing without
// a data world or for identifier 0.
GStdObject* FindInDataWorld(int id)
{
    GDataWorld* world = DataWorld();
    return world != nullptr && id != 0 ? world->FindObjectByID(id) : nullptr;
}

// The descendant with the highest identifier of the type, compared as unsigned numbers as
// GetMaxIDOfType compares them: found in one walk, rather than a walk for the identifier and
// another for its object.
GStdObject* NewestDescendantOfType(GStdObject* root, int32_t type)
{
    GStdObject* newest = nullptr;
    uint32_t highest = 0;
    const auto visit = [&](const auto& self, GStdObject* object) -> void {
        for (GStdObject* child : object->GetChildren()) {
            if (child == nullptr)
                continue;
            const auto id = static_cast<uint32_t>(child->GetID());
            if (child->GetType() == type && id > highest) {
                highest = id;
                newest = child;
            }
            self(self, child);
        }
    };
    visit(visit, root);
    return newest;
}

}  // namespace

namespace GColumnDataWorld {

GStdObject* GetDataWorld() { return GetObjectPtrFromID(GFixedObjectID::kDataWorld); }

std::string GetDataSetName(GStdObject* set)
{
    std::string name;
    if (IsDataSet(set))
        set->Message(GDataMsg::kGetDataSetName, &name);
    return name;
}

GData* FindDataObjectByName(GStdObject* set, const std::string& name)
{
    if (!IsDataSet(set))
        return nullptr;
    return FindDataObjectNamed(set->GetChildren(), name);
}

GColumn* FindColumnByName(GStdObject* set, const std::string& name)
{
    return dynamic_cast<GColumn*>(FindDataObjectByName(set, name));
}

GColumn* GetColumn(int id) { return dynamic_cast<GColumn*>(FindInDataWorld(id)); }

GStdObject* GetDataSet(int id)
{
    GStdObject* found = FindInDataWorld(id);
    return IsDataSet(found) ? found : nullptr;
}

GColumn* FindColumnByQualifiedName(const std::string& qualifiedName)
{
    GStdObject* world = GetDataWorld();
    const std::string separator = LoadResourceString(GStringID::kNameSeparator);
    const std::size_t at = qualifiedName.find(separator);
    if (world == nullptr || at == std::string::npos)
        return nullptr;
    const std::string setName = qualifiedName.substr(0, at);
    const std::string objectName = qualifiedName.substr(at + separator.size());
    for (GStdObject* child : world->GetChildren()) {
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

GColumn* GetNewestColumn(int32_t type)
{
    GStdObject* world = GetDataWorld();
    return world != nullptr ? dynamic_cast<GColumn*>(NewestDescendantOfType(world, type)) : nullptr;
}

std::vector<int> GetAllColumnIDs()
{
    GDataWorld* world = DataWorld();
    return world != nullptr ? world->GetAllColumnIDs() : std::vector<int>{};
}

}  // namespace GColumnDataWorld
