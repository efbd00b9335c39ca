// GDataWorld: creating data sets and columns. New data sets are appended at the end of the
// children; every name is made unique among the sets and stripped of colons, so that a
// qualified name always splits at its single colon.
#include <exception>
#include <memory>
#include <string>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GExceptionMessages.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNamedColors.h"
#include "GSource/Core/GNumberedNameChooser.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataBrowserState.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "Resources/StringIDs.h"

namespace {

// Makes data sets and columns for the data world, from a bare empty set to the commands that run a
// dialog. Adding a set and adopting one both pass through the same naming step before the set
// joins m_Children. The commands for a new data set and a manual column first read the data
// browser's state, record an undo step before anything changes, make the objects, then announce
// them, refresh the browser and send the state back with the new IDs in it. The calculated column
// works differently: its source drives the dialog, and the undo steps are withdrawn afterwards if
// nothing was built.
constexpr const char* kSourceName = "GSource/GDataWorld";
// Even on purpose of the sum that uses it: a doubled column count taken modulo an even number
// stays even, so the parity of a style depends on the set's position alone.
constexpr int kMarkerStyleCycle = 14;

}  // namespace

// The separator is taken out before the name is compared, not after: "Run:1" becomes "Run1" and is
// then checked against an existing "Run1". Stripping it later could turn a free name into a taken
// one. An empty name stands for the default name from the resources.
std::string GDataWorld::MakeUniqueDataSetName(std::string wanted)
{
    if (wanted.empty())
        wanted = LoadResourceString(GStringID::kDefaultDataSetName);
    // The names FindDataSetByName would find, noted once, so that many alike-named sets do
    // not cost a walk of the data world for every number tried.
    GNumberedNameChooser chooser(
        ReplaceAll(wanted, LoadResourceString(GStringID::kNameSeparator), ""));
    for (const GDataSet* set : DataSets(true))
        chooser.NoteTaken(set->GetName());
    return chooser.Choose();
}

// The caller's string is only read, so the name really given must be taken from the returned set.
// The set is named before it joins m_Children, and the unique_ptr lets go only after push_back has
// succeeded, so a failure there frees the set instead of leaking it.
GDataSet* GDataWorld::AddNewDataSet(std::string& name)
{
    CheckMemoryFailure();
    auto set = std::make_unique<GDataSet>(GObjectTypeCode::kDataSet, this);
    set->SetName(MakeUniqueDataSetName(name));
    m_Children.push_back(set.get());
    return set.release();
}

// Takes in a set made elsewhere: the object itself joins the children, not a copy, and it may come
// out with another name than it had. Code that kept the old name must read it again.
GDataSet* GDataWorld::AdoptDataSet(GDataSet* set)
{
    if (!AssertCheck(set != nullptr, kSourceName, __LINE__))
        return nullptr;
    set->SetName(MakeUniqueDataSetName(set->GetName()));
    set->SetParent(this);
    m_Children.push_back(set);
    return set;
}

GDataSet* GDataWorld::NewEmptyNamedDataSet()
{
    std::string name = MakeUniqueDataSetName(std::string());
    return AddNewDataSet(name);
}

// Answers the new set's ID, with 0 standing for no set.
int32_t GDataWorld::NewEmptyDataSet()
{
    GDataSet* set = NewEmptyNamedDataSet();
    if (!AssertCheck(set != nullptr, kSourceName, __LINE__))
        return 0;
    return set->GetID();
}

