// GCalcColumnSource: configuration through the definition dialog (new column or edit) and
// without one, and the common step that defines the engine function and brings the pipes and
// output columns in line with a definition.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Math/GMathEngine.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GCalcColumnSource";

GDataWorld* DataWorld()
{
    return dynamic_cast<GDataWorld*>(GetObjectPtrFromID(GFixedObjectID::kDataWorld));
}

GMathEngine* MathEngine()
{
    return dynamic_cast<GMathEngine*>(GetObjectPtrFromID(GFixedObjectID::kMathEngine));
}

bool NameIsTaken(std::string candidate)
{
    return SendMessageToID(GFixedObjectID::kDataWorld, GDataMsg::kGetObjectIDByName, &candidate) >
           0;
}

}  // namespace

void GCalcColumnSource::MakeDefaultColumnNames(std::string* name, std::string* shortName)
{
    const std::string stem = LoadResourceString(GStringID::kDefaultName) + " ";
    int n = 1;
    // A multi-output column of the name takes it too: its first output is "name.1".
    while (NameIsTaken(stem + std::to_string(n)) || NameIsTaken(stem + std::to_string(n) + ".1"))
        ++n;
    if (name != nullptr)
        *name = stem + std::to_string(n);
    if (shortName != nullptr)
        *shortName = LoadResourceString(GStringID::kDefaultShortName) + std::to_string(n);
}

void GCalcColumnSource::PrepareNewColumnRecord(GCalcColumnDialogData& record)
{
    GCalcColumnDefinition& definition = record.m_Definition;
    MakeDefaultColumnNames(&definition.m_Name, &definition.m_ShortName);
    definition.m_Expression.clear();
    record.m_bEditingExisting = false;
    m_FunctionName = MakeFunctionName();
    definition.m_FunctionName = m_FunctionName;
    // The data sets selected in the data browser, the normal ones only.
    std::vector<int32_t> selected;
    SendMessageToBrain(GDataMsg::kGetSelectedDataSets, &selected);
    definition.m_DataSetChoice.m_DataSetIDs.clear();
    for (int32_t id : selected) {
        const auto* set = dynamic_cast<GDataSet*>(GetDataObjectPtr(id));
        if (set != nullptr && set->IsNormalDataSet())
            definition.m_DataSetChoice.m_DataSetIDs.push_back(id);
    }
    definition.m_DataSetChoice.m_bCreateNewDataSet = false;
    definition.m_Units.clear();
    GDataWorld* world = DataWorld();
    if (!AssertCheck(world != nullptr, kSourceName, __LINE__))
        return;
    record.m_Options = NewColumnDisplayOptions(*world);
    world->SetDefaultColumnAppearance(&record.m_Options, definition.m_DataSetChoice.m_DataSetIDs);
}

GColumnOptions GCalcColumnSource::NewColumnDisplayOptions(GDataWorld& world)
{
    GColumnOptions options = world.GetNewColumnDialogData().m_Options;
    // Decimal places suit the numbers typed into a column, not what is computed from them
    // (1/V of volumes in one place shows 0.1 in every row): a new calculated column counts
    // significant figures, the default's unless the newest column counts them too.
    if (options.m_bPrecisionDecimal) {
        const GColumnOptions defaults = GColumn::GetDefaultDialogData().m_Options;
        options.m_bPrecisionDecimal = defaults.m_bPrecisionDecimal;
        options.m_nPrecision = defaults.m_nPrecision;
    }
    return options;
}

void GCalcColumnSource::LetShortNameFollowName(const GCalcColumnDefinition& offered,
                                               GCalcColumnDefinition* edited)
{
    if (edited != nullptr)
        edited->m_ShortName = GData::ShortNameFollowingName(offered.m_Name, offered.m_ShortName,
                                                            edited->m_Name, edited->m_ShortName);
}

