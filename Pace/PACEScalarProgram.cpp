/*
 * Compiles an expression over reals into a flat list of register instructions and runs it on
 * numbers or, element by element, on vectors. Builder walks the terms, giving each leaf and each
 * operation's result a register, and yields null for what it cannot express. Chain then copies the
 * instructions into linked steps for runs on reals, while ElementwiseRun works through the plain
 * list a block at a time. An instruction's operands are leaves or results of earlier instructions,
 * so list order is execution order. Both kinds of run load their leaves before the first
 * operation.
 */
#include "Pace/PACEScalarProgram.h"

#include "Pace/PACEArithmetic.h"
#include "Pace/PACEElementOp.h"
#include "Pace/PACEExpression.h"
#include "Pace/PACENaN.h"
#include "Pace/PACEOperatorOrder.h"
#include "Pace/PACEValue_omni.h"
#include "Pace/PACEVectorPool.h"
#include "Pace/PACEWord.h"

#include <algorithm>
#include <array>
#include <optional>

namespace PACE {

namespace {

// The real a value holds; none for a vector, a matrix or a value of no kind.
std::optional<double> RealOf(const PACEValue& value)
{
    // A real comes either as a plain real value or as an omni whose current kind is real; the type
    // is checked before each cast.
    if (value.GetType() == kValue_Real)
        return static_cast<const PACEValue_real&>(value).GetValue();
    if (value.GetType() == kValue_Omni) {
        const auto& omni = static_cast<const PACEValue_omni&>(value);
        if (omni.GetKind() == kKind_Real)
            return omni.GetRealPart().GetValue();
    }
    return std::nullopt;
}

}  // namespace

// Compiles by walking the expression the way its evaluation does, emitting each operation in
// the order the evaluation performs it, so native functions are called in the same order.
class ScalarProgram::Builder {
public:
    explicit Builder(const std::vector<WordInfo>& parameters) : m_parameters(parameters)
    {
        // Each parameter needs a value at run time, used by the body or not, because loads index
        // the value list by parameter position.
        m_program = std::make_unique<ScalarProgram>();
        m_program->m_valuesNeeded = parameters.size();
    }

    std::unique_ptr<ScalarProgram> Build(const Expression& body)
    {
        Operand result;
        if (!CompileExpression(body, result))
            return nullptr;
        m_program->m_result = result.slot;
        m_program->m_registerCount = m_slotCount;
        // Chain compares the last target with m_result, so it comes after the result is set.
        // m_program is then moved out, which makes a builder good for one build.
        m_program->Chain();
        return std::move(m_program);
    }

private:
    // Hands out the next register number. The limit matters because the runs on reals keep their
    // registers in a fixed array of kMostRegisters; a body needing more is not compiled.
    bool NewSlot(Operand& operand)
    {
        if (m_slotCount >= kMostRegisters)
            return false;
        operand = Operand{true, static_cast<std::uint16_t>(m_slotCount++)};
        return true;
    }

    // Appends an instruction that writes to a new register and points target at it. The operand
    // registers are already copied into the instruction, so a caller may pass the operand it just
    // read as target, as negation does.
    bool Emit(Instruction instruction, Operand& target)
    {
        if (!NewSlot(target))
            return false;
        instruction.target = target.slot;
        m_program->m_instructions.push_back(instruction);
        return true;
    }

    bool Constant(double value, Operand& operand)
    {
        if (!NewSlot(operand))
            return false;
        m_program->m_constants.emplace_back(operand.slot, value);
        return true;
    }

    // A parameter's register; a word bound more than once takes its last value, as binding
    // in order leaves it.
    std::optional<std::size_t> ParameterIndex(int wordID) const
    {
        // With the IDs 5, 7, 5 the backward search for 5 gives index 2.
        for (std::size_t i = m_parameters.size(); i-- > 0;)
            if (m_parameters[i].wordID == wordID)
                return i;
        return std::nullopt;
    }

