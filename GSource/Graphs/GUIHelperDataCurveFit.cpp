#include "GSource/Graphs/GUIHelperDataCurveFit.h"

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GDialogRunner.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Graphs/GCurveFitDialogData.h"
#include "GSource/Graphs/GUIGraph.h"
#include "GSource/Math/GFunctionModel.h"

namespace {

constexpr const char* kSourceName = "GSource/GUIHelperDataCurveFit";
constexpr int kCurveFitFunctionsSetName = 20174;  // "&&^% CurveFitFunctions %^&&"
constexpr int kLinearModelName = 20096;           // "mx+b"
constexpr int32_t kLinearModel = 1;

}  // namespace

GUIHelperDataCurveFit::GUIHelperDataCurveFit()
{
    SetType(GObjectTypeCode::kPageHelperDataCurveFit);
}

GUIHelperDataCurveFit::GUIHelperDataCurveFit(int32_t type, GStdObject* parent)
    : GUIHelperData(type, parent)
{}

GUIHelperDataCurveFit::GUIHelperDataCurveFit(GStdObject* source) : GUIHelperData(source)
{
    CopyFrom(source);
}

void GUIHelperDataCurveFit::CopyFrom(GStdObject* source)
{
    if (!AssertCheck(source != nullptr, kSourceName, __LINE__))
        return;
    GUIHelperData::CopyFrom(source);
    const auto* box = dynamic_cast<GUIHelperDataCurveFit*>(source);
    if (box == nullptr)
        return;
    m_nTraceColumnID = box->m_nTraceColumnID;
    m_nBaseColumnID = box->m_nBaseColumnID;
    m_nFunctionID = box->m_nFunctionID;
    m_nColumnID = box->m_nColumnID;
    m_bFitValid = box->m_bFitValid;
}

void GUIHelperDataCurveFit::CopyInto(GStdObject* target)
{
    CopyIntoBase(target);
    if (target != nullptr)
        target->CopyFrom(this);
}

int32_t GUIHelperDataCurveFit::CopyDataFrom(GStdObject* snapshot)
{
    if (!AssertCheck(snapshot != nullptr, kSourceName, __LINE__))
        return 0;
    CopyFrom(snapshot);
    const int32_t answer = CopyDataFromBase(snapshot);
    Invalidate();
    return answer;
}

GUndoObject::Deleter GUIHelperDataCurveFit::GetUndoDataDeleter()
{
    return &GStdUndoObject::DeleteUndoData;
}

GFunctionModel* GUIHelperDataCurveFit::GetFunctionModel() const
{
    GApplicationBrain* brain = GetApplicationBrain();
    GDataWorld* world = brain != nullptr ? brain->GetDataWorld() : nullptr;
    GDataSet* models = world != nullptr
                           ? world->FindDataSetByName(LoadResourceString(kCurveFitFunctionsSetName))
                           : nullptr;
    if (models == nullptr || m_nFunctionID == 0)
        return nullptr;
    return dynamic_cast<GFunctionModel*>(models->GetDataObject(m_nFunctionID));
}

void GUIHelperDataCurveFit::FillFittedColumn() {}

// The fit itself is computed when the box learns to compute; until then it stays invalid.
void GUIHelperDataCurveFit::CreateLinearModel()
{
    SendMessageToBrain(GTempMsg::kAddFunctionToDataWorld, nullptr);
    GApplicationBrain* brain = GetApplicationBrain();
    GDataWorld* world = brain != nullptr ? brain->GetDataWorld() : nullptr;
    GDataSet* models = world != nullptr
                           ? world->FindDataSetByName(LoadResourceString(kCurveFitFunctionsSetName))
                           : nullptr;
    if (!AssertCheck(models != nullptr, kSourceName, __LINE__))
        return;
    GFunctionModel* model = models->NewFunctionModel(LoadResourceString(kLinearModelName));
    if (model == nullptr)
        return;
    std::vector<std::string> names{"m(Slope)", "b(Y-Intercept)"};
    model->SetModelType(kLinearModel, 1, 1.0, names);
    m_nFunctionID = model->GetID();
    SetPrecision(brain->GetDefaultFitPrecision());
    SetPrecisionDecimal(brain->GetDefaultFitPrecisionDecimal());
    auto* graph = dynamic_cast<GUIGraph*>(GetDocumentObjectPtr(GetSubordinateToID()));
    if (AssertCheck(graph != nullptr, kSourceName, __LINE__))
        graph->AddTrace(m_nFunctionID, graph->GetBaseColumnForTrace(m_nTraceColumnID));
    RebuildContent(true);
    Invalidate();
}

bool GUIHelperDataCurveFit::RunCurveFitDialog(GCurveFitDialogData* record)
{
    const bool accepted = RunDialogOnCopy(record, [](GCurveFitDialogData& edited) {
        return GetDialogRunner().RunCurveFitDialog(&edited);
    });
    if (!accepted || record->m_pBox == nullptr)
        return false;
    // A box without a valid fit is not placed: it goes again here.
    if (!record->m_pBox->IsFitValid()) {
        delete record->m_pBox;
        record->m_pBox = nullptr;
        return false;
    }
    return true;
}
