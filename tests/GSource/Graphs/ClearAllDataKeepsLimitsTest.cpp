// A graph's axis limits after Data > Clear All Data are the ones it is opened with again: the
// graph takes the emptied data as it takes any other change of its data, at the command, and
// not only when the document is opened and its calculated columns are computed again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "tests/support/CartesianGraphFixture.h"
#include "tests/support/DocumentStreamSupport.h"

namespace {

struct HeldLimitsCase {
    int32_t xMode, yMode;
    bool plotsCalculated;  // the calculated column is a trace of the graph
};

void PrintTo(const HeldLimitsCase& c, std::ostream* out)
{
    *out << c.xMode << "/" << c.yMode << (c.plotsCalculated ? " with the calculated column" : "");
}

class ClearAllDataKeepsLimitsTest : public CartesianGraphFixture,
                                    public ::testing::WithParamInterface<HeldLimitsCase> {
protected:
    void TearDown() override
    {
        std::filesystem::remove(m_Path);
        CartesianGraphFixture::TearDown();
    }
    GUIGraphCartesian* Graph() const
    {
        return dynamic_cast<GUIGraphCartesian*>(GetDocumentObjectPtr(m_nGraphID));
    }
    static std::string Limits(const GUIGraphCartesian* graph)
    {
        return std::to_string(graph->GetXMin()) + ".." + std::to_string(graph->GetXMax()) + " " +
               std::to_string(graph->GetYMin()) + ".." + std::to_string(graph->GetYMax());
    }

    int32_t m_nGraphID = 0;
    std::filesystem::path m_Path = std::filesystem::temp_directory_path() /
                                   ("tabulix-clear-limits-" + std::to_string(::getpid()) + ".qz3");
};

}  // namespace

// Limits held at 0..4 and -2..9 on a graph of a data set and its calculated column, each axis
// in each scaling; the set is the one Clear All Data keeps, emptied. The limits the graph holds
// after the command are those it holds after Save and Open.
TEST_P(ClearAllDataKeepsLimitsTest, LimitsHeldAfterClearAllDataAreTheLimitsOpenedAgain)
{
    const HeldLimitsCase& c = GetParam();
    GDataSet* set = m_Build.Set("Run");
    GColumn* x = m_Build.Column(set, "X", {0.0, 1.0, 2.0, 3.0, 4.0});
    GColumn* y = m_Build.Column(set, "Y", {-2.0, 9.0, 3.0, 4.0, 5.0});
    DefineCalculatedColumn(set, "C", "\"Y\"/2");
    GUIGraphCartesian* graph = AddGraph();
    m_nGraphID = Id(graph);
    graph->SetBaseColumnID(Id(x), true);
    graph->AddTrace(Id(y));
    if (c.plotsCalculated)
        graph->AddTrace(Id(set->FindColumnByName("C")));
    graph->SetXAutoscaleMode(c.xMode);
    graph->SetYAutoscaleMode(c.yMode);
    graph->SetLimits(GDoubleRect(0.0, -2.0, 4.0, 9.0));

    SendMessageToBrain(GDataMsg::kClearAllData, nullptr);
    DeliverPosted();
    const std::string held = Limits(Graph());

    ASSERT_TRUE(SaveAndOpenDocumentAt(Brain()->GetDocument(), m_Path.string()));
    ASSERT_NE(Graph(), nullptr);
    EXPECT_EQ(Limits(Graph()), held);
}

INSTANTIATE_TEST_SUITE_P(
    Scalings, ClearAllDataKeepsLimitsTest,
    ::testing::Values(HeldLimitsCase{kAutoscaleAutoscale, kAutoscaleAutoscale, true},
                      HeldLimitsCase{kAutoscaleAutoscale, kAutoscaleAutoscale, false},
                      HeldLimitsCase{kAutoscaleFrom0, kAutoscaleManual, true},
                      HeldLimitsCase{kAutoscaleManual, kAutoscaleManual, true}));
