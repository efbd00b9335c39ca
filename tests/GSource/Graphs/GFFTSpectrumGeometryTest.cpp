/*
 * Checks the arithmetic that places an FFT spectrum's bars: the frequency step, the centre of a
 * step, the bar's shape for a pixel width and the pixel of a value. The functions are called
 * directly, without a graph, and the inputs include missing columns, NaN, infinity and results too
 * large for a pixel number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "GSource/Data/GColumn.h"
#include "GSource/Graphs/GFFTSpectrumGeometry.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/SpecialNumbers.h"

namespace {

class GFFTSpectrumGeometryTest : public DataWorldFixture {};

TEST_F(GFFTSpectrumGeometryTest, StepComesFromTheFirstTwoValidFrequencies)
{
    GDataSet* set = m_Build.Set("Spectrum");
    EXPECT_EQ(GFFTSpectrumGeometry::FrequencyStep(m_Build.Column(set, "F", {0.0, 0.5, 1.0})), 0.5);
    // The empty cell and the struck 9.0 are passed over, which leaves 2.25 - 2.0 = 0.25.
    EXPECT_EQ(GFFTSpectrumGeometry::FrequencyStep(
                  m_Build.Column(set, "G", {Cell::Empty(), Cell::Struck(9.0), 2.0, 2.25})),
              0.25);
    // With fewer than two frequencies, or no column, the step falls back to 1.
    EXPECT_EQ(GFFTSpectrumGeometry::FrequencyStep(m_Build.Column(set, "H", {3.0})), 1.0);
    EXPECT_EQ(GFFTSpectrumGeometry::FrequencyStep(nullptr), 1.0);
}

TEST_F(GFFTSpectrumGeometryTest, SnapGivesTheCentreOfTheStepHoldingX)
{
    EXPECT_DOUBLE_EQ(GFFTSpectrumGeometry::SnapToStep(1.1, 0.0, 0.5), 1.25);
    EXPECT_DOUBLE_EQ(GFFTSpectrumGeometry::SnapToStep(-0.1, 0.0, 0.5), -0.25);
    // The last two arguments are frequencies, not an origin and a step: 4 - 2 gives a step of 2,
    // and 7 is the centre of 6 to 8.
    EXPECT_DOUBLE_EQ(GFFTSpectrumGeometry::SnapToStep(7.0, 2.0, 4.0), 7.0);
    // A step of zero, below zero or NaN leaves x as it was.
    for (double last : {0.0, -1.0, kNaN})
        EXPECT_EQ(GFFTSpectrumGeometry::SnapToStep(1.1, 0.0, last), 1.1);
}

TEST_F(GFFTSpectrumGeometryTest, BarsAreHalfTheStepWideAQuarterInLinesWhenNarrow)
{
    struct Case {
        int32_t w, half, quarter;
        bool lines;
    };
    for (const Case& c : std::vector<Case>{{11, 5, 2, false},
                                           {4, 2, 1, false},
                                           {3, 1, 0, true},
                                           {2, 1, 0, true},
                                           {0, 1, 0, true}}) {
        // Width 11 gives 11 / 2 = 5 and 11 / 4 = 2 in whole numbers. Half never drops below 1,
        // even at width 0, and lines take over once the quarter reaches 0.
        const GFFTSpectrumGeometry::BarShape shape = GFFTSpectrumGeometry::ShapeForWidth(c.w);
        EXPECT_EQ(shape.half, c.half) << c.w;
        EXPECT_EQ(shape.quarter, c.quarter) << c.w;
        EXPECT_EQ(shape.lines, c.lines) << c.w;
    }
}

TEST_F(GFFTSpectrumGeometryTest, PixelsRoundOnceAndRefuseWhatIsNotFinite)
{
    EXPECT_EQ(GFFTSpectrumGeometry::ValueToPixel(1.0, 0.0, 0.1, 200, 1), 210);
    // 1.04 / 0.1 is 10.4, which rounds to 10 pixels right of 200.
    EXPECT_EQ(GFFTSpectrumGeometry::ValueToPixel(1.04, 0.0, 0.1, 200, 1), 210);
    // Direction -1 counts upwards: 436 - 5.0 / 0.5 = 426.
    EXPECT_EQ(GFFTSpectrumGeometry::ValueToPixel(5.0, 0.0, 0.5, 436, -1), 426);
    EXPECT_EQ(GFFTSpectrumGeometry::ValueToPixel(1e300, 0.0, 1e-300, 0, 1),
              std::numeric_limits<int32_t>::max());
    for (double unitsPerPixel : {0.0, -1.0, kNaN, std::numeric_limits<double>::infinity()})
        EXPECT_EQ(GFFTSpectrumGeometry::ValueToPixel(1.0, 0.0, unitsPerPixel, 0, 1), std::nullopt);
    EXPECT_EQ(GFFTSpectrumGeometry::ValueToPixel(kNaN, 0.0, 0.1, 0, 1), std::nullopt);
}

}  // namespace
