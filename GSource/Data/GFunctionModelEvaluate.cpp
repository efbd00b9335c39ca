// Evaluation of a function model: y(x) for drawing, y(x) with dy/dc for the fit, the numeric
// slope and the sine phase.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Math/GColumnFunctions.h"
#include "GSource/Math/GCurveFitException.h"
#include "GSource/Math/GModelTree.h"
#include "GSource/Math/GTreeNode.h"
#include "Pace/PACEElementOp.h"
#include "Pace/PACENaN.h"

namespace {

constexpr const char* kSourceName = "GSource/GFunctionModel";
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kExponentLimit = 50.0;
constexpr double kSineArgumentLimit = 1e30;
// The value of a point the fit cannot use, with derivatives 1.0.
constexpr double kBadPointValue = 1e30;
// A derivative tree that fails at a point contributes this slope there.
constexpr double kFailedDerivative = 0.001;
const double kSqrtTwoPi = std::sqrt(2.0 * std::numbers::pi);
constexpr int kMostBuiltInCoefficients = 4;

// The arithmetic of the formulas, with the calculation engine's NaN rule: a NaN left operand is
// the answer, a NaN that goes in alone comes out as it is, and negating keeps a NaN as it is.
// Plain operators would let the compiler pick which of two NaNs comes out (it may swap the
// operands of + and *, and does in a vector loop), and would turn the sign of a negated NaN.
double Plus(double a, double b) { return PACE::ElementOps::Add::Apply(a, b); }
double Minus(double a, double b) { return PACE::ElementOps::Subtract::Apply(a, b); }
double Times(double a, double b) { return PACE::ElementOps::Multiply::Apply(a, b); }
double Over(double a, double b) { return PACE::ElementOps::LeftNaNOr(a, a / b); }
double Negated(double a) { return PACE::ElementOps::Negate::Apply(a); }

bool IsWhole(double value) { return std::floor(value) == value; }

// x^power cannot be computed (or is beyond the limits the model allows).
bool PowerOutOfDomain(double x, double power)
{
    return (x == 0.0 && power < 0.0) || (x < 0.0 && !IsWhole(power)) || power > kExponentLimit ||
           power < -kExponentLimit;
}

// The derivative call's domain test: only what pow cannot compute; the exponent is clamped.
bool PowerUndefined(double x, double power)
{
    return (x == 0.0 && power < 0.0) || (x < 0.0 && !IsWhole(power));
}

double ClampExponent(double t) { return std::clamp(t, -kExponentLimit, kExponentLimit); }

double RaiseLowExponent(double t) { return t < -kExponentLimit ? -kExponentLimit : t; }

// d(angle)/d(argument) of the angle-unit functions: pi/180 in degrees, else 1.
double AngleFactor() { return DocumentRadians() ? 1.0 : std::numbers::pi / 180.0; }

void WriteBadPoint(double value, double* y, double* dyda, int count)
{
    *y = value;
    for (int i = 0; i < count; ++i)
        dyda[i] = 1.0;
}

constexpr int kGaussianCoefficients = 4;

// The Gaussian A*exp(-(x-B)^2/C^2)+D and its derivatives by A, B, C and D at x, for C not 0.
// Inlined into the loop over a fit's points as well as into the call at one point.
[[gnu::always_inline]] inline void GaussianWithDerivatives(double x, const double* c, double* y,
                                                           double* dyda)
{
    const double d = Minus(x, c[1]);
    const double cc = Times(c[2], c[2]);
    const double t = RaiseLowExponent(Over(Times(Negated(d), d), cc));
    const double e = std::exp(t);
    *y = Plus(Times(e, c[0]), c[3]);
    dyda[0] = e;
    dyda[1] = Times(Times(Over(Times(2.0, d), cc), c[0]), e);
    dyda[2] = Times(Times(Over(Times(Times(2.0, d), d), Times(cc, c[2])), c[0]), e);
    dyda[3] = 1.0;
}

}  // namespace

