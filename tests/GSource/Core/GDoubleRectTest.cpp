/*
 * Pins the edge arithmetic of GDoubleRect, which may hold its edges inverted, with left beyond
 * right or top beyond bottom. Size and containment queries must answer as if the edges were in
 * order yet leave the stored ones alone, while resizing with a minimum and scaling must keep an
 * inverted rectangle inverted. The resize tests run from tables, and each row works on a fresh
 * rectangle, so no row depends on another.
 */
#include "GSource/Core/GDoubleRect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// Compares within a few units in the last place, because a result such as 1 - 0.2 need not match
// the literal 0.8 bit for bit.
void ExpectRect(const GDoubleRect& r, double left, double top, double right, double bottom)
{
    EXPECT_DOUBLE_EQ(r.left, left);
    EXPECT_DOUBLE_EQ(r.top, top);
    EXPECT_DOUBLE_EQ(r.right, right);
    EXPECT_DOUBLE_EQ(r.bottom, bottom);
}

TEST(GDoubleRect, FourValuesAreTakenLeftTopRightBottom)
{
    GDoubleRect r(1.5, 2.5, 4.0, 3.0);
    EXPECT_EQ(r.top, 2.5);
    EXPECT_EQ(r.left, 1.5);
    EXPECT_EQ(r.bottom, 3.0);
    EXPECT_EQ(r.right, 4.0);
    EXPECT_EQ(r.Width(), 2.5);
    EXPECT_EQ(r.Height(), 0.5);
    EXPECT_EQ(r.GetTopLeft().x, 1.5);
    EXPECT_EQ(r.GetTopLeft().y, 2.5);
    EXPECT_EQ(r.GetBottomRight().x, 4.0);
    EXPECT_EQ(r.GetBottomRight().y, 3.0);
    EXPECT_EQ(GDoubleRect(), GDoubleRect(0, 0, 0, 0));
    GDoubleRect copy(r);
    EXPECT_EQ(copy, r);
    EXPECT_NE(copy.Set(0, 0, 1, 1), r);
    // Set has already made copy (0, 0, 1, 1), so the chained moves add up to (2, 2) from there.
    ExpectRect(copy.Offset(1, 2).Offset(1, 0), 2, 2, 3, 3);
}

TEST(GDoubleRect, OrderedOperationsUseANormalisedCopy)
{
    GDoubleRect inverted(3, 4, 1, 2);
    EXPECT_EQ(inverted.Width(), 2);
    EXPECT_TRUE(inverted.ContainsPoint(2, 3));
    // A point exactly on a corner counts as inside.
    EXPECT_TRUE(inverted.ContainsPoint(1, 4));
    EXPECT_FALSE(inverted.ContainsPoint(0.5, 3));
    EXPECT_TRUE(inverted.IsInside(GDoubleRect(1, 2, 3, 4)));
    EXPECT_FALSE(inverted.IsInside(GDoubleRect(1, 2, 2.9, 4)));
    ExpectRect(inverted, 3, 4, 1, 2);
    EXPECT_TRUE(GDoubleRect(1, 1, 1, 5).IsEmpty());
    EXPECT_FALSE(inverted.IsEmpty());

    ExpectRect(GDoubleRect(0, 0, 10, 10).Union(GDoubleRect(5, 5, 20, 20)), 0, 0, 20, 20);
    ExpectRect(GDoubleRect(10, 10, 0, 0).Union(GDoubleRect(5, 5, 20, 20)), 0, 0, 20, 20);

    // Inset puts the stored edges in order first: (3, 4, 1, 2) becomes (1, 2, 3, 4), then each
    // edge moves in by 0.25. The Normalize after it therefore changes nothing.
    inverted.Inset(0.25);
    ExpectRect(inverted, 1.25, 2.25, 2.75, 3.75);
    inverted.Normalize();
    ExpectRect(inverted, 1.25, 2.25, 2.75, 3.75);
    GDoubleRect flipped(3, 4, 1, 2);
    flipped.Normalize();
    ExpectRect(flipped, 1, 2, 3, 4);
}

