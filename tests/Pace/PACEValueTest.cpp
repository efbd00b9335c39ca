// Engine values: factory, text forms, conversions, element selection and element writes.
#include "ThrownErrorCode.h"
#include "ValueLiterals.h"

#include "Pace/PACEEngine.h"
#include "Pace/PACEErrors.h"
#include "Pace/PACEException.h"
#include "Pace/PACELimits.h"
#include "Pace/PACENaN.h"
#include "Pace/PACEValue_omni.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

using namespace PACE;
using PaceTest::Literal;
using PaceTest::Show;
using PaceTest::ThrownErrorCode;

namespace {

// Reads a selection through a mixed value and gives it back as text. The index lists count from
// zero, and an empty list leaves that direction unselected: "[5, 6, 7]" with rows {2, 0} gives
// "[7, 5]".
std::string Selected(const std::string& value, const IndexList& rows, const IndexList& columns)
{
    const PACEValue_omni omni(Literal(value));
    PACEValueData data;
    omni.GetValueData(data, rows, columns);
    return Show(data);
}

}  // namespace

TEST(PACEValue, GetNaNHasTheSignedQuietBitPattern)
{
    // The bits are compared because a NaN is unequal even to itself, and an ordinary comparison
    // would miss the sign bit and the quiet bit.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(GetNaN()), 0xFFF8000000000000ULL);
}

TEST(PACEValue, FactoryMakesEachTypeAndNothingElse)
{
    for (int type : {0, 1, 2, 3}) {
        const auto value = PACEValue::Create(type);
        ASSERT_NE(value, nullptr) << type;
        EXPECT_EQ(value->GetType(), type);
    }
    // A new mixed value starts as the real 0, not as an empty vector or matrix.
    const auto mixed = PACEValue::Create(kValue_Omni);
    EXPECT_EQ(mixed->GetText(), "0");
    EXPECT_EQ(mixed->ToData().kind, kKind_Real);
    EXPECT_EQ(mixed->ToData().real, 0.0);
    // A type number without a class of its own, the base type included, gives a null pointer
    // instead of an exception, so callers have to test the result.
    EXPECT_EQ(PACEValue::Create(4), nullptr);
    EXPECT_EQ(PACEValue::Create(kValue_Base), nullptr);
    EXPECT_FALSE(PACEValue::Delete(nullptr));
    // release() gives up the pointer's ownership first, so that the value is not freed a second
    // time when the temporary goes.
    EXPECT_TRUE(PACEValue::Delete(PACEValue::Create(kValue_Matrix).release()));
}

