// GDataWorld: editing columns and data sets, and renaming from the data browser.
//
// Several columns are edited with one dialog record: the first column gives the record, and
// each setting on which a further column differs loses its has-value flag, so that the dialog
// shows it blank and every column keeps its own value of it.
#include <optional>
#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataBrowserState.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "Resources/StringIDs.h"

namespace {

// Routes an edit from the data browser to one of three column paths, to a data set's options or to
// a rename. Columns are split by whether a data source fills them: manual ones get the full
// definition, outputs of one source are configured through that source, and a mixture gets display
// options alone. The dialogs work on copies, and objects change after the user's OK and a recorded
// undo step. Because a dialog may run for long, columns and sets are found again by identifier
// before the result is applied.
constexpr const char* kSourceName = "GSource/GDataWorld";

// The flag goes from true to false and never back, so one differing column settles the matter.
// With precisions 3, 5 and 3, the second clears the flag and the third, though equal to the first,
// leaves it cleared. The value itself stays the first column's.
template <typename T>
void KeepIfEqual(bool& has, const T& value, const T& other)
{
    if (has && !(value == other))
        has = false;
}

// Each setting is judged on its own, so columns that differ in color can still share a precision.
// A new option needs its line here: without it the first column's value and flag would stand even
// where the others differ.
void MergeOptions(GColumnOptions& into, const GColumnOptions& other)
{
    KeepIfEqual(into.m_bHasStyle, into.m_nStyle, other.m_nStyle);
    KeepIfEqual(into.m_bHasInterval, into.m_nInterval, other.m_nInterval);
    KeepIfEqual(into.m_bHasColor, into.m_Color, other.m_Color);
    KeepIfEqual(into.m_bHasPrecisionDecimal, into.m_bPrecisionDecimal, other.m_bPrecisionDecimal);
    KeepIfEqual(into.m_bHasPrecision, into.m_nPrecision, other.m_nPrecision);
    KeepIfEqual(into.m_bHasUseErrorCalculations, into.m_bUseErrorCalculations,
                other.m_bUseErrorCalculations);
    KeepIfEqual(into.m_bHasErrorFixed, into.m_bErrorFixed, other.m_bErrorFixed);
    KeepIfEqual(into.m_bHasErrorConstant, into.m_bErrorConstant, other.m_bErrorConstant);
    KeepIfEqual(into.m_bHasErrorValue, into.m_ErrorValue, other.m_ErrorValue);
    KeepIfEqual(into.m_bHasErrorColumn, into.m_nErrorColumnIndex, other.m_nErrorColumnIndex);
}

void MergeDefinition(GManualColumnDefinition& into, const GManualColumnDefinition& other)
{
    KeepIfEqual(into.m_bHasName, into.m_Name, other.m_Name);
    KeepIfEqual(into.m_bHasShortName, into.m_ShortName, other.m_ShortName);
    KeepIfEqual(into.m_bHasUnits, into.m_Units, other.m_Units);
    KeepIfEqual(into.m_bHasLock, into.m_bLock, other.m_bLock);
    KeepIfEqual(into.m_bHasTreatAsText, into.m_bTreatAsText, other.m_bTreatAsText);
    // Columns generated differently show the series a new column starts with.
    if (GColumnGeneration::Of(into) != GColumnGeneration::Of(other))
        GColumnGeneration().ShowIn(into);
}

// Gives null when the object found is not a column, since the cast fails, and callers test for
// that before use.
GColumn* ColumnOf(int id) { return dynamic_cast<GColumn*>(GetDataObjectPtr(id)); }

// Whether applying the record to the manual columns could change what their cells hold, or
// how the columns computed from them read them: a series generated, or numbers taken as texts
// or texts as numbers. A rename, units or display options change no cell.
bool ChangesCells(const GManualColumnDialogData& record, const std::vector<int32_t>& columnIDs)
{
    const GManualColumnDefinition& definition = record.m_Definition;
    // A series to generate settles the answer before the columns are looked at.
    if (definition.m_bHasGenerate && definition.m_bGenerate)
        return true;
    // Without the flag the record holds no common choice to compare the columns with.
    if (!definition.m_bHasTreatAsText)
        return false;
    for (int32_t id : columnIDs) {
        const GColumn* column = ColumnOf(id);
        // Compares the column as it still is with the record the dialog returned, so this must run
        // before the record is applied. If the user chooses text for a column already text and one
        // of numbers, the first passes and the second gives true. Filled columns are passed over
        // because the manual edit does not touch them.
        if (column != nullptr && !column->HasDataSource() &&
            column->IsTreatAsText() != definition.m_bTreatAsText)
            return true;
    }
    return false;
}

}  // namespace

void GDataWorld::EditColumn(const int32_t* columnID)
{
    const GColumn* column = columnID != nullptr ? ColumnOf(*columnID) : nullptr;
    if (column == nullptr)
        return;
    const std::vector<int32_t> one{*columnID};
    if (column->HasDataSource())
        EditCalculatedColumns(&one);
    else
        EditManualColumns(&one);
}

