// Undo and redo give back calculated results computed: every source a step restores is brought
// up to date before the next command, whether or not a graph or table draws it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Graphs/GUIGraphFFT.h"
#include "tests/support/FFTGraphFixture.h"

namespace {

class GDocumentUndoComputedTest : public FFTGraphFixture {
protected:
    void SetUp() override
    {
        FFTGraphFixture::SetUp();
        SetUndoLevel(1000);
        // The histogram that cannot be computed says so each time it is computed.
        m_Fakes.m_Boxes.AnswerAnyWithOK();
    }
    // Every cell as File > Export as Text writes it, computed ones included.
    std::string Exported() const
    {
        std::ostringstream out;
        World()->ExportText(out, nullptr);
        return out.str();
    }
};

// Time is read by a chain of calculated columns, an FFT and a histogram; another histogram
// cannot be computed (its bins would be too many), which left the engine refusing the
// functions the undo made again: the restored columns held one empty cell each, the export
// wrote them empty and the FFT graph lost its bin size, until something drew them.
TEST_F(GDocumentUndoComputedTest, UndoAndRedoGiveBackEveryResultComputedAtOnce)
{
    GColumn* signal = AddRun("Run 1", "Y", 16, 0.0625, 2.0);
    auto* set = static_cast<GDataSet*>(signal->GetParent());
    DefineCalculatedColumn(set, "Speed", "\"Time\"*2");
    DefineCalculatedColumn(set, "K1", "\"Speed\"+1");
    DefineCalculatedColumn(set, "K2", "\"K1\"*2");
    GUIGraphFFT* fft = NewFFTGraph();
    fft->AddColumns({signal->GetID()});
    NewGraph()->AddColumns({set->FindColumnByName("Time")->GetID()});
    GColumn* huge = m_Build.Column(m_Build.Set("Far"), "N", {0.0, 6.02e23});
    GUIGraphHistogram* uncomputable = NewGraph();
    uncomputable->AddColumns({huge->GetID()});
    uncomputable->SetBinning(0.1, 0.0);
    DeliverPosted();
    const std::string computed = Exported();
    const double binSize = fft->GetBaseStep();
    ASSERT_EQ(Values(set->FindColumnByName("K2")).size(), 16u);
    ASSERT_EQ(binSize, 0.5);

    // Time deleted and given back.
    std::vector<int32_t> ids{set->FindColumnByName("Time")->GetID()};
    AgreeToDeleteWhatGoesWith(ids);
    World()->Message(GDataMsg::kDataBrowserDelete, &ids);
    DeliverPosted();
    ASSERT_NE(Exported(), computed);
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    EXPECT_EQ(Exported(), computed);
    EXPECT_EQ(fft->GetBaseStep(), binSize);
    EXPECT_EQ(Values(set->FindColumnByName("K2")).size(), 16u);

    // A column made, taken back and made again by Redo.
    DefineCalculatedColumn(set, "K3", "\"K2\"+1");
    const std::string withK3 = Exported();
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    EXPECT_EQ(Exported(), computed);
    SendMessageToBrain(GUndoMsg::kRedo, nullptr);
    EXPECT_EQ(Exported(), withK3);
    EXPECT_EQ(Values(set->FindColumnByName("K3")).size(), 16u);
    EXPECT_EQ(fft->GetBaseStep(), binSize);
}

}  // namespace
