// GDataWorld: the object, its copies and undo part, the clone-all-data bracket, the object
// factory for data sets, columns and function models, and the message handler.
#include "GSource/Data/GDataWorld.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GSource/Core/GAllocateStdObjectRequest.h"
#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GRepaintable.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GFunctionModel.h"

namespace {

constexpr const char* kSourceName = "GSource/GDataWorld";

// Builds a data object of the request's kind: mode 0 the default constructor, mode 1 a copy
// of the given object, mode 2 the type with the given object as parent.
template <typename T>
GStdObject* MakeForRequest(const GAllocateStdObjectRequest& request)
{
    auto* given = static_cast<GStdObject*>(request.m_pGiven);
    switch (request.m_nMode) {
    case GAllocateStdObjectRequest::kNewOfType: return new T();
    case GAllocateStdObjectRequest::kCopyOfObject: return new T(given);
    case GAllocateStdObjectRequest::kFromCreationData: return new T(request.m_nType, given);
    default: return nullptr;
    }
}

// The identifiers of the columns under the snapshot that were recorded without their cells.
void CollectColumnsWithoutCells(GStdObject* snapshot, std::vector<int32_t>& ids)
{
    for (GStdObject* child : snapshot->GetChildren()) {
        if (child == nullptr)
            continue;
        if (child->GetType() == GObjectTypeCode::kDataColumn && !child->GetCloneAllData())
            ids.push_back(child->GetID());
        CollectColumnsWithoutCells(child, ids);
    }
}

// While it lives, the columns given are cloned without their cells; every object clones all
// of its data again when it goes, as after the clone-all-data bracket.
class CellsLeftOut {
public:
    CellsLeftOut(GDataWorld* world, std::vector<int32_t> ids)
        : m_pWorld(world), m_IDs(std::move(ids))
    {
        bool cloneAll = false;
        SendMessageToIDs(&m_IDs, GCoreMsg::kSetCloneAllData, &cloneAll);
    }
    ~CellsLeftOut() { m_pWorld->ResetCloneAllData(); }
    CellsLeftOut(const CellsLeftOut&) = delete;
    CellsLeftOut& operator=(const CellsLeftOut&) = delete;

private:
    GDataWorld* m_pWorld;
    std::vector<int32_t> m_IDs;
};

}  // namespace

// ---- Construction ----

GDataWorld::GDataWorld() : GStdUndoObject(GObjectTypeCode::kDataWorld, GetApplicationBrain())
{
    // Building a manager can run out of memory; the brain's construction handles it.
    CheckMemoryFailure();
    IncrementBroadcastingCounter();
}

GDataWorld::GDataWorld(GStdObject* source) : GStdUndoObject(source)
{
    IncrementBroadcastingCounter();
    GDataWorld::CopyFrom(source);
}

GDataWorld::~GDataWorld() { DeleteAllData(); }

void GDataWorld::DeleteAllData()
{
    ClearUndoList();
    ClearRedoList();
    DeleteAllChildren();
}

// ---- Copies ----

void GDataWorld::CopyFrom(GStdObject* source)
{
    if (AssertCheck(source != nullptr, kSourceName, __LINE__))
        GStdObject::CopyFrom(source);
}

GStdObject* GDataWorld::Clone() { return CloneAs<GDataWorld>(); }

void GDataWorld::CopyInto(GStdObject* target) { CopyWithChildrenInto(target); }

int32_t GDataWorld::CopyDataFrom(GStdObject* snapshot)
{
    return RestoreWithChildrenFrom(snapshot, [this] {
        SendMessageToChildren(GCoreMsg::kSetBroadcastingEnabled, nullptr, false);
        SendMessageToBrain(GDataMsg::kDataBrowserPreserveStateUpdate, nullptr);
    });
}

// ---- Undo ----

int32_t GDataWorld::GetUndoKind(int32_t message)
{
    if (m_pCellRowsPlan != nullptr)
        return kUndoCellRows;
    return message == GPageMsg::kEditCell ? kUndoTableCell : kUndoSnapshot;
}

