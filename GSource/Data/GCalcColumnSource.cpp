// GCalcColumnSource: the object, its copies, messages, engine function and document element.
#include "GSource/Data/GCalcColumnSource.h"

#include <cstdlib>
#include <ostream>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GCalcColumnPipeFitter.h"
#include "GSource/Data/GCalcColumnRecomputation.h"
#include "GSource/Data/GDataWorldExpressionChecks.h"
#include "GSource/Math/GMathEngine.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GCalcColumnSource";
// "The expression of the column %s is longer than 100000 characters and is not calculated."
constexpr const char* kFunctionNamePrefix = "_CALCULATED_COLUMN_FUNCTION_";

GMathEngine* MathEngine()
{
    return dynamic_cast<GMathEngine*>(GetObjectPtrFromID(GFixedObjectID::kMathEngine));
}

// The queue frees the definitions that GSourceMsg::kDelayedSetup carries with this.
void DeleteDelayedSetupDefinition(void* data) { delete static_cast<GCalcColumnDefinition*>(data); }

}  // namespace

// ---- Construction ----

GCalcColumnSource::GCalcColumnSource()
{
    Initialize();
    SetDefinition(GetDefaultDefinition());
}

GCalcColumnSource::GCalcColumnSource(GStdObject* source) : GDataFilterSource(source)
{
    Initialize();
    if (const auto* other = dynamic_cast<GCalcColumnSource*>(source);
        AssertCheck(other != nullptr, kSourceName, __LINE__)) {
        m_bWantNANs = other->m_bWantNANs;
        m_nFunctionID = other->m_nFunctionID;
        CopyDefinitionFrom(*other);
    }
}

GCalcColumnSource::GCalcColumnSource(int32_t type, GStdObject* parent)
    : GDataFilterSource(type, parent)
{
    Initialize();
    SetDefinition(GetDefaultDefinition());
}

GCalcColumnSource::~GCalcColumnSource() = default;

void GCalcColumnSource::Initialize()
{
    m_bWantNANs = true;
    SetPipeFitter(new GCalcColumnPipeFitter());
    IncrementBroadcastingCounter();
    SetDelayedSetupDataDeleter(&DeleteDelayedSetupDefinition);
}

// ---- Copies ----

void GCalcColumnSource::CopyFrom(GStdObject* source)
{
    if (!AssertCheck(source != nullptr, kSourceName, __LINE__))
        return;
    GDataFilterSource::CopyFrom(source);
    const auto* other = dynamic_cast<GCalcColumnSource*>(source);
    if (!AssertCheck(other != nullptr, kSourceName, __LINE__))
        return;
    m_nFunctionID = other->m_nFunctionID;
    m_FunctionStamp.Renew();
    CopyDefinitionFrom(*other);
    m_bWantNANs = other->m_bWantNANs;
    m_bEditable = other->m_bEditable;
    m_nOutputsPerPipe = other->m_nOutputsPerPipe;
}

GStdObject* GCalcColumnSource::Clone() { return CloneAs<GCalcColumnSource>(); }

void GCalcColumnSource::CopyInto(GStdObject* target)
{
    GStdUndoObject::CopyInto(target);
    if (!AssertCheck(target != nullptr, kSourceName, __LINE__))
        return;
    target->CopyFrom(this);
    // The copy is an undo snapshot, which deletes nothing when it goes: it keeps the output
    // data set, so that the source it restores has its set again.
    if (auto* snapshot = dynamic_cast<GCalcColumnSource*>(target))
        snapshot->SetOutputDataSetID(GetOutputDataSetID());
}