// Two manual columns and one filled by a source give manual 2 and filled 1, so neither full dialog
// fits and the shared options are edited. Identifiers that name no column count on neither side.
void GDataWorld::EditColumns(const std::vector<int32_t>* columnIDs)
{
    if (columnIDs == nullptr)
        return;
    int filled = 0;
    int manual = 0;
    for (int32_t id : *columnIDs) {
        if (const GColumn* column = ColumnOf(id))
            ++(column->HasDataSource() ? filled : manual);
    }
    if (filled == 0)
        EditManualColumns(columnIDs);
    else if (manual == 0)
        EditCalculatedColumns(columnIDs);
    else
        EditColumnOptions(columnIDs);
}

void GDataWorld::EditManualColumns(const std::vector<int32_t>* columnIDs)
{
    if (columnIDs == nullptr)
        return;
    GManualColumnDialogData record;
    GDataBrowserState state;
    // Taken before the dialog and sent back as the last step, after the update message, so that
    // the refreshed browser receives the state it had at the start.
    SendMessageToBrain(GDataMsg::kDataBrowserGetState, &state);
    std::vector<GColumn*> manual;
    for (int32_t id : *columnIDs) {
        GColumn* column = ColumnOf(id);
        if (column == nullptr || column->HasDataSource())
            continue;
        if (manual.empty()) {
            record = column->GetDialogData();
            // Set on the first column's record alone; the merging of further columns does not
            // touch it.
            record.m_bEditing = true;
        } else {
            const GManualColumnDialogData other = column->GetDialogData();
            MergeDefinition(record.m_Definition, other.m_Definition);
            MergeOptions(record.m_Options, other.m_Options);
        }
        manual.push_back(column);
    }
    record.m_Definition.m_ColumnIDs.assign(columnIDs->begin(), columnIDs->end());
    // A cancelled dialog leaves before the undo step and the browser messages.
    if (!RunManualColumnDialog(&record))
        return;
    GApplicationBrain* brain = GetApplicationBrain();
    // The cells are compared here, while the columns still hold their old settings. If the step is
    // refused, the columns stay as they are, but the browser is still updated below.
    if (AssertCheck(brain != nullptr, kSourceName, __LINE__) &&
        RecordColumnEditCheckpoint(ChangesCells(record, *columnIDs))) {
        // Looked up again: the dialog ran while anything could happen.
        for (int32_t id : *columnIDs) {
            GColumn* column = ColumnOf(id);
            if (column != nullptr && !column->HasDataSource())
                column->SetDialogDataChosenByUser(record);
        }
    }
    SendMessageToBrain(GQZMsg::kUpdateDataBrowser, nullptr);
    SendMessageToBrain(GDataMsg::kDataBrowserSetState, &state);
}

bool GDataWorld::RecordColumnEditCheckpoint(bool cellsChange)
{
    GApplicationBrain* brain = GetApplicationBrain();
    if (brain == nullptr)
        return false;
    // An edit that changes no cell keeps none for its undo: a copy of every column's cells
    // would take seconds and the memory of the whole data again.
    std::optional<CloneAllDataBracket> settingsOnly;
    // The bracket sits in an optional outside this branch because it must last until the
    // checkpoint below has been taken. Declared inside the braces, it would reset the world's
    // setting before the snapshot. Its destructor resets the setting on return, whether or not the
    // step was recorded.
    if (!cellsChange)
        settingsOnly.emplace(this, nullptr);
    return brain->RecordUndoCheckpoint(GDataMsg::kEditColumns, true, false, true, true, true);
}

// Works for columns of one source. With source identifiers 12, 12 and 15, the third column sends
// the whole list to the options dialog instead.
void GDataWorld::EditCalculatedColumns(const std::vector<int32_t>* columnIDs)
{
    if (columnIDs == nullptr)
        return;
    const GColumn* first = nullptr;
    for (int32_t id : *columnIDs) {
        const GColumn* column = ColumnOf(id);
        if (column == nullptr)
            continue;
        if (first == nullptr) {
            first = column;
        } else if (column->GetDataSourceID() != first->GetDataSourceID()) {
            EditColumnOptions(columnIDs);
            return;
        }
    }
    if (first == nullptr)
        return;
    // The options over every output of the source, not only the columns given.
    const int sourceID = first->GetDataSourceID();
    GColumnOptions options;
    bool merged = false;
    // Searches all descendants of the world by source identifier, so an output is found whichever
    // data set holds it.
    for (int id : GetDescendantIDs()) {
        const auto* column = dynamic_cast<GColumn*>(FindDescendantByID(id));
        if (column == nullptr || column->GetDataSourceID() != sourceID)
            continue;
        const GColumnOptions other = column->GetDialogData().m_Options;
        // The first output is copied whole: merging it into the fresh record would compare it with
        // the defaults instead of with another column.
        if (merged)
            MergeOptions(options, other);
        else
            options = other;
        merged = true;
    }
    // The source receives the merged options by pointer and carries on from there; no undo step is
    // recorded on this path before the message.
    SendMessageToObjectRef(first->GetDataSourceType(), sourceID, GSourceMsg::kUserConfigure,
                           &options);
}

