/*
 * Builds a linear fit without showing a dialog and leaves its result box in the record. A
 * temporary preview graph takes the base column and trace of the record's graph, and supplies the
 * x range for the box. The model is made in the data world's set and linked to the box by ID. At
 * the end the box is separated from the preview, which is then deleted.
 */
#include "tests/support/StraightLineFitDialog.h"

#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTemporaryObjects.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Graphs/GCurveFitDialogData.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "GSource/Graphs/GUIHelperDataCurveFit.h"
#include "Resources/StringIDs.h"

void FitStraightLineInCurveFitDialog(GCurveFitDialogData& record)
{
    GApplicationBrain* brain = GetApplicationBrain();
    GTemporaryObjects* temporary = brain->GetTemporaryObjects();
    auto* graph = dynamic_cast<GUIGraphCartesian*>(GetDocumentObjectPtr(record.m_nGraphID));
    auto* preview = dynamic_cast<GUIGraphCartesian*>(
        GStdObject::AllocateObject(GObjectTypeCode::kPageGraphCartesian, temporary));
    // On this return the record's m_pBox is left as the caller set it.
    if (graph == nullptr || preview == nullptr)
        return;
    temporary->AddChild(preview);
    preview->SetBaseColumnID(graph->GetBaseColumnID(), true);
    preview->AddTrace(record.m_nTraceColumnID);
    auto* box = dynamic_cast<GUIHelperDataCurveFit*>(
        GStdObject::AllocateObject(GObjectTypeCode::kPageHelperDataCurveFit, temporary));
    preview->AttachSubordinate(box);
    box->ResetBounds();
    box->SetSelected(true);
    SendMessageToBrain(GTempMsg::kAddFunctionToDataWorld, nullptr);
    GDataSet* models = brain->GetDataWorld()->FindDataSetByName(
        LoadResourceString(GStringID::kCurveFitFunctionsSetName));
    // The string ID is the first model name's ID plus the model type, so the name follows the
    // type.
    GFunctionModel* model = models->NewFunctionModel(
        LoadResourceString(GStringID::kFirstModelName + GFunctionModel::kLinear));
    std::vector<std::string> names;
    model->SetModelType(GFunctionModel::kLinear, 2, 2.0, names);
    box->SetFunctionID(model->GetID());
    const GValueRange range = preview->GetTraceXRange(record.m_nTraceColumnID);
    box->SetRangeAndTrace(range.first, range.second, record.m_nTraceColumnID);
    // The box must leave both the temporary objects and the preview before the preview is deleted,
    // because the record goes on pointing to it.
    temporary->DetachChild(box);
    record.m_pBox = box;
    preview->DetachSubordinate(box->GetID());
    temporary->DetachChild(preview);
    delete preview;
}