double GFunctionModel::Evaluate(double x) const
{
    if (m_nFitErrorCode != kFitNoError)
        return PACE::GetNaN();
    if (m_nModelType >= kProportional && m_nModelType <= kGaussian)
        return EvaluateBuiltIn(x);
    if (m_nModelType == kCustom)
        return EvaluateCustom(x);
    AssertCheck(false, kSourceName, __LINE__);
    return PACE::GetNaN();
}

double GFunctionModel::EvaluateBuiltIn(double x) const
{
    if (m_nModelType == kPolynomial) {
        if (m_Coefficients.empty())
            return PACE::GetNaN();
        double r = 0.0;
        for (size_t i = m_Coefficients.size() - 1; i >= 1; --i)
            r = Times(Plus(r, m_Coefficients[i]), x);
        return Plus(r, m_Coefficients[0]);
    }
    // Coefficients a damaged model lacks are NaN.
    std::array<double, kMostBuiltInCoefficients> c;
    c.fill(PACE::GetNaN());
    for (size_t i = 0; i < c.size() && i < m_Coefficients.size(); ++i)
        c[i] = m_Coefficients[i];
    const double A = c[0], B = c[1], C = c[2], D = c[3];
    switch (m_nModelType) {
    case kProportional: return Times(A, x);
    case kLinear: return Plus(Times(A, x), B);
    case kQuadratic: return Plus(Times(Plus(Times(A, x), B), x), C);
    case kPower: return PowerOutOfDomain(x, B) ? kInfinity : Times(std::pow(x, B), A);
    case kVariablePower:
        return PowerOutOfDomain(x, m_Power) ? kInfinity : Times(std::pow(x, m_Power), A);
    case kInverse: return x == 0.0 ? kInfinity : Over(A, x);
    case kInverseSquare: return x == 0.0 ? kInfinity : Over(A, Times(x, x));
    case kNthInverse:
        return x == 0.0 && m_Power > 0.0 ? kInfinity
                                         : Plus(Times(std::pow(x, Negated(m_Power)), A), B);
    case kNaturalExponent: {
        const double t = Times(Negated(C), x);
        return t > kExponentLimit ? kInfinity : Plus(Times(std::exp(RaiseLowExponent(t)), A), B);
    }
    case kNaturalLogarithm: {
        const double bx = Times(B, x);
        return bx <= 0.0 ? kInfinity : Times(std::log(bx), A);
    }
    case kBase10Exponent: {
        const double t = Times(B, x);
        return t > kExponentLimit || t < -kExponentLimit ? kInfinity : Times(std::pow(10.0, t), A);
    }
    case kBase10Logarithm: {
        const double bx = Times(B, x);
        return bx <= 0.0 ? kInfinity : Times(std::log10(bx), A);
    }
    case kInverseExponent: {
        const double t = Times(Negated(C), x);
        return t > kExponentLimit ? kInfinity
                                  : Plus(Times(Minus(1.0, std::exp(RaiseLowExponent(t))), A), B);
    }
    case kSine: {
        const double t = Plus(Times(B, x), C);
        return t > kSineArgumentLimit ? kInfinity : Plus(Times(CalcSin(t), A), D);
    }
    case kNormalizedGaussian: {
        if (A == 0.0)
            return kInfinity;
        const double d = Minus(x, B);
        const double t = RaiseLowExponent(Over(Times(Negated(d), d), Times(Times(2.0, A), A)));
        return Times(std::exp(t), Over(1.0, Times(kSqrtTwoPi, A)));
    }
    default: {  // Gaussian
        if (C == 0.0)
            return kInfinity;
        const double d = Minus(x, B);
        const double t = RaiseLowExponent(Over(Times(Negated(d), d), Times(C, C)));
        return Plus(Times(std::exp(t), A), D);
    }
    }
}

double GFunctionModel::EvaluateCustom(double x) const
{
    if (!AssertCheck(m_pModelTree != nullptr, kSourceName, __LINE__))
        return PACE::GetNaN();
    double y = PACE::GetNaN();
    try {
        EvaluateTree(m_pModelTree, x, m_Coefficients, y);
    } catch (const GCurveFitException&) {
        return kInfinity;
    }
    return y;
}

