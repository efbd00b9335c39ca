// The watch over pixels that already hold a line's colour, and the long lines drawn under it:
// a line through thousands of points must set exactly the pixels its segments set when drawn
// one by one, whatever was passed over.
#include "Platform/Qt/QtCoveredPixels.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Platform/Canvas.h"

using namespace Platform;

namespace {

constexpr QRgb kInk = 0xFF2040C0;

// A 40 x 30 image all in ink but for one pixel.
QImage InkedImageWithHole(QPoint hole, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(40, 30, format);
    image.fill(kInk);
    image.setPixel(hole, 0xFFFFFFFF);
    return image;
}

TEST(QtCoveredPixelsTest, ASegmentIsCoveredWhenNoPixelWithinItsReachDiffers)
{
    struct Case {
        const char* what;
        QPoint a, b;
        int reach;
        bool covered;
    };
    const QPoint hole(20, 15);
    const Case cases[] = {
        {"through the hole", {0, 15}, {39, 15}, 0, false},
        {"a row above, no reach", {0, 14}, {39, 14}, 0, true},
        {"a row above, reach 1", {0, 14}, {39, 14}, 1, false},
        {"three rows above, reach 2", {0, 12}, {39, 12}, 2, true},
        {"diagonal through it", {5, 0}, {35, 30}, 0, false},
        {"diagonal past it, far", {0, 0}, {10, 29}, 2, true},
        {"ending just before it", {0, 15}, {18, 15}, 1, true},
        {"ending next to it, no reach", {0, 15}, {19, 15}, 0, true},
        {"ending next to it, reach 1", {0, 15}, {19, 15}, 1, false},
        {"a single point on it", {20, 15}, {20, 15}, 0, false},
        {"wholly outside the image", {-50, -50}, {-10, 100}, 3, true},
        {"from far outside through it", {-4000000, 15}, {4000000, 15}, 0, false},
    };
    const QImage image = InkedImageWithHole(hole);
    const QtCoveredPixels covered(image, image.rect(), kInk);
    for (const Case& c : cases)
        EXPECT_EQ(covered.Covers(c.a, c.b, c.reach), c.covered) << c.what;
}

TEST(QtCoveredPixelsTest, OnlyTheWatchedAreaCountsAndALookSeesWhatWasDrawnSince)
{
    QImage image = InkedImageWithHole({20, 15});
    const QtCoveredPixels outside(image, QRect(0, 0, 10, 30), kInk);
    EXPECT_TRUE(outside.Covers({0, 15}, {39, 15}, 0)) << "the hole is outside the area";

    QtCoveredPixels watch(image, image.rect(), kInk);
    image.setPixel(20, 15, kInk);
    EXPECT_FALSE(watch.Covers({0, 15}, {39, 15}, 0)) << "not looked at again yet";
    watch.NoteDrawn({0, 0}, {10, 0}, 1);
    EXPECT_FALSE(watch.Covers({0, 15}, {39, 15}, 0)) << "too little drawn for a new look";
    watch.NoteDrawn({0, 0}, {39, 0}, 40);
    EXPECT_TRUE(watch.Covers({0, 15}, {39, 15}, 0)) << "about the area's pixels drawn";

    // With alpha, a see-through pixel of the colour is not the colour.
    QImage withAlpha = InkedImageWithHole({20, 15}, QImage::Format_ARGB32_Premultiplied);
    withAlpha.setPixel(20, 15, kInk & 0x7FFFFFFF);
    const QtCoveredPixels seeThrough(withAlpha, withAlpha.rect(), kInk);
    EXPECT_FALSE(seeThrough.Covers({0, 15}, {39, 15}, 0));
}

// A window with its top left corner between `lowest` and `highest` and a size up to `largest`.
QRect RandomWatchWindow(std::mt19937& random, QPoint lowest, QPoint highest, QSize largest)
{
    const int left = std::uniform_int_distribution<int>(lowest.x(), highest.x())(random);
    const int top = std::uniform_int_distribution<int>(lowest.y(), highest.y())(random);
    const int width = std::uniform_int_distribution<int>(1, largest.width())(random);
    const int height = std::uniform_int_distribution<int>(1, largest.height())(random);
    return QRect(left, top, width, height);
}

// A watch over only the part of the image near the segments asked about answers as a watch over
// the whole image does: a line's watch keeps a table of that part alone.
TEST(QtCoveredPixelsTest, AWatchOverThePartNearTheSegmentsAnswersAsOneOverTheWholeImage)
{
    std::mt19937 random(41);
    for (int trial = 0; trial < 60; ++trial) {
        QImage image(160, 120, QImage::Format_RGB32);
        image.fill(kInk);
        // From a few holes to many, so that answers of both kinds come up.
        const int holes = std::uniform_int_distribution<int>(1, 400)(random);
        std::uniform_int_distribution<int> anyX(0, image.width() - 1);
        std::uniform_int_distribution<int> anyY(0, image.height() - 1);
        for (int i = 0; i < holes; ++i)
            image.setPixel(anyX(random), anyY(random), 0xFFFFFFFF);
        // The segments' ends lie in a window of the image, or now and then off it.
        const QRect window = RandomWatchWindow(random, {-20, -20}, {140, 100}, {90, 70});
        std::uniform_int_distribution<int> endX(window.left(), window.right());
        std::uniform_int_distribution<int> endY(window.top(), window.bottom());
        const int mostReach = std::uniform_int_distribution<int>(0, 6)(random);
        const QRect near = window.adjusted(-mostReach, -mostReach, mostReach, mostReach);
        const QtCoveredPixels whole(image, image.rect(), kInk);
        const QtCoveredPixels part(image, near, kInk);
        std::uniform_int_distribution<int> reach(0, mostReach);
        for (int i = 0; i < 200; ++i) {
            const QPoint a(endX(random), endY(random));
            const QPoint b(endX(random), endY(random));
            const int r = reach(random);
            ASSERT_EQ(part.Covers(a, b, r), whole.Covers(a, b, r))
                << "trial " << trial << ": (" << a.x() << "," << a.y() << ")-(" << b.x() << ","
                << b.y() << ") reach " << r;
        }
    }
}

// ---- Long lines on the canvas ----

constexpr int kWidth = 90;
constexpr int kHeight = 70;
constexpr COLORREF kPenColour = 0x0000C0;

enum class Layout {
    kUniform,       // every segment crosses the surface
    kSortedByY,     // nearly level segments rising row by row, as after a sort by y
    kBand,          // a noisy wave: covered inside, never above or below it
    kPartlyFarOut,  // some points far off the surface
    kOrderedTrace,  // a noisy wave in x order, as a graph's trace: it runs across once
};

std::vector<CanvasPoint> MakePoints(Layout layout, std::mt19937& random)
{
    constexpr int kPoints = 3000;
    std::uniform_int_distribution<int> x(0, kWidth - 1);
    std::uniform_int_distribution<int> y(0, kHeight - 1);
    std::uniform_int_distribution<int> noise(-6, 6);
    std::uniform_int_distribution<int> far(-100000, 100000);
    std::uniform_int_distribution<int> oneIn(0, 9);
    std::vector<CanvasPoint> points;
    for (int i = 0; i < kPoints; ++i) {
        const int px = x(random);
        switch (layout) {
        case Layout::kUniform:
        case Layout::kSortedByY: points.push_back({px, y(random)}); break;
        case Layout::kBand: points.push_back({px, kHeight / 2 + px % 20 + noise(random)}); break;
        case Layout::kOrderedTrace:
            points.push_back({i * kWidth / kPoints, kHeight / 2 + (i / 40) % 20 + noise(random)});
            break;
        case Layout::kPartlyFarOut:
            points.push_back(oneIn(random) == 0 ? CanvasPoint{far(random), far(random)}
                                                : CanvasPoint{px, y(random)});
            break;
        }
    }
    if (layout == Layout::kSortedByY)
        std::stable_sort(points.begin(), points.end(),
                         [](const CanvasPoint& a, const CanvasPoint& b) { return a.y < b.y; });
    return points;
}

enum class Clip {
    kNone,
    kRectangle,
    kRegion
};

// A surface with a few pixels in the pen's colour already and a few of others, clipped.
std::unique_ptr<Canvas> PreparedCanvas(Clip clip, int penWidth, int penStyle, std::mt19937& random)
{
    std::unique_ptr<Canvas> canvas = CreateMemoryCanvas(kWidth, kHeight);
    std::uniform_int_distribution<int> x(0, kWidth - 1);
    std::uniform_int_distribution<int> y(0, kHeight - 1);
    for (int i = 0; i < 300; ++i)
        canvas->SetPixel(x(random), y(random), i % 2 == 0 ? kPenColour : 0x00FF00);
    if (clip != Clip::kNone)
        canvas->IntersectClipRect({5, 4, kWidth - 7, kHeight - 3});
    if (clip == Clip::kRegion)
        canvas->ExcludeClipRect({30, 20, 50, 40});
    canvas->SelectPen({penStyle, penWidth, kPenColour});
    return canvas;
}

std::vector<COLORREF> PixelsOf(const Canvas& canvas)
{
    std::vector<COLORREF> pixels;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            pixels.push_back(canvas.GetPixel(x, y));
    }
    return pixels;
}

