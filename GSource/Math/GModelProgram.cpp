#include "GSource/Math/GModelProgram.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>

#include "GSource/Math/GColumnFunctions.h"
#include "GSource/Math/GModelTree.h"
#include "GSource/Math/GTreeNode.h"
#include "Pace/PACEElementOp.h"
#include "Pace/PACENaN.h"

namespace {

bool OutsideInverseTrigDomain(double a) { return !(a >= -1.0 && a <= 1.0); }

// The C library's pow is not correctly rounded: it rounds a value within a few hundredths of an
// ulp of the exact power (its documented worst case is 0.54 ulp), so pow(a, 2) differs from the
// correctly rounded a * a where a's exact square lies that close to a midpoint between two
// doubles (about one square in a thousand). The tree walk squares with pow, so the program's
// square must give pow's bits: the product where the exact square is farther than
// kPowMarginUlps from every midpoint, else pow itself.
constexpr double kPowMarginUlps = 0.05;
// Squares inside these bounds are normal, and so are the partial products of their error.
constexpr double kLeastExactSquare = 0x1p-900;
constexpr double kMostExactSquare = 0x1p+900;

// The exact a * a - square, by Dekker's product (a split into two halves of 26 bits).
double SquareError(double a, double square)
{
    const double scaled = a * 134217729.0;  // 2^27 + 1
    const double high = scaled - (scaled - a);
    const double low = a - high;
    return ((high * high - square) + 2.0 * high * low) + low * low;
}

// square, the rounded a * a, is what pow(a, 2) answers.
bool PowGivesProduct(double a, double square)
{
    if (!(square >= kLeastExactSquare && square <= kMostExactSquare))
        return false;
    const auto bits = std::bit_cast<uint64_t>(square);
    constexpr uint64_t kExponentBits = 0x7ff0000000000000;
    constexpr uint64_t kFractionBits = 0x000fffffffffffff;
    const double ulp = std::bit_cast<double>(bits & kExponentBits) * 0x1p-52;
    const double error = SquareError(a, square);
    // The midpoint on the error's side is half an ulp away, a quarter below a power of two.
    const double toMidpoint = (bits & kFractionBits) == 0 && error < 0.0 ? 0.25 : 0.5;
    return std::abs(error) <= (toMidpoint - kPowMarginUlps) * ulp;
}

}  // namespace

void GModelProgram::Clear()
{
    m_Code.clear();
    m_Registers.clear();
    m_BlockRegisters.clear();
    m_Outputs.clear();
    m_bUsesAngleUnit = false;
    m_IsConstant.clear();
    m_ConstantRegisters.clear();
    m_OperationRegisters.clear();
}

bool GModelProgram::Compile(const GTreeNode* model, const std::vector<GTreeNode*>& derivatives)
{
    Clear();
    m_Registers.assign(kFirstConstant, 0.0);
    m_IsConstant.assign(kFirstConstant, false);
    std::vector<uint32_t> outputs;
    bool compiled = model != nullptr;
    uint32_t target = 0;
    if (compiled && (compiled = Emit(model, target)))
        outputs.push_back(target);
    for (const GTreeNode* tree : derivatives) {
        if (!compiled || tree == nullptr || !(compiled = Emit(tree, target)))
            break;
        outputs.push_back(target);
    }
    m_IsConstant.clear();
    m_ConstantRegisters.clear();
    m_OperationRegisters.clear();
    if (!compiled) {
        Clear();
        return false;
    }
    m_Outputs = std::move(outputs);
    m_NaN = PACE::GetNaN();
    return true;
}

GModelProgram::Op GModelProgram::OperationOfKind(int kind)
{
    static constexpr Op kOperations[] = {
        Op::kAdd, Op::kSubtract, Op::kMultiply, Op::kDivide, Op::kPower, Op::kSin,  Op::kCos,
        Op::kTan, Op::kExp,      Op::kLn,       Op::kLog,    Op::kAsin,  Op::kAcos, Op::kAtan,
    };
    return kOperations[kind - kTreeAdd];
}

bool GModelProgram::Emit(const GTreeNode* node, uint32_t& target)
{
    const int kind = node->GetKind();
    if (node->IsOperator() || node->IsFunction()) {
        const GTreeNode* left = node->GetLeft();
        const GTreeNode* right = node->GetRight();
        uint32_t a = 0;
        uint32_t b = 0;
        if (left == nullptr || !Emit(left, a))
            return false;
        if (node->IsOperator() && (right == nullptr || !Emit(right, b)))
            return false;
        target = Operate(OperationOfKind(kind), a, b);
        return true;
    }
    if (kind >= kTreeCoefficientA && kind <= kTreeCoefficientF) {
        target = kFirstCoefficient + static_cast<uint32_t>(kind - kTreeCoefficientA);
        return true;
    }
    switch (kind) {
    case kTreeVariableX: target = kRegisterX; return true;
    case kTreeConstant: target = Constant(node->GetValue()); return true;
    case kTreeAngleFactor:
        m_bUsesAngleUnit = true;
        target = kRegisterAngleFactor;
        return true;
    default: return false;
    }
}