int GFunctionModel::EvaluateWithDerivatives(double x, const double* c, double* y, double* dyda,
                                            int /*count*/)
{
    switch (m_nModelType) {
    case kProportional:
        *y = Times(x, c[0]);
        dyda[0] = x;
        return 1;
    case kLinear:
        *y = Plus(Times(x, c[0]), c[1]);
        dyda[0] = x;
        dyda[1] = 1.0;
        return 1;
    case kQuadratic:
        *y = Plus(Times(Times(x, c[0]), x), Plus(Times(x, c[1]), c[2]));
        dyda[0] = Times(x, x);
        dyda[1] = x;
        dyda[2] = 1.0;
        return 1;
    case kPolynomial: {
        const int n = GetNumCoefficients();
        double r = 0.0;
        for (int i = n - 1; i >= 1; --i)
            r = Times(Plus(r, c[i]), x);
        *y = n > 0 ? Plus(r, c[0]) : PACE::GetNaN();
        double power = 1.0;
        for (int i = 0; i < n; ++i, power = Times(power, x))
            dyda[i] = power;
        return 1;
    }
    case kPower: {
        if (PowerUndefined(x, c[1])) {
            WriteBadPoint(Times(c[0], kBadPointValue), y, dyda, 2);
            return 1;
        }
        const double b = ClampExponent(c[1]);
        const double p = std::pow(x, b);
        const double L = std::log(x);
        *y = Times(p, c[0]);
        dyda[0] = p;
        dyda[1] = Times(std::exp(Times(L, b)), Times(L, c[0]));
        return 1;
    }
    case kVariablePower: {
        if (PowerUndefined(x, m_Power)) {
            WriteBadPoint(Times(c[0], kBadPointValue), y, dyda, 1);
            return 1;
        }
        const double p = std::pow(x, ClampExponent(m_Power));
        *y = Times(p, c[0]);
        dyda[0] = p;
        return 1;
    }
    case kInverse:
        if (x == 0.0) {
            WriteBadPoint(Times(c[0], kBadPointValue), y, dyda, 1);
            return 1;
        }
        *y = Over(c[0], x);
        dyda[0] = Over(1.0, x);
        return 1;
    case kInverseSquare:
        if (x == 0.0) {
            WriteBadPoint(Times(c[0], kBadPointValue), y, dyda, 1);
            return 1;
        }
        *y = Over(c[0], Times(x, x));
        dyda[0] = Over(1.0, Times(x, x));
        return 1;
    case kNthInverse: {
        if (x == 0.0 && m_Power > 0.0) {
            WriteBadPoint(Times(c[0], kBadPointValue), y, dyda, 2);
            return 1;
        }
        const double p = std::pow(x, Negated(m_Power));
        *y = Plus(Times(p, c[0]), c[1]);
        dyda[0] = p;
        dyda[1] = 1.0;
        return 1;
    }
    case kNaturalExponent: {
        const double e = std::exp(ClampExponent(Times(Negated(c[2]), x)));
        *y = Plus(Times(e, c[0]), c[1]);
        dyda[0] = e;
        dyda[1] = 1.0;
        dyda[2] = Times(Times(Negated(x), c[0]), e);
        return 1;
    }
    case kNaturalLogarithm: {
        const double xc = Times(x, c[1]);
        if (xc <= 0.0) {
            WriteBadPoint(kBadPointValue, y, dyda, 2);
            return 1;
        }
        const double L = std::log(xc);
        *y = Times(L, c[0]);
        dyda[0] = L;
        dyda[1] = Over(Times(x, c[0]), xc);
        return 1;
    }
    case kBase10Exponent: {
        const double p = std::pow(10.0, ClampExponent(Times(x, c[1])));
        *y = Times(p, c[0]);
        dyda[0] = p;
        dyda[1] = Times(Times(Times(std::numbers::ln10, p), c[0]), x);
        return 1;
    }
    case kBase10Logarithm: {
        const double xc = Times(x, c[1]);
        if (xc <= 0.0) {
            WriteBadPoint(kBadPointValue, y, dyda, 2);
            return 1;
        }
        const double L = std::log10(xc);
        *y = Times(L, c[0]);
        dyda[0] = L;
        dyda[1] = Times(std::numbers::log10e, Over(c[0], c[1]));
        return 1;
    }
    case kInverseExponent: {
        const double e = std::exp(ClampExponent(Times(Negated(c[2]), x)));
        *y = Plus(Times(Minus(1.0, e), c[0]), c[1]);
        dyda[0] = Minus(1.0, e);
        dyda[1] = 1.0;
        dyda[2] = Times(Times(x, c[0]), e);
        return 1;
    }
    case kSine: {
        const double t = Plus(Times(x, c[1]), c[2]);
        if (t > kSineArgumentLimit) {
            m_nFitErrorCode = kFitArgumentTooLarge;
            return 0;
        }
        const double s = CalcSin(t);
        const double k = Times(CalcCos(t), AngleFactor());
        *y = Plus(Times(s, c[0]), c[3]);
        dyda[0] = s;
        dyda[1] = Times(Times(x, c[0]), k);
        dyda[2] = Times(k, c[0]);
        dyda[3] = 1.0;
        return 1;
    }
    case kNormalizedGaussian: {
        if (c[0] == 0.0) {
            WriteBadPoint(kBadPointValue, y, dyda, 2);
            return 1;
        }
        const double d = Minus(x, c[1]);
        const double squared = Times(c[0], c[0]);
        const double t =
            RaiseLowExponent(Over(Times(Negated(d), d), Times(Times(2.0, c[0]), c[0])));
        const double value = Times(std::exp(t), Over(1.0, Times(kSqrtTwoPi, c[0])));
        *y = value;
        dyda[0] = Plus(Times(Over(-1.0, c[0]), value),
                       Over(Times(Times(d, d), value), Times(squared, c[0])));
        dyda[1] = Over(Times(d, value), squared);
        return 1;
    }
    case kGaussian:
        if (c[2] == 0.0)
            WriteBadPoint(kBadPointValue, y, dyda, kGaussianCoefficients);
        else
            GaussianWithDerivatives(x, c, y, dyda);
        return 1;
    case kCustom: return EvaluateCustomWithDerivatives(x, c, y, dyda);
    default: return 1;
    }
}