int32_t GCalcColumnSource::CopyDataFrom(GStdObject* snapshot)
{
    if (!AssertCheck(snapshot != nullptr, kSourceName, __LINE__))
        return 0;
    GCalcColumnSource::CopyFrom(snapshot);
    // Restored from undo, the source is again the one the snapshot was taken of, set and all
    // (a histogram or FFT graph finds its bars through it).
    if (const auto* restored = dynamic_cast<GCalcColumnSource*>(snapshot))
        SetOutputDataSetID(restored->GetOutputDataSetID());
    const int32_t answer = GStdUndoObject::CopyDataFrom(snapshot);
    // The function body names columns by identifier: it is made again from the restored text.
    // A text over the limit, refused with a message when it came in, makes no function.
    if (GMathEngine* math = MathEngine()) {
        if (math->IsNameDefined(m_nFunctionID))
            math->DeleteFunction(m_nFunctionID);
        m_nFunctionID = 0;
        m_FunctionStamp.Renew();
        if (m_Expression.size() <= kMaxExpressionLength)
            m_nFunctionID = DefineEngineFunction(math, ReplaceColumnNamesWithIDs(m_Expression));
    }
    return answer;
}

GUndoObject::Deleter GCalcColumnSource::GetUndoDataDeleter()
{
    return &GCalcColumnSource::DeleteUndoData;
}

void GCalcColumnSource::DeleteUndoData(GUndoObject* record)
{
    if (!AssertCheck(record != nullptr, kSourceName, __LINE__))
        return;
    if (!AssertCheck(record->GetKind() == GUndoObject::kSnapshot, kSourceName, __LINE__))
        return;
    delete static_cast<GStdObject*>(record->GetData());
}

// ---- Definition ----

void GCalcColumnSource::CopyDefinitionFrom(const GCalcColumnSource& other)
{
    // A copy keeps its own output data set: a live copy that took the other's would delete
    // that set, still in use, when it goes.
    const int32_t outputSet = GetOutputDataSetID();
    SetDefinition(other.GetDefinition());
    SetOutputDataSetID(outputSet);
}

GCalcColumnDefinition GCalcColumnSource::GetDefinition() const
{
    GCalcColumnDefinition definition;
    definition.m_Name = m_Name;
    definition.m_ShortName = m_ShortName;
    definition.m_Units = m_Units;
    definition.m_Expression = m_Expression;
    definition.m_FunctionName = m_FunctionName;
    if (GetFilterMode() == kWholePipes) {
        for (const GDataPipe& pipe : GetPipes())
            definition.m_DataSetChoice.m_DataSetIDs.push_back(pipe.m_nOutputDataSetID);
    } else {
        definition.m_DataSetChoice.m_DataSetIDs.push_back(GetOutputDataSetID());
        if (GetPipeCount() > 0)
            definition.m_InputColumnIDs = GetPipe(0).m_Inputs;
    }
    definition.m_nFilterMode = GetFilterMode();
    return definition;
}

void GCalcColumnSource::SetDefinition(GCalcColumnDefinition definition)
{
    m_Name = std::move(definition.m_Name);
    m_ShortName = std::move(definition.m_ShortName);
    m_Units = std::move(definition.m_Units);
    m_Expression = std::move(definition.m_Expression);
    m_FunctionName = std::move(definition.m_FunctionName);
    SetFilterMode(definition.m_nFilterMode);
    if (definition.m_nFilterMode == kSingleListenedPipe &&
        !definition.m_DataSetChoice.m_DataSetIDs.empty())
        SetOutputDataSetID(definition.m_DataSetChoice.m_DataSetIDs.front());
}

GCalcColumnDefinition GCalcColumnSource::GetDefaultDefinition()
{
    GCalcColumnDefinition definition;
    definition.m_nFilterMode = kWholePipes;
    return definition;
}

// ---- Engine function ----

std::string GCalcColumnSource::MakeFunctionName() const
{
    return kFunctionNamePrefix + std::to_string(GetID());
}

bool GCalcColumnSource::CheckExpressionLength(const std::string& expression,
                                              const std::string& name)
{
    if (expression.size() <= kMaxExpressionLength)
        return true;
    MessageBoxOK(ReplaceAll(LoadResourceString(GStringID::kExpressionTooLong), "%s", name));
    return false;
}

