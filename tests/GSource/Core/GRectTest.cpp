/*
 * Checks the integer rectangle: construction, measuring, containment, union, moving, resizing and
 * scaling. Corners may be stored inverted; measuring and testing leave them so, while Normalize
 * and scaling put them in order. Scaling computes in floating point and returns to integers by
 * truncation.
 */
#include "GSource/Core/GRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(GRect, FourValuesAreTakenLeftTopRightBottom)
{
    GRect r(10, 20, 30, 40);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.bottom, 40);
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 20);
    EXPECT_EQ(r.GetTopLeft(), GPoint(10, 20));
    EXPECT_EQ(r.GetBottomRight(), GPoint(30, 40));

    GRect s;
    EXPECT_EQ(s, GRect(0, 0, 0, 0));
    s.Set(1, 2, 3, 4);
    EXPECT_EQ(s.left, 1);
    EXPECT_EQ(s.top, 2);
    s.Set(r);
    EXPECT_EQ(s, r);
    EXPECT_NE(s, GRect(10, 20, 30, 41));
}

TEST(GRect, InvertedRectangleIsMeasuredAndTestedThroughANormalisedCopy)
{
    GRect r(30, 50, 10, 0);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 50);
    EXPECT_TRUE(r.ContainsPoint(20, 25));
    EXPECT_TRUE(r.ContainsPoint(10, 0));  // edges included
    EXPECT_TRUE(r.ContainsPoint(30, 50));
    EXPECT_FALSE(r.ContainsPoint(31, 25));
    EXPECT_EQ(r.left, 30);  // still inverted
    EXPECT_EQ(r.top, 50);

    // Both sides are normalised before comparing, and shared edges count as inside.
    EXPECT_TRUE(GRect(5, 5, 0, 0).IsInside(GRect(0, 0, 5, 5)));
    EXPECT_FALSE(GRect(0, 0, 6, 5).IsInside(GRect(5, 5, 0, 0)));

    r.Normalize();
    EXPECT_EQ(r, GRect(10, 0, 30, 50));
}

TEST(GRect, EmptinessOffsetAndUnion)
{
    // Zero width or zero height alone is enough to be empty.
    EXPECT_TRUE(GRect(3, 1, 3, 9).IsEmpty());
    EXPECT_TRUE(GRect(1, 4, 9, 4).IsEmpty());
    EXPECT_FALSE(GRect(1, 4, 9, 5).IsEmpty());

    GRect r(0, 0, 10, 10);
    r.Offset(3, -2);
    EXPECT_EQ(r, GRect(3, -2, 13, 8));

    EXPECT_EQ(GRect(0, 0, 10, 10).Union(GRect(5, 5, 20, 20)), GRect(0, 0, 20, 20));
    EXPECT_EQ(GRect(10, 10, 0, 0).Union(GRect(20, 20, 5, 5)), GRect(0, 0, 20, 20));
}

TEST(GRect, ResizeByAnchorMovesTheEdgesOfItsCode)
{
    struct Case {
        int code;
        int dx;
        int dy;
        GRect expected;  // starting from (10, 20, 30, 40)
    };
    // The code picks the edges that move: 0 moves right and bottom, 8 left and top. Code 1 moves
    // opposite edges apart by half the distance, truncated: dx 3 gives 1 on each side, dx -3 pulls
    // each side in by 1, dy 5 gives 2. Codes such as 9 and -1 change nothing.
    const Case cases[] = {
        {0, 5, 7, GRect(10, 20, 35, 47)},  {1, 3, 3, GRect(9, 19, 31, 41)},
        {1, -3, 5, GRect(11, 18, 29, 42)}, {2, 5, 7, GRect(10, 20, 30, 47)},
        {3, 5, 7, GRect(10, 20, 35, 40)},  {4, 5, 7, GRect(10, 27, 30, 40)},
        {5, 5, 7, GRect(15, 20, 30, 40)},  {6, 5, 7, GRect(15, 20, 30, 47)},
        {7, 5, 7, GRect(10, 27, 35, 40)},  {8, 5, 7, GRect(15, 27, 30, 40)},
        {9, 5, 7, GRect(10, 20, 30, 40)},  {-1, 5, 7, GRect(10, 20, 30, 40)},
    };
    for (const Case& c : cases) {
        GRect r(10, 20, 30, 40);
        r.ResizeByAnchor(c.dx, c.dy, c.code);
        EXPECT_EQ(r, c.expected) << "code " << c.code;
    }
}

TEST(GRect, ScaleAboutCenterTruncatesTowardZero)
{
    // The odd size loses a unit even at factor 1: 5 -/+ 5 gives 0 to 10, not 11.
    GRect r(0, 0, 11, 11);  // centre 5, half size 5
    r.ScaleAboutCenter(2.0, 1.0);
    EXPECT_EQ(r, GRect(-5, 0, 15, 10));

    GRect half(0, 0, 10, 10);
    half.ScaleAboutCenter(0.5, 0.5);  // 5 -/+ 2.5
    EXPECT_EQ(half, GRect(2, 2, 7, 7));

    GRect negative(-10, -10, 0, 0);
    // -7.5 becomes -7 and -2.5 becomes -2; rounding down would give -8 and -3.
    negative.ScaleAboutCenter(0.5, 0.5);  // -5 -/+ 2.5
    EXPECT_EQ(negative, GRect(-7, -7, -2, -2));

    GRect inverted(10, 10, 0, 0);
    inverted.ScaleAboutCenter(1.0, 1.0);
    EXPECT_EQ(inverted, GRect(0, 0, 10, 10));
}

// Converting an out-of-range double or a NaN to an integer is undefined in C++, so these cases
// need explicit handling.
TEST(GRect, TruncationHoldsWildValuesAtTheEndsOfTheRange)
{
    EXPECT_EQ(TruncateToInt32(2.9), 2);
    EXPECT_EQ(TruncateToInt32(-2.9), -2);
    EXPECT_EQ(TruncateToInt32(1e12), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(TruncateToInt32(-1e12), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(TruncateToInt32(std::nan("")), 0);
}

}  // namespace
