// GColumn: construction, copies and snapshots, undo records, the message handler, the
// information line and the debug trace.
#include "GSource/Data/GColumn.h"

#include <cmath>
#include <ostream>
#include <string>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Data/GColumnDataWorld.h"
#include "GSource/Data/GDataSet.h"
#include "Pace/PACEVectorPool.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GColumn";
constexpr int kCalcColumnSourceType = 18;

// Undo record kinds of a column.
constexpr int kUndoWholeColumn = 1;
constexpr int kUndoName = 6;
constexpr int kUndoUnits = 8;
constexpr int kUndoAttributes = 9;

// The set that is adding many columns of the type under the parent, or null.
GDataSet* SetAddingMany(GStdObject* parent, int32_t type)
{
    if (parent == nullptr || type != GObjectTypeCode::kDataColumn)
        return nullptr;
    // A set of this very class, the usual case, is told without a search of the class tree.
    auto* set = typeid(*parent) == typeid(GDataSet) ? static_cast<GDataSet*>(parent)
                                                    : dynamic_cast<GDataSet*>(parent);
    return set != nullptr && set->IsAddingMany() ? set : nullptr;
}

// The column whose settings a new column of the type takes: the data world's newest column of
// that type. A set making many columns keeps it noted rather than have each new one search.
GColumn* NewestColumnFor(GDataSet* setAddingMany, int32_t type)
{
    if (setAddingMany != nullptr)
        return setAddingMany->NewestColumnWhileAddingMany();
    return GColumnDataWorld::GetNewestColumn(type);
}

}  // namespace

// ---- Construction ----

GColumn::GColumn() { InitDefaults(); }

GColumn::GColumn(GStdObject* source) : GData(source)
{
    InitDefaults();
    GColumn::CopyFrom(source);
}

GColumn::GColumn(int type, GStdObject* parent) : GData(type, parent) { InitDefaults(); }

GColumn::~GColumn()
{
    ClearUndoList();
    ClearRedoList();
    DeleteAllChildren();
    // A long column's array is mapped memory that the next long column or computation can take
    // instead of fresh memory, which the system maps page by page on its first touch. An array
    // that a copy (an undo step) shares is the copy's still.
    if (m_Cells.HoldsValidNumbersOnly() && m_Cells.ValuesHeldAlone())
        PACE::VectorPool::Give(m_Cells.LendValues());
}

void GColumn::InitDefaults()
{
    m_bProtected = false;
    m_bTreatAsText = false;
    m_nPPStyle = 0;
    m_nPPInterval = 1;
    SetColor(GRGBColor{});
    SetPrecisionDecimal(false);
    SetPrecision(1);
    m_bUseErrorCalculations = false;
    m_bErrorFixed = false;
    m_bErrorConstant = false;
    m_ErrorValue = 0.0;
    m_nErrorColumnID = 0;
    m_bAddToGraphBase = false;

    // A new column takes the definition and options of the newest column of the data world.
    GDataSet* setAddingMany = SetAddingMany(GetParent(), GetType());
    GColumn* newest = NewestColumnFor(setAddingMany, GetType());
    if (newest != nullptr && newest->m_nErrorColumnID == 0) {
        TakeSettingsOf(*newest);
    } else {
        SetDialogData(GetDefaultDialogData());
        if (newest != nullptr)
            SetDialogData(newest->GetSettingsDialogData());
    }
    // Made empty: a new store holds nothing to clear.
    if (!m_Cells.Empty())
        m_Cells.Clear();
    // A set that fills its new columns at once has them made without the empty cell.
    if (setAddingMany == nullptr || !setAddingMany->NewColumnsComeWithoutCells())
        AppendEmptyCell();
    m_bAddToGraphBase = false;
    m_bProtected = false;
    // The display a new column takes from the newest one shows its numbers as typed until the
    // user chooses one for it.
    m_bDisplayChosen = false;
    SetUnits(ResourceStringRef(GStringID::kNoUnits));
    IncrementBroadcastingCounter();
}