GUndoObject GDataWorld::MakeCellRowsUndoRecord()
{
    CheckMemoryFailure();
    GUndoObject record(kUndoCellRows);
    if (m_pCellRowsPlan != nullptr) {
        record.SetData(GCellRowsUndoRecord::BeforeChange(*this, *m_pCellRowsPlan).release());
        return record;
    }
    // A redo about to run: its undo is the reversal of what it restores.
    const GUndoList redo = GetRedoList();
    if (!redo.empty() && redo.front().GetKind() == kUndoCellRows && redo.front().GetData())
        record.SetData(
            static_cast<GCellRowsUndoRecord*>(redo.front().GetData())->Reversal(*this).release());
    return record;
}

void GDataWorld::FillCellUndoRecord(GCellUndoRecord* record)
{
    if (record->m_nRow < 0) {
        AssertCheck(false, kSourceName, __LINE__);
        return;
    }
    const GColumn* column = GetColumn(record->m_nColumnID);
    if (column == nullptr)
        return;
    if (record->m_nRow < column->GetCellCount())
        record->m_Cell = column->GetCellAt(record->m_nRow);
    record->m_nCellCount = column->GetCellCount();
}

GUndoObject GDataWorld::MakeUndoRecord(int32_t kind)
{
    if (kind == kUndoCellRows)
        return MakeCellRowsUndoRecord();
    if (kind == kUndoTableCell) {
        CheckMemoryFailure();
        auto cell = std::make_unique<GCellUndoRecord>();
        GetCurrentTableCell(&cell->m_nRow, &cell->m_nColumnID);
        FillCellUndoRecord(cell.get());
        GUndoObject record(kUndoTableCell);
        record.SetData(cell.release());
        return record;
    }
    GUndoObject record(kUndoSnapshot);
    record.SetData(CloneForUndoRecord());
    return record;
}

GUndoObject GDataWorld::MakeRedoRecord(GUndoObject source)
{
    if (source.GetKind() == kUndoSnapshot && source.GetData() != nullptr) {
        // The record that reverses a snapshot leaves out the cells it left out: the command
        // changed none of those (or their sources compute them again), so neither direction
        // needs a copy of them.
        std::vector<int32_t> withoutCells;
        CollectColumnsWithoutCells(static_cast<GStdObject*>(source.GetData()), withoutCells);
        if (withoutCells.empty())
            return GStdUndoObject::MakeRedoRecord(source);
        const CellsLeftOut leftOut(this, std::move(withoutCells));
        return GStdUndoObject::MakeRedoRecord(source);
    }
    if (source.GetKind() == kUndoCellRows) {
        CheckMemoryFailure();
        GUndoObject record(kUndoCellRows);
        if (const auto* rows = static_cast<GCellRowsUndoRecord*>(source.GetData()))
            record.SetData(rows->Reversal(*this).release());
        return record;
    }
    if (source.GetKind() != kUndoTableCell)
        return GStdUndoObject::MakeRedoRecord(source);
    auto cell = std::make_unique<GCellUndoRecord>();
    if (const auto* recorded = static_cast<GCellUndoRecord*>(source.GetData())) {
        cell->m_nColumnID = recorded->m_nColumnID;
        cell->m_nRow = recorded->m_nRow;
    }
    FillCellUndoRecord(cell.get());
    GUndoObject record(source.GetKind());
    record.SetData(cell.release());
    return record;
}

void GDataWorld::RestoreTableCell(const GCellUndoRecord& record)
{
    GColumn* column = GetColumn(record.m_nColumnID);
    if (column == nullptr || record.m_nRow < 0)
        return;
    // A cell typed at or below the column's end goes with the empty cells that filled up to
    // it: the column is cut back to its recorded length.
    if (record.m_nRow >= record.m_nCellCount) {
        if (column->GetCellCount() > record.m_nCellCount)
            column->DeleteCells(record.m_nCellCount, -1);
    } else
        column->SetCellAt(record.m_nRow, record.m_Cell);  // grows the column to the row
    column->SetTagged(true);
}

