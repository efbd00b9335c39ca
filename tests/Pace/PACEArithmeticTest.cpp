// Element-wise arithmetic and comparison of engine values, with the padding rules for
// operands of different shapes.
#include "ValueLiterals.h"

#include "Pace/PACEArithmetic.h"
#include "Pace/PACEEngine.h"
#include "Pace/PACEErrors.h"
#include "Pace/PACEException.h"
#include "Pace/PACEValue_omni.h"

#include <gtest/gtest.h>

#include <string>

using namespace PACE;
using PaceTest::Literal;
using PaceTest::Show;

namespace {

// left op right gives expected, every value written as a literal.
struct OperationCase {
    const char* left;
    const char* op;
    const char* right;
    const char* expected;
};

std::string Described(const OperationCase& c)
{
    return std::string(c.left) + " " + c.op + " " + c.right;
}

ArithmeticOp OpOf(const std::string& op)
{
    return op == "+"   ? ArithmeticOp::kAdd
           : op == "-" ? ArithmeticOp::kSubtract
           : op == "*" ? ArithmeticOp::kMultiply
           : op == "/" ? ArithmeticOp::kDivide
                       : ArithmeticOp::kPower;
}

// left op right through the evaluator's path, which may take the operands' storage.
std::string ApplyToTemporaries(const std::string& left, const std::string& op,
                               const std::string& right)
{
    PACEValue_omni a(Literal(left));
    PACEValue_omni b(Literal(right));
    PACEValue_omni result(42.0);
    CombineTemporaries(OpOf(op), a, b, result);
    return Show(result.ToData());
}

// left op right, where op is one of + - * / ^ or a comparison text; the result starts
// as the real 42 so that "keeps what it held" shows.
std::string Apply(const std::string& left, const std::string& op, const std::string& right)
{
    PACEValue_omni a(Literal(left));
    PACEValue_omni b(Literal(right));
    PACEValue_omni result(42.0);
    if (op == "+")
        AddValues(&a, &b, &result);
    else if (op == "-")
        SubtractValues(&a, &b, &result);
    else if (op == "*")
        MultiplyValues(&a, &b, &result);
    else if (op == "/")
        DivideValues(&a, &b, &result);
    else if (op == "^")
        PowerValues(&a, &b, &result);
    else {
        const int code = op == "=="   ? 0
                         : op == "!=" ? 1
                         : op == "<"  ? 2
                         : op == "<=" ? 3
                         : op == ">"  ? 4
                                      : 5;
        CompareValues(&a, &b, code, &result);
    }
    return Show(result.ToData());
}

}  // namespace

