// GPage: the option routines, one per kind of page object, each editing the options of one or
// several objects of the kind through one dialog (see GOptionRoutine.h). Each kind's class
// registers how its objects are read, written and shown in their dialog; the page fixes the
// undo step and the notices.
#include <algorithm>

#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GPageObjectKind.h"
#include "GSource/Document/GDialogFrontEnds.h"
#include "GSource/Document/GOptionRoutine.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GCartesianGraphOptions.h"
#include "GSource/Graphs/GCurveFitOptions.h"
#include "GSource/Graphs/GFFTGraphOptions.h"
#include "GSource/Graphs/GHistogramGraphOptions.h"
#include "GSource/Graphs/GIntegralOptions.h"
#include "GSource/Graphs/GLegendOptions.h"
#include "GSource/Graphs/GPointsTangentOptions.h"
#include "GSource/Graphs/GStatisticsOptions.h"
#include "GSource/Graphs/GUIHelperDataCurveFit.h"
#include "GSource/PageObjects/GOvalAndRectOptions.h"
#include "GSource/PageObjects/GTableOptions.h"
#include "GSource/PageObjects/GTextStyleOptions.h"

namespace {

// The page alone is recorded.
GOptionPlan PagePlan(int32_t undoMessage)
{
    GOptionPlan plan;
    plan.undoMessage = undoMessage;
    return plan;
}

// Graphs whose options choose data: the data world, the sources and the browser are recorded
// too, and the data browser is brought up to date.
GOptionPlan DataGraphPlan(int32_t undoMessage)
{
    GOptionPlan plan = PagePlan(undoMessage);
    plan.undoDataWorld = plan.undoSourceServer = plan.undoDataBrowser = true;
    plan.updatesDataBrowser = true;
    return plan;
}

GOptionPlan ResultBoxPlan(int32_t undoMessage)
{
    GOptionPlan plan = PagePlan(undoMessage);
    plan.updatesResultBoxes = true;
    return plan;
}

template <class Record>
int32_t RunFor(GUIObjectList objects, const GOptionPlan& plan)
{
    return GOptionRoutine::Run(std::move(objects), plan, GOptionAccess<Record>::Registered());
}

// One graph's axis part through the axis dialog front-end.
int32_t EditAxisOptions(GUIObject* graph, bool (*show)(GCartesianGraphOptions&))
{
    if (graph == nullptr)
        return -1;
    const GOptionAccess<GCartesianGraphOptions>& access =
        GOptionAccess<GCartesianGraphOptions>::Registered();
    const GOptionPlan plan = PagePlan(GGraphMsg::kOnGraphCartesianOptions);
    if (!AssertCheck(access.IsComplete() && access.isKind(graph), GOptionRoutine::kSourceName,
                     __LINE__))
        return GOptionRoutine::Finish(plan);
    GCartesianGraphOptions record = access.read(graph);
    if (show(record) && GOptionRoutine::RecordCheckpoint(plan))
        GOptionRoutine::Apply({graph}, record, access);
    return GOptionRoutine::Finish(plan);
}

// The fit boxes of the list that are linear fits (linear set) or not.
GUIObjectList FitBoxesOfKind(const GUIObjectList& boxes, bool linear)
{
    GUIObjectList kept;
    for (GUIObject* box : boxes) {
        const auto* fit = dynamic_cast<const GUIHelperDataCurveFit*>(box);
        if (fit != nullptr && fit->IsLinearFit() == linear)
            kept.push_back(box);
    }
    return kept;
}

}  // namespace

bool GPage::IsOptionCommand(int32_t message)
{
    // Besides each kind's own: the axis options of a cartesian graph, and the linear fit's
    // options (a fit box's other command).
    return IsPageObjectOptionsCommand(message) || message == GGraphMsg::kOnGraphXAxisOptions ||
           message == GGraphMsg::kOnGraphYAxisOptions ||
           message == GPageMsg::kHelperLinearFitOptions;
}