// Records no undo step itself; CreateNewDataSet does so before calling it. A column that cannot be
// made is skipped, and the set's ID is answered all the same.
int32_t GDataWorld::NewDefaultDataSet()
{
    GDataSet* set = NewEmptyNamedDataSet();
    if (!AssertCheck(set != nullptr, kSourceName, __LINE__))
        return 0;
    struct DefaultColumn {
        int nameString;
        int style;
        int colorColumn;
    };
    // The colours are those of the first row of the table, whatever the set's position.
    const DefaultColumn columns[] = {{GStringID::kDefaultXColumnName, kPPEmptySquare, 0},
                                     {GStringID::kDefaultYColumnName, kPPEmptyCircle, 1}};
    for (const DefaultColumn& wanted : columns) {
        const std::string name = LoadResourceString(wanted.nameString);
        GColumn* column = set->NewColumn(name);
        if (!AssertCheck(column != nullptr, kSourceName, __LINE__))
            continue;
        column->SetShortName(name);
        column->SetUnits(LoadResourceString(GStringID::kNoUnits));
        column->SetPointProtectorStyle(wanted.style);
        column->SetColor(GNamedColors::GetDefaultTraceColor(0, wanted.colorColumn));
    }
    SendMessageToBrain(GQZMsg::kUpdateDataBrowser, nullptr);
    return set->GetID();
}

// The first normal set in the order of DataSets serves as the model. With none, CreateNewDataSet
// makes nothing on its template path and answers null.
GDataSet* GDataWorld::FindTemplateDataSet()
{
    for (GDataSet* set : DataSets(true)) {
        if (set->IsNormalDataSet())
            return set;
    }
    return nullptr;
}

GDataSet* GDataWorld::CreateNewDataSet()
{
    GDataBrowserState state;
    SendMessageToBrain(GDataMsg::kDataBrowserGetState, &state);
    GApplicationBrain* brain = GetApplicationBrain();
    // Neither path below hands back the set it made, so the count of children tells whether one
    // came. If it grew, the new set is the last child, which holds only while new sets are
    // appended.
    const std::size_t childrenBefore = m_Children.size();

    if (brain != nullptr && brain->GetNewDataSetTemplate()) {
        // The copy of the template's columns goes through a fragment, which also copies the
        // sources of its calculated columns and takes its own undo step.
        if (const GDataSet* model = FindTemplateDataSet()) {
            std::string fragment;
            if (WriteSelectionToXMBL({model->GetTypeAndID()}, &fragment) == 0)
                PasteFromXMBL(fragment, GDataMsg::kDataBrowserNewDataSet);
        }
    } else if (brain != nullptr && brain->RecordUndoCheckpoint(GDataMsg::kDataBrowserNewDataSet,
                                                               false, false, true, true, true)) {
        NewDefaultDataSet();
    }

    GDataSet* created = nullptr;
    if (m_Children.size() > childrenBefore)
        created = dynamic_cast<GDataSet*>(m_Children.back());
    if (created != nullptr) {
        for (int id : created->GetColumnIDs()) {
            if (GColumn* column = created->GetColumn(id))
                column->ClearCells(0, -1);
        }
        // The state was read before the set existed, so its ID is added here for the set to show
        // expanded once the state is sent back after the refresh.
        state.m_ExpandedDataSetIDs.push_back(created->GetID());
        std::vector<int> added{created->GetID()};
        SendMessageToBrain(GDataMsg::kNewDataObjectsAdded, &added);
    }
    SendMessageToBrain(GQZMsg::kUpdateDataBrowser, nullptr);
    SendMessageToBrain(GDataMsg::kDataBrowserSetState, &state);
    return created;
}

// The set for functions is made at first need and hidden from the data browser only then; one that
// already exists keeps its visibility. A null name still makes the set but adds no function.
void GDataWorld::AddFunctionToDataWorld(const std::string* name)
{
    const std::string setName = LoadResourceString(GStringID::kCurveFitFunctionsSetName);
    GDataSet* set = FindDataSetByName(setName);
    if (set == nullptr) {
        std::string wanted = setName;
        set = AddNewDataSet(wanted);
        if (set != nullptr)
            set->SetShowInDataBrowser(false);
    }
    if (set != nullptr && name != nullptr)
        set->NewFunctionModel(*name);
}

GManualColumnDialogData GDataWorld::GetNewColumnDialogData()
{
    // A column made here carries the settings of the newest column of the data world.
    GColumn column(GObjectTypeCode::kDataColumn, this);
    return column.GetDialogData();
}