    // Gives a noun one register however often it occurs: x * x loads x once and names the same
    // slot twice. Sharing works because no instruction writes to a leaf's register. The load keeps
    // the word's address, so the word must outlive the program, and an unbound word's value is
    // read anew in each run.
    bool Noun(const Word& noun, Operand& operand)
    {
        const auto known = std::find_if(m_nounSlots.begin(), m_nounSlots.end(),
                                        [&](const auto& entry) { return entry.first == &noun; });
        if (known != m_nounSlots.end()) {
            operand = Operand{true, known->second};
            return true;
        }
        if (!NewSlot(operand))
            return false;
        m_nounSlots.emplace_back(&noun, operand.slot);
        const std::optional<std::size_t> index = ParameterIndex(noun.GetID());
        const WordLoad load{operand.slot, &noun, index.value_or(kNoParameter)};
        // The full list serves the elementwise runs and the two split lists serve Run, so a noun
        // goes into the full list and one of the others.
        m_program->m_wordLoads.push_back(load);
        if (index)
            m_program->m_parameterLoads.push_back(ParameterLoad{operand.slot, *index});
        else
            m_program->m_variableLoads.push_back(load);
        return true;
    }

    // Compiles a call of a native function on one or two reals; another signature or kind of verb
    // makes the whole body uncompilable. Arguments are emitted before the call, which then reads
    // their registers.
    bool CompileCall(const Term& term, Operand& operand)
    {
        const Word* verb = term.GetWord();
        const Expression* arguments = term.GetExpression();
        if (!verb || verb->GetKind() != kWord_MathVerb || !arguments)
            return false;
        const VerbHandler& handler = verb->GetHandler();
        const std::vector<Term>& terms = arguments->GetTerms();
        Instruction call;
        if (verb->GetRef() == kSignature_RealToReal) {
            const RealToReal* function = std::get_if<RealToReal>(&handler);
            if (!function || !*function)
                return false;
            Operand argument;
            // Operators make the list one argument; otherwise each term is one.
            const bool compiled = arguments->HasOperators()
                                      ? CompileExpression(*arguments, argument)
                                  : terms.size() == 1 ? CompileTerm(terms.front(), argument)
                                                      : false;
            if (!compiled)
                return false;
            call.code = Code::kCallReal;
            call.realFunction = *function;
            call.left = argument.slot;
            // Propagate looks at the vector flags of both operands, so right has to repeat the
            // argument; another register holding a vector would wrongly mark the result as a
            // vector.
            call.right = argument.slot;  // read, never used
            return Emit(call, operand);
        }
        if (verb->GetRef() == kSignature_RealRealToReal) {
            // Two arguments must be two separate terms: with operators present the list would be a
            // single argument.
            const RealRealToReal* function = std::get_if<RealRealToReal>(&handler);
            if (!function || !*function || arguments->HasOperators() || terms.size() != 2)
                return false;
            Operand first;
            Operand second;
            if (!CompileTerm(terms[0], first) || !CompileTerm(terms[1], second))
                return false;
            call.code = Code::kCallRealReal;
            call.realRealFunction = *function;
            call.left = first.slot;
            call.right = second.slot;
            return Emit(call, operand);
        }
        return false;
    }

    bool CompileUnsignedTerm(const Term& term, Operand& operand)
    {
        switch (term.GetKind()) {
        case kTerm_Value: {
            const PACEValue* value = term.GetValue();
            const std::optional<double> real = value ? RealOf(*value) : std::nullopt;
            return real && Constant(*real, operand);
        }
        case kTerm_Noun: {
            const Word* noun = term.GetWord();
            return noun && noun->IsNoun() && Noun(*noun, operand);
        }
        case kTerm_Group: {
            const Expression* group = term.GetExpression();
            return group && CompileExpression(*group, operand);
        }
        case kTerm_Call: return CompileCall(term, operand);
        default: return false;
        }
    }

    bool CompileTerm(const Term& term, Operand& operand)
    {
        if (!CompileUnsignedTerm(term, operand))
            return false;
        if (!term.IsNegated())
            return true;
        Instruction negate;
        negate.code = Code::kNegate;
        negate.left = operand.slot;
        negate.right = operand.slot;  // read, never used
        return Emit(negate, operand);
    }

