// GCalcColumnSource: column references in expressions, the checks of a definition before the
// dialog accepts it, and following an input's new name.
//
// A column is referred to by its name in double quotes. The dialog's checks run in a fixed
// order and stop at the first failure: data sets, column name, name in use, short name, the
// expression (text checks, a trial definition through the engine, self and circular
// references), data sets that hold every referenced column, and the error-bar settings.
#include <algorithm>
#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GIDLists.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GDataWorldExpressionChecks.h"
#include "GSource/Math/GMathEngine.h"
#include "GSource/Math/GQuotedSpan.h"
#include "GSource/Math/GTrialDefinition.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GCalcColumnSource";

GMathEngine* MathEngine()
{
    return dynamic_cast<GMathEngine*>(GetObjectPtrFromID(GFixedObjectID::kMathEngine));
}

GDataWorld* DataWorld()
{
    return dynamic_cast<GDataWorld*>(GetObjectPtrFromID(GFixedObjectID::kDataWorld));
}

// Characters, not bytes: a UTF-8 continuation byte does not start one.
std::size_t CharacterCount(const std::string& text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The quoted name without its quotes.
std::string Unquote(const std::string& quoted) { return quoted.substr(1, quoted.size() - 2); }

void ShowNameInUse(const std::string& name)
{
    MessageBoxOK("\"" + name + "\"" + LoadResourceString(GStringID::kNameInUseMessage));
}

int CheckNewColumnDataSets(const GDataSetChoice& choice)
{
    if (choice.m_bCreateNewDataSet) {
        if (choice.m_NewDataSetName.empty()) {
            MessageBoxOK(GStringID::kEmptyNameMessage);
            return GCalcColumnSource::kBadNewDataSetName;
        }
        if (HasIllegalNameCharacter(choice.m_NewDataSetName)) {
            MessageBoxOK(GStringID::kIllegalNameMessage);
            return GCalcColumnSource::kBadNewDataSetName;
        }
    } else if (choice.m_DataSetIDs.empty()) {
        MessageBoxOK(GStringID::kNoDataSetMessage);
        return GCalcColumnSource::kNoDataSet;
    }
    return GCalcColumnSource::kAccepted;
}

int CheckColumnName(const std::string& name, int code)
{
    if (code == GCalcColumnSource::kAccepted && name.empty()) {
        MessageBoxOK(GStringID::kEmptyNameMessage);
        return GCalcColumnSource::kBadColumnName;
    }
    if (!name.empty() && HasIllegalNameCharacter(name)) {
        MessageBoxOK(GStringID::kIllegalNameMessage);
        return GCalcColumnSource::kBadColumnName;
    }
    return code;
}

// Editing: another column of the name in the data set of an edited column. New: a column of
// the name in a chosen data set.
int CheckNameInUse(const GCalcColumnDialogData& record)
{
    const GCalcColumnDefinition& definition = record.m_Definition;
    if (record.m_bEditingExisting) {
        for (int id : definition.m_InputColumnIDs) {
            auto* column = dynamic_cast<GColumn*>(GetDataObjectPtr(id));
            auto* set = column != nullptr ? dynamic_cast<GDataSet*>(column->GetParent()) : nullptr;
            if (set == nullptr)
                continue;
            const GColumn* other = set->FindColumnByName(definition.m_Name);
            if (other != nullptr && other != column) {
                ShowNameInUse(definition.m_Name);
                return GCalcColumnSource::kBadColumnName;
            }
        }
        return GCalcColumnSource::kAccepted;
    }
    for (int id : definition.m_DataSetChoice.m_DataSetIDs) {
        auto* set = dynamic_cast<GDataSet*>(GetDataObjectPtr(id));
        if (set != nullptr && set->FindColumnByName(definition.m_Name) != nullptr) {
            ShowNameInUse(definition.m_Name);
            return GCalcColumnSource::kBadColumnName;
        }
    }
    return GCalcColumnSource::kAccepted;
}

int CheckExpression(const GCalcColumnDialogData& record)
{
    std::string message;
    const int code = GCalcColumnSource::CheckExpressionText(record.m_Definition.m_Expression,
                                                            record.m_SourceRef, &message);
    if (code != GCalcColumnSource::kAccepted)
        MessageBoxOK(message);
    return code;
}

}  // namespace

