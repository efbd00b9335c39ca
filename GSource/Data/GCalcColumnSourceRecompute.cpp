// GCalcColumnSource: filling the output columns. For every pipe the input columns' values go
// to the engine function once per group of outputs, and the result is written into the group's
// output columns: a real as one cell, a vector as one cell per value, a matrix column by column.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNoticeOncePerTurn.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GOutOfMemory.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GWaitCursor.h"
#include "GSource/Data/GCalcColumnRecomputation.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GFFTColumnPipeFitter.h"
#include "GSource/Math/GMathEngine.h"
#include "Pace/PACEVectorPool.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GCalcColumnSource";

// The columns with the identifiers; empty when any of them is not a column.
std::vector<GColumn*> ColumnsOrNone(const std::vector<int>& ids)
{
    std::vector<GColumn*> columns;
    for (int id : ids) {
        auto* column = dynamic_cast<GColumn*>(GetDataObjectPtr(id));
        if (column == nullptr)
            return {};
        columns.push_back(column);
    }
    return columns;
}

// A result that is not finite, or beyond the largest magnitude a cell keeps, is no value:
// storing would otherwise limit it to that magnitude, another number than the one computed.
double CalculatedValueToStore(double value)
{
    return std::fabs(value) <= kLargestStoredMagnitude ? value
                                                       : std::numeric_limits<double>::quiet_NaN();
}

// Rows 0 to n - 1 take the values and older cells from row n on go. The column takes the
// values' array itself and its former array goes to the engine's pool: a new column then needs
// no second array of its length, which the system would have to map page by page.
void WriteValues(GColumn* column, std::vector<double>&& values)
{
    for (double& value : values)
        value = CalculatedValueToStore(value);
    PACE::VectorPool::Give(column->ReplaceValues(std::move(values)));
}

// `result` is the group's result; its vector may be taken by the last output that writes it.
void WriteResult(GColumn* column, PACE::PACEValueData& result, int matrixColumn, bool lastWrite)
{
    switch (result.kind) {
    case PACE::kKind_Real:
        column->DeleteAllCells();
        column->SetValue(0, CalculatedValueToStore(result.real));
        break;
    case PACE::kKind_Vector:
        WriteValues(column, lastWrite ? std::move(result.vector) : std::vector(result.vector));
        break;
    case PACE::kKind_Matrix: {
        std::vector<double> values;
        if (AssertCheck(ExtractMatrixColumn(result.matrix, &values, matrixColumn), kSourceName,
                        __LINE__))
            WriteValues(column, std::move(values));
        break;
    }
    default: AssertCheck(false, kSourceName, __LINE__); break;
    }
}

// The input's values for an argument, in the argument's storage, or in kept storage when that
// is too small: the argument's storage goes back to the engine's pool after the computation.
void ReadInput(const GColumn& input, bool wantNaNs, std::vector<double>* argument)
{
    const auto rows = static_cast<std::size_t>(input.GetCellCount());
    if (argument->capacity() < rows) {
        PACE::VectorPool::Give(std::move(*argument));
        *argument = PACE::VectorPool::TakeRoom(rows);
    }
    if (wantNaNs)
        input.GetValuesOrNaN(argument);
    else
        input.GetValidValues(argument);
}

// Input columns whose own arrays of values serve as arguments of one evaluation, read where they
// are instead of copied into storage of the argument's (fresh memory for a new column). Each
// array goes back to its column when the evaluation is over, also when it throws, before
// anything else reads or writes the columns; nothing the engine runs reaches a column.
class InputLoans {
public:
    InputLoans() = default;
    InputLoans(const InputLoans&) = delete;
    InputLoans& operator=(const InputLoans&) = delete;
    ~InputLoans() { GiveBack(); }

    // The input's values for an argument: the column's array itself when that array is
    // exactly the argument's values, a copy of an earlier argument that holds them already, or
    // (false) nothing when the argument must read the column.
    bool Lend(GColumn* input, bool wantNaNs, std::vector<double>* argument)
    {
        const auto lent = std::find_if(m_Loans.begin(), m_Loans.end(),
                                       [&](const Loan& loan) { return loan.column == input; });
        if (lent != m_Loans.end()) {
            // The column holds no cell while its array is lent.
            const std::vector<double>& values = *lent->argument;
            if (argument->capacity() < values.size()) {
                PACE::VectorPool::Give(std::move(*argument));
                *argument = PACE::VectorPool::TakeRoom(values.size());
            }
            argument->assign(values.begin(), values.end());
            return true;
        }
        // An array an undo step shares would be lent as a copy: read into the argument's own
        // storage instead, the column keeps holding its values once.
        if (!input->ValuesReadAsStored(wantNaNs) || !input->ValuesHeldAlone())
            return false;
        m_Loans.reserve(m_Loans.size() + 1);
        PACE::VectorPool::Give(std::move(*argument));
        *argument = input->LendValues();
        m_Loans.push_back({input, argument});
        return true;
    }