TEST(QtCanvasLongLineTest, ALongLineSetsThePixelsOfItsSegmentsDrawnOneByOne)
{
    struct Pen {
        int width;
        int style;
    };
    const Pen pens[] = {{1, PS_SOLID}, {2, PS_SOLID}, {3, PS_SOLID},  {4, PS_SOLID}, {5, PS_SOLID},
                        {6, PS_SOLID}, {7, PS_SOLID}, {10, PS_SOLID}, {3, PS_DASH},  {4, PS_DOT}};
    const Layout layouts[] = {Layout::kUniform, Layout::kSortedByY, Layout::kBand,
                              Layout::kPartlyFarOut, Layout::kOrderedTrace};
    const Clip clips[] = {Clip::kNone, Clip::kRectangle, Clip::kRegion};
    int seed = 0;
    for (const Pen& pen : pens) {
        for (const Layout layout : layouts) {
            for (const Clip clip : clips) {
                std::mt19937 random(++seed);
                const std::vector<CanvasPoint> points = MakePoints(layout, random);
                std::mt19937 surfaceRandom(seed);
                std::unique_ptr<Canvas> whole =
                    PreparedCanvas(clip, pen.width, pen.style, surfaceRandom);
                surfaceRandom.seed(seed);
                std::unique_ptr<Canvas> oneByOne =
                    PreparedCanvas(clip, pen.width, pen.style, surfaceRandom);
                whole->Polyline(points);
                for (std::size_t i = 1; i < points.size(); ++i) {
                    oneByOne->MoveTo(points[i - 1].x, points[i - 1].y);
                    oneByOne->LineTo(points[i].x, points[i].y);
                }
                EXPECT_EQ(PixelsOf(*whole), PixelsOf(*oneByOne))
                    << "pen width " << pen.width << " style " << pen.style << ", layout "
                    << static_cast<int>(layout) << ", clip " << static_cast<int>(clip);
            }
        }
    }
}