// Only the first listed set counts. When the list is empty or its first ID is not a data set among
// the children, the options stay as they came.
void GDataWorld::SetDefaultColumnAppearance(GColumnOptions* options,
                                            const std::vector<int>& dataSetIDs)
{
    if (options == nullptr || dataSetIDs.empty())
        return;
    const int position = IndexOfChild(dataSetIDs.front());
    if (position < 0)
        return;
    const auto* set = dynamic_cast<GDataSet*>(*std::next(m_Children.begin(), position));
    if (set == nullptr)
        return;
    const int columnCount = set->CountChildrenOfType(GObjectTypeCode::kDataColumn);
    options->m_Color = GNamedColors::GetDefaultTraceColor(position, columnCount);
    // Sets at even positions get odd styles 1 to 13, those at odd positions even styles 2 to 14,
    // so neighbouring sets differ. At position 1 with 3 columns: 6 % 14 + 1 + 1 = 8. With 7
    // columns, 14 % 14 is 0 and the cycle starts again at 2.
    options->m_nStyle = (2 * columnCount) % kMarkerStyleCycle + position % 2 + 1;
}

// The Redo stack and the step count must be read before the source is asked for, since making the
// source can already push a step.
void GDataWorld::NewCalculatedColumn()
{
    // A dialog cancelled (or never shown) leaves no step to undo, and the Redo it would have
    // cleared stays.
    const GUndoStepStack redoBefore = GetRedoStack();
    const int64_t stepsBefore = GetUndoStepsPushed();
    int32_t sourceID =
        SendMessageToID(GFixedObjectID::kSourceServer, GSourceMsg::kNewCalcColumnSource, nullptr);
    if (sourceID == -1)
        return;
    const int32_t answer = SendMessageToObjectRef(GObjectTypeCode::kCalcColumnSource, sourceID,
                                                  GSourceMsg::kUserGenerateData, nullptr);
    if (answer != -1) {
        Broadcast(GTempMsg::kObjectChanged, this);
        return;
    }
    // A source that built nothing changed nothing but its own coming, which its deletion takes
    // back; one that failed half-way keeps its step, so that Undo can restore what it made.
    const auto* source = dynamic_cast<GCalcColumnSource*>(GetObjectPtrFromID(sourceID));
    // Has to be read before the source is deleted below, as the pointer is of no use after that. A
    // source that is no longer found counts as having made something, so its steps are kept.
    const bool madeNothing = source != nullptr && source->GetPipeCount() == 0;
    if (AssertCheck(GetObjectPtrFromID(GFixedObjectID::kSourceServer) != nullptr, kSourceName,
                    __LINE__))
        SendMessageToID(GFixedObjectID::kSourceServer, GCoreMsg::kDeleteChildObject, &sourceID);
    if (!madeNothing)
        return;
    // The number of steps is worked out once, before the first withdrawal: 12 pushed before and 14
    // now gives two rounds. The test of the stack size ends the loop early if fewer steps are left
    // on it than were pushed.
    for (int64_t n = GetUndoStepsPushed() - stepsBefore; n > 0 && GetUndoStackSize() > 0; --n)
        WithdrawNewestUndoStep(redoBefore);
}

