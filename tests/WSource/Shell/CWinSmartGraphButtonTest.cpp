// The graph button: the clone among the temporary objects, its preview settings, its mouse and
// its picture, and the temporary objects emptied when the button goes.
#include <QTest>

#include <cstdlib>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GTemporaryObjects.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "WSource/Shell/CWinSmartGraphButton.h"
#include "tests/WSource/Shell/MainFrameFixture.h"

namespace {

// Notes the mouse events on their way to the clone.
class RecordingGraphButton : public CWinSmartGraphButton {
public:
    using CWinSmartGraphButton::CWinSmartGraphButton;
    // The pair holds a copy of the event, taken before the base class sees it, so nothing done to
    // the event further on changes the record.
    int32_t DeliverToGraph(int32_t message, GMouseEvent& mouse) override
    {
        m_Sent.emplace_back(message, mouse);
        return CWinSmartGraphButton::DeliverToGraph(message, mouse);
    }
    std::vector<std::pair<int32_t, GMouseEvent>> m_Sent;
};

class SmartGraphButtonTest : public MainFrameFixture {
protected:
    // Gives the first Cartesian graph in the page's own order, or null when there is none, which a
    // caller must check.
    GUIGraphCartesian* PageGraph() const
    {
        for (GUIObject* object : Page()->GetAllGraphs())
            if (auto* graph = dynamic_cast<GUIGraphCartesian*>(object))
                return graph;
        return nullptr;
    }
    GTemporaryObjects* Temporary() const { return Brain()->GetTemporaryObjects(); }
    // Takes the first descendant that is a GColumn; 0 stands for no column.
    int32_t FirstColumnID() const
    {
        for (int32_t id : Brain()->GetDataWorld()->GetDescendantIDs())
            if (dynamic_cast<GColumn*>(GetDataObjectPtr(id)) != nullptr)
                return id;
        return 0;
    }
};

TEST_F(SmartGraphButtonTest, TheCloneAloneIsAToolFreePreviewOfTheGraph)
{
    StartShell();
    GUIGraphCartesian* graph = PageGraph();
    ASSERT_NE(graph, nullptr);
    graph->SetTitle("Distance");
    graph->SetShowLegend(true);
    graph->SetShowCursorStatus(true);
    const int32_t column = FirstColumnID();
    ASSERT_NE(column, 0);
    {
        // The button lives only in this block, because the two checks after the closing brace look
        // at what its destruction does.
        RecordingGraphButton button;
        button.resize(240, 180);
        button.AttachGraph(graph->GetID(), column);
        GUIGraphCartesian* clone = button.GetGraph();
        ASSERT_NE(clone, nullptr);
        EXPECT_NE(clone, graph);
        // front() below needs a child, so a wrong count must end the test here.
        ASSERT_EQ(Temporary()->GetNumChildren(), 1);
        EXPECT_EQ(Temporary()->GetChildren().front(), clone);
        EXPECT_EQ(clone->GetParent(), Temporary());
        EXPECT_TRUE(clone->IsPreview());
        EXPECT_EQ(clone->GetHostButton(), &button);
        // The title, legend and cursor status were set on the original above, so these values must
        // come from the clone's own settings and not from the graph it was cloned from.
        EXPECT_EQ(clone->GetTitle(), "");
        EXPECT_FALSE(clone->GetShowPoints());
        EXPECT_FALSE(clone->GetShowTangent());
        EXPECT_FALSE(clone->GetShowLegend());
        EXPECT_FALSE(clone->GetShowCursorStatus());
        EXPECT_FALSE(clone->IsSelected());
        ASSERT_EQ(clone->GetTraces().size(), 1u);
        EXPECT_EQ(clone->GetTraces()[0].m_nTraceObjectID, column);
        EXPECT_EQ(graph->GetTitle(), "Distance");  // the original is untouched

        button.show();
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 20));
        ASSERT_FALSE(button.m_Sent.empty());
        EXPECT_EQ(button.m_Sent[0].first, GViewMsg::kButtonDown);
        // This reference points into m_Sent, and a further recorded event may move the vector's
        // contents. It is therefore read before the release is sent.
        const GMouseEvent& down = button.m_Sent[0].second;
        EXPECT_EQ(
            std::tuple(down.m_nX, down.m_nY, down.m_bLeftButton, down.m_bShift, down.m_bControl),
            std::tuple(10, 20, true, false, false));
        EXPECT_TRUE(button.IsDragging());
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(12, 20));
        // back() takes the latest event, so it does not matter how many were recorded since the
        // press.
        EXPECT_EQ(button.m_Sent.back().first, GViewMsg::kButtonUp);
        EXPECT_FALSE(button.IsDragging());

        const QImage picture = button.RenderGraph();
        // The picture is kept only when the variable names a folder; no check depends on it.
        if (const char* keep = std::getenv("TABULIX_KEEP_GRAB"))
            picture.save(QString::fromLocal8Bit(keep) + "/graph-button.png");
        EXPECT_EQ(picture.size(), button.size());
        EXPECT_EQ(Page()->GetCDC(), nullptr);  // the page's drawing context is given back
        // Emptied as the last step before the button goes, so that the count below leaves out what
        // attaching, drawing and the mouse caused.
        Brain()->m_Received.clear();
    }
    EXPECT_EQ(Temporary()->GetNumChildren(), 0);
    EXPECT_EQ(Brain()->CountOf(GCoreMsg::kRemoveNullListeners), 1);
}

TEST_F(SmartGraphButtonTest, AnObjectThatIsNoCartesianGraphLeavesTheButtonEmpty)
{
    StartShell();
    CWinSmartGraphButton button;
    // The ID given is a data column's where a graph's belongs; the attach must then leave neither
    // a clone nor a temporary object.
    button.AttachGraph(FirstColumnID(), 0);
    EXPECT_EQ(button.GetGraph(), nullptr);
    EXPECT_EQ(Temporary()->GetNumChildren(), 0);
}

}  // namespace
