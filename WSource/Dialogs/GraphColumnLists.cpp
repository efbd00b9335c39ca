/*
 * Decides which data sets a column list offers and carries the checked columns from a graph's
 * options to the list and back. The sets come from the data world's children, narrowed by name or
 * by kind. ShowCheckedColumns fills the list; the caller keeps what it then shows as checked, and
 * StoreCheckedColumns later compares against that to tell whether the user changed anything.
 */
#include "WSource/Dialogs/GraphColumnLists.h"

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "WSource/Shell/CWinDBListBox.h"

namespace {

// Null while there is no application brain; the callers then answer an empty list.
GDataWorld* TheDataWorld()
{
    GApplicationBrain* brain = GetApplicationBrainPtr();
    return brain != nullptr ? brain->GetDataWorld() : nullptr;
}

std::vector<int> KeepSets(const std::vector<int>& ids, bool noHistograms)
{
    std::vector<int> kept;
    for (int id : ids) {
        // The cast also drops ids whose object is missing or is no data set.
        const auto* set = dynamic_cast<const GDataSet*>(GetDataObjectPtr(id));
        if (set != nullptr && !set->IsFFT() && !(noHistograms && set->IsHistogram()))
            kept.push_back(id);
    }
    return kept;
}

}  // namespace

std::vector<int> DataSetsForColumnName(const std::string& name)
{
    GDataWorld* world = TheDataWorld();
    if (world == nullptr)
        return {};
    if (!name.empty() && world->IsDataObjectNameAmbiguous(name))
        return world->FindDataSetIDsHoldingName(name);
    return world->GetChildIDs();
}

std::vector<int> DataSetsForColumnName(const std::string& name, bool noHistograms)
{
    return KeepSets(DataSetsForColumnName(name), noHistograms);
}

std::vector<int> SourceDataSets()
{
    GDataWorld* world = TheDataWorld();
    return world != nullptr ? KeepSets(world->GetChildIDs(), true) : std::vector<int>{};
}

void ShowCheckedColumns(CWinDBListBox* list, const std::vector<int>& columnIDs,
                        bool expandAllWhenNone)
{
    std::vector<int> checked;
    std::vector<int> expanded;
    for (int id : columnIDs) {
        const GStdObject* object = GetObjectPtrFromID(id);
        // Columns that no longer exist are left out, so they are never handed to the list as
        // checked.
        if (object == nullptr)
            continue;
        checked.push_back(id);
        const GStdObject* parent = object->GetParent();
        if (parent != nullptr && parent->GetType() == GObjectTypeCode::kDataSet)
            expanded.push_back(parent->GetID());
    }
    // The fallback reads the sets from the list, so the list must have its data sets before this
    // call.
    if (expanded.empty() && expandAllWhenNone)
        expanded = list->GetDataSets();
    list->SetExpandedIDs(std::move(expanded));
    list->SetCheckedIDs(std::move(checked));
    list->RebuildList();
}

void StoreCheckedColumns(const CWinDBListBox* list, const std::vector<int>& shownChecked, bool* set,
                         std::vector<int>* ids)
{
    const std::vector<int>& checked = list->GetCheckedIDs();
    // The vectors compare by order as well as content. With the flag off and nothing shown
    // checked, checking column 7 stores (true, {7}); leaving the list alone stores nothing.
    if (*set || checked != shownChecked) {
        *set = true;
        *ids = checked;
    }
}
