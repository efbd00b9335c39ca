// The Curve Fit command of a graph: the trace to fit, the curve-fit dialog, the new box on the
// graph, the model as a new trace and, when asked, a column of the fitted values.
#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataBrowserState.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Document/GDialogFrontEnds.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Graphs/GCurveFitDialogData.h"
#include "GSource/Graphs/GUIGraph.h"
#include "GSource/Graphs/GUIHelperDataCurveFit.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GUIGraphCurveFit";

GDataWorld* World()
{
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr ? brain->GetDataWorld() : nullptr;
}

// The column trace to fit: the only one, or the one the user picks by its qualified name
// (the chosen name is the first of the list the dialog hands back); 0 when cancelled.
int32_t ChooseTrace(const std::vector<int32_t>& ids)
{
    if (ids.size() == 1)
        return ids.front();
    GDataWorld* world = World();
    std::vector<std::string> names;
    for (int32_t id : ids) {
        const GData* data = world != nullptr ? world->GetDataObject(id) : nullptr;
        names.push_back(data != nullptr ? data->GetQualifiedName() : std::string());
    }
    std::vector<std::string> chosen = names;
    if (!ShowSelectOneNameDialog(chosen, std::string(), 0) || chosen.empty())
        return 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (names[i] == chosen.front())
            return ids[i];
    }
    return 0;
}

// The shown data sets that hold an object named like the base column.
std::vector<std::string> DataSetNamesForBase(int32_t baseID)
{
    std::vector<std::string> names;
    GDataWorld* world = World();
    const GColumn* base = world != nullptr ? world->GetColumn(baseID) : nullptr;
    if (base == nullptr)
        return names;
    for (int32_t id : world->FindDataObjectIDsByName(base->GetName())) {
        const GDataSet* set = world->GetDataSetOfObject(id);
        if (set != nullptr && set->GetShowInDataBrowser())
            names.push_back(set->GetName());
    }
    return names;
}

// The data set of the name, made (in the running undo step) when there is none; null when the
// user cancels the recording or nothing could be made.
GDataSet* FindOrMakeDataSet(GDataWorld* world, const std::string& name,
                            std::vector<int32_t>* newIDs)
{
    if (GDataSet* set = world->FindDataSetByName(name))
        return set;
    const int32_t answer = world->RecordUndo(GDataMsg::kAddNewDataSet);
    if (answer == 1)
        AppendToUndoStep(GDataMsg::kAddNewDataSet, world->GetType(), world->GetID(), true, true);
    else if (answer == 2)
        return nullptr;
    std::string wanted = name;
    const int32_t id = world->Message(GDataMsg::kAddNewDataSet, &wanted);
    GDataSet* set = world->GetDataSet(id);
    if (!AssertCheck(set != nullptr, kSourceName, __LINE__))
        return nullptr;
    newIDs->push_back(id);
    return set;
}

// A column of the model's values in the one data set listed, announced to the browser, the
// tables and the graphs.
void MakeFittedColumn(GUIHelperDataCurveFit* box, GFunctionModel* model,
                      const std::string& dataSetName)
{
    GDataWorld* world = World();
    if (!AssertCheck(world != nullptr, kSourceName, __LINE__))
        return;
    GDataBrowserState state;
    SendMessageToBrain(GDataMsg::kDataBrowserGetState, &state);
    std::vector<int32_t> newIDs;
    if (GDataSet* set = FindOrMakeDataSet(world, dataSetName, &newIDs)) {
        state.m_ExpandedDataSetIDs.push_back(set->GetID());
        const int32_t answer = set->RecordUndo(GDataMsg::kNewChildDataColumn);
        if (answer == 1)
            AppendToUndoStep(GDataMsg::kNewChildDataColumn, set->GetType(), set->GetID(), true,
                             true);
        if (answer != 2) {
            std::string name =
                model->GetName() + LoadResourceString(GStringID::kCalculatedTypeName);
            const int32_t id = set->Message(GDataMsg::kNewChildDataColumn, &name);
            if (GColumn* column = world->GetColumn(id)) {
                column->SetShortName(model->GetShortTypeName());
                box->SetColumnID(id);
                box->FillFittedColumn();
                newIDs.push_back(id);
            }
        }
    }
    SendMessageToBrain(GDataMsg::kNewDataObjectsAdded, &newIDs);
    SendMessageToBrain(GQZMsg::kUpdateDataBrowser, nullptr);
    SendMessageToBrain(GDataMsg::kDataBrowserSetState, &state);
}

}  // namespace

int32_t GUIGraph::StartCurveFit()
{
    if (CountColumnTraces() == 0)
        return 0;
    const int32_t trace = ChooseTrace(GetColumnTraceIDs());
    GApplicationBrain* brain = GetApplicationBrain();
    GDocument* document = brain != nullptr ? brain->GetDocument() : nullptr;

    GCurveFitDialogData record;
    record.m_nGraphID = GetID();
    record.m_nTraceColumnID = trace;
    record.m_DataSetNames = DataSetNamesForBase(GetBaseColumnID());
    record.m_bAllowAutomaticFit = brain != nullptr && brain->GetAllowAutomaticCurveFit();
    if (document != nullptr)
        record.m_CustomFunctions = document->GetCustomCurveFits();
    GPage* page = CurrentPage();
    if (trace == 0 || !AssertCheck(page != nullptr, kSourceName, __LINE__))
        return 1;
    // The dialog makes the fit's model in the data world as it opens: the step is recorded
    // before, so that Undo takes the model away with the box, and withdrawn when the dialog is
    // cancelled (which deletes the model again).
    const GUndoStepStack redoBefore = GetRedoStack();
    const int64_t stepsBefore = GetUndoStepsPushed();
    if (!page->RecordPageAndDataUndo(GGraphMsg::kNewCurveFit, false))
        return 1;
    if (!GUIHelperDataCurveFit::RunCurveFitDialog(&record)) {
        for (int64_t n = GetUndoStepsPushed() - stepsBefore; n > 0 && GetUndoStackSize() > 0; --n)
            WithdrawNewestUndoStep(redoBefore);
        return 1;
    }
    std::unique_ptr<GUIHelperDataCurveFit> box(record.m_pBox);
    if (document != nullptr)
        document->SetCustomCurveFits(record.m_CustomFunctions);
    box->SetTextColor(GDrawing::GetNamedColor(GDrawing::kNamedColorBlack));

    const int32_t boxTrace = box->GetTraceColumnID();
    GDataWorld* world = World();
    AssertCheck(world != nullptr && world->GetDataObject(boxTrace) != nullptr, kSourceName,
                __LINE__);
    GUIHelperDataCurveFit* placed = box.release();
    PlaceNewHelper(placed, boxTrace);
    AddTrace(placed->GetFunctionID(), GetBaseColumnForTrace(trace));
    // The model's trace has made the box recompute its lines on this graph: it is placed
    // again with the size they give it, clear of the boxes before it.
    placed->SettleNearData();
    Invalidate();
    GFunctionModel* model = placed->GetFunctionModel();
    if (model != nullptr)
        model->SetColor(GDrawing::GetNamedColor(GDrawing::kNamedColorBlack));
    if (record.m_bMakeColumn && record.m_DataSetNames.size() == 1 && model != nullptr)
        MakeFittedColumn(placed, model, record.m_DataSetNames.front());
    return 1;
}