int GFunctionModel::EvaluateCustomWithDerivatives(double x, const double* c, double* y,
                                                  double* dyda)
{
    const size_t count = static_cast<size_t>(std::max(m_nNumCoefficients, 0));
    if (m_pModelTree == nullptr || m_DerivativeTrees.size() < count ||
        m_DerivativeTrees.size() < m_Coefficients.size()) {
        m_nFitErrorCode = kFitInvalidArgument;
        return 0;
    }
    if (!m_Program.IsEmpty() && static_cast<int>(count) <= m_Program.GetDerivativeCount() &&
        m_Program.Evaluate(x, c, static_cast<int>(count), y, dyda))
        return 1;
    // A domain error at this point: the trees give each answer its own bad-point value.
    WalkCustomTrees(x, c, count, y, dyda);
    return 1;
}

bool GFunctionModel::EvaluateCustomPoints(const double* x, int n, const double* c, double* y,
                                          double* dyda, int stride)
{
    const size_t count = static_cast<size_t>(std::max(m_nNumCoefficients, 0));
    if (m_nModelType != kCustom || m_pModelTree == nullptr || m_DerivativeTrees.size() < count ||
        m_DerivativeTrees.size() < m_Coefficients.size() || m_Program.IsEmpty() ||
        static_cast<int>(count) > m_Program.GetDerivativeCount() || n > GModelProgram::kMostPoints)
        return false;
    bool* bad = m_BadPoints.data();
    m_Program.EvaluatePoints(x, n, c, static_cast<int>(count), y, dyda, stride, bad);
    // A domain error at a point: the trees give each of its answers its own bad-point value.
    for (int i = 0; i < n; ++i)
        if (bad[i])
            WalkCustomTrees(x[i], c, count, y + i, dyda + static_cast<ptrdiff_t>(i) * stride);
    return true;
}

