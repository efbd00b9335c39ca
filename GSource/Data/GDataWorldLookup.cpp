// GDataWorld: look-ups by identifier and by name, identifier lists and name lists. None of
// them changes anything; each answers null, 0, false or an empty list when nothing matches.
//
// A qualified name is the data set's name, ":" and the object's name. Data-set names hold no
// ":", so the first ":" separates the two parts and any further one belongs to the object.
#include <algorithm>
#include <string>
#include <unordered_set>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GFunctionModel.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GDataWorld";

// Splits a qualified name at its first separator; false when it holds none.
bool SplitQualifiedName(const std::string& text, std::string* setName, std::string* objectName)
{
    const std::string separator = LoadResourceString(GStringID::kNameSeparator);
    const std::size_t at = text.find(separator);
    // Both outputs stay untouched when there is no separator. With ":" as separator, "Run 1:A:B"
    // gives "Run 1" and "A:B"; the second part starts after the separator's full length, whatever
    // the resource holds.
    if (at == std::string::npos)
        return false;
    *setName = text.substr(0, at);
    *objectName = text.substr(at + separator.size());
    return true;
}

bool Contains(const std::vector<std::string>& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

}  // namespace

// Gathers the direct children that are data sets, in child order, for the searches and lists
// below. The pointers are the children themselves, not copies, so the result is usable only while
// those sets exist.
std::vector<GDataSet*> GDataWorld::DataSets(bool assertEach)
{
    std::vector<GDataSet*> sets;
    for (GStdObject* child : m_Children) {
        auto* set = dynamic_cast<GDataSet*>(child);
        // The flag decides only whether a child of another kind is reported; such a child is left
        // out either way.
        if (assertEach)
            AssertCheck(set != nullptr, kSourceName, __LINE__);
        if (set != nullptr)
            sets.push_back(set);
    }
    return sets;
}

// ---- By identifier ----

GStdObject* GDataWorld::FindObjectByID(int id)
{
    // The world's own tree comes first, then the program-wide look-up, so GetDataSet and GetColumn
    // also find objects that are not descendants of this world.
    GStdObject* found = FindDescendantByID(id);
    return found != nullptr ? found : GetObjectPtrFromID(id);
}

GDataSet* GDataWorld::GetDataSet(int id) { return dynamic_cast<GDataSet*>(FindObjectByID(id)); }

GColumn* GDataWorld::GetColumn(int id) { return dynamic_cast<GColumn*>(FindObjectByID(id)); }

// Searches the world's descendants only, with no program-wide fallback: an identifier that
// GetColumn resolves outside the tree gives null here.
GData* GDataWorld::GetDataObject(int id) { return dynamic_cast<GData*>(FindDescendantByID(id)); }

GFunctionModel* GDataWorld::GetFunctionModel(int id)
{
    return dynamic_cast<GFunctionModel*>(GetDataObjectPtr(id));
}

GDataSet* GDataWorld::GetDataSetOfObject(int id)
{
    // GetDataObject stops at the world's own tree, so the wider look-up is added by hand for
    // objects outside it. The answer is the direct parent, and null when that parent is not a data
    // set.
    GData* object = GetDataObject(id);
    if (object == nullptr)
        object = dynamic_cast<GData*>(GetObjectPtrFromID(id));
    return object != nullptr ? dynamic_cast<GDataSet*>(object->GetParent()) : nullptr;
}

std::string GDataWorld::GetColumnName(int id)
{
    // An unknown identifier and a column with an empty name both give an empty string; a caller
    // that must tell them apart has to ask GetColumn.
    const GColumn* column = GetColumn(id);
    return column != nullptr ? column->GetName() : std::string();
}

std::string GDataWorld::GetColumnShortName(int id)
{
    const GColumn* column = GetColumn(id);
    return column != nullptr ? column->GetShortName() : std::string();
}

std::string GDataWorld::GetColumnUnits(int id)
{
    const GColumn* column = GetColumn(id);
    return column != nullptr ? column->GetUnits() : std::string();
}

GRGBColor GDataWorld::GetColumnColor(int id)
{
    // An unknown identifier gives a default-constructed colour, which the caller cannot
    // distinguish from a column that really has that colour.
    const GColumn* column = GetColumn(id);
    return column != nullptr ? column->GetColor() : GRGBColor{};
}