void GColumn::SetUnits(std::string units)
{
    if (units.empty())
        m_Units.Reset();
    else
        m_Units.Edit() = std::move(units);
}

// What applying the default record and then the newest column's settings record gives, copied
// field by field: a wide import makes thousands of columns, and building and applying two
// records each took most of a column's making. The error column, which the records name by
// qualified name, is left to the records.
void GColumn::TakeSettingsOf(const GColumn& newest)
{
    SetName(newest.GetName().empty() ? ResourceStringRef(GStringID::kDefaultColumnName)
                                     : newest.GetName(),
            true);
    SetShortName(newest.GetShortName());
    m_Units = newest.m_Units;
    m_bProtected = newest.m_bProtected;
    m_bTreatAsText = newest.m_bTreatAsText;
    m_nPPStyle = newest.m_nPPStyle;
    m_nPPInterval = newest.m_nPPInterval;
    SetColor(newest.GetColor());
    SetPrecision(newest.GetPrecision());
    SetPrecisionDecimal(newest.IsPrecisionDecimal());
    m_bUseErrorCalculations = newest.m_bUseErrorCalculations;
    m_bErrorFixed = newest.m_bErrorFixed;
    m_bErrorConstant = newest.m_bErrorConstant;
    // The records take a NaN error value for no change from the default's 0.
    m_ErrorValue = std::isnan(newest.m_ErrorValue) ? 0.0 : newest.m_ErrorValue;
}

// ---- Copies ----

void GColumn::CopyFrom(GStdObject* source)
{
    if (!AssertCheck(source != nullptr, kSourceName, __LINE__))
        return;
    GData::CopyFrom(source);
    const auto* column = dynamic_cast<GColumn*>(source);
    if (!AssertCheck(column != nullptr, kSourceName, __LINE__))
        return;
    GColumn::CopyOptionsFrom(source);
    m_Cells = column->m_Cells;
    // How the cells were generated, and how their numbers were written, go with them; a
    // column that only takes the settings does not take them.
    m_Generation = column->m_Generation;
    m_Written = column->m_Written;
}

void GColumn::CopyOptionsFrom(GStdObject* source)
{
    GData::CopyFrom(source);
    const auto* column = dynamic_cast<GColumn*>(source);
    if (!AssertCheck(column != nullptr, kSourceName, __LINE__))
        return;
    m_Units = column->m_Units;
    m_bProtected = column->m_bProtected;
    m_bTreatAsText = column->m_bTreatAsText;
    m_nPPStyle = column->m_nPPStyle;
    m_nPPInterval = column->m_nPPInterval;
    m_bUseErrorCalculations = column->m_bUseErrorCalculations;
    m_bErrorFixed = column->m_bErrorFixed;
    m_bErrorConstant = column->m_bErrorConstant;
    m_ErrorValue = column->m_ErrorValue;
    SetErrorColumnID(column->m_nErrorColumnID);
    m_bAddToGraphBase = column->m_bAddToGraphBase;
    m_bDisplayChosen = column->m_bDisplayChosen;
    // The display taken may not be that of this column's numbers: they count as they show.
    m_Written.Forget();
}

GStdObject* GColumn::Clone() { return CloneAs<GColumn>(); }

void GColumn::CopyInto(GStdObject* target)
{
    GStdUndoObject::CopyInto(target);
    if (!AssertCheck(target != nullptr, kSourceName, __LINE__))
        return;
    if (GetCloneAllData()) {
        target->CopyFrom(this);
    } else {
        target->CopyOptionsFrom(this);
        // The cells stay out, but how they were written describes them still: a restore
        // that keeps them keeps it too.
        if (auto* column = dynamic_cast<GColumn*>(target))
            column->m_Written = m_Written;
    }
    // The copy above hands a parentless target this column's parent and makes it receive
    // broadcasts; the snapshot keeps neither.
    DetachSnapshot(target);
}