int GCalcColumnSource::ValidateDialogDefinition(GCalcColumnDialogData record)
{
    const GCalcColumnDefinition& definition = record.m_Definition;
    int code = kAccepted;
    if (!record.m_bEditingExisting)
        code = CheckNewColumnDataSets(definition.m_DataSetChoice);
    code = CheckColumnName(definition.m_Name, code);
    if (code == kAccepted)
        code = CheckNameInUse(record);
    if (code == kAccepted &&
        CharacterCount(definition.m_ShortName) > CharacterCount(definition.m_Name) &&
        !MessageBoxYesNo(GStringID::kLongShortNameQuestion))
        code = kShortNameRefused;
    if (code == kAccepted && !CheckExpressionLength(definition.m_Expression, definition.m_Name))
        code = kBadExpression;
    if (code == kAccepted)
        code = CheckExpression(record);
    if (code == kAccepted) {
        std::vector<int> dataSets = definition.m_DataSetChoice.m_DataSetIDs;
        FindDataSetsForExpression(definition.m_Expression, nullptr, &dataSets);
        if (dataSets.empty()) {
            MessageBoxOK(GStringID::kNoCommonDataSetMessage);
            code = kBadExpression;
        }
    }
    const GColumnOptions& options = record.m_Options;
    if (code == kAccepted && options.m_bUseErrorCalculations && !options.m_bErrorFixed &&
        !options.m_bErrorConstant && !MessageBoxYesNo(GStringID::kPercentErrorsQuestion))
        code = kPercentErrorsRefused;
    return code;
}

int GCalcColumnSource::CheckExpressionText(const std::string& expression, GObjectRef source,
                                           std::string* message)
{
    std::string reason = ValidateColumnExpression(expression);
    if (!reason.empty()) {
        if (message != nullptr)
            *message = std::move(reason);
        return kBadExpression;
    }
    std::vector<std::string> names;
    const int code = ValidateExpression(&expression, source.m_nType, source.m_nID, &names);
    switch (code) {
    case kBadExpression: reason = LoadResourceString(GStringID::kSyntaxErrorMessage); break;
    case kCircularReference:
        reason = LoadResourceString(GStringID::kCircularMessageStart);
        for (const std::string& name : names)
            reason += " " + name;
        reason += LoadResourceString(GStringID::kCircularMessageEnd);
        break;
    case kUnknownColumn: reason = LoadResourceString(GStringID::kUnknownColumnMessage); break;
    default: break;
    }
    if (message != nullptr)
        *message = std::move(reason);
    return code;
}

bool GCalcColumnSource::CompilesByTheDialogsCheck() const
{
    if (GetFilterMode() != kWholePipes)
        return true;
    // The dialog's check without its walk through the inputs' inputs: Open and paste check
    // every source, each its own names, and a walk from each would cost the square of a chain.
    if (!ValidateColumnExpression(m_Expression).empty())
        return false;
    const int code = ValidateExpression(&m_Expression, GetType(), GetID(), nullptr,
                                        ReferenceCheck::kNamedColumnsOnly);
    return code != kBadExpression && code != kUnknownColumn;
}

int GCalcColumnSource::ValidateExpression(const std::string* expression, int sourceType,
                                          int sourceID, std::vector<std::string>* names,
                                          ReferenceCheck check)
{
    GDataWorld* world = DataWorld();
    if (!AssertCheck(MathEngine() != nullptr && world != nullptr && expression != nullptr,
                     kSourceName, __LINE__))
        return kBadExpression;
    // The columns it names are the trial function's parameters, as in the column's own.
    const std::vector<std::string> parameters = ExtractQuotedNames(*expression);
    const GTrialDefinition trial(*expression, parameters);
    int code = trial.IsDefined() ? kAccepted : kBadExpression;
    for (const std::string& parameter : parameters) {
        if (code != kAccepted)
            break;
        if (!AssertCheck(parameter.size() >= 3, kSourceName, __LINE__)) {
            code = kBadExpression;
            break;
        }
        const std::vector<int> ids = world->FindColumnIDsByName(Unquote(parameter));
        if (check == ReferenceCheck::kThroughInputs)
            code = CheckReferences(ids, sourceType, sourceID, names);
        else if (!std::all_of(ids.begin(), ids.end(), [world](int id) {
                     return dynamic_cast<GColumn*>(world->FindDescendantByID(id)) != nullptr;
                 }))
            code = kUnknownColumn;
    }
    return code;
}