// A line over a part of a larger surface, as a graph on a large window is drawn: the watch keeps
// a table of the part the line reaches only, and the line still sets exactly the pixels of its
// segments drawn one by one, at its edges too.
TEST(QtCanvasLongLineTest, ALineOverPartOfALargerSurfaceSetsThePixelsOfItsSegmentsDrawnOneByOne)
{
    constexpr int kSurfaceWidth = 260;
    constexpr int kSurfaceHeight = 180;
    std::mt19937 random(77);
    for (int trial = 0; trial < 48; ++trial) {
        const int penWidth = std::uniform_int_distribution<int>(1, 9)(random);
        const QRect window = RandomWatchWindow(random, {-30, -30}, {220, 150}, {80, 60});
        std::uniform_int_distribution<int> x(window.left(), window.right());
        std::uniform_int_distribution<int> y(window.top(), window.bottom());
        std::uniform_int_distribution<int> oneIn(0, 39);
        std::uniform_int_distribution<int> far(-100000, 100000);
        const bool someFarOut = trial % 4 == 3;
        std::vector<CanvasPoint> points;
        for (int i = 0; i < 2000; ++i)
            points.push_back(someFarOut && oneIn(random) == 0
                                 ? CanvasPoint{far(random), far(random)}
                                 : CanvasPoint{x(random), y(random)});
        const int surfaceSeed = trial + 1000;
        std::vector<std::vector<COLORREF>> drawn;
        for (const bool whole : {true, false}) {
            std::unique_ptr<Canvas> canvas = CreateMemoryCanvas(kSurfaceWidth, kSurfaceHeight);
            std::mt19937 surfaceRandom(surfaceSeed);
            std::uniform_int_distribution<int> anyX(0, kSurfaceWidth - 1);
            std::uniform_int_distribution<int> anyY(0, kSurfaceHeight - 1);
            for (int i = 0; i < 600; ++i)
                canvas->SetPixel(anyX(surfaceRandom), anyY(surfaceRandom),
                                 i % 2 == 0 ? kPenColour : 0x00FF00);
            if (trial % 3 == 1)
                canvas->IntersectClipRect({40, 30, 200, 150});
            if (trial % 3 == 2)
                canvas->ExcludeClipRect({60, 50, 120, 100});
            canvas->SelectPen({PS_SOLID, penWidth, kPenColour});
            if (whole) {
                canvas->Polyline(points);
            } else {
                for (std::size_t i = 1; i < points.size(); ++i) {
                    canvas->MoveTo(points[i - 1].x, points[i - 1].y);
                    canvas->LineTo(points[i].x, points[i].y);
                }
            }
            std::vector<COLORREF> pixels;
            for (int py = 0; py < kSurfaceHeight; ++py) {
                for (int px = 0; px < kSurfaceWidth; ++px)
                    pixels.push_back(canvas->GetPixel(px, py));
            }
            drawn.push_back(std::move(pixels));
        }
        EXPECT_EQ(drawn[0], drawn[1])
            << "trial " << trial << ", pen width " << penWidth << ", points in " << window.left()
            << "," << window.top() << " " << window.width() << " x " << window.height();
    }
}

}  // namespace