    // Operators level by level, left to right within a level, each merging the groups on
    // either side; a group's terms are compiled when an operator first needs its value.
    bool CompileExpression(const Expression& expression, Operand& result)
    {
        const std::vector<Term>& terms = expression.GetTerms();
        const std::vector<PACEOperator>& operators = expression.GetOperators();
        if (terms.size() == 1)
            return CompileTerm(terms.front(), result);
        // n terms need n - 1 operators; several terms with none between them have no single value.
        if (terms.empty() || terms.size() != operators.size() + 1)
            return false;
        // Entries are indexed by a group's first term. For a + b * c with three new nouns the
        // product comes first: b and c take registers 0 and 1 and the product 2, stored in
        // values[1]. The addition then loads a into 3, finds values[1] ready and puts register 4
        // in values[0].
        std::vector<Operand> values(terms.size());
        std::vector<std::size_t> parent(terms.size());
        const auto valueOf = [&](std::size_t group) {
            // The ready flag keeps a merged group from being compiled again from its first term,
            // which would lose the result so far.
            return values[group].ready || CompileTerm(terms[group], values[group]);
        };
        const auto apply = [&](const PACEOperator& op, std::size_t left, std::size_t right) {
            // A number has no effect when read, so x^2 need not load its 2: it squares.
            if (op.GetKind() == kOp_Power && !values[right].ready && IsTwo(terms[right]))
                return valueOf(left) && Square(values[left]);
            // Left before right fixes the order of native calls: f(x) + g(x) calls f first.
            if (!valueOf(left) || !valueOf(right))
                return false;
            Instruction instruction;
            instruction.left = values[left].slot;
            instruction.right = values[right].slot;
            if (op.GetKind() == kOp_Compare) {
                instruction.code = Code::kCompare;
                instruction.comparison = op.GetComparisonCode();
            } else if (const std::optional<Code> code = ArithmeticCode(op.GetKind())) {
                instruction.code = *code;
                instruction.op = ArithmeticOpOf(*code);
            } else {
                return false;  // an assignment changes a word
            }
            // The result replaces the left operand because the merged group is known by its left
            // root; the right entry is not looked up again.
            return Emit(instruction, values[left]);
        };
        const std::optional<std::size_t> whole =
            ApplyOperatorsInOrder(operators, parent.data(), apply);
        if (!whole)
            return false;
        result = values[*whole];
        return result.ready;
    }

    // A term that is the number 2 as written, not negated.
    static bool IsTwo(const Term& term)
    {
        // Only a literal counts: a noun holding 2 still compiles to kPower, since its value can
        // change between runs.
        const PACEValue* value = term.GetKind() == kTerm_Value ? term.GetValue() : nullptr;
        return value && !term.IsNegated() && RealOf(*value) == std::optional<double>(2.0);
    }

    bool Square(Operand& operand)
    {
        Instruction square;
        square.code = Code::kSquare;
        square.left = operand.slot;
        square.right = operand.slot;  // read, never used
        return Emit(square, operand);
    }

    static std::optional<Code> ArithmeticCode(int operatorKind)
    {
        switch (operatorKind) {
        case kOp_Power: return Code::kPower;
        case kOp_Multiply: return Code::kMultiply;
        case kOp_Divide: return Code::kDivide;
        case kOp_Add: return Code::kAdd;
        case kOp_Subtract: return Code::kSubtract;
        default: return std::nullopt;
        }
    }

    static ArithmeticOp ArithmeticOpOf(Code code)
    {
        // Called only with the five codes ArithmeticCode returns, so the default stands for kAdd.
        switch (code) {
        case Code::kPower: return ArithmeticOp::kPower;
        case Code::kMultiply: return ArithmeticOp::kMultiply;
        case Code::kDivide: return ArithmeticOp::kDivide;
        case Code::kSubtract: return ArithmeticOp::kSubtract;
        default: return ArithmeticOp::kAdd;
        }
    }

