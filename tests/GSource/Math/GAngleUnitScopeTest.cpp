/*
 * Checks which angle unit the trig functions use. An open scope keeps the unit it found, a nested
 * one takes over that answer, and with no scope open the document is asked directly. The second
 * test compares the engine's evaluation of a whole vector with CalcSin and CalcCos called value by
 * value.
 */
#include "GSource/Math/GAngleUnitScope.h"

#include "GSource/Document/GDocument.h"
#include "GSource/Math/GColumnFunctions.h"
#include "GSource/Math/GMathEngine.h"
#include "tests/support/CoreFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class GAngleUnitScopeTest : public CoreFixture {};

}  // namespace

TEST_F(GAngleUnitScopeTest, AnOpenScopeHoldsTheUnitItFoundAndTheDocumentAnswersAgainAfterIt)
{
    GDocument* document = Brain()->GetDocument();
    document->SetRadians(false);
    {
        const GAngleUnitScope outer;
        document->SetRadians(true);
        EXPECT_FALSE(DocumentRadians());
        // The document already says radians here; 90 gives exactly 1 only when read as degrees,
        // while sin of 90 radians is about 0.894.
        EXPECT_EQ(CalcSin(90), 1.0);
        {
            const GAngleUnitScope inner;  // takes the answer of the scope around it
            EXPECT_FALSE(inner.Radians());
        }
        // Closing the inner scope makes the outer one innermost again.
        EXPECT_EQ(GAngleUnitScope::Innermost(), &outer);
    }
    EXPECT_EQ(GAngleUnitScope::Innermost(), nullptr);
    EXPECT_TRUE(DocumentRadians());
}

TEST_F(GAngleUnitScopeTest, AnEvaluationGivesEveryElementTheDocumentsUnitAndLeavesNoScopeOpen)
{
    GMathEngine* math = Brain()->GetMathEngine();
    const int id = math->DefineFunction("f", {"t"}, "sin(t)+cos(t)", true);
    ASSERT_NE(id, 0);
    std::vector<double> angles;
    // 801 angles from -360 to 360 in steps of 0.9.
    for (int i = -400; i <= 400; ++i)
        angles.push_back(0.9 * i);
    for (const bool radians : {false, true}) {
        Brain()->GetDocument()->SetRadians(radians);
        PACE::PACEValueData result;
        ASSERT_EQ(math->EvaluateFunctionWithValues(id, {PACE::PACEValueData::Vector(angles)}, &result),
                  0);
        EXPECT_EQ(GAngleUnitScope::Innermost(), nullptr);
        ASSERT_EQ(result.vector.size(), angles.size());
        // Compared exactly, without a tolerance; no scope is open, so these calls read the
        // document's unit themselves.
        for (std::size_t i = 0; i < angles.size(); ++i)
            ASSERT_EQ(result.vector[i], CalcSin(angles[i]) + CalcCos(angles[i]))
                << angles[i] << (radians ? " radians" : " degrees");
    }
}