TEST(PACEValue, TextFormsUseTwelveSignificantDigits)
{
    // The switch to exponent form comes with the thirteenth digit: 123456789012 has twelve and
    // stays plain, while 1234567890123 becomes 1.23456789012e+12 and loses its last digit. In
    // GetText each element is followed by a space and each matrix row by a line end, without the
    // brackets that Show writes.
    const struct {
        PACEValueData value;
        const char* text;
    } cases[] = {
        {PACEValueData::Real(1.0 / 3.0), "0.333333333333"},
        {PACEValueData::Real(2.0 / 3.0), "0.666666666667"},
        {PACEValueData::Real(1e20), "1e+20"},
        {PACEValueData::Real(1e-5), "1e-05"},
        {PACEValueData::Real(123456789012.0), "123456789012"},
        {PACEValueData::Real(1234567890123.0), "1.23456789012e+12"},
        {PACEValueData::Real(-0.5), "-0.5"},
        {PACEValueData::Real(GetNaN()), "NaN"},
        {PACEValueData::Real(-1.0 / 0.0), "-inf"},
        {Literal("[1, 2.5]"), "1 2.5 "},
        {Literal("[]"), ""},
        {Literal("[[1, 2], [3, 4]]"), "1 2 \n3 4 \n"},
        {Literal("M[]"), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PACEValue_omni(c.value).GetText(), c.text) << Show(c.value);
}

TEST(PACEValue, CloneOfAMixedValueIsThePartItHolds)
{
    const PACEValue_omni mixed(Literal("[1, 2]"));
    const auto clone = PACEValue::Clone(&mixed);
    ASSERT_NE(clone, nullptr);
    // The copy has the fixed vector type, so it no longer changes kind on assignment as the mixed
    // original would.
    EXPECT_EQ(clone->GetType(), kValue_Vector);
    EXPECT_EQ(Show(clone->ToData()), "[1, 2]");
    EXPECT_EQ(PACEValue::Clone(nullptr), nullptr);
}

TEST(PACEValue, AssignChangesTheMixedKindButNotAFixedType)
{
    PACEValue_omni mixed(Literal("[[1, 2], [3, 4]]"));
    mixed.Assign(PACEValue_realvector({5, 6}));
    EXPECT_EQ(mixed.GetKind(), kKind_Vector);
    EXPECT_EQ(mixed.GetMatrixPart().GetRowCount(), 0) << "the part it left is cleared";
    EXPECT_EQ(Show(mixed.ToData()), "[5, 6]");

    // A fixed vector ignores a real assigned to it: its elements stay, and no error is expected.
    PACEValue_realvector vector({1, 2});
    vector.Assign(PACEValue_real(9));
    EXPECT_EQ(Show(vector.ToData()), "[1, 2]");

    // Assigning one mixed value to another takes over the kind as well, here from vector to real,
    // and empties the vector part.
    PACEValue_omni other(7.0);
    mixed.Assign(other);
    EXPECT_EQ(Show(mixed.ToData()), "7");
    EXPECT_EQ(mixed.GetVectorPart().GetSize(), 0);
}

TEST(PACEValue, NegateFlipsEveryElement)
{
    PACEValue_omni value(Literal("[[1, -2], [0, 4]]"));
    value.Negate();
    // Negating 0 gives negative zero. It equals 0 as a number, so only the text "-0" shows that
    // the sign was flipped.
    EXPECT_EQ(Show(value.ToData()), "[[-1, 2], [-0, -4]]");
}

TEST(PACEValue, SelectionsReadNaNOutsideTheValue)
{
    // An index outside a matrix gives a whole row or column of NaN in the size of the selection:
    // row 5 of a matrix with three columns reads as three NaN. A real ignores both lists, and an
    // empty matrix stays empty whatever is asked of it.
    const struct {
        const char* value;
        IndexList rows;
        IndexList columns;
        const char* expected;
    } cases[] = {
        {"[5, 6, 7]", {0}, {}, "[5]"},
        {"[5, 6, 7]", {3}, {}, "[NaN]"},
        {"[5, 6, 7]", {-1}, {}, "[NaN]"},
        {"[5, 6, 7]", {2, 0}, {}, "[7, 5]"},
        {"[5, 6, 7]", {}, {1}, "[5, 6, 7]"},  // a vector ignores column lists
        {"4", {3}, {2}, "4"},
        {"[[1, 2, 3], [4, 5, 6]]", {0, 5}, {}, "[[1, 2, 3], [NaN, NaN, NaN]]"},
        {"[[1, 2], [3, 4]]", {}, {1}, "[[2], [4]]"},
        {"[[1, 2], [3, 4]]", {}, {1, 0, 2}, "[[2, 1, NaN], [4, 3, NaN]]"},
        {"[[1, 2], [3, 4]]", {0}, {1}, "[[2]]"},               // m[1][2]
        {"[[1, 2], [3, 4]]", {0, 1}, {}, "[[1, 2], [3, 4]]"},  // m[1,2]
        {"[[1, 2], [3, 4]]", {1, 7}, {0, 1}, "[[3, 4], [NaN, NaN]]"},
        {"M[]", {0}, {}, "M[]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Selected(c.value, c.rows, c.columns), c.expected) << c.value;
}

TEST(PACEValue, ElementWritesGrowTheTarget)
{
    // Source elements pair with the listed indices by position. Writing [7, 8, 9] at {0, 3} of [1,
    // 2] puts 7 at 0 and 8 at 3, fills the gap at 2 with zero and leaves 9 unused. A real fills
    // the whole selected row or column, a vector runs along a single row or down a column, and
    // negative indices write nothing. With a matrix source, columns {1, 0} send 5 to column 1 and
    // 6 to column 0, hence [6, 5].
    const struct {
        const char* target;
        const char* source;
        IndexList rows;
        IndexList columns;
        const char* expected;
    } cases[] = {
        {"[]", "9", {4}, {}, "[0, 0, 0, 0, 9]"},
        {"[1, 2]", "9", {-1}, {}, "[1, 2]"},
        {"[1, 2]", "[7, 8, 9]", {0, 3}, {}, "[7, 2, 0, 8]"},
        {"[1, 2]", "[[7]]", {0}, {}, "[1, 2]"},  // a matrix does not go into a vector
        {"[[1, 2], [3, 4]]", "9", {2}, {3}, "[[1, 2, 0, 0], [3, 4, 0, 0], [0, 0, 0, 9]]"},
        {"[[1, 2], [3, 4]]", "9", {2}, {0}, "[[1, 2], [3, 4], [9, 0]]"},
        {"[[1, 2], [3, 4]]", "9", {1}, {}, "[[1, 2], [9, 9]]"},
        {"[[1, 2], [3, 4]]", "9", {}, {0}, "[[9, 2], [9, 4]]"},
        {"[[1, 2], [3, 4]]", "9", {-1}, {-1}, "[[1, 2], [3, 4]]"},
        {"[[1, 2], [3, 4]]", "[7, 8, 9]", {1}, {}, "[[1, 2, 0], [7, 8, 9]]"},
        {"[[1, 2], [3, 4], [5, 6]]", "[7, 8]", {}, {1}, "[[1, 7], [3, 8], [5, 6]]"},
        {"[[1, 2], [3, 4]]", "[7, 8]", {1, 0}, {0}, "[[8, 2], [7, 4]]"},
        {"[[1, 2], [3, 4]]", "[[5, 6], [7, 8]]", {1, 0}, {}, "[[7, 8], [5, 6]]"},
        {"[[1, 2], [3, 4]]", "[[5, 6], [7, 8]]", {0}, {1, 0}, "[[6, 5], [3, 4]]"},
        {"[[1, 2], [3, 4]]", "[[5, 6], [7, 8]]", {}, {2}, "[[1, 2, 5], [3, 4, 7]]"},
        {"[[1, 2], [3, 4]]", "[[]]", {0}, {}, "[[1, 2], [3, 4]]"},
        {"9", "1", {0}, {}, "9"},  // a real has no elements to write
    };
    for (const auto& c : cases) {
        // Each case starts from a new target, because a write can change its size for good.
        PACEValue_omni target(Literal(c.target));
        target.AssignElements(PACEValue_omni(Literal(c.source)), c.rows, c.columns);
        EXPECT_EQ(Show(target.ToData()), c.expected) << c.target << " <- " << c.source;
    }
}

TEST(PACEValue, MatrixWithAllIndexListsEmpty)
{
    // With no index given, a vector is written into every row and widens the matrix to fit, a
    // matrix replaces the whole content and may shrink it, and a real changes nothing.
    PACEValue_realmatrix matrix(RealMatrix{{1, 2}, {3, 4}});
    matrix.SetElements(RealVector{5, 6, 7}, {}, {});
    EXPECT_EQ(Show(matrix.ToData()), "[[5, 6, 7], [5, 6, 7]]");
    matrix.SetElements(RealMatrix{{1}}, {}, {});
    EXPECT_EQ(Show(matrix.ToData()), "[[1]]");
    matrix.SetElements(9.0, {}, {});
    EXPECT_EQ(Show(matrix.ToData()), "[[1]]");
}

TEST(PACEValue, MakeRectangularPadsShorterRowsWithZeros)
{
    RealMatrix ragged{{1}, {2, 3}};
    MakeRectangular(ragged);
    EXPECT_EQ(Show(PACEValueData::Matrix(ragged)), "[[1, 0], [2, 3]]");
    // Rows without elements are already equally long, so they stay as two empty rows and are not
    // removed.
    RealMatrix empty{{}, {}};
    MakeRectangular(empty);
    EXPECT_EQ(empty.size(), 2U);
    EXPECT_TRUE(empty[0].empty());
}

TEST(PACEValue, GrowthBeyondAnyRealValueIsAMemoryFailure)
{
    // The values are never handed this engine, yet their failures are popped from it below, so it
    // has to exist before the first write.
    Engine engine;
    PACEValue_realvector vector;
    // Indices count from zero, so this write would need kMaxValueElements + 1 elements. Stopping
    // at a mismatch keeps the larger requests below from running.
    ASSERT_EQ(ThrownErrorCode([&] { vector.SetElement(static_cast<int>(kMaxValueElements), 1.0); }),
              kError_MemoryFailure)
        << "grew without bound";
    EXPECT_EQ(vector.GetSize(), 0);
    PACEValue_realmatrix matrix;
    // Growing to this index would take 100001 rows of 100001 columns, about ten thousand million
    // elements.
    EXPECT_THROW(matrix.SetElement(1.0, 100000, 100000), Exception);
    // Only one column is needed here, but kMaxMatrixRows + 1 rows.
    EXPECT_THROW(matrix.SetElement(1.0, static_cast<int>(kMaxMatrixRows), 0), Exception);
    // Both refused writes leave the matrix as it was, without rows added on the way.
    EXPECT_EQ(matrix.GetRowCount(), 0);
    // One error is waiting for each of the three refused writes.
    EXPECT_EQ(engine.PopError(), kError_MemoryFailure);
    EXPECT_EQ(engine.PopError(), kError_MemoryFailure);
    EXPECT_EQ(engine.PopError(), kError_MemoryFailure);
}