int GCalcColumnSource::CheckReferences(std::vector<int> ids, int sourceType, int sourceID,
                                       std::vector<std::string>* names)
{
    GDataWorld* world = DataWorld();
    if (!AssertCheck(world != nullptr, kSourceName, __LINE__))
        return kUnknownColumn;
    const bool sourceGiven = sourceID != 0 && sourceType != 0;
    int code = kAccepted;
    // A column that passed on one path passes on every other: each is looked at once, in the
    // order a walk of every path first reaches it, so the same column is named.
    GData::VisitInputsOnce(ids, [&](int id) {
        const auto* column = dynamic_cast<GColumn*>(world->FindDescendantByID(id));
        if (column == nullptr || !sourceGiven) {
            code = kUnknownColumn;
        } else if (column->HasDataSource() && column->GetDataSourceID() == sourceID &&
                   column->GetDataSourceType() == sourceType) {
            code = kCircularReference;
            if (names != nullptr)
                names->push_back(column->GetName());
        }
        return code == kAccepted;
    });
    return code;
}

void GCalcColumnSource::FindDataSetsForExpression(std::string expression,
                                                  std::vector<std::string>* names,
                                                  std::vector<int>* dataSetIDs)
{
    GDataWorld* world = DataWorld();
    if (!AssertCheck(GetApplicationBrain() != nullptr && world != nullptr, kSourceName, __LINE__))
        return;
    std::vector<int> candidates;
    if (dataSetIDs != nullptr) {
        candidates = *dataSetIDs;
        dataSetIDs->clear();
    } else {
        candidates = world->GetNormalDataSetIDs();
    }
    const std::vector<std::string> allNames = world->GetColumnNames(false);
    std::vector<std::string> used;
    for (const std::string& name : allNames) {
        if (expression.find("\"" + name + "\"") != std::string::npos)
            used.push_back(name);
    }
    if (used.empty()) {
        if (names != nullptr)
            names->insert(names->end(), allNames.begin(), allNames.end());
        if (dataSetIDs != nullptr)
            *dataSetIDs = candidates;
    } else {
        for (int id : candidates) {
            auto* set = dynamic_cast<GDataSet*>(GetDataObjectPtr(id));
            if (set == nullptr || !set->GetShowInDataBrowser())
                continue;
            const bool holdsAll =
                std::all_of(used.begin(), used.end(), [set](const std::string& n) {
                    return set->FindColumnByName(n) != nullptr;
                });
            if (!holdsAll)
                continue;
            if (names != nullptr) {
                const std::vector<std::string> setNames = set->GetColumnNames();
                names->insert(names->end(), setNames.begin(), setNames.end());
            }
            if (dataSetIDs != nullptr)
                dataSetIDs->push_back(id);
        }
    }
    if (names != nullptr)
        *names = RemoveDuplicateStrings(*names);
    if (dataSetIDs != nullptr)
        *dataSetIDs = RemoveDuplicateInts(*dataSetIDs);
}

void GCalcColumnSource::OnInputNameChanged(int id)
{
    auto* changed = dynamic_cast<GData*>(GetObjectPtrFromID(id));
    // A histogram's or an FFT's expression names no column: its quoted parts are its graph's
    // placeholders, which stand for whichever columns the graph gives, under any name.
    if (changed != nullptr && GetFilterMode() == kWholePipes) {
        // What stays quoted once every input's current name is taken out is the old name.
        std::string scratch = m_Expression;
        for (const GDataPipe& pipe : GetPipes()) {
            for (int input : pipe.m_Inputs) {
                if (const auto* object = dynamic_cast<GData*>(GetObjectPtrFromID(input)))
                    scratch = ReplaceAll(scratch, "\"" + object->GetName() + "\"", "");
            }
        }
        const std::vector<GQuotedSpan> left = FindQuotedSpans(scratch);
        if (!left.empty() && left.front().closed) {
            const std::string oldReference =
                scratch.substr(left.front().offset, left.front().length);
            SetExpressionText(
                ReplaceAll(m_Expression, oldReference, "\"" + changed->GetName() + "\""));
        }
    }
    if (GetFilterMode() == kSingleListenedPipe && GetPipeFitter() != nullptr) {
        for (GDataPipe& pipe : GetPipes())
            GetPipeFitter()->LabelOutputs(&pipe, this);
    }
    // A new name of an input that the replacement above could not place (its old name also
    // names another set's input, say) still ends up in the text once that name names nothing
    // the pipes read.
    const std::vector<int> inputs = GetAllInputIDs();
    if (changed != nullptr && std::find(inputs.begin(), inputs.end(), id) != inputs.end())
        MakeExpressionAgree();
}