    const std::vector<WordInfo>& m_parameters;
    std::unique_ptr<ScalarProgram> m_program;
    std::vector<std::pair<const Word*, std::uint16_t>> m_nounSlots;
    std::size_t m_slotCount = 0;
};

// Returns null when the body holds something the instructions cannot express. The parameter list
// is needed only while compiling, since loads keep positions in it, not references.
std::unique_ptr<ScalarProgram> ScalarProgram::Compile(const Expression& body,
                                                      const std::vector<WordInfo>& parameters)
{
    return Builder(parameters).Build(body);
}

// Reads a noun's current value as a real. A noun without a value succeeds with the missing-value
// NaN; one holding a vector or matrix fails and leaves value untouched.
bool ScalarProgram::ReadWord(const Word& word, double& value)
{
    if (!word.IsNoun())
        return false;
    const PACEValue* held = word.GetValue();
    const std::optional<double> real = held ? RealOf(*held) : GetNaN();
    if (!real)
        return false;
    value = *real;
    return true;
}

// The steps of the chain, one for each code, computing as the element operations do. Each ends
// by calling the next instruction's step, which the compiler makes a jump; the step of the
// instruction that gives the result, when it is the last, returns its value instead.
struct ScalarProgram::Steps {
    template <class Operation, bool kLast>
    static double Binary(const Instruction* instruction, double* registers)
    {
        return Then<kLast>(
            instruction, registers,
            Operation::Apply(registers[instruction->left], registers[instruction->right]));
    }
    template <bool kLast>
    static double Compare(const Instruction* instruction, double* registers)
    {
        return Then<kLast>(instruction, registers,
                           CompareReals(registers[instruction->left], registers[instruction->right],
                                        instruction->comparison));
    }
    template <bool kLast>
    static double Negate(const Instruction* instruction, double* registers)
    {
        return Then<kLast>(instruction, registers,
                           ElementOps::Negate::Apply(registers[instruction->left]));
    }
    template <bool kLast>
    static double Square(const Instruction* instruction, double* registers)
    {
        const double left = registers[instruction->left];
        return Then<kLast>(instruction, registers, left * left);  // Power::Apply(left, 2.0)
    }
    template <bool kLast>
    static double CallReal(const Instruction* instruction, double* registers)
    {
        return Then<kLast>(instruction, registers,
                           instruction->realFunction(registers[instruction->left]));
    }
    template <bool kLast>
    static double CallRealReal(const Instruction* instruction, double* registers)
    {
        return Then<kLast>(instruction, registers,
                           instruction->realRealFunction(registers[instruction->left],
                                                         registers[instruction->right]));
    }
    // Ends a chain whose result is in a register (its left).
    static double Stop(const Instruction* instruction, double* registers)
    {
        return registers[instruction->left];
    }

    // Stores the value and moves on to the next entry, or returns it at once for kLast. A step
    // that is not last relies on an entry following it, which the stop appended by Chain provides.
    template <bool kLast>
    static double Then(const Instruction* instruction, double* registers, double value)
    {
        if constexpr (kLast)
            return value;
        registers[instruction->target] = value;
        return instruction[1].step(instruction + 1, registers);
    }

    template <bool kLast>
    static Step Of(Code code)
    {
        switch (code) {
        case Code::kAdd: return Binary<ElementOps::Add, kLast>;
        case Code::kSubtract: return Binary<ElementOps::Subtract, kLast>;
        case Code::kMultiply: return Binary<ElementOps::Multiply, kLast>;
        case Code::kDivide: return Binary<ElementOps::Divide, kLast>;
        case Code::kPower: return Binary<ElementOps::Power, kLast>;
        case Code::kCompare: return Compare<kLast>;
        case Code::kNegate: return Negate<kLast>;
        case Code::kCallReal: return CallReal<kLast>;
        case Code::kCallRealReal: return CallRealReal<kLast>;
        case Code::kSquare: return Square<kLast>;
        }
        return Stop;
    }
};

void ScalarProgram::Chain()
{
    // The chain is a copy, so the list used by the block runs stays without the stop entry, which
    // is no operation.
    m_chain = m_instructions;
    for (Instruction& instruction : m_chain)
        instruction.step = Steps::Of<false>(instruction.code);
    // The last instruction gives the result when the body is an operation: no stop is reached.
    if (!m_chain.empty() && m_chain.back().target == m_result)
        m_chain.back().step = Steps::Of<true>(m_chain.back().code);
    // The stop is added even when it is not reached. A body that is only a noun or a number has no
    // instructions, and the stop alone returns its register.
    Instruction stop;
    stop.step = Steps::Stop;
    stop.left = m_result;
    m_chain.push_back(stop);
}

// The values bound to the parameters in order: a parameter's value, null for another word.
struct ScalarProgram::ParameterValues {
    const ValueDataList& values;
    const PACEValueData* operator()(const WordLoad& load) const
    {
        return load.parameter != kNoParameter ? &values[load.parameter] : nullptr;
    }
};

// Explicit bindings: a word's last binding, null for a word not bound.
struct ScalarProgram::BoundWords {
    const std::vector<WordValue>& bindings;
    const PACEValueData* operator()(const WordLoad& load) const
    {
        // Matches by ID and ignores load.parameter, so a parameter left unbound falls back to the
        // value its word holds.
        const int id = load.word->GetID();
        for (std::size_t i = bindings.size(); i-- > 0;)
            if (bindings[i].wordID == id)
                return &bindings[i].value;
        return nullptr;
    }
};

// The general run's loads, split when compiled by where each word's value comes from: fewer
// steps a call, the same registers loaded.
bool ScalarProgram::Run(const ValueDataList& values, double& result) const
{
    // Extra values are ignored; with a shorter list, parameter positions would be out of range.
    if (values.size() < m_valuesNeeded)
        return false;
    // The array starts uninitialised: each register gets its value from a load, a constant or an
    // earlier instruction before it is read.
    std::array<double, kMostRegisters> registers;
    for (const ParameterLoad& load : m_parameterLoads) {
        const PACEValueData& value = values[load.parameter];
        if (value.kind != kKind_Real)
            return false;
        registers[load.slot] = value.real;
    }
    for (const WordLoad& load : m_variableLoads)
        if (!ReadWord(*load.word, registers[load.slot]))
            return false;
    for (const auto& [slot, value] : m_constants)
        registers[slot] = value;
    // Reached only once every leaf is a real, so a false return has called no native function and
    // left result alone.
    result = Execute(registers.data());
    return true;
}

// One element-by-element run: every register is a block of elements, and each instruction
// runs over a whole block before the next one, so the operations are chosen once a block.
class ScalarProgram::ElementwiseRun {
public:
    static constexpr std::size_t kBlock = 256;