int GCalcColumnSource::SetExpression(const std::string* expression)
{
    if (expression == nullptr || !CheckExpressionLength(*expression, m_Name))
        return -1;
    if (m_FunctionName.empty())
        m_FunctionName = MakeFunctionName();
    GMathEngine* math = MathEngine();
    if (!AssertCheck(math != nullptr, kSourceName, __LINE__))
        return -1;
    const std::string body = ReplaceColumnNamesWithIDs(*expression);
    m_FunctionStamp.Renew();
    int answer = -1;
    if (math->IsNameDefined(m_nFunctionID)) {
        answer = math->RedefineFunction(m_nFunctionID, ExtractQuotedNames(body), body, true);
    } else {
        m_nFunctionID = DefineEngineFunction(math, body);
        answer = m_nFunctionID != 0 ? 0 : -1;
    }
    if (answer == 0)
        answer = UpdateOutputCount();
    return answer;
}

int32_t GCalcColumnSource::DefineEngineFunction(GMathEngine* math, const std::string& body)
{
    // Errors that other work left in the engine (an evaluation that failed, such as a
    // histogram's whose bins could not be made) would make this sound definition fail too, and
    // the source would compute nothing until its function was made again.
    math->ClearErrorsAndOutput();
    return math->DefineFunction(m_FunctionName, ExtractQuotedNames(body), body, true);
}

int GCalcColumnSource::UpdateOutputCount()
{
    if (m_nFunctionID == 0)
        return -1;
    GMathEngine* math = MathEngine();
    if (!AssertCheck(math != nullptr, kSourceName, __LINE__))
        return -1;
    std::vector<PACE::WordValue> arguments;
    for (const PACE::WordInfo& parameter : math->GetFunctionParameterNames(m_nFunctionID))
        arguments.push_back(
            {parameter.wordID, PACE::PACEValueData::Vector({kProbeValues[0], kProbeValues[1]})});
    PACE::PACEValueData result;
    if (math->EvaluateFunction(m_nFunctionID, arguments, &result) == -1)
        return -1;
    switch (result.kind) {
    case PACE::kKind_Real:
    case PACE::kKind_Vector: m_nOutputsPerPipe = 1; return 0;
    case PACE::kKind_Matrix:
        if (!result.matrix.empty())
            m_nOutputsPerPipe = static_cast<int32_t>(result.matrix.front().size());
        return 0;
    default: m_nOutputsPerPipe = 0; return -1;
    }
}

// ---- Messages ----

