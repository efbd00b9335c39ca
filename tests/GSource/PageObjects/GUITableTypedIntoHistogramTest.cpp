// A value typed into a cell of a column that histograms count, so far from the others that
// the bins would run past their limit: the user hears why once, not once per histogram
// computation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GKeyEvent.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Graphs/GUIGraphHistogram.h"
#include "Resources/StringIDs.h"
#include "tests/GSource/PageObjects/TableOnPageFixture.h"

namespace {

class TypedIntoHistogramTest : public TableOnPageFixture {
protected:
    void DeliverTypedPosts()
    {
        while (HasAsyncMessages())
            DeliverNextAsyncMessage();
    }
    // A histogram graph made as Insert > Histogram makes it, counting the columns.
    GUIGraphHistogram* NewHistogramCounting(const std::vector<int>& columnIDs)
    {
        const int32_t id = Page()->Message(GGraphMsg::kNewGraphHistogram, nullptr);
        auto* graph = dynamic_cast<GUIGraphHistogram*>(Page()->FindDescendantByID(id));
        if (graph != nullptr)
            graph->SetInputColumns(columnIDs);
        DeliverTypedPosts();
        return graph;
    }
    // Types the text into the cell's editor and presses Enter, as the user does.
    void TypeIntoCell(int columnID, int row, const std::string& text)
    {
        Table()->SelectCell(columnID, row);
        Target(Table());
        GKeyEvent key = GKeyEvent::Character('0');
        Command(GViewMsg::kKeyBoardEvent, &key);
        Paint();
        ASSERT_NE(m_Editors.GetOpenEditor(), nullptr);
        m_Editors.GetOpenEditor()->m_Document.SetText(text);
        m_Editors.GetOpenEditor()->PressKey(13);
        Paint();
        DeliverTypedPosts();
    }
};

TEST_F(TypedIntoHistogramTest, AValueTooFarForTheBinsIsToldOnce)
{
    GDataSet* run = m_Build.Set("Run");
    GColumn* a = m_Build.Column(run, "A", {1.0, 2.0, 3.0});
    GColumn* b = m_Build.Column(run, "B", {4.0, 5.0, 6.0});
    Table()->SetColumns({a->GetID(), b->GetID()}, true);
    Paint();
    for (const std::vector<int>& counted :
         {std::vector<int>{a->GetID()}, std::vector<int>{a->GetID(), b->GetID()}}) {
        SCOPED_TRACE(counted.size());
        ASSERT_NE(NewHistogramCounting(counted), nullptr);
    }
    m_Fakes.m_Boxes.AnswerAnyWithOK();
    TypeIntoCell(a->GetID(), 1, "6.02e23");
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
              std::vector<std::string>{LoadResourceString(GStringID::kTooManyBins)});
}

}  // namespace