int GFunctionModel::EvaluateWithDerivativesAt(const double* x, int n, const double* c, double* y,
                                              double* dyda, int stride)
{
    if (m_nModelType != kCustom)
        return EvaluateBuiltInAt(x, n, c, y, dyda, stride);
    for (int first = 0; first < n;) {
        const int points = std::min(n - first, GModelProgram::kMostPoints);
        double* rows = dyda + static_cast<ptrdiff_t>(first) * stride;
        if (EvaluateCustomPoints(x + first, points, c, y + first, rows, stride)) {
            first += points;
            continue;
        }
        // One point at a time, each row starting as the one before it ends.
        if (first > 0)
            std::copy_n(rows - stride, stride, rows);
        if (EvaluateWithDerivatives(x[first], c, y + first, rows, stride) == 0)
            return first;
        ++first;
    }
    return n;
}

int GFunctionModel::EvaluateBuiltInAt(const double* x, int n, const double* c, double* y,
                                      double* dyda, int stride)
{
    // The Gaussian's formula straight in the loop: it writes its four derivatives at every
    // point, and only the entries after them start as the row before ends.
    if (m_nModelType == kGaussian && c[2] != 0.0 && stride >= kGaussianCoefficients) {
        for (int i = 0; i < n; ++i) {
            double* row = dyda + static_cast<ptrdiff_t>(i) * stride;
            if (i > 0)
                for (int k = kGaussianCoefficients; k < stride; ++k)
                    row[k] = row[k - stride];
            GaussianWithDerivatives(x[i], c, y + i, row);
        }
        return n;
    }
    for (int i = 0; i < n; ++i) {
        double* row = dyda + static_cast<ptrdiff_t>(i) * stride;
        // Each row starts as the one before it ends. A few entries: copied in place rather than
        // by a library call per point.
        if (i > 0)
            for (int k = 0; k < stride; ++k)
                row[k] = row[k - stride];
        if (EvaluateWithDerivatives(x[i], c, y + i, row, stride) == 0)
            return i;
    }
    return n;
}

void GFunctionModel::WalkCustomTrees(double x, const double* c, size_t count, double* y,
                                     double* dyda)
{
    m_TrialCoefficients.assign(c, c + count);
    double value = PACE::GetNaN();
    try {
        EvaluateTree(m_pModelTree, x, m_TrialCoefficients, value);
    } catch (const GCurveFitException&) {
        value = kBadPointValue;
    }
    *y = value;
    for (size_t i = 0; i < count; ++i) {
        double slope = PACE::GetNaN();
        try {
            EvaluateTree(m_DerivativeTrees[i], x, m_TrialCoefficients, slope);
        } catch (const GCurveFitException&) {
            slope = kFailedDerivative;
        }
        dyda[i] = slope;
    }
}

double GFunctionModel::GetSlope(double x, double span, int n) const
{
    if (n == 0 || span == 0.0)
        return 0.0;
    const double h = span / n;
    const double x1 = x - h;
    const double x2 = x + h;
    if (x1 == x || x2 == x)
        return 0.0;
    const double y = Evaluate(x);
    return ((y - Evaluate(x1)) / (x - x1) + (Evaluate(x2) - y) / (x2 - x)) / 2.0;
}

void GFunctionModel::NormalizeSinePhase(bool radians)
{
    constexpr double pi = 3.141592653589793;
    if (m_Coefficients.size() < 3)
        return;
    // The fold works in the phase's own unit, and a phase already within half a turn is left
    // to the bit: a converted round trip through radians would move a kept fit's last digits.
    const double halfTurn = radians ? pi : 180.0;
    double C = m_Coefficients[2];
    if (C >= -halfTurn && C <= halfTurn)
        return;
    if (C < -halfTurn)
        C += 2.0 * halfTurn * std::trunc(std::abs(C + halfTurn) / (2.0 * halfTurn) + 1.0);
    if (C > halfTurn)
        C -= 2.0 * halfTurn * std::trunc((C - halfTurn) / (2.0 * halfTurn) + 1.0);
    m_Coefficients[2] = C;
}