TEST(GDoubleRect, ResizeByHandleMovesTheEdgesOfItsCode)
{
    struct Case {
        int code;
        double left, top, right, bottom;  // starting from (1, 2, 3, 4), moved by (0.5, 1)
    };
    // Code 1 spreads half of each delta to both sides: left 1 - 0.25, right 3 + 0.25. Code 9 moves
    // no edge.
    const Case cases[] = {
        {0, 1, 2, 3.5, 5}, {1, 0.75, 1.5, 3.25, 4.5}, {2, 1, 2, 3, 5},   {3, 1, 2, 3.5, 4},
        {4, 1, 3, 3, 4},   {5, 1.5, 2, 3, 4},         {6, 1.5, 2, 3, 5}, {7, 1, 3, 3.5, 4},
        {8, 1.5, 3, 3, 4}, {9, 1, 2, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        GDoubleRect r(1, 2, 3, 4);
        r.ResizeByHandle(0.5, 1, c.code);
        ExpectRect(r, c.left, c.top, c.right, c.bottom);
    }
}

TEST(GDoubleRect, ResizeWithMinimumStopsEdgesShortOfTheirOpposites)
{
    struct Case {
        const char* what;
        GDoubleRect start;
        double dx, dy;
        int code;
        GDoubleRect expected;
    };
    // An edge stops at the minimum distance on the side where it started: right would reach -1 but
    // stays at 0.25. With left equal to right, left counts as the larger edge, so it ends at 1.25
    // though it was dragged the other way.
    const Case cases[] = {
        {"right dragged past left", {0, 0, 1, 1}, -2, 0, 3, {0, 0, 0.25, 1}},
        {"left dragged past right", {0, 0, 1, 1}, 2, 0, 5, {0.75, 0, 1, 1}},
        {"degenerate grows toward larger x", {1, 0, 1, 1}, -1, 0, 5, {1.25, 0, 1, 1}},
        {"free move", {0, 0, 1, 1}, 0.5, 0.5, 0, {0, 0, 1.5, 1.5}},
        {"bottom limited by height", {0, 0, 1, 1}, 0, -5, 2, {0, 0, 1, 0.5}},
        {"top limited by height", {0, 0, 1, 1}, 0, 5, 4, {0, 0.5, 1, 1}},
        {"corner edges limited separately", {0, 0, 1, 1}, 0.5, 5, 8, {0.5, 0.5, 1, 1}},
        {"bottom-left corner", {0, 0, 1, 1}, -1, -0.2, 6, {-1, 0, 1, 0.8}},
        {"top-right corner", {0, 0, 1, 1}, -3, -3, 7, {0, -3, 0.25, 1}},
        {"inverted stays inverted", {1, 0, 0, 1}, -2, 0, 5, {0.25, 0, 0, 1}},
        {"centre code has no minimum", {0, 0, 1, 1}, -4, 0, 1, {2, 0, -1, 1}},
        {"unknown code", {0, 0, 1, 1}, 1, 1, 12, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GDoubleRect r = c.start;
        // The least width is 0.25 and the least height 0.5.
        r.ResizeByHandleWithMinimum(c.dx, c.dy, c.code, 0.25, 0.5);
        ExpectRect(r, c.expected.left, c.expected.top, c.expected.right, c.expected.bottom);
    }
}

TEST(GDoubleRect, ScaleAboutCenterKeepsAnInvertedRectangleInverted)
{
    GDoubleRect r(0, 0, 2, 4);
    r.ScaleAboutCenter(1.5, 0.5);
    ExpectRect(r, -0.5, 1, 2.5, 3);
    GDoubleRect inverted(2, 4, 0, 0);
    // The centre is (1, 2), so doubling the width puts left at 1 + 2 and right at 1 - 2.
    inverted.ScaleAboutCenter(2, 1);
    ExpectRect(inverted, 3, 4, -1, 0);
}

TEST(GDoubleRect, MovedInsideShiftsACopyWithoutResizingIt)
{
    GDoubleRect bounds(0, 0, 10, 10);
    GDoubleRect r(9, 0, 12, 2);
    // Right overshoots the bounds by 2, so both x edges shift by -2.
    ExpectRect(r.MovedInside(bounds), 7, 0, 10, 2);
    ExpectRect(r, 9, 0, 12, 2);
    ExpectRect(GDoubleRect(-2, -3, 1, 1).MovedInside(bounds), 0, 0, 3, 4);
    ExpectRect(GDoubleRect(2, 2, 4, 4).MovedInside(bounds), 2, 2, 4, 4);
    // Too large: the right and bottom edges win.
    ExpectRect(GDoubleRect(-1, -1, 11, 12).MovedInside(bounds), -2, -3, 10, 10);
}

TEST(GDoubleRect, ToRectTruncatesEachEdgeTowardZero)
{
    // Truncation takes -0.7 to 0, where rounding down would give -1.
    EXPECT_EQ(GDoubleRect(-0.7, 1.9, 2.5, 3.99).ToRect(), GRect(0, 1, 2, 3));
    // An edge too large for int32_t is held at its maximum; a plain cast would be undefined.
    EXPECT_EQ(GDoubleRect(-1.5, -2.5, 1e20, 0).ToRect(),
              GRect(-1, -2, std::numeric_limits<int32_t>::max(), 0));
}

}  // namespace
