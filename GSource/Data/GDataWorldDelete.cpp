// GDataWorld: deleting data sets and data objects, Clear All Data, sorting a data set and
// moving a column between data sets.
//
// Only normal data sets (shown in the data browser, neither histogram nor FFT) and their
// children are deleted by the user, and at least one normal data set always stays; the other
// sets go with the graph or the source that owns them. Columns that others are computed from
// go only once the user agrees to lose those too (GColumnsGoingWith).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GWaitCursor.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GColumnsGoingWith.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GSortDataSetDialog.h"
#include "GSource/Data/GSortDataSetOptions.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GDataWorld";

}  // namespace

GDataWorld::CloneAllDataBracket::CloneAllDataBracket(GDataWorld* world,
                                                     const std::vector<int32_t>* keep)
    : m_pWorld(world)
{
    m_pWorld->SetCloneAllDataOnly(keep);
}

GDataWorld::CloneAllDataBracket::~CloneAllDataBracket() { m_pWorld->ResetCloneAllData(); }

GDataWorld::CellRowsBracket::CellRowsBracket(GDataWorld* world,
                                             const GCellRowsUndoRecord::Plan* plan)
    : m_pWorld(world)
{
    m_pWorld->m_pCellRowsPlan = plan;
}

GDataWorld::CellRowsBracket::~CellRowsBracket() { m_pWorld->m_pCellRowsPlan = nullptr; }

// ---- Deleting ----

void GDataWorld::DeleteIDs(const std::vector<int32_t>* ids)
{
    if (ids == nullptr || ids->empty() || !MayDeleteColumnsComputedFrom(*ids))
        return;
    // The snapshot keeps the cells of the objects about to go only.
    CloneAllDataBracket bracket(this, ids);
    GApplicationBrain* brain = GetApplicationBrain();
    if (!AssertCheck(brain != nullptr, kSourceName, __LINE__))
        return;
    // Refusals alone change nothing: they are told of, and leave no step to undo.
    if (DeletesAnyOf(*ids) &&
        !brain->RecordUndoCheckpoint(GDataMsg::kDataBrowserDelete, false, true, true, true, true))
        return;
    for (int32_t id : *ids) {
        GStdObject* object = GetDataObjectPtr(id);
        if (auto* set = dynamic_cast<GDataSet*>(object)) {
            // Counted afresh for each identifier: of two normal sets, the second stays.
            if (!set->IsNormalDataSet())
                MessageBoxOK(GStringID::kOwnedSetMessage);
            else if (CountNormalDataSets() > 1)
                DeleteDataSetByName(set->GetName());
            else
                MessageBoxOK(GStringID::kLastNormalSetMessage);
        } else if (auto* data = dynamic_cast<GData*>(object)) {
            auto* parent = dynamic_cast<GDataSet*>(data->GetParent());
            if (parent == nullptr)
                continue;
            if (parent->IsNormalDataSet())
                DeleteDataObject(parent->GetName(), data->GetName());
            else
                MessageBoxOK(GStringID::kOwnedColumnMessage);
        }
    }
    SendMessageToBrain(GQZMsg::kUpdateDataBrowser, nullptr);
}

bool GDataWorld::DeletesAnyOf(const std::vector<int32_t>& ids)
{
    for (int32_t id : ids) {
        GStdObject* object = GetDataObjectPtr(id);
        if (auto* set = dynamic_cast<GDataSet*>(object)) {
            if (set->IsNormalDataSet() && CountNormalDataSets() > 1)
                return true;
        } else if (auto* data = dynamic_cast<GData*>(object)) {
            auto* parent = dynamic_cast<GDataSet*>(data->GetParent());
            if (parent != nullptr && parent->IsNormalDataSet())
                return true;
        }
    }
    return false;
}

void GDataWorld::DeleteObjects(const std::vector<GObjectRef>* refs)
{
    if (refs == nullptr || refs->empty())
        return;
    std::vector<int32_t> ids;
    for (const GObjectRef& ref : *refs)
        ids.push_back(ref.m_nID);
    DeleteIDs(&ids);
}

void GDataWorld::DeleteDataSetByName(const std::string& name)
{
    for (GStdObject* child : m_Children) {
        auto* set = dynamic_cast<GDataSet*>(child);
        if (set == nullptr || set->GetName() != name || !set->IsNormalDataSet())
            continue;
        set->DeleteAllChildren();
        m_Children.remove(set);
        delete set;
        return;
    }
}

void GDataWorld::DeleteDataObject(const std::string& dataSetName, const std::string& objectName)
{
    if (GDataSet* set = FindDataSetByName(dataSetName))
        set->DeleteDataObjectByName(objectName);
}

void GDataWorld::DeleteDataObjectByQualifiedName(const std::string& qualifiedName)
{
    const std::string separator = LoadResourceString(GStringID::kNameSeparator);
    const std::size_t at = qualifiedName.find(separator);
    if (at != std::string::npos)
        DeleteDataObject(qualifiedName.substr(0, at), qualifiedName.substr(at + separator.size()));
}