std::string GDataWorld::GetObjectNameByTypeAndID(int type, int id)
{
    // A data set answers with its plain name, a model or column with its qualified one. The type
    // must fit the object: a column's identifier passed with the data-set type fails the cast and
    // ends in the empty string below.
    switch (type) {
    case GObjectTypeCode::kDataSet:
        if (const GDataSet* set = GetDataSet(id))
            return set->GetName();
        break;
    case GObjectTypeCode::kFunctionModel:
        if (const GFunctionModel* model = GetFunctionModel(id))
            return model->GetQualifiedName();
        break;
    case GObjectTypeCode::kDataColumn:
        if (const GColumn* column = GetColumn(id))
            return column->GetQualifiedName();
        break;
    default: break;
    }
    return std::string();
}

bool GDataWorld::ColumnsHaveSameUnits(int firstID, int secondID)
{
    const GColumn* first = GetColumn(firstID);
    const GColumn* second = GetColumn(secondID);
    // Both columns must exist. Comparing two GetColumnUnits results instead would call two missing
    // columns equal, since each would give an empty string. The units are compared as they are
    // stored, without conversion.
    return first != nullptr && second != nullptr && first->GetUnits() == second->GetUnits();
}

// ---- By name ----

GDataSet* GDataWorld::FindDataSetByName(const std::string& name)
{
    // When two sets share a name, the first in child order wins.
    for (GDataSet* set : DataSets(true)) {
        if (set->GetName() == name)
            return set;
    }
    return nullptr;
}

int GDataWorld::GetDataSetIDByName(const std::string& name)
{
    const GDataSet* set = FindDataSetByName(name);
    return set != nullptr ? set->GetID() : 0;
}

GData* GDataWorld::FindDataObject(const std::string& dataSetName, const std::string& objectName)
{
    // A set of that name answers for itself, even when it lacks the object.
    if (GDataSet* set = FindDataSetByName(dataSetName))
        return set->FindDataObjectByName(objectName);
    // Reached only when no set bears the given name. The first set holding an object of that name
    // then answers, so "Old:Time" still finds a "Time" elsewhere when there is no set "Old".
    for (GDataSet* set : DataSets(true)) {
        if (GData* found = set->FindDataObjectByName(objectName))
            return found;
    }
    return nullptr;
}

GData* GDataWorld::FindDataObjectByQualifiedName(const std::string& qualifiedName)
{
    std::string setName;
    std::string objectName;
    // A bare object name finds nothing here; the search across sets in FindDataObject needs a
    // separator in the text.
    if (!SplitQualifiedName(qualifiedName, &setName, &objectName))
        return nullptr;
    return FindDataObject(setName, objectName);
}

GColumn* GDataWorld::FindColumn(const std::string& dataSetName, const std::string& columnName)
{
    // The kind is tested after the search has settled on one object. If the first match by name is
    // a function model, the answer is null even when a later set has a column of that name.
    return dynamic_cast<GColumn*>(FindDataObject(dataSetName, columnName));
}

GColumn* GDataWorld::FindColumnByQualifiedName(const std::string& qualifiedName)
{
    return dynamic_cast<GColumn*>(FindDataObjectByQualifiedName(qualifiedName));
}

GFunctionModel* GDataWorld::FindFunctionModel(const std::string& dataSetName,
                                              const std::string& name)
{
    return dynamic_cast<GFunctionModel*>(FindDataObject(dataSetName, name));
}

GFunctionModel* GDataWorld::FindFunctionModelByQualifiedName(const std::string& qualifiedName)
{
    return dynamic_cast<GFunctionModel*>(FindDataObjectByQualifiedName(qualifiedName));
}

int GDataWorld::GetIDByName(const std::string& text)
{
    // The text is tried as a qualified object name first and then, whole, as a data-set name. "Run
    // 1:Time" can give the object's identifier, while "Run 1" has no separator and so goes
    // straight to the data sets.
    if (const GData* object = FindDataObjectByQualifiedName(text))
        return object->GetID();
    return GetDataSetIDByName(text);
}

// ---- Identifier lists ----

std::vector<int> GDataWorld::GetChildIDsOfType(int dataSetID, int type)
{
    const GDataSet* set = GetDataSet(dataSetID);
    // The qualified call runs GStdObject's own version, bypassing any override in GDataSet.
    return set != nullptr ? set->GStdObject::GetChildIDsOfType(type) : std::vector<int>{};
}

std::vector<int> GDataWorld::GetColumnIDs(int dataSetID)
{
    return GetChildIDsOfType(dataSetID, GObjectTypeCode::kDataColumn);
}

std::vector<int> GDataWorld::GetFunctionModelIDs(int dataSetID)
{
    return GetChildIDsOfType(dataSetID, GObjectTypeCode::kFunctionModel);
}

std::vector<int> GDataWorld::GetAllColumnIDs()
{
    // Works on the whole tree without going through DataSets, so columns of hidden sets and of
    // sets that are not normal are included.
    return GetDescendantIDsOfType(GObjectTypeCode::kDataColumn);
}

