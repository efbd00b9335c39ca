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
    if (!show(record))
        return GOptionRoutine::Finish(plan);
    return GOptionRoutine::ApplyAccepted({graph}, record, plan, access);
}

// The fit boxes of the list that are linear fits (Linear set) or not: the fit box's two
// commands, the linear fit's and the curve fit's options.
template <bool Linear>
GUIObjectList FitBoxesOnly(const GUIObjectList& boxes)
{
    GUIObjectList kept;
    for (GUIObject* box : boxes) {
        const auto* fit = dynamic_cast<const GUIHelperDataCurveFit*>(box);
        if (fit != nullptr && fit->IsLinearFit() == Linear)
            kept.push_back(box);
    }
    return kept;
}

// A command that edits the options of one kind's objects through the kind's routine. Sent
// without an object, it edits the selected objects of its kind (the kinds table names the kind
// of each command; narrowed where one kind has two commands); a command that takes a given
// object edits that object alone when it names one.
struct GOptionCommand {
    int32_t message = 0;
    bool takesGivenObject = false;
    GUIObjectList (*narrow)(const GUIObjectList&) = nullptr;
    int32_t (*run)(GPage&, GUIObjectList) = nullptr;
};

// A routine of the page that takes the objects alone, as a row's routine.
template <int32_t (GPage::*Routine)(GUIObjectList)>
int32_t Call(GPage& page, GUIObjectList objects)
{
    return (page.*Routine)(std::move(objects));
}

template <bool Linear>
int32_t EditFitOptions(GPage& page, GUIObjectList objects)
{
    return page.EditCurveFitOptions(std::move(objects), Linear);
}

// Every option command of the page's object kinds, one row each.
constexpr GOptionCommand kOptionCommands[] = {
    {GGraphMsg::kOnGraphCartesianOptions, true, nullptr, Call<&GPage::EditCartesianGraphOptions>},
    {GGraphMsg::kOnGraphHistogramOptions, true, nullptr, Call<&GPage::EditHistogramGraphOptions>},
    {GGraphMsg::kOnGraphFFTOptions, true, nullptr, Call<&GPage::EditFFTGraphOptions>},
    {GPageMsg::kOvalOptions, false, nullptr, Call<&GPage::EditOvalOptions>},
    {GPageMsg::kRectangleOptions, false, nullptr, Call<&GPage::EditRectangleOptions>},
    {GPageMsg::kTableOptions, false, nullptr, Call<&GPage::EditTableOptions>},
    {GPageMsg::kTextOptions, true, nullptr, Call<&GPage::EditTextOptions>},
    {GPageMsg::kHelperExamineOptions, false, nullptr, Call<&GPage::EditPointsTangentOptions>},
    {GPageMsg::kHelperLegendOptions, false, nullptr, Call<&GPage::EditLegendOptions>},
    {GPageMsg::kHelperLinearFitOptions, false, FitBoxesOnly<true>, EditFitOptions<true>},
    {GPageMsg::kHelperCurveFitOptions, false, FitBoxesOnly<false>, EditFitOptions<false>},
    {GPageMsg::kHelperStatisticsOptions, false, nullptr, Call<&GPage::EditStatisticsOptions>},
    {GPageMsg::kHelperIntegralOptions, false, nullptr, Call<&GPage::EditIntegralOptions>},
};

const GOptionCommand* FindOptionCommand(int32_t message)
{
    const auto* found = std::find_if(
        std::begin(kOptionCommands), std::end(kOptionCommands),
        [message](const GOptionCommand& command) { return command.message == message; });
    return found != std::end(kOptionCommands) ? found : nullptr;
}

}  // namespace

bool GPage::IsOptionCommand(int32_t message)
{
    // Besides each kind's own: the axis options of a cartesian graph.
    return FindOptionCommand(message) != nullptr || message == GGraphMsg::kOnGraphXAxisOptions ||
           message == GGraphMsg::kOnGraphYAxisOptions;
}

// The objects a command edits: the given object alone when the command names one, else the
// selected objects of the command's kind (group members included). The routine runs only when
// there is something to edit: the commands are offered only then, and an empty list would be
// reported as a fault of the routine.
int32_t GPage::RouteOptionCommand(int32_t message, void* data)
{
    auto* given = static_cast<GUIObject*>(data);
    if (message == GGraphMsg::kOnGraphXAxisOptions)
        return EditXAxisOptions(given);
    if (message == GGraphMsg::kOnGraphYAxisOptions)
        return EditYAxisOptions(given);
    const GOptionCommand* command = FindOptionCommand(message);
    if (command == nullptr)
        return 0;
    GUIObjectList objects = given != nullptr && command->takesGivenObject
                                ? GUIObjectList{given}
                                : GetSelectedObjectsOfType(GetTypeOfOptionsCommand(message));
    if (command->narrow != nullptr)
        objects = command->narrow(objects);
    if (objects.empty())
        return 0;
    return command->run(*this, std::move(objects));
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
    const GOptionCommand* command = FindOptionCommand(message);
    return command != nullptr ? command->run(*this, std::move(objects)) : 0;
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
