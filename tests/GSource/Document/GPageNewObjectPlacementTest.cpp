// Where the page puts what it makes: every kind of new object, and pasted copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSource/Core/GFreePlaceFinder.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIGraph.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/PageObjects/GUIObject.h"
#include "tests/support/HistogramGraphFixture.h"

namespace {

class GPageNewObjectPlacementTest : public HistogramGraphFixture {
protected:
    GPage* Page() const { return Brain()->GetCurrentPage(); }
    GUIObject* Create(int32_t message) const
    {
        const int32_t id = Page()->Message(message, nullptr);
        DeliverPosted();
        return dynamic_cast<GUIObject*>(Page()->FindDescendantByID(id));
    }
    // The linear-fit box the Analyze menu makes on the graph, plotting Y against X of a run.
    GUIObject* FitBoxOn(GUIGraph* graph)
    {
        GDataSet* run = m_Build.Set("Run");
        GColumn* x = m_Build.Column(run, "X", {1.0, 2.0, 3.0, 4.0});
        GColumn* y = m_Build.Column(run, "Y", {10.0, 21.0, 29.0, 40.0});
        graph->SetBaseColumnID(x->GetID(), true);
        graph->SetTraces({{x->GetID(), y->GetID()}}, true);
        Page()->SelectAllObjects(false);
        graph->SetSelected(true);
        Page()->Message(GGraphMsg::kNewLinearFit, nullptr);
        DeliverPosted();
        const std::vector<int32_t> fits =
            Page()->GetSelectedObjectIDsOfType(GObjectTypeCode::kPageHelperDataCurveFit);
        return fits.size() == 1
                   ? dynamic_cast<GUIObject*>(Page()->FindDescendantByID(fits.front()))
                   : nullptr;
    }
    // Moves the box as a drag does.
    static void MoveBox(GUIObject* box, const GDoubleRect& bounds)
    {
        box->SetBounds(bounds);
        box->RecomputeSubordinateOffset();
    }
    // The new object lies on the page and covers none of the objects made before it.
    void ExpectOnThePageCoveringNothing(const GUIObject* made) const
    {
        ASSERT_NE(made, nullptr);
        const GDoubleRect bounds = made->GetBounds();
        EXPECT_TRUE(bounds.IsInside(Page()->GetBounds())) << made->GetType();
        for (GUIObject* other : Page()->GetObjectsVector()) {
            if (other != made)
                EXPECT_FALSE(GFreePlaceFinder::Covers(bounds, other->GetBounds()))
                    << made->GetType() << " covers " << other->GetType();
        }
    }
};

const int32_t kCreationMessages[] = {
    GGraphMsg::kNewGraphCartesian, GGraphMsg::kNewGraphHistogram, GGraphMsg::kNewGraphFFT,
    GPageMsg::kCreateNewTable,     GPageMsg::kCreateNewText,      GPageMsg::kNewStaticText,
    GPageMsg::kCreateNewOval,      GPageMsg::kCreateNewRectangle,
};

}  // namespace

TEST_F(GPageNewObjectPlacementTest, EveryKindLandsOnThePageCoveringNothingWhileThereIsRoom)
{
    Page()->SetBounds(GDoubleRect(0, 0, 24, 16));
    for (int32_t message : kCreationMessages)
        ExpectOnThePageCoveringNothing(Create(message));
}

TEST_F(GPageNewObjectPlacementTest, OnACrowdedPageANewGraphIsMadeSmallerToFindRoom)
{
    // The table and graph of a new page, the graph shortened: room below it for a histogram
    // smaller than a graph's size.
    Page()->Message(GPageMsg::kNewDefaultUIObjects, nullptr);
    GUIObject* graph = nullptr;
    for (GUIObject* object : Page()->GetObjectsVector())
        if (object->GetType() == GObjectTypeCode::kPageGraphCartesian)
            graph = object;
    ASSERT_NE(graph, nullptr);
    GDoubleRect shortened = graph->GetBounds();
    shortened.bottom = 4.0;
    graph->SetBounds(shortened);
    GUIObject* histogram = Create(GGraphMsg::kNewGraphHistogram);
    ExpectOnThePageCoveringNothing(histogram);
    EXPECT_LT(histogram->GetBounds().Width(), GUIGraph::kGraphDefaultWidth);
}

TEST_F(GPageNewObjectPlacementTest, ANewObjectOnAFullPageStaysOnThePage)
{
    Page()->Message(GPageMsg::kNewDefaultUIObjects, nullptr);
    for (int32_t message : kCreationMessages) {
        GUIObject* made = Create(message);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->GetBounds().IsInside(Page()->GetBounds())) << made->GetType();
    }
}

// A graph's fit box dragged off the graph is part of what the page shows: a new graph lands on
// free paper beside both, not over the box.
TEST_F(GPageNewObjectPlacementTest, ANewGraphLandsOffAFitBoxDraggedOffItsGraph)
{
    Page()->SetBounds(GDoubleRect(0, 0, 24, 16));
    auto* first = dynamic_cast<GUIGraph*>(Create(GGraphMsg::kNewGraphCartesian));
    ASSERT_NE(first, nullptr);
    GUIObject* box = FitBoxOn(first);
    ASSERT_NE(box, nullptr);
    // Dragged to just below the graph, where the next graph would go first.
    const GDoubleRect g = first->GetBounds();
    MoveBox(box, GDoubleRect(g.left + 0.5, g.bottom + 0.5, g.left + 2.5, g.bottom + 1.5));
    ExpectOnThePageCoveringNothing(Create(GGraphMsg::kNewGraphCartesian));
}