void GDataWorld::RestoreUndoRecord(GUndoObject record)
{
    if (record.GetData() == nullptr)
        return;
    bool untag = false;
    SendMessageToChildren(GCoreMsg::kSetTag, &untag, false);
    if (record.GetKind() == kUndoTableCell)
        RestoreTableCell(*static_cast<GCellUndoRecord*>(record.GetData()));
    else if (record.GetKind() == kUndoCellRows)
        static_cast<GCellRowsUndoRecord*>(record.GetData())->Restore(*this);
    else
        CopyDataFrom(static_cast<GStdObject*>(record.GetData()));
    PostRestoredFromUndo();
    SendToTaggedSubtree(GCoreMsg::kPostRestoredFromUndoMessage, nullptr);
    SendMessageToChildren(GCoreMsg::kSetTag, &untag, false);
    if (auto* page = dynamic_cast<GRepaintable*>(GetCurrentPageStdObject()))
        page->Invalidate();
}

GUndoObject::Deleter GDataWorld::GetUndoDataDeleter() { return &GDataWorld::DeleteUndoData; }

void GDataWorld::DeleteUndoData(GUndoObject* record)
{
    if (record == nullptr || record->GetData() == nullptr)
        return;
    if (record->GetKind() == kUndoSnapshot)
        delete static_cast<GStdObject*>(record->GetData());
    else if (record->GetKind() == kUndoTableCell)
        delete static_cast<GCellUndoRecord*>(record->GetData());
    else if (record->GetKind() == kUndoCellRows)
        delete static_cast<GCellRowsUndoRecord*>(record->GetData());
}

namespace {

// Every cell of the columns under a snapshot that keeps their cells.
std::size_t CountSnapshotCells(GStdObject* snapshot)
{
    std::size_t cells = 0;
    for (GStdObject* child : snapshot->GetChildren()) {
        if (child == nullptr)
            continue;
        if (const auto* column = dynamic_cast<const GColumn*>(child);
            column != nullptr && child->GetCloneAllData())
            cells += static_cast<std::size_t>(column->GetCellCount());
        cells += CountSnapshotCells(child);
    }
    return cells;
}

std::size_t CountRecordCells(const GUndoObject& record)
{
    if (record.GetData() == nullptr)
        return 0;
    if (record.GetKind() == GDataWorld::kUndoSnapshot)
        return CountSnapshotCells(static_cast<GStdObject*>(record.GetData()));
    if (record.GetKind() == GDataWorld::kUndoCellRows)
        return static_cast<GCellRowsUndoRecord*>(record.GetData())->CountCells();
    return record.GetKind() == GDataWorld::kUndoTableCell ? 1 : 0;
}

}  // namespace

std::size_t GDataWorld::CountCellsHeldForUndo()
{
    std::size_t cells = 0;
    for (const GUndoObject& record : GetUndoList())
        cells += CountRecordCells(record);
    for (const GUndoObject& record : GetRedoList())
        cells += CountRecordCells(record);
    return cells;
}

// ---- Clone-all-data bracket ----

void GDataWorld::SetCloneAllDataOnly(const std::vector<int32_t>* ids)
{
    bool cloneAll = false;
    SendMessageToBrain(GCoreMsg::kSetCloneAllData, &cloneAll);
    if (ids == nullptr)
        return;
    cloneAll = true;
    SendMessageToIDs(ids, GCoreMsg::kSetCloneAllData, &cloneAll);
}

void GDataWorld::ResetCloneAllData()
{
    bool cloneAll = true;
    SendMessageToBrain(GCoreMsg::kSetCloneAllData, &cloneAll);
}

// ---- Object factory ----

int32_t GDataWorld::AllocateStdObject(GAllocateStdObjectRequest* request)
{
    if (request == nullptr)
        return -1;
    GStdObject* made = nullptr;
    switch (request->m_nType) {
    case GObjectTypeCode::kDataSet:
        CheckMemoryFailure();
        made = MakeForRequest<GDataSet>(*request);
        break;
    case GObjectTypeCode::kFunctionModel:
        CheckMemoryFailure();
        made = MakeForRequest<GFunctionModel>(*request);
        break;
    case GObjectTypeCode::kDataColumn:
        CheckMemoryFailure();
        made = MakeForRequest<GColumn>(*request);
        break;
    default: break;
    }
    if (made == nullptr)
        return -1;
    request->m_pResult = made;
    return 1;
}

// ---- Messages ----