bool GCalcColumnSource::RecordEditCheckpoint()
{
    GApplicationBrain* brain = GetApplicationBrain();
    GDataWorld* world = DataWorld();
    if (brain == nullptr || world == nullptr)
        return true;
    // The snapshots keep the objects' settings, not their cells.
    GDataWorld::CloneAllDataBracket bracket(world, nullptr);
    return brain->RecordUndoCheckpoint(GDataMsg::kEditColumns, false, true, true, true, true);
}

bool GCalcColumnSource::UserConfigure(void* data)
{
    // Histogram and FFT sources are configured by their graphs.
    if (GetFilterMode() == kSingleListenedPipe || IsUndoSnapshot())
        return false;
    auto* options = static_cast<GColumnOptions*>(data);
    GCalcColumnDialogData record;
    record.m_Definition = GetDefinition();
    record.m_bEditingExisting = true;
    record.m_SourceRef = GetTypeAndID();
    if (GetPipeCount() == 0) {
        PrepareNewColumnRecord(record);
    } else {
        // The name-in-use check looks in the data sets of the columns being edited.
        record.m_Definition.m_InputColumnIDs = GetAllOutputIDs();
        if (options != nullptr)
            record.m_Options = *options;
    }
    GMathEngine* math = MathEngine();
    GDataWorld* world = DataWorld();
    if (!AssertCheck(math != nullptr && world != nullptr, kSourceName, __LINE__))
        return false;
    GCalcColumnPickLists& lists = record.m_Definition.m_PickLists;
    lists.m_FunctionNames = math->GetFunctionCallTexts();
    lists.m_ConstantNames = math->GetVariableNames();
    lists.m_CalculatorFunctions = math->GetFunctionSignatures();
    if (world->GetColumnNames(false).empty()) {
        MessageBoxOK(GStringID::kNoColumnsMessage);
        return false;
    }
    const GColumnOptions offered = record.m_Options;
    if (!OSEditCalculatedColumn(&record))
        return false;
    // A new column's checkpoint was taken when the source was made.
    if (options != nullptr && !RecordEditCheckpoint())
        return false;
    const std::vector<std::pair<int, GShownPrecision>> decidedBefore = DecidedOutputDisplays();
    const bool applied = ApplyDialogDefinition(&record.m_Definition);
    ApplyColumnOptions(&record.m_Options);
    // A display left as offered is no choice of the user's: the values decide it.
    if (DisplayChanged(offered, record.m_Options))
        MarkOutputDisplayChosen();
    DecideOutputDisplay();
    ReleaseDecidedDisplays(decidedBefore);
    SendMessageToID(GFixedObjectID::kDataBrowser, GQZMsg::kUpdateDataBrowser, nullptr);
    return applied;
}

bool GCalcColumnSource::ApplyDialogDefinition(GCalcColumnDefinition* definition)
{
    if (!AssertCheck(definition != nullptr, kSourceName, __LINE__))
        return false;
    m_InputColumnIDs = definition->m_InputColumnIDs;
    // Only the shown data sets that hold every column the expression names.
    FindDataSetsForExpression(definition->m_Expression, nullptr,
                              &definition->m_DataSetChoice.m_DataSetIDs);
    m_TargetDataSets.m_DataSetIDs = definition->m_DataSetChoice.m_DataSetIDs;
    m_bAddToGraphAsBase = definition->m_bAddToGraphAsBase;
    const bool applied = ApplyDefinition(definition);
    if (applied)
        FilterAllData();
    return applied;
}

bool GCalcColumnSource::Configure(void* data)
{
    if (data != nullptr)
        return ApplyDefinition(static_cast<GCalcColumnDefinition*>(data));
    GCalcColumnDefinition own = GetDefinition();
    return ApplyDefinition(&own);
}