TEST(PACEArithmetic, ElementWiseOperationsAndPadding)
{
    const OperationCase cases[] = {
        {"2", "+", "3", "5"},
        {"7", "-", "10", "-3"},
        {"1", "/", "3", "0.333333333333"},
        {"2", "^", "10", "1024"},
        {"5", "/", "0", "NaN"},
        {"5", "/", "NaN", "NaN"},
        {"-8", "^", "0.5", "NaN"},
        {"0", "^", "-1", "inf"},
        // real with vector or matrix: the real stays on the left
        {"2", "-", "[1, 5]", "[1, -3]"},
        {"1", "/", "[2, 0]", "[0.5, NaN]"},
        {"2", "^", "[1, 2, 3]", "[2, 4, 8]"},
        {"2", "*", "[1, 2]", "[2, 4]"},
        {"10", "+", "[]", "[]"},
        {"10", "/", "[]", "[10]"},
        {"1", "-", "[[1, 2], [3, 4]]", "[[0, -1], [-2, -3]]"},
        {"12", "/", "[[1, 2], [3, 4]]", "[[12, 6], [4, 3]]"},
        // vector with real and vector: the shorter vector is padded with zeros
        {"[1, 2]", "*", "3", "[3, 6]"},
        {"[[1, 2]]", "/", "0", "[[NaN, NaN]]"},
        {"[1, 2]", "+", "[10, 20, 30]", "[11, 22, 30]"},
        {"[1, 2, 3]", "-", "[1]", "[0, 2, 3]"},
        {"[1, 2, 3]", "*", "[2]", "[2, 2, 3]"},
        {"[2]", "*", "[1, 2, 3]", "[2, 0, 0]"},
        // vector with matrix
        {"[1, 2]", "*", "[[1, 1, 1], [2, 2, 2]]", "[[1, 2, 1], [2, 4, 2]]"},
        {"[1, 2]", "-", "[[1, 1], [1, 1]]", "[[0, 1], [0, 1]]"},
        {"[1, 2]", "+", "[[10, 20], [30, 40]]", "[[11, 22], [31, 42]]"},
        {"[6, 8]", "/", "[[2, 4], [3, 0]]", "[[3, 2], [2, NaN]]"},
        // matrix with vector and matrix
        {"[[1, 2], [3, 4]]", "+", "[10, 20]", "[[11, 22], [13, 24]]"},
        {"[[1, 2], [3, 4]]", "*", "[[2, 2], [2, 2]]", "[[2, 4], [6, 8]]"},
        {"[[1, 2], [3, 4]]", "+", "[[1, 1]]", "[[2, 3], [3, 4]]"},
        {"[[1]]", "+", "[[1, 1], [1, 1]]", "[[2, 1], [1, 1]]"},
        {"[[1, 2], [3, 4]]", "-", "3", "[[-2, -1], [0, 1]]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Apply(c.left, c.op, c.right), c.expected) << Described(c);
        EXPECT_EQ(ApplyToTemporaries(c.left, c.op, c.right), c.expected) << Described(c);
    }
}

TEST(PACEArithmetic, OperandsKeepTheirValuesUnlessTheyAreTemporaries)
{
    PACEValue_omni left(Literal("[1, 2]"));
    PACEValue_omni right(Literal("[[1, 1], [2, 2]]"));
    PACEValue_omni result;
    AddValues(&left, &right, &result);
    EXPECT_EQ(Show(left.ToData()), "[1, 2]");
    EXPECT_EQ(Show(right.ToData()), "[[1, 1], [2, 2]]");
    PACEValue_omni same(Literal("[3, 4]"));
    CombineTemporaries(ArithmeticOp::kMultiply, same, same, same);
    EXPECT_EQ(Show(same.ToData()), "[9, 16]")
        << "an operand that is also the result is read, not taken";
}

TEST(PACEArithmetic, ComparisonsOfEveryArrangementOfOperands)
{
    const OperationCase cases[] = {
        {"3", "==", "3.0000000000000000000000000000000000000001", "1"},
        {"3", "==", "3.000001", "0"},
        {"3", "!=", "3", "0"},
        {"3", "!=", "4", "1"},
        {"1", "<", "2", "1"},
        {"2", "<", "1", "0"},
        {"2", "<=", "2", "1"},
        {"2", ">", "2", "0"},
        {"2", ">=", "2", "1"},
        {"3", ">", "[1, 5]", "[1, 0]"},
        {"2", "==", "[[2, 1], [0, 2]]", "[[1, 0], [0, 1]]"},
        // a missing value gives no answer, as it gives no sum: never a false 0 or a true 1
        {"NaN", "==", "NaN", "NaN"},
        {"NaN", "<", "1", "NaN"},
        {"1", ">=", "NaN", "NaN"},
        {"NaN", "!=", "1", "NaN"},
        // a vector or matrix on the left compares element by element too
        {"[1, 2]", "==", "1", "[1, 0]"},
        {"[1, 2, 3, 4, 5, 6]", ">", "3", "[0, 0, 0, 1, 1, 1]"},
        {"3", "<", "[1, 2, 3, 4, 5, 6]", "[0, 0, 0, 1, 1, 1]"},
        {"[1, 5, 3]", ">=", "[1, 6, 2]", "[1, 0, 1]"},
        {"[1, NaN, 3]", "<", "[2, 2, NaN]", "[1, NaN, NaN]"},
        {"[NaN]", "!=", "[NaN]", "[NaN]"},
        {"[[1, NaN]]", ">", "0", "[[1, NaN]]"},
        {"[]", "<", "1", "[]"},
        // the shorter of two vectors is extended with zeros, so every row has an answer
        {"[1, 2, 3]", "==", "[1, 2]", "[1, 1, 0]"},
        {"[1, -2]", "<", "[2, 2, 3]", "[1, 1, 1]"},
        // matrices: entry by entry, a vector against every row, rows paired in order
        {"[[1]]", "<", "[[2]]", "[[1]]"},
        {"[[1, 2], [3, 4]]", ">", "2", "[[0, 0], [1, 1]]"},
        {"[[1, 2], [3, 4]]", "==", "[1, 4]", "[[1, 0], [0, 1]]"},
        {"[2, 3]", "<", "[[1, 5, 0], [3, 3, 9]]", "[[0, 1, 0], [1, 0, 1]]"},
        {"[[1, 2], [3, 4]]", "<=", "[[1, 1]]", "[[1, 0], [0, 0]]"},
        {"[[1]]", "==", "[[1, 0], [0, 0]]", "[[1, 1], [1, 1]]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Apply(c.left, c.op, c.right), c.expected) << Described(c);
    EXPECT_EQ(CompareReals(1, 2, 6), 0.0) << "an unknown comparison code never holds";
    EXPECT_EQ(CompareReals(3, 3 + 1e-40, kCompare_Equal), 1.0);
}

TEST(PACEArithmetic, NullOperandRaisesError12)
{
    Engine engine;
    PACEValue_omni value(1.0);
    PACEValue_omni result;
    EXPECT_THROW(AddValues(&value, nullptr, &result), Exception);
    EXPECT_THROW(PowerValues(nullptr, &value, &result), Exception);
    PACEValue_omni vector(Literal("[1]"));
    EXPECT_THROW(CompareValues(&vector, nullptr, 0, &result), Exception);
    EXPECT_THROW(CompareValues(&value, nullptr, 0, &result), Exception);
    EXPECT_EQ(engine.PopError(), kError_BadAddress);
    EXPECT_EQ(engine.PopError(), kError_BadAddress);
    EXPECT_EQ(engine.PopError(), kError_BadAddress);
    EXPECT_EQ(engine.PopError(), kError_BadAddress);
    EXPECT_EQ(Show(result.ToData()), "0") << "the result keeps what it held";
}