uint32_t GModelProgram::NewRegister(double initial)
{
    m_Registers.push_back(initial);
    m_IsConstant.push_back(false);
    return static_cast<uint32_t>(m_Registers.size() - 1);
}

uint32_t GModelProgram::Constant(double value)
{
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const auto found = m_ConstantRegisters.find(bits);
    if (found != m_ConstantRegisters.end())
        return found->second;
    const uint32_t reg = NewRegister(value);
    m_IsConstant[reg] = true;
    m_ConstantRegisters.emplace(bits, reg);
    return reg;
}

uint32_t GModelProgram::Operate(Op op, uint32_t left, uint32_t right)
{
    const bool unary = IsUnary(op);
    if (unary)
        right = 0;
    auto constantIs = [this](uint32_t reg, double value) {
        return IsConstant(reg) && m_Registers[reg] == value;
    };
    // Exact simplifications: each gives the same bits as the operation it replaces.
    switch (op) {
    case Op::kMultiply:
        if (constantIs(left, 1.0))
            return right;
        if (constantIs(right, 1.0))
            return left;
        if (constantIs(left, -1.0))
            return Operate(Op::kNegate, right, 0);
        if (constantIs(right, -1.0))
            return Operate(Op::kNegate, left, 0);
        break;
    case Op::kDivide:
        if (constantIs(right, 1.0))
            return left;
        break;
    case Op::kSubtract:
        if (constantIs(right, 0.0) && !std::signbit(m_Registers[right]))
            return left;
        break;
    case Op::kPower:
        if (constantIs(right, 1.0))
            return Operate(Op::kFirstPower, left, right);
        if (constantIs(right, 2.0))
            return Operate(Op::kSquare, left, right);
        break;
    default: break;
    }
    if (IsConstant(left) && (unary || IsConstant(right)) && !UsesAngleUnit(op)) {
        bool bad = false;
        const double value = Apply(op, m_Registers[left], m_Registers[right], true, bad);
        if (!bad)
            return Constant(value);
    }
    // The operands keep their order: of two NaNs the left one's comes out.
    const OperationKey key{op, left, right};
    const auto found = m_OperationRegisters.find(key);
    if (found != m_OperationRegisters.end())
        return found->second;
    const uint32_t target = NewRegister(0.0);
    m_bUsesAngleUnit = m_bUsesAngleUnit || UsesAngleUnit(op);
    m_Code.push_back(Operation{op, target, left, right});
    m_OperationRegisters.emplace(key, target);
    return target;
}

bool GModelProgram::UsesAngleUnit(Op op)
{
    switch (op) {
    case Op::kSin:
    case Op::kCos:
    case Op::kTan:
    case Op::kAsin:
    case Op::kAcos:
    case Op::kAtan: return true;
    default: return false;
    }
}

void GModelProgram::EvaluatePoints(const double* x, int n, const double* c, int count, double* y,
                                   double* dyda, int stride, bool* bad)
{
    const auto points = static_cast<std::size_t>(n);
    if (m_BlockRegisters.empty()) {
        m_BlockRegisters.resize(m_Registers.size() * kMostPoints);
        for (uint32_t reg = kFirstConstant; reg < m_Registers.size(); ++reg)
            std::fill_n(BlockOf(reg), kMostPoints, m_Registers[reg]);
    }
    std::copy_n(x, points, BlockOf(kRegisterX));
    for (uint32_t i = 0; i < kCoefficientCount; ++i)
        std::fill_n(BlockOf(kFirstCoefficient + i), points,
                    static_cast<int>(i) < count ? c[i] : m_NaN);
    const bool radians = m_bUsesAngleUnit ? DocumentRadians() : true;
    std::fill_n(BlockOf(kRegisterAngleFactor), points, radians ? 1.0 : std::numbers::pi / 180.0);
    std::fill_n(bad, points, false);
    for (const Operation& operation : m_Code)
        ApplyToPoints(operation, n, radians, bad);
    std::copy_n(BlockOf(m_Outputs[0]), points, y);
    for (int k = 0; k < count; ++k) {
        const double* slope = BlockOf(m_Outputs[static_cast<size_t>(k) + 1]);
        for (int i = 0; i < n; ++i)
            dyda[i * stride + k] = slope[i];
    }
}

template <GModelProgram::Op op>
void GModelProgram::ApplyToPoints(const Operation& operation, int n, bool radians, bool* bad)
{
    const double* left = BlockOf(operation.left);
    const double* right = BlockOf(operation.right);
    double* target = BlockOf(operation.target);
    for (int i = 0; i < n; ++i)
        target[i] = Apply(op, left[i], right[i], radians, bad[i]);
}

// Squares in two passes: the products, in a loop the compiler vectorises, then pow where the
// product is not sure to be pow's.
void GModelProgram::SquarePoints(const Operation& operation, int n)
{
    const double* left = BlockOf(operation.left);
    const double exponent = m_Registers[operation.right];
    double* target = BlockOf(operation.target);
    bool productIsPows[kMostPoints];
    for (int i = 0; i < n; ++i) {
        target[i] = left[i] * left[i];
        productIsPows[i] = PowGivesProduct(left[i], target[i]);
    }
    for (int i = 0; i < n; ++i)
        if (!productIsPows[i])
            target[i] = std::pow(left[i], exponent);
}