// The objects a command edits: the given object alone when the command names one, else the
// selected objects of the command's kind (group members included). The routine runs only when
// there is something to edit: the commands are offered only then, and an empty list would be
// reported as a fault of the routine.
int32_t GPage::RouteOptionCommand(int32_t message, void* data)
{
    using namespace GObjectTypeCode;
    auto* given = static_cast<GUIObject*>(data);
    const auto givenOr = [this, given](int32_t type) {
        return given != nullptr ? GUIObjectList{given} : GetSelectedObjectsOfType(type);
    };
    GUIObjectList objects;
    switch (message) {
    case GGraphMsg::kOnGraphXAxisOptions: return EditXAxisOptions(given);
    case GGraphMsg::kOnGraphYAxisOptions: return EditYAxisOptions(given);
    case GGraphMsg::kOnGraphCartesianOptions: objects = givenOr(kPageGraphCartesian); break;
    case GGraphMsg::kOnGraphHistogramOptions: objects = givenOr(kPageGraphHistogram); break;
    case GGraphMsg::kOnGraphFFTOptions: objects = givenOr(kPageGraphFFT); break;
    case GPageMsg::kOvalOptions: objects = GetSelectedObjectsOfType(kPageOval); break;
    case GPageMsg::kRectangleOptions: objects = GetSelectedObjectsOfType(kPageRectangle); break;
    case GPageMsg::kTableOptions: objects = GetSelectedObjectsOfType(kPageTable); break;
    case GPageMsg::kTextOptions: objects = givenOr(kPageText); break;
    case GPageMsg::kHelperExamineOptions:
        objects = GetSelectedObjectsOfType(kPageHelperPointsTangent);
        break;
    case GPageMsg::kHelperLegendOptions:
        objects = GetSelectedObjectsOfType(kPageHelperLegend);
        break;
    case GPageMsg::kHelperLinearFitOptions:
    case GPageMsg::kHelperCurveFitOptions:
        objects = FitBoxesOfKind(GetSelectedObjectsOfType(kPageHelperDataCurveFit),
                                 message == GPageMsg::kHelperLinearFitOptions);
        break;
    case GPageMsg::kHelperStatisticsOptions:
        objects = GetSelectedObjectsOfType(kPageHelperDataStatistics);
        break;
    case GPageMsg::kHelperIntegralOptions:
        objects = GetSelectedObjectsOfType(kPageHelperDataIntegral);
        break;
    default: return 0;
    }
    if (objects.empty())
        return 0;
    return RunOptionRoutine(message, std::move(objects));
}

namespace {

// The option command of an object's kind; 0 for kinds without options here. A cartesian graph
// chooses its dialog by the place clicked (its own EditOptions), and a fit box's command is the
// linear fit's or the curve fit's.
int32_t OptionCommandOfKind(const GUIObject* object)
{
    const int32_t type = object->GetType();
    if (type == GObjectTypeCode::kPageGraphCartesian)
        return 0;
    if (type == GObjectTypeCode::kPageHelperDataCurveFit) {
        const auto* fit = dynamic_cast<const GUIHelperDataCurveFit*>(object);
        if (fit == nullptr)
            return 0;
        return fit->IsLinearFit() ? GPageMsg::kHelperLinearFitOptions
                                  : GPageMsg::kHelperCurveFitOptions;
    }
    const GPageObjectKind* kind = FindPageObjectKindOfType(type);
    return kind != nullptr ? kind->optionsCommand : 0;
}

}  // namespace

int32_t GPage::EditObjectOptions(GUIObject* object)
{
    const int32_t message = object != nullptr ? OptionCommandOfKind(object) : 0;
    return message != 0 ? RunOptionRoutine(message, {object}) : 0;
}

int32_t GPage::EditOptionsOfSelectionWith(GUIObject* object)
{
    const int32_t message = object != nullptr ? OptionCommandOfKind(object) : 0;
    if (message == 0)
        return 0;
    GUIObjectList objects = GetSelectedObjectsOfType(object->GetType());
    if (std::find(objects.begin(), objects.end(), object) == objects.end())
        objects = {object};
    return RunOptionRoutine(message, std::move(objects));
}

int32_t GPage::RunOptionRoutine(int32_t message, GUIObjectList objects)
{
    switch (message) {
    case GGraphMsg::kOnGraphCartesianOptions: return EditCartesianGraphOptions(std::move(objects));
    case GGraphMsg::kOnGraphHistogramOptions: return EditHistogramGraphOptions(std::move(objects));
    case GGraphMsg::kOnGraphFFTOptions: return EditFFTGraphOptions(std::move(objects));
    case GPageMsg::kOvalOptions: return EditOvalOptions(std::move(objects));
    case GPageMsg::kRectangleOptions: return EditRectangleOptions(std::move(objects));
    case GPageMsg::kTableOptions: return EditTableOptions(std::move(objects));
    case GPageMsg::kTextOptions: return EditTextOptions(std::move(objects));
    case GPageMsg::kHelperExamineOptions: return EditPointsTangentOptions(std::move(objects));
    case GPageMsg::kHelperLegendOptions: return EditLegendOptions(std::move(objects));
    case GPageMsg::kHelperLinearFitOptions: return EditCurveFitOptions(std::move(objects), true);
    case GPageMsg::kHelperCurveFitOptions: return EditCurveFitOptions(std::move(objects), false);
    case GPageMsg::kHelperStatisticsOptions: return EditStatisticsOptions(std::move(objects));
    case GPageMsg::kHelperIntegralOptions: return EditIntegralOptions(std::move(objects));
    default: return 0;
    }
}