    void GiveBack()
    {
        for (const Loan& loan : m_Loans) {
            loan.column->TakeBackValues(std::move(*loan.argument));
            loan.argument->clear();
        }
        m_Loans.clear();
    }

private:
    struct Loan {
        GColumn* column;
        std::vector<double>* argument;
    };
    std::vector<Loan> m_Loans;
};

}  // namespace

bool ExtractMatrixColumn(const PACE::RealMatrix& rows, std::vector<double>* out, int index)
{
    if (out == nullptr || rows.empty() || rows.front().empty() || index < 0 ||
        static_cast<std::size_t>(index) >= rows.front().size())
        return false;
    out->clear();
    out->reserve(rows.size());
    const auto column = static_cast<std::size_t>(index);
    // A row too short for the index has no value there.
    for (const std::vector<double>& row : rows)
        out->push_back(column < row.size() ? row[column]
                                           : std::numeric_limits<double>::quiet_NaN());
    return true;
}

int GCalcColumnSource::InputsPerEvaluation(const GDataPipe& pipe) const
{
    if (GetFilterMode() != kSingleListenedPipe)
        return static_cast<int>(pipe.m_Inputs.size());
    return dynamic_cast<GFFTColumnPipeFitter*>(GetPipeFitter()) != nullptr ? 2 : 1;
}

int GCalcColumnSource::GroupsOf(const GDataPipe& pipe) const
{
    if (m_nOutputsPerPipe <= 0)
        return 1;
    return std::max(static_cast<int>(pipe.m_Outputs.size()) / m_nOutputsPerPipe, 1);
}

bool GCalcColumnSource::EveryEvaluationFillsEveryArgument(std::size_t argumentCount)
{
    for (const GDataPipe& pipe : GetPipes()) {
        const auto perEvaluation = static_cast<std::size_t>(InputsPerEvaluation(pipe));
        // A pipe short of inputs for the parameters is passed over.
        if (perEvaluation < argumentCount)
            continue;
        const auto lastFirstInput = static_cast<std::size_t>(GroupsOf(pipe) - 1) * perEvaluation;
        if (lastFirstInput + argumentCount > pipe.m_Inputs.size())
            return false;
    }
    return true;
}

int GCalcColumnSource::FilterGroup(const std::vector<GColumn*>& inputs,
                                   const std::vector<GColumn*>& outputs, int group,
                                   int inputsPerEvaluation, std::vector<PACE::WordValue>& arguments,
                                   bool mayLend)
{
    const int outputsPerGroup = std::max(m_nOutputsPerPipe, 1);
    const auto firstOutput = static_cast<std::size_t>(group * m_nOutputsPerPipe);
    const auto firstInput = static_cast<std::size_t>(group * inputsPerEvaluation);
    const std::size_t endInput =
        std::min({firstInput + static_cast<std::size_t>(inputsPerEvaluation), inputs.size(),
                  firstInput + arguments.size()});
    InputLoans loans;
    for (std::size_t j = firstInput; j < endInput; ++j) {
        std::vector<double>* argument = &arguments[j - firstInput].value.vector;
        if (!mayLend || !loans.Lend(inputs[j], m_bWantNANs, argument))
            ReadInput(*inputs[j], m_bWantNANs, argument);
    }
    PACE::PACEValueData result;
    auto* math = dynamic_cast<GMathEngine*>(GetObjectPtrFromID(GFixedObjectID::kMathEngine));
    // A failure's message box waits until the inputs hold their values again: while it is up
    // the user can look at them, and a device can add to them.
    std::string failure;
    const int answer = math->EvaluateFunction(m_nFunctionID, arguments, &result, &failure);
    loans.GiveBack();
    // Every source the change reaches may fail the same way: the user hears it once.
    if (!failure.empty())
        MessageBoxOKOncePerTurn(failure);
    if (answer == -1 && math->LastEvaluationRanOutOfMemory())
        throw std::bad_alloc();
    if (answer == -1)
        return answer;
    // Many cells may follow: let the memory test speak first.
    CheckMemoryFailure();
    const std::size_t end =
        std::min(firstOutput + static_cast<std::size_t>(outputsPerGroup), outputs.size());
    for (std::size_t j = firstOutput; j < end; ++j) {
        WriteResult(outputs[j], result, static_cast<int>(j - firstOutput), j + 1 == end);
        outputs[j]->Broadcast(GDataMsg::kDataObjectChangedData, outputs[j]);
    }
    // Storage the outputs did not take is kept for the next recomputation's vectors.
    PACE::VectorPool::Give(std::move(result.vector));
    return answer;
}

int32_t GCalcColumnSource::FilterAllData()
{
    return GCalcColumnRecomputation::ComputeAndFollow(this);
}