    // Holds a reference to the program and, after SetLeaf, pointers into the bound vectors, so
    // both must outlive the run. Calls go in order: SetLeaf for each leaf, Propagate, then
    // Compute.
    explicit ElementwiseRun(const ScalarProgram& program)
        : m_program(program), m_sources(program.m_registerCount),
          m_isVector(program.m_registerCount, false), m_read(program.m_registerCount, nullptr),
          m_blocks(new double[program.m_registerCount * kBlock])
    {}

    // Takes a leaf's value: a real, or a vector whose length all vectors share.
    bool SetLeaf(std::uint16_t slot, const PACEValueData& data)
    {
        if (data.kind == kKind_Real) {
            m_sources[slot].real = data.real;
            return true;
        }
        // Empty vectors are refused, which lets an m_length of 0 mean that no vector is bound yet.
        if (data.kind != kKind_Vector || data.vector.empty())
            return false;
        if (m_length != 0 && data.vector.size() != m_length)
            return false;
        m_length = data.vector.size();
        m_sources[slot].elements = data.vector.data();
        m_isVector[slot] = true;
        return true;
    }
    void SetLeaf(std::uint16_t slot, double real) { m_sources[slot].real = real; }

    // Which registers hold vectors; false when an operation vectors cannot go through (a native
    // function of two reals) meets one.
    bool Propagate()
    {
        // One pass is enough, as an instruction's operands are leaves or targets of earlier
        // instructions.
        for (const Instruction& instruction : m_program.m_instructions) {
            const bool vector = m_isVector[instruction.left] || m_isVector[instruction.right];
            if (vector && instruction.code == Code::kCallRealReal)
                return false;
            m_isVector[instruction.target] = vector;
        }
        return true;
    }

    void Compute(PACEValueData& result)
    {
        FillReals();
        if (m_length == 0 || !m_isVector[m_program.m_result]) {
            RunBlock(0, 1);
            result = PACEValueData::Real(m_read[m_program.m_result][0]);
            return;
        }
        // Each block of the result is appended as it is made: the result's storage is written
        // once, never cleared to zeros first.
        RealVector out = VectorPool::TakeRoom(m_length);
        // A length of 600 gives blocks starting at 0, 256 and 512 with counts 256, 256 and 88.
        for (std::size_t first = 0; first < m_length; first += kBlock) {
            const std::size_t count = std::min(kBlock, m_length - first);
            RunBlock(first, count);
            // Fetched anew for each block: when the body is just a vector noun, the result is the
            // leaf itself and its pointer moves.
            const double* block = m_read[m_program.m_result];
            out.insert(out.end(), block, block + count);
        }
        result = PACEValueData::Vector(std::move(out));
    }

private:
    double* Block(std::size_t slot) { return m_blocks.get() + slot * kBlock; }

    // Real leaves fill their blocks once; instruction results go to their own blocks.
    void FillReals()
    {
        // Constants and real variables are spread over a full block, so an instruction can combine
        // them with vectors element by element. No instruction writes to these registers, hence
        // one fill serves all blocks.
        for (std::size_t slot = 0; slot < m_sources.size(); ++slot) {
            if (m_sources[slot].elements)
                continue;
            std::fill_n(Block(slot), kBlock, m_sources[slot].real);
            m_read[slot] = Block(slot);
        }
    }

