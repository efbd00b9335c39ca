// The cartesian graph's Integral, Statistics and Linear Fit commands make the real boxes
// through the object factory; each box covers the trace's whole x range and shows its result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "GSource/Graphs/GUIHelperDataCurveFit.h"
#include "GSource/Graphs/GUIHelperDataIntegral.h"
#include "GSource/Graphs/GUIHelperDataStatistics.h"
#include "tests/support/DataWorldBuilder.h"

// Graphs one Y column of five rows against X, sends the graph its three analysis commands and
// compares the resulting boxes with values worked out by hand. SetUp leaves the graph in a member.
// The test then finds each box among the graph's subordinate objects by its class, not by its
// position.
class GraphResultBoxCommandsTest : public DataWorldFixture {
protected:
    void SetUp() override
    {
        DataWorldFixture::SetUp();
        Brain()->SetDefaultFitPrecision(3);
        GDataSet* set = m_Build.Set("Data Set");
        GColumn* x = m_Build.Column(set, "X", {1.0, 2.0, 3.0, 4.0, 5.0});
        m_pY = m_Build.Column(set, "Y", {2.2, 4.1, 6.2, 7.9, 10.1});
        GPage* page = Brain()->GetCurrentPage();
        m_pGraph = dynamic_cast<GUIGraphCartesian*>(
            GStdObject::AllocateObject(GObjectTypeCode::kPageGraphCartesian, page));
        // A fatal failure in SetUp keeps gtest from running the test body, which uses the graph
        // without a check.
        ASSERT_NE(m_pGraph, nullptr);
        page->AddChild(m_pGraph);
        m_pGraph->SetBaseColumnID(x->GetID(), true);
        m_pGraph->SetTraces({{x->GetID(), m_pY->GetID()}}, true);
    }
    // The first subordinate whose dynamic type is Box or derived from it, or null when there is
    // none.
    template <class Box>
    Box* Made()
    {
        for (GUIObject* object : m_pGraph->GetSubordinateObjects())
            if (auto* box = dynamic_cast<Box*>(object))
                return box;
        return nullptr;
    }

    GColumn* m_pY = nullptr;
    GUIGraphCartesian* m_pGraph = nullptr;
};

TEST_F(GraphResultBoxCommandsTest, EachCommandMakesItsBoxOverTheWholeTrace)
{
    m_pGraph->Message(GGraphMsg::kNewIntegral, nullptr);
    m_pGraph->Message(GGraphMsg::kNewStatistics, nullptr);
    m_pGraph->Message(GGraphMsg::kNewLinearFit, nullptr);

    auto* integral = Made<GUIHelperDataIntegral>();
    ASSERT_NE(integral, nullptr);
    // (2.2 + 4.1 + 6.2 + 7.9) + (4.1 + 6.2 + 7.9 + 10.1) halved: 24.35.
    EXPECT_EQ(integral->GetTextLines(),
              (std::vector<std::string>{"Integral For: Data Set:Y", "Integral: 24.4"}));
    auto* statistics = Made<GUIHelperDataStatistics>();
    ASSERT_NE(statistics, nullptr);
    ASSERT_EQ(statistics->GetTextLines().size(), 4u);
    // Deviations from 6.1: -3.9, -2, 0.1, 1.8, 4; sqrt(38.46 / 4) = 3.1008.
    EXPECT_EQ(statistics->GetTextLines()[3], "std. dev: 3.101 point count: 5");
    auto* fit = Made<GUIHelperDataCurveFit>();
    ASSERT_NE(fit, nullptr);
    EXPECT_TRUE(fit->IsFitValid());
    ASSERT_EQ(fit->GetTextLines().size(), 5u);
    // x deviates from its mean 3 by -2 to 2: (-4.4 - 4.1 + 0 + 7.9 + 20.2) / 10 = 19.6 / 10 =
    // 1.96.
    EXPECT_EQ(fit->GetTextLines()[2], "m(Slope): 1.96");
    // Exactly one function trace: the fit adds its curve to the graph, the integral and statistics
    // boxes add none.
    EXPECT_EQ(m_pGraph->GetFunctionTraceIDs(), std::vector<int32_t>{fit->GetFunctionID()});
}