// Takes manual and filled columns alike, as it reads and sets nothing but their options.
void GDataWorld::EditColumnOptions(const std::vector<int32_t>* columnIDs)
{
    if (columnIDs == nullptr)
        return;
    GColumnOptions options;
    bool merged = false;
    for (int32_t id : *columnIDs) {
        const GColumn* column = ColumnOf(id);
        if (column == nullptr)
            continue;
        if (merged)
            MergeOptions(options, column->GetOptions());
        else
            options = column->GetOptions();
        merged = true;
    }
    if (!RunColumnOptionsDialog(&options))
        return;
    GApplicationBrain* brain = GetApplicationBrain();
    if (!AssertCheck(brain != nullptr, kSourceName, __LINE__) ||
        !brain->RecordUndoCheckpoint(GDataMsg::kEditColumns, false, true, true, true, true))
        return;
    // Found again by identifier: a column that went while the dialog was open is skipped.
    for (int32_t id : *columnIDs) {
        if (GColumn* column = ColumnOf(id))
            column->SetOptionsChosenByUser(options);
    }
}

void GDataWorld::EditDataSet(const int32_t* dataSetID)
{
    auto* set =
        dataSetID != nullptr ? dynamic_cast<GDataSet*>(GetDataObjectPtr(*dataSetID)) : nullptr;
    if (set == nullptr)
        return;
    // The dialog edits this copy, so cancelling leaves the set untouched.
    GDataSetOptions options = set->GetOptions();
    if (!GDataSet::OSEditOptions(&options))
        return;
    GApplicationBrain* brain = GetApplicationBrain();
    if (!AssertCheck(brain != nullptr, kSourceName, __LINE__) ||
        !brain->RecordUndoCheckpoint(GDataMsg::kEditDataSet, false, true, true, true, true))
        return;
    // The pointer from before the dialog may no longer hold, so the identifier is resolved once
    // more.
    set = dynamic_cast<GDataSet*>(GetDataObjectPtr(*dataSetID));
    if (set == nullptr)
        return;
    set->SetOptions(options);
    // Sent from each child, so that whoever listens to a column rather than to the set hears of
    // the change.
    for (GStdObject* child : set->GetChildren())
        child->Broadcast(GTempMsg::kObjectChanged, set);
    SendMessageToBrain(GDataMsg::kDataBrowserPreserveStateUpdate, nullptr);
}

// Returns true once the new name is set and announced, and false when it is refused or unchanged.
// The tests come before the checkpoint, so a refused name leaves no undo step.
bool GDataWorld::ChangeObjectName(std::string name, GStdObject* object)
{
    if (HasIllegalNameCharacter(name)) {
        MessageBoxOK(GStringID::kIllegalNameMessage);
        return false;
    }
    if (name.empty()) {
        MessageBoxOK(GStringID::kEmptyNameMessage);
        return false;
    }
    GApplicationBrain* brain = GetApplicationBrain();
    if (auto* set = dynamic_cast<GDataSet*>(object)) {
        // Must precede the search below, which would find this very set and report its own name as
        // taken.
        if (name == set->GetName())
            return false;
        if (FindDataSetByName(name) != nullptr) {
            MessageBoxOK(GStringID::kNameTakenMessage);
            return false;
        }
        if (brain == nullptr || !brain->RecordUndoCheckpoint(GDataMsg::kDataBrowserEditDataSetName,
                                                             false, true, true, true, true))
            return false;
        set->SetName(name);
        // Sent after the name is set, so that a listener asking for it gets the new one.
        set->Broadcast(GDataMsg::kObjectNameChanged, set);
        // The columns' qualified names changed with it: their listeners (graphs, and through
        // them the result boxes that name a column with its set) hear it from the columns.
        for (GStdObject* child : set->GetChildren()) {
            if (child->GetType() == GObjectTypeCode::kDataColumn)
                child->Broadcast(GDataMsg::kObjectNameChanged, child);
        }
        return true;
    }
    if (auto* data = dynamic_cast<GData*>(object)) {
        if (name == data->GetName())
            return false;
        // A name need be unique within its own data set only: two sets may each hold a column of
        // the same name.
        auto* parent = dynamic_cast<GDataSet*>(data->GetParent());
        if (AssertCheck(parent != nullptr, kSourceName, __LINE__) &&
            parent->FindDataObjectByName(name) != nullptr) {
            MessageBoxOK(GStringID::kNameTakenMessage);
            return false;
        }
        if (!AssertCheck(brain != nullptr, kSourceName, __LINE__) ||
            !brain->RecordUndoCheckpoint(GDataMsg::kDataBrowserEditColumnName, false, true, true,
                                         true, true))
            return false;
        data->Rename(name);
        data->Broadcast(GDataMsg::kObjectNameChanged, data);
        return true;
    }
    // Reached for an object that is neither a data set nor data, and for null, on which both casts
    // fail.
    return false;
}