    void RunBlock(std::size_t first, std::size_t count)
    {
        // Vector leaves are read in place, without copying: their pointers advance to the block's
        // first element.
        for (std::size_t slot = 0; slot < m_sources.size(); ++slot)
            if (m_sources[slot].elements)
                m_read[slot] = m_sources[slot].elements + first;
        // Within a block each native function goes through all the elements before the next
        // instruction starts, so calls are grouped by instruction, not by element.
        for (const Instruction& instruction : m_program.m_instructions)
            RunInstruction(instruction, count);
    }

    double* TargetOf(const Instruction& instruction)
    {
        double* target = Block(instruction.target);
        m_read[instruction.target] = target;
        return target;
    }

    void RunInstruction(const Instruction& instruction, std::size_t count)
    {
        // The target is a block of its own, never one of the operands, since each instruction was
        // given a new register.
        const double* left = m_read[instruction.left];
        const double* right = m_read[instruction.right];
        double* target = TargetOf(instruction);
        switch (instruction.code) {
        case Code::kAdd:
        case Code::kSubtract:
        case Code::kMultiply:
        case Code::kDivide:
        case Code::kPower: ApplyElementOps(instruction.op, left, right, target, count); break;
        case Code::kNegate:
            ApplyElementOpsScalarRight(ArithmeticOp::kMultiply, left, -1.0, target, count);
            break;
        case Code::kCompare:
            for (std::size_t i = 0; i < count; ++i)
                target[i] = CompareReals(left[i], right[i], instruction.comparison);
            break;
        case Code::kCallReal:
            for (std::size_t i = 0; i < count; ++i)
                target[i] = instruction.realFunction(left[i]);
            break;
        case Code::kCallRealReal:
            for (std::size_t i = 0; i < count; ++i)
                target[i] = instruction.realRealFunction(left[i], right[i]);
            break;
        case Code::kSquare:
            for (std::size_t i = 0; i < count; ++i)
                target[i] = left[i] * left[i];
            break;
        }
    }

    const ScalarProgram& m_program;
    std::vector<Source> m_sources;
    std::vector<bool> m_isVector;
    std::vector<const double*> m_read;
    std::unique_ptr<double[]> m_blocks;  // a block per register, each element written before read
    std::size_t m_length = 0;            // of the vectors bound; 0 while there is none
};

// Tries the run on reals first and sets up blocks only when that gives nothing. Only values from
// boundValue may be vectors: a word read through ReadWord must hold a real. A false return comes
// before any operation has run, so result is unchanged and no native function has been called.
template <class BoundValue>
bool ScalarProgram::RunElementwise(BoundValue boundValue, PACEValueData& result) const
{
    if (std::optional<double> real = RunOnReals(boundValue)) {
        result = PACEValueData::Real(*real);
        return true;
    }
    ElementwiseRun run(*this);
    for (const WordLoad& load : m_wordLoads) {
        if (const PACEValueData* bound = boundValue(load)) {
            if (!run.SetLeaf(load.slot, *bound))
                return false;
        } else if (double value = 0.0; ReadWord(*load.word, value)) {
            run.SetLeaf(load.slot, value);
        } else {
            return false;
        }
    }
    for (const auto& [slot, value] : m_constants)
        run.SetLeaf(slot, value);
    if (!run.Propagate())
        return false;
    run.Compute(result);
    return true;
}

// Runs the chain when every word turns out real and gives nothing otherwise. The words are loaded
// before Execute, so a vector found late costs only the loads, and the caller can start over with
// blocks.
template <class BoundValue>
std::optional<double> ScalarProgram::RunOnReals(BoundValue boundValue) const
{
    std::array<double, kMostRegisters> registers;
    for (const WordLoad& load : m_wordLoads) {
        const PACEValueData* bound = boundValue(load);
        if (!bound) {
            if (!ReadWord(*load.word, registers[load.slot]))
                return std::nullopt;
        } else if (bound->kind == kKind_Real) {
            registers[load.slot] = bound->real;
        } else {
            return std::nullopt;
        }
    }
    for (const auto& [slot, value] : m_constants)
        registers[slot] = value;
    return Execute(registers.data());
}

bool ScalarProgram::RunElementwise(const ValueDataList& values, PACEValueData& result) const
{
    // The size check comes first, as ParameterValues indexes the list unchecked.
    return values.size() >= m_valuesNeeded && RunElementwise(ParameterValues{values}, result);
}

bool ScalarProgram::RunElementwise(const std::vector<WordValue>& bindings,
                                   PACEValueData& result) const
{
    // No size check is needed: BoundWords searches the list, and with an empty one each word
    // supplies its own value.
    return RunElementwise(BoundWords{bindings}, result);
}

}  // namespace PACE
