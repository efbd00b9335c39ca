// GModelProgram: a custom model's tree and its derivative trees turned, once, into one straight
// list of operations over a register array, so that a fit gets y and every dy/dc at a point in
// a single pass. Equal subexpressions of all the trees are computed once, a square is mostly a
// product, products by 1 and -1 vanish, and operations on constants are done while building.
// Each operation computes what the tree node computes, on the same operands in the same order,
// so that the answers are the tree walk's bit for bit.
// A domain error (where the tree walk throws) is not raised: the evaluation reports it, and the
// model then walks its trees for that point, so bad points keep their exact answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

class GTreeNode;

class GModelProgram {
public:
    // Builds the program from the model tree and the derivative trees (dy/dc_i for tree i).
    // Answers false, leaving the program empty, when a tree holds a node the program does not
    // evaluate (an unset or unsupported kind, a missing operand); the trees are walked then.
    bool Compile(const GTreeNode* model, const std::vector<GTreeNode*>& derivatives);
    void Clear();
    bool IsEmpty() const { return m_Outputs.empty(); }
    // The number of derivative trees compiled.
    int GetDerivativeCount() const
    {
        return m_Outputs.empty() ? 0 : static_cast<int>(m_Outputs.size()) - 1;
    }
    // Operations run per evaluation.
    std::size_t GetOperationCount() const { return m_Code.size(); }

    // y and the first count derivatives (count <= GetDerivativeCount()) at x for the
    // coefficients c[0..count); coefficient letters from count on are NaN, as in the tree walk.
    // Answers false when an operation met a domain error: y and dyda are then not the model's.
    bool Evaluate(double x, const double* c, int count, double* y, double* dyda);

    // The most points one EvaluatePoints call takes.
    static constexpr int kMostPoints = 64;
    // Evaluate at n points (n <= kMostPoints) at once, each operation over all of them before
    // the next: y[i], and the derivatives of point i at dyda + i * stride. bad[i] is set where
    // Evaluate would have answered false, and y and dyda of that point are then not the
    // model's. The answers are Evaluate's, bit for bit.
    void EvaluatePoints(const double* x, int n, const double* c, int count, double* y,
                        double* dyda, int stride, bool* bad);

private:
    enum class Op : uint8_t {
        kAdd,
        kSubtract,
        kMultiply,
        kDivide,
        kPower,
        kSquare,      // left^2 with pow's bits; right holds the exponent 2
        kFirstPower,  // left^1 with pow's bits; right holds the exponent 1
        kNegate,
        kSin,
        kCos,
        kTan,
        kExp,
        kLn,
        kLog,
        kAsin,
        kAcos,
        kAtan,
    };
    struct Operation {
        Op op;
        uint32_t target;
        uint32_t left;
        uint32_t right;
    };
    using OperationKey = std::tuple<Op, uint32_t, uint32_t>;

    // One operation on operand values; sets bad on a domain error. Inlined into the
    // evaluation loop, which runs it for every operation at every point of a fit.
    [[gnu::always_inline]] static inline double Apply(Op op, double a, double b, bool radians,
                                                      bool& bad);
    static bool UsesAngleUnit(Op op);
    static bool IsUnary(Op op) { return op >= Op::kNegate; }
    // The operation of an operator or function node kind.
    static Op OperationOfKind(int kind);

    // One operation over n points of the block registers.
    template <Op op>
    void ApplyToPoints(const Operation& operation, int n, bool radians, bool* bad);
    void ApplyToPoints(const Operation& operation, int n, bool radians, bool* bad);
    // Squares over n points, with the bits pow gives.
    void SquarePoints(const Operation& operation, int n);
    double* BlockOf(uint32_t reg) { return m_BlockRegisters.data() + reg * kMostPoints; }

    // The register holding the node's value; false for a node the program cannot hold.
    bool Emit(const GTreeNode* node, uint32_t& target);
    uint32_t Constant(double value);
    // The register of op(left, right), shared with an equal earlier one, simplified when exact.
    uint32_t Operate(Op op, uint32_t left, uint32_t right);
    uint32_t NewRegister(double initial);
    bool IsConstant(uint32_t reg) const { return reg >= kFirstConstant && m_IsConstant[reg]; }

    // Registers: x, the six coefficients, the angle factor, then constants and results.
    static constexpr uint32_t kRegisterX = 0;
    static constexpr uint32_t kFirstCoefficient = 1;
    static constexpr uint32_t kCoefficientCount = 6;
    static constexpr uint32_t kRegisterAngleFactor = 7;
    static constexpr uint32_t kFirstConstant = 8;

    std::vector<Operation> m_Code;
    std::vector<double> m_Registers;
    std::vector<uint32_t> m_Outputs;  // y, then dy/dc_i
    bool m_bUsesAngleUnit = false;
    double m_NaN = 0.0;  // the no-value NaN the tree walk gives a missing coefficient
    // kMostPoints values per register for EvaluatePoints, the constants filled in when made.
    std::vector<double> m_BlockRegisters;

    // Only while compiling.
    std::vector<bool> m_IsConstant;
    std::map<uint64_t, uint32_t> m_ConstantRegisters;  // keyed by the value's bits
    std::map<OperationKey, uint32_t> m_OperationRegisters;
};