int32_t GColumn::CopyDataFrom(GStdObject* snapshot)
{
    if (AssertCheck(snapshot != nullptr, kSourceName, __LINE__)) {
        if (snapshot->GetCloneAllData()) {
            GColumn::CopyFrom(snapshot);
        } else {
            GColumn::CopyOptionsFrom(snapshot);
            if (const auto* column = dynamic_cast<const GColumn*>(snapshot))
                m_Written = column->m_Written;
        }
        SetCloneAllData(true);
        if (m_Cells.Empty())
            AppendEmptyCell();
    }
    return GData::CopyDataFrom(snapshot);
}

bool GColumn::AcceptsListenerCopy(int32_t listenerID)
{
    const GStdObject* listener = GetObjectPtrFromID(listenerID);
    if (listener == nullptr)
        return true;
    return listener->GetType() != GObjectTypeCode::kPageGraphFFT &&
           listener->GetType() != GObjectTypeCode::kPageGraphHistogram;
}

// ---- Undo ----

int32_t GColumn::GetUndoKind(int32_t message)
{
    switch (message) {
    case GDataMsg::kColumnAttributesChanged: return kUndoAttributes;
    case GDataMsg::kDataBrowserEditColumnName: return kUndoName;
    case GDataMsg::kDataBrowserEditColumnUnits: return kUndoUnits;
    default: return kUndoWholeColumn;
    }
}

GUndoObject GColumn::MakeUndoRecord(int32_t kind)
{
    if (kind == kUndoName) {
        GUndoObject record(kUndoName);
        record.SetData(new std::string(GetName()));
        return record;
    }
    if (kind == kUndoUnits) {
        GUndoObject record(kUndoUnits);
        record.SetData(new std::string(Units()));
        return record;
    }
    GUndoObject record(kUndoWholeColumn);
    record.SetData(CloneForUndoRecord());
    return record;
}

void GColumn::RestoreUndoRecord(GUndoObject record)
{
    if (void* data = record.GetData()) {
        if (record.GetKind() == kUndoName)
            Rename(*static_cast<std::string*>(data));
        else if (record.GetKind() == kUndoUnits)
            SetUnits(*static_cast<std::string*>(data));
        else
            CopyDataFrom(static_cast<GStdObject*>(data));
    }
    PostRestoredFromUndo();
}

GUndoObject::Deleter GColumn::GetUndoDataDeleter() { return &GColumn::DeleteUndoData; }

void GColumn::DeleteUndoData(GUndoObject* record)
{
    if (record == nullptr || record->GetData() == nullptr)
        return;
    switch (record->GetKind()) {
    case kUndoWholeColumn:
    case kUndoAttributes: delete static_cast<GStdObject*>(record->GetData()); break;
    case kUndoName:
    case kUndoUnits: delete static_cast<std::string*>(record->GetData()); break;
    default: break;
    }
}

// ---- Messages ----