int32_t GDataWorld::Message(int32_t message, void* data)
{
    switch (message) {
    case GCoreMsg::kAllocateStdObject:
        // data: GAllocateStdObjectRequest*
        if (data == nullptr)
            return -1;
        return AllocateStdObject(static_cast<GAllocateStdObjectRequest*>(data));
    case GCoreMsg::kEditDelete:
    case GCoreMsg::kDeleteTypeIDVector:
        // data: std::vector<GObjectRef>* of data sets and data objects, or null
        DeleteObjects(static_cast<std::vector<GObjectRef>*>(data));
        SendMessageToID(GFixedObjectID::kDataBrowser, GQZMsg::kUpdateDataBrowser, nullptr);
        return 0;
    case GCoreMsg::kDeleteIDVector:
        // data: std::vector<int32_t>* of data sets and data objects
        DeleteIDs(static_cast<std::vector<int32_t>*>(data));
        SendMessageToID(GFixedObjectID::kDataBrowser, GQZMsg::kUpdateDataBrowser, nullptr);
        return 0;
    case GDataMsg::kDataBrowserDelete:
        // data: std::vector<int32_t>*; the browser refreshes itself afterwards
        DeleteIDs(static_cast<std::vector<int32_t>*>(data));
        return 0;
    case GDataMsg::kEditColumn:
        // data: int32_t*, a column's identifier
        EditColumn(static_cast<int32_t*>(data));
        return 0;
    case GDataMsg::kEditColumns:
        // data: std::vector<int32_t>* of column identifiers
        EditColumns(static_cast<std::vector<int32_t>*>(data));
        return 0;
    case GDataMsg::kSortDataSet:
        // data: int32_t*, a data set's identifier
        SortDataSet(static_cast<int32_t*>(data));
        return 0;
    case GDataMsg::kEditDataSet:
        // data: int32_t*, a data set's identifier
        EditDataSet(static_cast<int32_t*>(data));
        return 0;
    case GDataMsg::kClearAllData: ClearAllData(); return 0;
    case GDataMsg::kDeleteSingletonEmptyDataSet: DeleteSingletonEmptyDataSet(); return 0;
    case GQZMsg::kFileExportText:
        // data: std::ostream* on the file the user chose; 1 when every line was written
        if (data == nullptr)
            return -1;
        return ExportTextToFile(*static_cast<std::ostream*>(data)) ? 1 : -1;
    case GDataMsg::kCreateNewDataSet: {
        // data: GDataSet** that receives the new set, or null; answers its identifier
        GDataSet* set = CreateNewDataSet();
        if (data != nullptr)
            *static_cast<GDataSet**>(data) = set;
        return set != nullptr ? set->GetID() : -1;
    }
    case GDataMsg::kCreateNewManualColumn:
        // data: std::vector<int32_t>* of data-set identifiers, or null
        NewManualColumn(static_cast<std::vector<int32_t>*>(data));
        return 0;
    case GDataMsg::kCreateNewCalculatedColumn: NewCalculatedColumn(); return 0;
    case GDataMsg::kNewSingleDefaultColumn: {
        // data: int32_t*, a data set's identifier; answers the new column's identifier
        if (data == nullptr)
            return -1;
        GDataSet* set = GetDataSet(*static_cast<int32_t*>(data));
        if (set == nullptr)
            return -1;
        GColumn* column = set->NewDefaultColumn();
        return column != nullptr ? column->GetID() : -1;
    }
    case GDataMsg::kAddNewDataSet: {
        // data: std::string*, the wanted name, or null for "Data Set"
        GDataSet* set = data != nullptr ? AddNewDataSet(*static_cast<std::string*>(data))
                                        : NewEmptyNamedDataSet();
        return set != nullptr ? set->GetID() : -1;
    }
    case GDataMsg::kNewDefaultDataSet: return NewDefaultDataSet();
    case GDataMsg::kNewEmptyDataSet: return NewEmptyDataSet();
    case GDataMsg::kDataBrowserNewDataSet: CreateNewDataSet(); return 0;
    case GDataMsg::kDataBrowserCopy:
        // data: std::vector<GObjectRef>*, the selection, or null
        return CopyToClipboard(static_cast<std::vector<GObjectRef>*>(data));
    case GDataMsg::kDataBrowserPaste: return PasteFromClipboard();
    case GTempMsg::kAddFunctionToDataWorld:
        // data: std::string*, the name of a function model to add, or null
        AddFunctionToDataWorld(static_cast<std::string*>(data));
        return 0;
    default: return ContainerMessage(message, data);
    }
}
