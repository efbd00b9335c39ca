#include "GSource/Data/GColumnsGoingWith.h"

#include <algorithm>
#include <cstddef>

#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataFilterSource.h"
#include "GSource/Data/GDataPipe.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "Resources/StringIDs.h"

namespace {

bool Contains(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The normal data sets the world has now.
int CountNormalSetsBeside(GDataSet& set)
{
    auto* world = dynamic_cast<GDataWorld*>(set.GetParent());
    return world != nullptr ? world->CountNormalDataSets() : 0;
}

// The identifiers of the columns that go: those of a normal data set among the identifiers, and
// every column of a normal data set among them that the delete takes (as it does, one at a
// time, while another normal set stays).
std::vector<int> ColumnsOfNormalSets(const std::vector<int32_t>& ids)
{
    std::vector<int> columns;
    int setsLeft = -1;
    for (int32_t id : ids) {
        GStdObject* object = GetDataObjectPtr(id);
        if (auto* set = dynamic_cast<GDataSet*>(object)) {
            if (!set->IsNormalDataSet())
                continue;
            if (setsLeft < 0)
                setsLeft = CountNormalSetsBeside(*set);
            if (setsLeft-- <= 1)
                continue;
            for (GStdObject* child : set->GetChildren())
                if (dynamic_cast<GColumn*>(child) != nullptr && !Contains(columns, child->GetID()))
                    columns.push_back(child->GetID());
            continue;
        }
        auto* column = dynamic_cast<GColumn*>(object);
        auto* set = column != nullptr ? dynamic_cast<GDataSet*>(column->GetParent()) : nullptr;
        if (set != nullptr && set->IsNormalDataSet() && !Contains(columns, id))
            columns.push_back(id);
    }
    return columns;
}

// What the source deletes when its input goes: whole-pipe sources the outputs of the pipes that
// read it, the others (histograms, FFTs) their output set.
std::vector<int> GoingWithInput(const GDataFilterSource& source, int id)
{
    std::vector<int> going;
    if (!Contains(source.GetAllInputIDs(), id))
        return going;
    if (source.GetFilterMode() != GDataFilterSource::kWholePipes) {
        if (source.GetOutputDataSetID() != 0)
            going.push_back(source.GetOutputDataSetID());
        return going;
    }
    for (const GDataPipe& pipe : source.GetPipes()) {
        if (Contains(pipe.m_Inputs, id))
            going.insert(going.end(), pipe.m_Outputs.begin(), pipe.m_Outputs.end());
    }
    return going;
}

// What goes with the object: what the sources that read it delete, and a data set's columns.
std::vector<int> GoingWith(GStdObject& object)
{
    std::vector<int> going;
    for (int32_t listener : object.GetListeners()) {
        if (auto* source = dynamic_cast<GDataFilterSource*>(GetObjectPtrFromID(listener))) {
            const std::vector<int> more = GoingWithInput(*source, object.GetID());
            going.insert(going.end(), more.begin(), more.end());
        }
    }
    if (dynamic_cast<GDataSet*>(&object) != nullptr) {
        for (GStdObject* child : object.GetChildren())
            going.push_back(child->GetID());
    }
    return going;
}

}  // namespace

std::vector<std::string> ColumnsGoingWith(const std::vector<int32_t>& ids)
{
    std::vector<int> visited = ColumnsOfNormalSets(ids);
    std::vector<std::string> names;
    // Each object is visited once: the walk ends, and a column read twice is named once.
    for (std::size_t next = 0; next < visited.size(); ++next) {
        GStdObject* object = GetObjectPtrFromID(visited[next]);
        if (object == nullptr)
            continue;
        for (int id : GoingWith(*object)) {
            if (Contains(visited, id))
                continue;
            visited.push_back(id);
            auto* column = dynamic_cast<GColumn*>(GetDataObjectPtr(id));
            if (column != nullptr && !Contains(ids, id))
                names.push_back(column->GetQualifiedName());
        }
    }
    return names;
}

bool MayDeleteColumnsComputedFrom(const std::vector<int32_t>& ids)
{
    const std::vector<std::string> names = ColumnsGoingWith(ids);
    if (names.empty())
        return true;
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    const std::string question =
        ReplaceAll(LoadResourceString(GStringID::kDeleteComputedColumnsQuestion), "%s", list);
    return MessageBoxYesNo(question, GMessageBoxDefault::kNoOrCancel);
}