int32_t GColumn::Message(int32_t message, void* data)
{
    switch (message) {
    case GCoreMsg::kObjectRestoredFromUndo:
    case GDataMsg::kDataObjectChanged:
    case GDataMsg::kDataObjectChangedData:
    case GTempMsg::kObjectChanged:
        // data: the changed object
        RelayChangeNotice(message, data);
        return 0;
    case GCoreMsg::kDebugTrace: DebugTrace(); return 0;
    case GDataMsg::kGetDataObjectName:
    case GDataMsg::kGetColumnName:
        // data: std::string*, receives the long name
        if (!AssertCheck(data != nullptr, kSourceName, __LINE__))
            return -1;
        *static_cast<std::string*>(data) = GetName();
        return 1;
    case GDataMsg::kAddValueCell:
        // data: double*
        if (data == nullptr)
            return -1;
        AppendValue(*static_cast<double*>(data), 1);
        return 0;
    case GDataMsg::kAddTextCell:
        // data: std::string*
        if (data == nullptr)
            return -1;
        AppendText(*static_cast<std::string*>(data), 1);
        return 0;
    case GDataMsg::kSetColumnUnits:
        // data: std::string*
        if (data == nullptr)
            return -1;
        SetUnits(*static_cast<std::string*>(data));
        return 0;
    case GDataMsg::kDeleteAllCells: DeleteAllCells(); return 0;
    case GDataMsg::kSetPrecisionFromNumberString:
        // data: std::string*, a number as the importer read it
        if (!AssertCheck(data != nullptr, kSourceName, __LINE__))
            return -1;
        SetPrecisionFromNumberString(*static_cast<std::string*>(data));
        return 0;
    case GDataMsg::kGetDataObjectUnits:
        // data: std::string*, receives the units
        if (data == nullptr)
            return -1;
        *static_cast<std::string*>(data) = Units();
        return 0;
    case GDataMsg::kMakeReadOnly: m_bProtected = true; return 0;
    case GDataMsg::kMakeWritable: m_bProtected = false; return 0;
    case GDataMsg::kClearTreatAsText: m_bTreatAsText = false; return 0;
    case GDataMsg::kAddToGraphBase:
        // data: bool*
        if (data != nullptr)
            m_bAddToGraphBase = *static_cast<bool*>(data);
        return 0;
    case GDataMsg::kSetDisplayOptions:
        // data: GColumnOptions*
        if (data == nullptr)
            return -1;
        if (SetOptions(*static_cast<GColumnOptions*>(data)))
            Broadcast(GDataMsg::kColumnAttributesChanged, this);
        return 0;
    case GDataMsg::kDataExists:
        return GetCellCount() > 1 || (GetCellCount() == 1 && m_Cells.Status(0) != kCellEmpty) ? 2
                                                                                              : 0;
    case GTempMsg::kWriteToXMBLStream:
        // data: std::ostream*
        if (data != nullptr)
            WriteToXMBL(*static_cast<std::ostream*>(data));
        return 0;
    case GTempMsg::kObjectDeleted:
        // data: int32_t*, the identifier of the deleted object
        if (data != nullptr)
            OnObjectDeleted(*static_cast<int32_t*>(data));
        return 0;
    case GTempMsg::kChangeOldIDToNewID: {
        // data: GIDRemapPair*; the error column follows a renumbering like the data source
        const int32_t answer = GData::Message(message, data);
        if (data != nullptr) {
            const auto* pair = static_cast<GIDRemapPair*>(data);
            if (m_nErrorColumnID != 0 && m_nErrorColumnID == pair->m_nOldID) {
                // The link made while reading went to the object that held the old number.
                if (auto* former = dynamic_cast<GColumn*>(GetDataObjectPtr(pair->m_nOldID)))
                    former->RemoveListener(GetID());
                m_nErrorColumnID = pair->m_nNewID;
            }
        }
        return answer;
    }
    default: return GData::Message(message, data);
    }
}

void GColumn::RelayChangeNotice(int32_t message, void* data)
{
    if (data != this)
        Broadcast(message, this);
}

void GColumn::OnObjectDeleted(int id)
{
    if (id == m_nErrorColumnID)
        SetErrorColumnID(0);
}

// ---- Information line and trace ----

std::string GColumn::GetInfoString()
{
    if (HasDataSource() && IsDataSourceOfType(kCalcColumnSourceType)) {
        std::string expression;
        SendMessageToObjectRef(GetDataSourceType(), GetDataSourceID(),
                               GSourceMsg::kGetCalcColumnExpression, &expression);
        return expression;
    }
    if (m_bProtected)
        return LoadResourceString(GStringID::kReadOnly);
    return "---";
}

void GColumn::DebugTrace()
{
    GData::DebugTrace();
    std::string text = "    Num Cells: " + std::to_string(GetCellCount()) +
                       " Num Valid Cells: " + std::to_string(CountValidCells()) + "\n";
    text += std::string("    Locked: ") + (m_bProtected ? "1" : "0") +
            " TreatAsText: " + (m_bTreatAsText ? "1" : "0") + "\n";
    if (HasDataSource())
        text += "    DataSourceID " + std::to_string(GetDataSourceID()) + "\n";
    WriteDebugTrace(text);
}