std::vector<int> GDataWorld::GetAllFunctionModelIDs()
{
    return GetDescendantIDsOfType(GObjectTypeCode::kFunctionModel);
}

std::vector<int> GDataWorld::FindColumnIDsByName(const std::string& name)
{
    // While answers are held, one map look-up replaces the walk through the sets, and a name
    // absent from the map means that no column has it. The list is copied out, so the caller's
    // result does not depend on the map.
    if (const auto* held = HeldColumnIDsByName()) {
        const auto found = held->find(name);
        std::vector<int> ids = found != held->end() ? found->second : std::vector<int>{};
#ifndef NDEBUG
        // The pass holding the answers promised to change no column, name or list.
        AssertCheck(ids == WalkForColumnIDsByName(name), kSourceName, __LINE__);
#endif
        return ids;
    }
    return WalkForColumnIDsByName(name);
}

std::vector<int> GDataWorld::WalkForColumnIDsByName(const std::string& name)
{
    std::vector<int> ids;
    for (GDataSet* set : DataSets(true)) {
        // Each set contributes at most one identifier, the column its own search returns; a second
        // column of the same name in that set would not be listed.
        if (const GColumn* column = set->FindColumnByName(name))
            ids.push_back(column->GetID());
    }
    return ids;
}

std::vector<int> GDataWorld::GetDataObjectIDsByName(const std::string& name)
{
    std::vector<int> ids;
    // Gives the same list as FindDataObjectIDsByName, but passes over children that are not data
    // sets without an assertion.
    for (GDataSet* set : DataSets(false)) {
        if (const GData* object = set->FindDataObjectByName(name))
            ids.push_back(object->GetID());
    }
    return ids;
}

std::vector<int> GDataWorld::FindDataObjectIDsByName(const std::string& name)
{
    std::vector<int> ids;
    for (GDataSet* set : DataSets(true)) {
        if (const GData* object = set->FindDataObjectByName(name))
            ids.push_back(object->GetID());
    }
    return ids;
}

std::vector<int> GDataWorld::FindDataSetIDsHoldingName(const std::string& name)
{
    std::vector<int> ids;
    for (GDataSet* set : DataSets(true)) {
        // Collects the set's identifier, not that of the object found in it.
        if (set->FindDataObjectByName(name) != nullptr)
            ids.push_back(set->GetID());
    }
    return ids;
}

std::vector<int> GDataWorld::GetNormalDataSetIDs()
{
    std::vector<int> ids;
    for (GDataSet* set : DataSets(false)) {
        if (set->IsNormalDataSet())
            ids.push_back(set->GetID());
    }
    return ids;
}

std::vector<int> GDataWorld::GetUniquelyNamedDataObjectIDs()
{
    std::vector<int> ids;
    std::vector<std::string> taken;
    // Names are compared across all sets, and the first object with a name stands for the later
    // ones. Sets holding Time, Speed and Time, Force give three identifiers: the first set's Time
    // and Speed, then Force.
    for (GDataSet* set : DataSets(true)) {
        for (GStdObject* child : set->GetChildren()) {
            const std::string name = set->GetDataObjectName(child->GetID());
            if (Contains(taken, name))
                continue;
            taken.push_back(name);
            ids.push_back(child->GetID());
        }
    }
    return ids;
}

std::vector<GObjectRef> GDataWorld::GetNormalDataObjectRefs()
{
    std::vector<GObjectRef> refs;
    for (GDataSet* set : DataSets(false)) {
        if (!set->IsNormalDataSet())
            continue;
        // The set's own reference comes directly before those of its descendants, so the list
        // stays grouped by set.
        refs.push_back(set->GetTypeAndID());
        const std::vector<GObjectRef> descendants = set->GetDescendantTypeAndIDs();
        refs.insert(refs.end(), descendants.begin(), descendants.end());
    }
    return refs;
}

std::vector<GObjectRef> GDataWorld::GetDataObjectRefsByName(const std::string& name)
{
    std::vector<GObjectRef> refs;
    for (int id : FindDataObjectIDsByName(name)) {
        GStdObject* object = FindDescendantByID(id);
        // The identifier was read from a set's object a moment ago, so a failed look-up is
        // unexpected: it is reported and that entry skipped, while the rest are still listed.
        if (!AssertCheck(object != nullptr, kSourceName, __LINE__))
            continue;
        refs.push_back(object->GetTypeAndID());
        // Only direct children follow each object here, whereas GetNormalDataObjectRefs takes
        // descendants of every depth.
        const std::vector<GObjectRef> children = object->GetChildTypeAndIDs();
        refs.insert(refs.end(), children.begin(), children.end());
    }
    return refs;
}