void GDataWorld::DeleteSingletonEmptyDataSet()
{
    int normalSets = 0;
    bool allEmpty = true;
    for (GDataSet* set : DataSets(false)) {
        if (!set->IsNormalDataSet())
            continue;
        ++normalSets;
        allEmpty = allEmpty && set->IsEmpty();
    }
    if (normalSets != 1 || !allEmpty)
        return;
    while (!m_Children.empty()) {
        GStdObject* child = m_Children.front();
        AssertCheck(dynamic_cast<GDataSet*>(child) != nullptr, kSourceName, __LINE__);
        child->DeleteAllChildren();
        m_Children.pop_front();
        delete child;
    }
}

// ---- Clearing ----

void GDataWorld::ClearAllData()
{
    GApplicationBrain* brain = GetApplicationBrain();
    if (!AssertCheck(brain != nullptr, kSourceName, __LINE__) ||
        !brain->RecordUndoCheckpoint(GDataMsg::kClearAllData, false, true, true, true, true))
        return;
    SendMessageToID(GFixedObjectID::kDocument, GDataMsg::kClearAllData, nullptr);
    bool firstKept = false;
    for (auto it = m_Children.begin(); it != m_Children.end();) {
        auto* set = dynamic_cast<GDataSet*>(*it);
        if (set == nullptr || !set->IsNormalDataSet()) {
            ++it;
            continue;
        }
        if (!firstKept) {
            firstKept = true;
            set->Message(GDataMsg::kClearAllData, nullptr);
            ++it;
            continue;
        }
        it = m_Children.erase(it);
        delete set;
    }
    GStdObject* page = GetCurrentPageStdObject();
    if (AssertCheck(page != nullptr, kSourceName, __LINE__))
        page->Message(GViewMsg::kRefresh, nullptr);
    SendMessageToID(GFixedObjectID::kDataBrowser, GQZMsg::kUpdateDataBrowser, nullptr);
}

// ---- Sorting ----

void GDataWorld::SortDataSet(const int32_t* dataSetID)
{
    GDataSet* set = dataSetID != nullptr ? GetDataSet(*dataSetID) : nullptr;
    if (set == nullptr)
        return;
    GSortDataSetOptions options;
    options.m_bAscending = true;
    options.m_ColumnNames = set->GetColumnNames();
    options.m_DataSetName = set->GetName();
    GApplicationBrain* brain = GetApplicationBrain();
    if (!AssertCheck(brain != nullptr, kSourceName, __LINE__) || !ShowSortDataSetDialog(options))
        return;
    // From the dialog's OK to the last recomputed column: the dialog keeps the ordinary
    // pointer while the user chooses.
    const GWaitCursor waitCursor;
    // The dialog may have run a long time: the set and the column are looked up again. The
    // rows are put in order before the undo step copies the data, so that the memory the
    // ordering takes for a while is not needed beside the copy.
    set = GetDataSet(*dataSetID);
    GColumn* sortColumn = set != nullptr ? set->FindColumnByName(options.m_ChosenColumn) : nullptr;
    std::vector<int> order;
    std::uint64_t orderedCells = 0;
    if (sortColumn != nullptr) {
        order = sortColumn->GetSortedRowOrder(options.m_bAscending);
        orderedCells = sortColumn->GetCellsStamp();
    }
    if (!brain->RecordUndoCheckpoint(GDataMsg::kSortDataSet, false, true, true, true, true))
        return;
    // A dialog about the undo step may also have run: the order is made again when the
    // column's cells changed meanwhile.
    set = GetDataSet(*dataSetID);
    sortColumn = set != nullptr ? set->FindColumnByName(options.m_ChosenColumn) : nullptr;
    if (sortColumn == nullptr)
        return;
    if (sortColumn->GetCellsStamp() != orderedCells)
        order = sortColumn->GetSortedRowOrder(options.m_bAscending);
    set->ApplyRowOrder(order);
}

void GDataWorld::MoveColumn(const std::string& columnName, const std::string& fromSetName,
                            const std::string& toSetName)
{
    GDataSet* from = FindDataSetByName(fromSetName);
    GDataSet* to = FindDataSetByName(toSetName);
    if (!AssertCheck(from != nullptr && to != nullptr && from != to, kSourceName, __LINE__))
        return;
    GColumn* column = from->FindColumnByName(columnName);
    if (!AssertCheck(column != nullptr, kSourceName, __LINE__))
        return;
    if (to->FindColumnByName(column->GetName()) != nullptr) {
        const std::string unique = to->MakeUniqueDataObjectName(column->GetName());
        column->SetName(unique, true);
        MessageBoxOK(LoadResourceString(GStringID::kRenamedOnMoveMessage) + unique);
    }
    from->DetachChild(column);
    to->AddColumn(column, true);
}