std::vector<std::uint64_t> GCalcColumnSource::ComputationInputs() const
{
    std::vector<std::uint64_t> marks{
        m_FunctionStamp.Value(), static_cast<std::uint64_t>(m_nFunctionID),
        static_cast<std::uint64_t>(m_nOutputsPerPipe), m_bWantNANs ? 1u : 0u,
        static_cast<std::uint64_t>(GetFilterMode())};
    // The document's settings that the engine's functions read (angles, derivative and
    // smoothing points).
    bool radians = false;
    int derivativePoints = 0;
    int smoothingPoints = 0;
    SendMessageToBrain(GDocMsg::kGetRadians, &radians);
    SendMessageToBrain(GDocMsg::kGetNumDerivativePoints, &derivativePoints);
    SendMessageToBrain(GDocMsg::kGetNumSmoothingPoints, &smoothingPoints);
    marks.insert(marks.end(), {radians ? 1u : 0u, static_cast<std::uint64_t>(derivativePoints),
                               static_cast<std::uint64_t>(smoothingPoints)});
    // Each column by identifier and cells; 0 for one that is no column.
    const auto addColumns = [&marks](const std::vector<int>& ids) {
        marks.push_back(ids.size());
        for (int id : ids) {
            const auto* column = dynamic_cast<const GColumn*>(GetDataObjectPtr(id));
            marks.push_back(static_cast<std::uint64_t>(id));
            marks.push_back(column != nullptr ? column->GetCellsStamp() : 0u);
        }
    };
    for (const GDataPipe& pipe : GetPipes()) {
        marks.push_back(static_cast<std::uint64_t>(InputsPerEvaluation(pipe)));
        addColumns(pipe.m_Inputs);
        addColumns(pipe.m_Outputs);
    }
    return marks;
}

bool GCalcColumnSource::IsComputedFromCurrentInputs() const
{
    return !m_ComputedFrom.empty() && m_ComputedFrom == ComputationInputs();
}

int32_t GCalcColumnSource::ComputeOutputs()
{
    const GWaitCursor waitCursor;
    // Forgotten until the computation ends: one that stops half way is not up to date.
    m_ComputedFrom.clear();
    int answer = -1;
    if (m_nFunctionID == 0) {
        m_nLastComputeAnswer = answer;
        m_ComputedFrom = ComputationInputs();
        return answer;
    }
    auto* math = dynamic_cast<GMathEngine*>(GetObjectPtrFromID(GFixedObjectID::kMathEngine));
    if (!AssertCheck(math != nullptr, kSourceName, __LINE__))
        return answer;
    std::vector<PACE::WordValue> arguments;
    for (const PACE::WordInfo& parameter : math->GetFunctionParameterNames(m_nFunctionID))
        arguments.push_back({parameter.wordID, PACE::PACEValueData::Vector({})});
    // An argument lent an input's values is left empty after its evaluation: only when no
    // evaluation reads what an earlier one left in its arguments.
    const bool mayLend = EveryEvaluationFillsEveryArgument(arguments.size());
    bool outOfMemory = false;
    for (const GDataPipe& pipe : GetPipes()) {
        const std::vector<GColumn*> inputs = ColumnsOrNone(pipe.m_Inputs);
        const std::vector<GColumn*> outputs = ColumnsOrNone(pipe.m_Outputs);
        if (inputs.size() != pipe.m_Inputs.size() || outputs.size() != pipe.m_Outputs.size() ||
            pipe.FillsOneOfItsInputs())
            continue;
        const int inputsPerEvaluation = InputsPerEvaluation(pipe);
        // A pipe short of inputs for the function's parameters would be computed with the
        // values another pipe left in the arguments: it is passed over.
        if (inputsPerEvaluation < static_cast<int>(arguments.size()))
            continue;
        const int groups = GroupsOf(pipe);
        try {
            for (int group = 0; group < groups; ++group)
                answer =
                    FilterGroup(inputs, outputs, group, inputsPerEvaluation, arguments, mayLend);
        } catch (const std::bad_alloc&) {
            // The outputs keep the cells they had; the user hears why they were not computed.
            answer = -1;
            outOfMemory = true;
            arguments.clear();
            const std::string name = outputs.empty() ? "" : outputs.front()->GetQualifiedName();
            ReportNotEnoughMemory(
                ReplaceAll(LoadResourceString(GStringID::kNoMemoryToCalculate), "%s", name));
            break;
        }
    }
    for (PACE::WordValue& argument : arguments)
        PACE::VectorPool::Give(std::move(argument.value.vector));
    SendMessageToBrain(GQZMsg::kUpdateDataBrowser, nullptr);
    m_nLastComputeAnswer = answer;
    // Memory may be found for the next request.
    if (!outOfMemory)
        m_ComputedFrom = ComputationInputs();
    return answer;
}
