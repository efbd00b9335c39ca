#pragma once

#include "Pace/PACEElementOp.h"
#include "Pace/PACEVerbHandler.h"
#include "Pace/PACEWordRecords.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace PACE {

class Expression;
class Word;

// A user function's body compiled to work on single numbers: a list of instructions over a
// small register frame, built once when the body or the parameters are set. It covers
// numbers, the parameters, variables and constants holding reals, the arithmetic and
// comparison operators and the native functions of one or two reals; a body holding
// anything else (assignments, calls of user functions, vectors, indexing, commands) is not
// compiled, and calls of it run the expression itself. A call with reals runs it once on
// registers on the stack; a call with vectors of one length runs it element by element.
// Either computes what evaluating the expression with the values bound would, operation for
// operation and in the same order, without binding anything.
class ScalarProgram {
public:
    // The program of the body with these parameters; null when the body holds anything
    // the program does not cover.
    static std::unique_ptr<ScalarProgram> Compile(const Expression& body,
                                                  const std::vector<WordInfo>& parameters);

    // Computes the body with the values bound to the parameters in order. False, with
    // nothing computed or called, when there are fewer values than parameters, or a value
    // the body reads (bound or a variable's) is not a real.
    bool Run(const ValueDataList& values, double& result) const;

    // The same where the values bound are reals or vectors of one length (an element at
    // least): a vector operand makes every operation on it run element by element, as the
    // operators and native functions do on vectors, in one pass over the elements. False,
    // with nothing done, for any other value, a variable read that holds no real, or a
    // two-argument native function meeting a vector.
    bool RunElementwise(const ValueDataList& values, PACEValueData& result) const;
    // The same with explicit bindings: a word bound more than once takes its last value, and a
    // word not bound is read as it is.
    bool RunElementwise(const std::vector<WordValue>& bindings, PACEValueData& result) const;

private:
    enum class Code : std::uint8_t {
        kAdd,  // target = left op right, as the element operations compute it
        kSubtract,
        kMultiply,
        kDivide,
        kPower,
        kCompare,       // target = 1 or 0 as left and right compare
        kNegate,        // target = left * -1
        kCallReal,      // target = realFunction(left)
        kCallRealReal,  // target = realRealFunction(left, right)
        kSquare  // target = left * left, which is left ^ 2 as the power operation computes it
    };
    struct Instruction;
    // Runs one instruction of a chain, then the next one's step: each step ends in its own jump
    // to the next, with no choice among codes and no loop around them. The last gives the
    // result straight back, not through its register.
    using Step = double (*)(const Instruction* instruction, double* registers);
    struct Instruction {
        Step step = nullptr;  // what the code does, in the chain the scalar runs take
        Code code = Code::kNegate;
        ArithmeticOp op = ArithmeticOp::kAdd;  // of the five arithmetic codes
        int comparison = 0;
        std::uint16_t target = 0;
        std::uint16_t left = 0;
        std::uint16_t right = 0;
        RealToReal realFunction = nullptr;
        RealRealToReal realRealFunction = nullptr;
    };
    // A register of the frame and whether it holds a value yet.
    struct Operand {
        bool ready = false;
        std::uint16_t slot = 0;
    };
    class Builder;

    // A word the body reads: a parameter (its index) or any other noun (no index).
    struct WordLoad {
        std::uint16_t slot = 0;
        const Word* word = nullptr;
        std::size_t parameter = kNoParameter;
    };
    // A parameter's value loaded into its register.
    struct ParameterLoad {
        std::uint16_t slot = 0;
        std::size_t parameter = 0;
    };
    // What a register reads during an element-by-element run.
    struct Source {
        const double* elements = nullptr;  // null: the real
        double real = 0.0;
    };
    class ElementwiseRun;
    struct Steps;
    struct ParameterValues;
    struct BoundWords;

    static constexpr std::size_t kMostRegisters = 256;
    static constexpr std::size_t kNoParameter = static_cast<std::size_t>(-1);

    // The real a word holds now; none when it holds anything else.
    static bool ReadWord(const Word& word, double& value);
    // Runs every instruction once; the result.
    double Execute(double* registers) const
    {
        return m_chain.front().step(m_chain.data(), registers);
    }
    // Makes the chain of the instructions compiled.
    void Chain();
    // With the value bound to each word read (null: the word is read as it is). Every leaf a
    // real: the result in registers on the stack; none when a leaf holds anything else.
    template <class BoundValue>
    std::optional<double> RunOnReals(BoundValue boundValue) const;
    template <class BoundValue>
    bool RunElementwise(BoundValue boundValue, PACEValueData& result) const;

    // Every leaf (word, number) and every instruction has a register of its own, numbered as
    // compiled; the leaves are loaded before the instructions run.
    std::size_t m_valuesNeeded = 0;
    std::size_t m_registerCount = 0;
    std::vector<WordLoad> m_wordLoads;
    // The same loads split for a call with values in parameter order: the parameters' and the
    // other words' (read as they are).
    std::vector<ParameterLoad> m_parameterLoads;
    std::vector<WordLoad> m_variableLoads;
    std::vector<std::pair<std::uint16_t, double>> m_constants;
    std::vector<Instruction> m_instructions;
    // The same instructions, each with its step, ended by one that stops.
    std::vector<Instruction> m_chain;
    std::uint16_t m_result = 0;
};

}  // namespace PACE