// A given list is taken as it stands; a null one means the sets selected in the browser, of which
// only the normal ones are kept. A cancelled dialog changes no data, but the browser is still
// refreshed and gets its state back.
void GDataWorld::NewManualColumn(const std::vector<int32_t>* dataSetIDs)
{
    GDataBrowserState state;
    SendMessageToBrain(GDataMsg::kDataBrowserGetState, &state);

    GManualColumnDialogData record = GetNewColumnDialogData();
    std::vector<int>& chosen = record.m_DataSetChoice.m_DataSetIDs;
    if (dataSetIDs != nullptr) {
        chosen.assign(dataSetIDs->begin(), dataSetIDs->end());
    } else {
        std::vector<int32_t> selected;
        SendMessageToBrain(GDataMsg::kGetSelectedDataSets, &selected);
        chosen.clear();
        for (int32_t id : selected) {
            const GDataSet* set = GetDataSet(id);
            if (set != nullptr && set->IsNormalDataSet())
                chosen.push_back(id);
        }
    }

    // The proposed name is free in every chosen set.
    record.m_Definition.m_Name = LoadResourceString(GStringID::kDefaultColumnName);
    record.m_Definition.m_ShortName = LoadResourceString(GStringID::kDefaultColumnShortName);
    for (int id : chosen) {
        if (GDataSet* set = GetDataSet(id))
            record.m_Definition.m_Name = set->MakeUniqueDataObjectName(record.m_Definition.m_Name);
    }
    SetDefaultColumnAppearance(&record.m_Options, chosen);
    record.m_bEditing = false;

    if (RunManualColumnDialog(&record)) {
        // The snapshot leaves out every object's cells; the flags go back to true on every
        // way out, also when making the columns fails.
        CloneAllDataBracket bracket(this, nullptr);
        GApplicationBrain* brain = GetApplicationBrain();
        AssertCheck(brain != nullptr, kSourceName, __LINE__);
        try {
            if (brain != nullptr && brain->RecordUndoCheckpoint(GDataMsg::kCreateNewManualColumn,
                                                                false, true, true, true, true)) {
                GDataSetChoice& choice = record.m_DataSetChoice;
                // A new set is added to the chosen ones, not put in their place: with sets 5 and 8
                // chosen and a new set 11 asked for, three columns are made. With nothing chosen
                // and no new set asked for, the empty name leads to a set with the default name.
                if (choice.m_DataSetIDs.empty() || choice.m_bCreateNewDataSet) {
                    std::string name =
                        choice.m_bCreateNewDataSet ? choice.m_NewDataSetName : std::string();
                    if (GDataSet* set = AddNewDataSet(name))
                        choice.m_DataSetIDs.push_back(set->GetID());
                }
                std::vector<int> added;
                for (int id : choice.m_DataSetIDs) {
                    CheckMemoryFailure();
                    auto* set = dynamic_cast<GDataSet*>(GetDataSet(id));
                    if (!AssertCheck(set != nullptr, kSourceName, __LINE__))
                        continue;
                    // The unique_ptr owns the column while the dialog's data is put in, so an
                    // exception there frees it. It is released just before the set takes the
                    // column over.
                    auto column = std::make_unique<GColumn>(GObjectTypeCode::kDataColumn, this);
                    column->SetDialogDataChosenByUser(record);
                    GColumn* adopted = column.release();
                    set->AddColumn(adopted, false);
                    added.push_back(adopted->GetID());
                    state.m_SelectedIDs.push_back(adopted->GetID());
                    state.m_ExpandedDataSetIDs.push_back(id);
                }
                SendMessageToBrain(GDataMsg::kNewDataObjectsAdded, &added);
                Broadcast(GTempMsg::kObjectChanged, this);
            }
        } catch (const std::exception& caught) {
            MessageBoxOK(GetExceptionMessage(caught));
            DeleteException(caught);
        }
    }
    SendMessageToBrain(GQZMsg::kUpdateDataBrowser, nullptr);
    SendMessageToBrain(GDataMsg::kDataBrowserSetState, &state);
}

// An unknown set name gives null; no set is made for it.
GColumn* GDataWorld::NewColumnInDataSet(const std::string& dataSetName,
                                        const std::string& columnName)
{
    const std::string separator = LoadResourceString(GStringID::kNameSeparator);
    AssertCheck(dataSetName.find(separator) == std::string::npos &&
                    columnName.find(separator) == std::string::npos,
                kSourceName, __LINE__);
    GDataSet* set = FindDataSetByName(dataSetName);
    return set != nullptr ? set->NewColumn(columnName) : nullptr;
}