bool GCalcColumnSource::ApplyDefinition(GCalcColumnDefinition* definition)
{
    if (!AssertCheck(definition != nullptr, kSourceName, __LINE__))
        return false;
    if (SetExpression(&definition->m_Expression) == -1)
        return false;
    GCalcColumnDefinition stored = *definition;
    // A definition without a function name keeps the one the function was just made under.
    if (stored.m_FunctionName.empty())
        stored.m_FunctionName = m_FunctionName;
    SetDefinition(stored);
    bool answer = false;
    if (GetFilterMode() == kWholePipes) {
        std::vector<GDataPipe> pipes;
        answer = BuildPipes(&pipes);
        if (GetPipeCount() > 0)
            answer = ReconcilePipes(&pipes);
        for (GDataPipe& pipe : pipes) {
            if (AssertCheck(FitPipe(&pipe), kSourceName, __LINE__))
                AddPipe(pipe);
        }
    } else {
        SyncSinglePipeInputs();
        for (GDataPipe& pipe : GetPipes())
            AssertCheck(FitPipe(&pipe), kSourceName, __LINE__);
    }
    // The fitter of a histogram or FFT source has named its outputs after their inputs; the
    // source's own name is for the columns of a calculated column.
    if (GetFilterMode() == kWholePipes) {
        for (GDataPipe& pipe : GetPipes())
            RelabelPipeOutputs(&pipe);
    }
    DecideOutputDisplay();
    return answer;
}

bool GCalcColumnSource::DisplayChanged(const GColumnOptions& offered, const GColumnOptions& edited)
{
    const bool placesChanged = edited.m_bHasPrecisionDecimal &&
                               (!offered.m_bHasPrecisionDecimal ||
                                edited.m_bPrecisionDecimal != offered.m_bPrecisionDecimal);
    const bool digitsChanged =
        edited.m_bHasPrecision &&
        (!offered.m_bHasPrecision || edited.m_nPrecision != offered.m_nPrecision);
    return placesChanged || digitsChanged;
}

void GCalcColumnSource::MarkOutputDisplayChosen()
{
    for (int id : GetAllOutputIDs()) {
        if (auto* column = dynamic_cast<GColumn*>(GetDataObjectPtr(id)))
            column->SetDisplayChosen(true);
    }
}

std::vector<std::pair<int, GShownPrecision>> GCalcColumnSource::DecidedOutputDisplays()
{
    std::vector<std::pair<int, GShownPrecision>> decided;
    GDataPipeFitter* fitter = GetPipeFitter();
    if (fitter == nullptr)
        return decided;
    for (const GDataPipe& pipe : GetPipes()) {
        for (std::size_t i = 0; i < pipe.m_Outputs.size(); ++i) {
            if (const std::optional<GShownPrecision> display =
                    fitter->ComputedDisplay(pipe, this, i))
                decided.emplace_back(pipe.m_Outputs[i], *display);
        }
    }
    return decided;
}

void GCalcColumnSource::ReleaseDecidedDisplays(
    const std::vector<std::pair<int, GShownPrecision>>& before)
{
    GDataWorld* world = DataWorld();
    if (before.empty() || world == nullptr || IsUndoSnapshot())
        return;
    const std::vector<std::pair<int, GShownPrecision>> now = DecidedOutputDisplays();
    // Taken before any output changes: the newest column may be one of them.
    std::optional<GColumnOptions> fresh;
    for (const std::pair<int, GShownPrecision>& output : before) {
        const int id = output.first;
        const GShownPrecision& display = output.second;
        auto* column = dynamic_cast<GColumn*>(GetDataObjectPtr(id));
        const bool decidedNow = std::any_of(
            now.begin(), now.end(), [id](const auto& decided) { return decided.first == id; });
        if (column == nullptr || column->IsDisplayChosen() || decidedNow ||
            column->IsPrecisionDecimal() != display.decimalPlaces ||
            column->GetPrecision() != display.digits)
            continue;
        if (!fresh)
            fresh = NewColumnDisplayOptions(*world);
        column->SetPrecisionDecimal(fresh->m_bPrecisionDecimal);
        column->SetPrecision(fresh->m_nPrecision);
        column->ClearCachedTexts();
        column->Broadcast(GDataMsg::kColumnAttributesChanged, column);
    }
}
