#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "GSource/Core/GFreePlaceFinder.h"

namespace {

void ExpectRect(const std::optional<GDoubleRect>& actual, const GDoubleRect& expected)
{
    ASSERT_TRUE(actual.has_value());
    EXPECT_NEAR(actual->left, expected.left, 1e-9);
    EXPECT_NEAR(actual->top, expected.top, 1e-9);
    EXPECT_NEAR(actual->right, expected.right, 1e-9);
    EXPECT_NEAR(actual->bottom, expected.bottom, 1e-9);
}

}  // namespace

TEST(GFreePlaceFinderTest, EdgesThatOnlyTouchDoNotCover)
{
    const GDoubleRect a(0, 0, 1, 1);
    EXPECT_FALSE(GFreePlaceFinder::Covers(a, GDoubleRect(1, 0, 2, 1)));
    EXPECT_FALSE(GFreePlaceFinder::Covers(a, GDoubleRect(0, 1, 1, 2)));
    EXPECT_TRUE(GFreePlaceFinder::Covers(a, GDoubleRect(0.5, 0.5, 2, 2)));
    // Inverted rectangles count by their area.
    EXPECT_TRUE(GFreePlaceFinder::Covers(GDoubleRect(1, 1, 0, 0), GDoubleRect(0.5, 0.5, 2, 2)));
}

TEST(GFreePlaceFinderTest, FirstFreeFillsEachColumnFromTheTopBeforeTheNext)
{
    const GDoubleRect area(0, 0, 6, 4);
    struct Case {
        std::vector<GDoubleRect> taken;
        double width;
        double height;
        std::optional<GDoubleRect> place;
    };
    const std::vector<Case> cases = {
        {{}, 2, 1, GDoubleRect(0, 0, 2, 1)},
        // Below what stands at the top-left, flush with its bottom.
        {{GDoubleRect(0, 0, 2, 1.1)}, 2, 1, GDoubleRect(0, 1.1, 2, 2.1)},
        // The left column is full: the next column, flush with the right of what fills it.
        {{GDoubleRect(0, 0, 2.3, 4)}, 2, 1, GDoubleRect(2.3, 0, 4.3, 1)},
        // Flush with the area's far edges when that is the only room.
        {{GDoubleRect(0, 0, 4.1, 4)}, 1.9, 4, GDoubleRect(4.1, 0, 6, 4)},
        // No room: none.
        {{GDoubleRect(0, 0, 4.5, 4)}, 2, 1, std::nullopt},
        {{}, 7, 1, std::nullopt},
    };
    for (const Case& test : cases) {
        const std::optional<GDoubleRect> place =
            GFreePlaceFinder(area, test.taken).FirstFree(test.width, test.height);
        if (test.place)
            ExpectRect(place, *test.place);
        else
            EXPECT_FALSE(place.has_value());
    }
}

TEST(GFreePlaceFinderTest, NearestFreeKeepsAFreePlaceAndOtherwiseMovesTheLeastWay)
{
    const GFreePlaceFinder finder(GDoubleRect(0, 0, 6, 4), {GDoubleRect(2, 2, 4, 3)});
    ExpectRect(finder.NearestFree(GDoubleRect(0.3, 0.3, 1.3, 0.8)),
               GDoubleRect(0.3, 0.3, 1.3, 0.8));
    // Over the bottom of the taken rectangle: just below it.
    ExpectRect(finder.NearestFree(GDoubleRect(2.5, 2.8, 3.5, 3.3)), GDoubleRect(2.5, 3, 3.5, 3.5));
    // Reaching out of the area: back inside it.
    ExpectRect(finder.NearestFree(GDoubleRect(5.5, 0, 6.5, 1)), GDoubleRect(5, 0, 6, 1));
    EXPECT_FALSE(finder.NearestFree(GDoubleRect(0, 0, 7, 1)).has_value());
}

TEST(GFreePlaceFinderTest, BestPlaceWithoutRoomCoversTheLeastItCan)
{
    // Two taken halves of a 4 by 2 area, the left one only half as tall.
    const GFreePlaceFinder finder(GDoubleRect(0, 0, 4, 2),
                                  {GDoubleRect(0, 0, 2, 1), GDoubleRect(2, 0, 4, 2)});
    // Free room below the left half.
    ExpectRect(finder.BestPlace(GDoubleRect(3, 0.5, 4, 1.5)), GDoubleRect(1, 1, 2, 2));
    // A 2 by 2 rectangle finds no free place: it covers only the smaller left half.
    ExpectRect(finder.BestPlace(GDoubleRect(1, 0, 3, 2)), GDoubleRect(0, 0, 2, 2));
}

// An area as large as a document's bounds may make a graph (1e25 inches) is searched in
// bounded time: on a coarser grid where the usual one would hold too many places.
TEST(GFreePlaceFinderTest, AHugeAreaIsSearchedOnABoundedGrid)
{
    const std::vector<double> usual = GFreePlaceFinder::Starts(0, 6, 2, {});
    ASSERT_EQ(usual.size(), 33u);
    EXPECT_DOUBLE_EQ(usual[1], GFreePlaceFinder::kGridStep);
    EXPECT_DOUBLE_EQ(usual.back(), 4.0);
    for (const double high : {1e4, 1e25}) {
        SCOPED_TRACE(high);
        const std::vector<double> starts = GFreePlaceFinder::Starts(0, high, 1, {2.5});
        EXPECT_LE(starts.size(), GFreePlaceFinder::kMostGridPlaces + 3u);
        EXPECT_DOUBLE_EQ(starts.front(), 0.0);
        EXPECT_DOUBLE_EQ(starts.back(), high - 1);
    }
    const GFreePlaceFinder finder(GDoubleRect(0, 0, 1e25, 1e25), {GDoubleRect(0, 0, 3, 3)});
    const std::optional<GDoubleRect> first = finder.FirstFree(1, 1);
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(finder.CoversTaken(*first));
    const std::optional<GDoubleRect> nearest = finder.NearestFree(GDoubleRect(1, 1, 2, 2));
    ASSERT_TRUE(nearest.has_value());
    EXPECT_FALSE(finder.CoversTaken(*nearest));
    EXPECT_FALSE(finder.CoversTaken(finder.BestPlace(GDoubleRect(1, 1, 2, 2))));
}

// Every place tried is held against every taken rectangle, so a page or graph that a document
// crowded with objects would take hours: beyond kMostTaken the searches are not made.
TEST(GFreePlaceFinderTest, ACrowdedAreaIsNotSearched)
{
    std::vector<GDoubleRect> taken;
    for (std::size_t i = 0; i < GFreePlaceFinder::kMostTaken; ++i)
        taken.emplace_back(i, 0, i + 0.5, 0.5);
    const GDoubleRect area(0, 0, 100, 100);
    const GDoubleRect wanted(0.2, 0.2, 1.2, 1.2);
    ASSERT_TRUE(GFreePlaceFinder(area, taken).FirstFree(1, 1).has_value());
    ASSERT_TRUE(GFreePlaceFinder(area, taken).NearestFree(wanted).has_value());

    taken.emplace_back(99, 99, 99.5, 99.5);
    const GFreePlaceFinder crowded(area, taken);
    EXPECT_FALSE(crowded.FirstFree(1, 1).has_value());
    EXPECT_FALSE(crowded.NearestFree(wanted).has_value());
    ExpectRect(crowded.BestPlace(wanted), wanted);
    // A place that covers nothing is still kept as it is.
    ExpectRect(crowded.NearestFree(GDoubleRect(2, 2, 3, 3)), GDoubleRect(2, 2, 3, 3));
}