void GModelProgram::ApplyToPoints(const Operation& operation, int n, bool radians, bool* bad)
{
    switch (operation.op) {
    case Op::kAdd: ApplyToPoints<Op::kAdd>(operation, n, radians, bad); break;
    case Op::kSubtract: ApplyToPoints<Op::kSubtract>(operation, n, radians, bad); break;
    case Op::kMultiply: ApplyToPoints<Op::kMultiply>(operation, n, radians, bad); break;
    case Op::kDivide: ApplyToPoints<Op::kDivide>(operation, n, radians, bad); break;
    case Op::kPower: ApplyToPoints<Op::kPower>(operation, n, radians, bad); break;
    case Op::kSquare: SquarePoints(operation, n); break;
    case Op::kFirstPower: ApplyToPoints<Op::kFirstPower>(operation, n, radians, bad); break;
    case Op::kNegate: ApplyToPoints<Op::kNegate>(operation, n, radians, bad); break;
    case Op::kSin: ApplyToPoints<Op::kSin>(operation, n, radians, bad); break;
    case Op::kCos: ApplyToPoints<Op::kCos>(operation, n, radians, bad); break;
    case Op::kTan: ApplyToPoints<Op::kTan>(operation, n, radians, bad); break;
    case Op::kExp: ApplyToPoints<Op::kExp>(operation, n, radians, bad); break;
    case Op::kLn: ApplyToPoints<Op::kLn>(operation, n, radians, bad); break;
    case Op::kLog: ApplyToPoints<Op::kLog>(operation, n, radians, bad); break;
    case Op::kAsin: ApplyToPoints<Op::kAsin>(operation, n, radians, bad); break;
    case Op::kAcos: ApplyToPoints<Op::kAcos>(operation, n, radians, bad); break;
    case Op::kAtan: ApplyToPoints<Op::kAtan>(operation, n, radians, bad); break;
    }
}

// What the tree walk computes for the node kind, with its throws turned into bad.
double GModelProgram::Apply(Op op, double a, double b, bool radians, bool& bad)
{
    switch (op) {
    case Op::kAdd: return PACE::ElementOps::Add::Apply(a, b);
    case Op::kSubtract: return PACE::ElementOps::Subtract::Apply(a, b);
    case Op::kMultiply: return PACE::ElementOps::Multiply::Apply(a, b);
    case Op::kDivide: bad |= b == 0.0; return a / b;
    case Op::kPower:
        bad |= b < 0.0 && a == 0.0;
        b = std::clamp(b, -kModelTreeExponentLimit, kModelTreeExponentLimit);
        bad |= std::floor(b) - b < 0.0 && a < 0.0;
        return std::pow(a, b);
    case Op::kSquare: {
        const double square = a * a;
        // b is the exponent 2, read from its register: a constant 2 would let the compiler
        // turn the pow call back into a product.
        return PowGivesProduct(a, square) ? square : std::pow(a, b);
    }
    case Op::kFirstPower:
        // a itself, but pow turns the sign of a NaN whose sign bit is set. b is the exponent 1,
        // read from its register so that the call stays a call.
        return a != a ? std::pow(a, b) : a;
    case Op::kNegate: return PACE::ElementOps::Negate::Apply(a);  // the tree's -1 * a
    case Op::kSin: return SinInAngleUnit(a, radians);
    case Op::kCos: return CosInAngleUnit(a, radians);
    case Op::kTan: return TanInAngleUnit(a, radians);
    case Op::kExp: return std::exp(std::clamp(a, -kModelTreeExpLimit, kModelTreeExpLimit));
    case Op::kLn: bad |= !(a > 0.0); return std::log(a);
    case Op::kLog: bad |= !(a > 0.0); return std::log10(a);
    case Op::kAsin: bad |= OutsideInverseTrigDomain(a); return AsinInAngleUnit(a, radians);
    case Op::kAcos: bad |= OutsideInverseTrigDomain(a); return AcosInAngleUnit(a, radians);
    case Op::kAtan: return AtanInAngleUnit(a, radians);
    }
    return a;
}

bool GModelProgram::Evaluate(double x, const double* c, int count, double* y, double* dyda)
{
    double* r = m_Registers.data();
    r[kRegisterX] = x;
    for (uint32_t i = 0; i < kCoefficientCount; ++i)
        r[kFirstCoefficient + i] = static_cast<int>(i) < count ? c[i] : m_NaN;
    const bool radians = m_bUsesAngleUnit ? DocumentRadians() : true;
    r[kRegisterAngleFactor] = radians ? 1.0 : std::numbers::pi / 180.0;
    bool bad = false;
    for (const Operation& operation : m_Code)
        r[operation.target] =
            Apply(operation.op, r[operation.left], r[operation.right], radians, bad);
    if (bad)
        return false;
    *y = r[m_Outputs[0]];
    for (int i = 0; i < count; ++i)
        dyda[i] = r[m_Outputs[static_cast<size_t>(i) + 1]];
    return true;
}