int32_t GPage::EditCartesianGraphOptions(GUIObjectList objects)
{
    return RunFor<GCartesianGraphOptions>(std::move(objects),
                                          PagePlan(GGraphMsg::kOnGraphCartesianOptions));
}

int32_t GPage::EditXAxisOptions(GUIObject* graph)
{
    return EditAxisOptions(graph, &ShowXAxisOptionsDialog);
}

int32_t GPage::EditYAxisOptions(GUIObject* graph)
{
    return EditAxisOptions(graph, &ShowYAxisOptionsDialog);
}

int32_t GPage::EditHistogramGraphOptions(GUIObjectList objects)
{
    return RunFor<GHistogramGraphOptions>(std::move(objects),
                                          DataGraphPlan(GGraphMsg::kOnGraphHistogramOptions));
}

int32_t GPage::EditFFTGraphOptions(GUIObjectList objects)
{
    return RunFor<GFFTGraphOptions>(std::move(objects),
                                    DataGraphPlan(GGraphMsg::kOnGraphFFTOptions));
}

int32_t GPage::EditOvalOptions(GUIObjectList objects)
{
    return EditShapeOptions(std::move(objects), GObjectTypeCode::kPageOval);
}

int32_t GPage::EditRectangleOptions(GUIObjectList objects)
{
    return EditShapeOptions(std::move(objects), GObjectTypeCode::kPageRectangle);
}

int32_t GPage::EditShapeOptions(GUIObjectList objects, int32_t type)
{
    const int32_t message =
        type == GObjectTypeCode::kPageOval ? GPageMsg::kOvalOptions : GPageMsg::kRectangleOptions;
    return RunFor<GOvalAndRectOptions>(std::move(objects), PagePlan(message));
}

int32_t GPage::EditTableOptions(GUIObjectList objects)
{
    GOptionPlan plan = PagePlan(GPageMsg::kTableOptions);
    // A cell being edited is finished first, so its text is not lost to the new options.
    plan.prepare = [](GUIObject* table) { table->DeactivateEdit(false); };
    return RunFor<GTableOptions>(std::move(objects), plan);
}

// A text box's registered read ends its in-place edit when the editor holds a selection, so
// the new style is not applied to the selection alone.
int32_t GPage::EditTextOptions(GUIObjectList objects)
{
    return RunFor<GTextStyleOptions>(std::move(objects), PagePlan(GPageMsg::kTextOptions));
}

int32_t GPage::EditPointsTangentOptions(GUIObjectList objects)
{
    return RunFor<GPointsTangentOptions>(std::move(objects),
                                         PagePlan(GPageMsg::kHelperExamineOptions));
}

int32_t GPage::EditLegendOptions(GUIObjectList objects)
{
    return RunFor<GLegendOptions>(std::move(objects), PagePlan(GPageMsg::kHelperLegendOptions));
}

// A fit box's registered read marks the uncertainty unavailable unless the box uses fit method
// 1; the fold keeps the mark only while every box has it. Variant 1 is the linear-fit dialog.
int32_t GPage::EditCurveFitOptions(GUIObjectList objects, bool linear)
{
    const int32_t message =
        linear ? GPageMsg::kHelperLinearFitOptions : GPageMsg::kHelperCurveFitOptions;
    return GOptionRoutine::Run(std::move(objects), ResultBoxPlan(message),
                               GOptionAccess<GCurveFitOptions>::Registered(), linear ? 1 : 0);
}

int32_t GPage::EditStatisticsOptions(GUIObjectList objects)
{
    return RunFor<GStatisticsOptions>(std::move(objects),
                                      ResultBoxPlan(GPageMsg::kHelperStatisticsOptions));
}

int32_t GPage::EditIntegralOptions(GUIObjectList objects)
{
    return RunFor<GIntegralOptions>(std::move(objects),
                                    ResultBoxPlan(GPageMsg::kHelperIntegralOptions));
}