int32_t GCalcColumnSource::Message(int32_t message, void* data)
{
    switch (message) {
    case GCoreMsg::kFinishCreate:
        // Read from a document: the engine function is made from the stored expression.
        SetExpression(&m_Expression);
        return 0;
    case GCoreMsg::kObjectRestoredFromUndo:
    case GDataMsg::kDataObjectChangedData:
    case GDocMsg::kFileSettingsChanged:
        // Recomputed only when what it reads changed, after the columns it reads and before
        // the columns that read it: a notice that reaches it along many paths, or after it
        // was brought up to date, changes nothing.
        GCalcColumnRecomputation::BringUpToDate(this);
        return 0;
    case GSourceMsg::kFilterData:
        // data: null (its cells were read: computed once the document or fragment is in), or
        // what the filter source hands on. Every source of a document gets one, and most are
        // up to date by then, brought there by the columns they read.
        if (data != nullptr)
            return GDataFilterSource::Message(message, data);
        GCalcColumnRecomputation::BringUpToDate(this);
        return m_nLastComputeAnswer;
    case GCoreMsg::kDebugTrace: DebugTrace(); return 0;
    case GDataMsg::kColumnAttributesChanged:
    case GDataMsg::kObjectNameChanged:
        // data: the data object (or data set) whose name or attributes changed, or null
        if (data != nullptr)
            OnInputNameChanged(static_cast<GStdObject*>(data)->GetID());
        return 0;
    case GSourceMsg::kGetCalcColumnExpression:
        // data: std::string* that receives the expression
        if (data == nullptr)
            return -1;
        *static_cast<std::string*>(data) = m_Expression;
        return 1;
    case GSourceMsg::kSetCalcColumnExpression:
        // data: std::string*; only the text: the engine function waits for kAssignFunction
        if (data == nullptr)
            return -1;
        m_Expression = *static_cast<std::string*>(data);
        return 1;
    case GSourceMsg::kAssignFunction:
        // A new expression (a histogram's new bins) may call for another display.
        if (SetExpression(&m_Expression) != -1)
            DecideOutputDisplay();
        return 0;
    case GSourceMsg::kSetCalcColumnEditable:
        // data: bool*, or null for true
        m_bEditable = data == nullptr || *static_cast<bool*>(data);
        return 0;
    case GSourceMsg::kDelayedSetup:
        // data: GCalcColumnDefinition*, owned and freed by the asynchronous queue
        ApplyDialogDefinition(static_cast<GCalcColumnDefinition*>(data));
        if (!IsUndoSnapshot())
            SendMessageToBrain(GQZMsg::kUpdateDataBrowser, nullptr);
        return 0;
    default: return GDataFilterSource::Message(message, data);
    }
}

void GCalcColumnSource::DebugTrace()
{
    GDataFilterSource::DebugTrace();
    WriteDebugTrace("    Name: " + m_Name + "\n" + "    ShortName: " + m_ShortName + "\n" +
                    "    Units: " + m_Units + "\n" + "    Expression: " + m_Expression + "\n" +
                    "    FunctionName: " + m_FunctionName + "\n" +
                    "    PACE ID: " + std::to_string(m_nFunctionID) + "\n");
}

// ---- Document stream ----

void GCalcColumnSource::WriteToXMBL(std::ostream& out)
{
    if (!GetWriteOn())
        return;
    GFileIO::WriteBeginTag(out, GXMBLTag::kCalcColumnSource, true);
    GDataFilterSource::WriteToXMBL(out);
    GFileIO::WriteTextLeaf(out, GXMBLTag::kDataObjectName, m_Name);
    GFileIO::WriteTextLeaf(out, GXMBLTag::kDataObjectShortName, m_ShortName);
    GFileIO::WriteTextLeaf(out, GXMBLTag::kColumnUnits, m_Units);
    GFileIO::WriteTextLeaf(out, GXMBLTag::kCalcExpression, m_Expression);
    GFileIO::WriteTextLeaf(out, GXMBLTag::kCalcFunctionName, m_FunctionName);
    GFileIO::WriteLeaf(out, GXMBLTag::kCalcWantNANs, m_bWantNANs ? "1" : "0");
    GFileIO::WriteEndTag(out, GXMBLTag::kCalcColumnSource, true);
}

bool GCalcColumnSource::ReadElement(GFileIO& reader, int32_t tag)
{
    DecrementBroadcastingCounter();
    bool handled = true;
    switch (tag) {
    case GXMBLTag::kDataObjectName: m_Name = reader.ReadTextContents(); break;
    case GXMBLTag::kDataObjectShortName: m_ShortName = reader.ReadTextContents(); break;
    case GXMBLTag::kColumnUnits: m_Units = reader.ReadTextContents(); break;
    case GXMBLTag::kCalcExpression: m_Expression = reader.ReadTextContents(); break;
    case GXMBLTag::kCalcFunctionName: m_FunctionName = reader.ReadTextContents(); break;
    case GXMBLTag::kCalcWantNANs:
        m_bWantNANs = LeadingIntegerClamped(reader.ReadContents()) == 1;
        break;
    default: handled = GDataFilterSource::ReadElement(reader, tag); break;
    }
    IncrementBroadcastingCounter();
    return handled;
}