std::vector<GColumnNameAndID> GDataWorld::GetColumnNamesAndIDs(bool withUnits)
{
    return CollectColumnNames(withUnits, false);
}

// ---- Tests ----

bool GDataWorld::IsDataObjectNameAmbiguous(const std::string& name)
{
    int holders = 0;
    for (GDataSet* set : DataSets(false)) {
        // Counts sets, not objects: two objects of one name inside the same set count once. The
        // counter moves only on a match, and the walk ends at the second holder.
        if (set->FindDataObjectByName(name) != nullptr && ++holders == 2)
            return true;
    }
    return false;
}

bool GDataWorld::ColumnNameExists(const std::string& name)
{
    // Goes through FindColumnIDsByName, so it profits from held answers when there are any.
    return !FindColumnIDsByName(name).empty();
}

bool GDataWorld::DataSetOfObjectHasColumn(int objectID, const std::string& name)
{
    GDataSet* set = GetDataSetOfObject(objectID);
    return set != nullptr && set->FindColumnByName(name) != nullptr;
}

int GDataWorld::CountNormalDataSets() { return static_cast<int>(GetNormalDataSetIDs().size()); }

// ---- Name lists ----

std::vector<GColumn*> GDataWorld::ListedColumns(bool normalOnly)
{
    std::vector<GColumn*> columns;
    for (GDataSet* set : DataSets(false)) {
        // The two tests are alternatives, not a combination. With normalOnly a normal set is
        // listed even if it is hidden from the data browser; without it, being shown is what
        // counts and a set need not be normal.
        if (normalOnly ? !set->IsNormalDataSet() : !set->GetShowInDataBrowser())
            continue;
        for (GStdObject* child : set->GetChildren()) {
            if (auto* column = dynamic_cast<GColumn*>(child))
                columns.push_back(column);
        }
    }
    return columns;
}

std::vector<GColumnNameAndID> GDataWorld::CollectColumnNames(bool withUnits, bool normalOnly)
{
    std::vector<GColumnNameAndID> pairs;
    // The names listed so far, looked up at once: a look along the list for every column makes
    // the table of a document of many columns cost their square, and every calculated column's
    // check asks for it.
    std::unordered_set<std::string> listed;
    for (const GColumn* column : ListedColumns(normalOnly)) {
        // The text built here is also the key for duplicates. Two columns named Time with
        // different units are one entry by plain name, but can be two when the units are part of
        // the text.
        std::string name = withUnits ? column->GetNameWithUnits() : column->GetName();
        // A name already listed keeps its first column and its place.
        if (listed.insert(name).second)
            pairs.push_back(GColumnNameAndID{std::move(name), column->GetID()});
    }
    return pairs;
}

namespace {

std::vector<std::string> NamesOf(const std::vector<GColumnNameAndID>& pairs)
{
    std::vector<std::string> names;
    names.reserve(pairs.size());
    for (const GColumnNameAndID& pair : pairs)
        names.push_back(pair.m_Name);
    return names;
}

}  // namespace

std::vector<std::string> GDataWorld::GetColumnNames(bool withUnits)
{
    // Order and uniqueness come from CollectColumnNames, so entry i here belongs to entry i of
    // GetColumnNamesAndIDs called with the same flag while the columns are unchanged.
    return NamesOf(CollectColumnNames(withUnits, false));
}

std::vector<std::string> GDataWorld::GetNormalColumnNames(bool withUnits)
{
    return NamesOf(CollectColumnNames(withUnits, true));
}

std::vector<std::string> GDataWorld::GetDataSetNames()
{
    std::vector<std::string> names;
    for (GDataSet* set : DataSets(true)) {
        // Filters on being shown, not on being normal. Names are not checked for duplicates, so
        // two shown sets of one name appear twice.
        if (set->GetShowInDataBrowser())
            names.push_back(set->GetName());
    }
    return names;
}

std::vector<std::string> GDataWorld::GetNormalDataSetNames()
{
    std::vector<std::string> names;
    for (GDataSet* set : DataSets(false)) {
        // Visibility plays no part here, so this list can hold names that GetDataSetNames leaves
        // out, and the reverse.
        if (set->IsNormalDataSet())
            names.push_back(set->GetName());
    }
    return names;
}

std::vector<std::string> GDataWorld::GetNormalDataSetNamesWithColumns()
{
    std::vector<std::string> names;
    for (GDataSet* set : DataSets(false)) {
        // A normal set holding only function models has a column count of 0 and is left out.
        if (set->IsNormalDataSet() && set->CountChildrenOfType(GObjectTypeCode::kDataColumn) > 0)
            names.push_back(set->GetName());
    }
    return names;
}
