#pragma once

#include "Pace/PACEVerbHandler.h"
#include "Pace/PACEWordRecords.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace PACE {

class Expression;
class Term;
class Word;

// A user function's body compiled for calls with real arguments: a list of instructions over
// a small register frame, built once when the body or the parameters are set. It covers
// numbers, the parameters, variables and constants holding reals, the arithmetic and
// comparison operators and the native functions of one or two reals; a body holding
// anything else (assignments, calls of user functions, vectors, indexing, commands) is not
// compiled, and calls of it run the expression itself. Running computes what evaluating
// the expression with the arguments bound would, operation for operation and in the same
// order, without binding anything or allocating.
class ScalarProgram {
public:
    // The program of the body with these parameters; null when the body holds anything
    // the program does not cover.
    static std::unique_ptr<ScalarProgram> Compile(const Expression& body,
                                                  const std::vector<WordInfo>& parameters);

    // Computes the body with the values bound to the parameters in order. False, with
    // nothing computed or called, when there are fewer values than parameters, or a value
    // bound or a variable read is not a real.
    bool Run(const ValueDataList& values, double& result) const;

private:
    enum class Code : std::uint8_t {
        kAdd,  // target = left op right, as the element operations compute it
        kSubtract,
        kMultiply,
        kDivide,
        kPower,
        kCompare,     // target = 1 or 0 as left and right compare
        kNegate,      // target = left * -1
        kCallReal,    // target = realFunction(left)
        kCallRealReal // target = realRealFunction(left, right)
    };
    struct Instruction {
        Code code = Code::kNegate;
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

    static constexpr std::size_t kMostRegisters = 256;

    // Loads every variable read into its register; false when one holds no real.
    bool LoadNouns(double* registers) const;
    void Execute(double* registers) const;

    // Every leaf (parameter, number, variable) and every instruction has a register of its
    // own, numbered as compiled; the leaves are loaded before the instructions run.
    std::size_t m_valuesNeeded = 0;
    std::vector<std::pair<std::uint16_t, std::size_t>> m_parameterLoads;  // register, value
    std::vector<std::pair<std::uint16_t, double>> m_constants;
    std::vector<std::pair<std::uint16_t, const Word*>> m_nounLoads;
    std::vector<Instruction> m_instructions;
    std::uint16_t m_result = 0;
};

}  // namespace PACE
