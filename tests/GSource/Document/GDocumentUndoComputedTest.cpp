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

// What an FFT of Run 1's Y and a histogram of its Time compute, by their qualified names.
const std::string kComputedFromRun = "FFT 1:Frequency 1, FFT 1:Run 1 Y, Histogram 1:Bin - Tim, "
                                     "Histogram 1:Hist - Tim";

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


// A data set deleted takes the graphs' counts and spectra computed from its columns, which stand
// in data sets of their own: the user is asked first, naming them, as for a column. No keeps
// everything and leaves no undo step; Yes deletes them with the set, and Undo brings them back
// computed.
TEST_F(GDocumentUndoComputedTest, DeletingADataSetOthersComputeFromAsksFirstNamingThem)
{
    GColumn* signal = AddRun("Run 1", "Y", 16, 0.0625, 2.0);
    auto* run = static_cast<GDataSet*>(signal->GetParent());
    NewFFTGraph()->AddColumns({signal->GetID()});
    NewGraph()->AddColumns({run->FindColumnByName("Time")->GetID()});
    // Another data set, so that Run 1 is not the last.
    m_Build.Column(m_Build.Set("Other"), "N", {1.0, 2.0});
    DeliverPosted();
    const std::string computed = Exported();
    struct Case {
        Platform::MessageBoxAnswer answer;
        bool deleted;
    };
    for (const Case& each : {Case{Platform::MessageBoxAnswer::No, false},
                             Case{Platform::MessageBoxAnswer::Yes, true}}) {
        SCOPED_TRACE(each.deleted ? "answered Yes" : "answered No");
        const int32_t steps = GetUndoStackSize();
        m_Fakes.m_Boxes.Forget();
        m_Fakes.m_Boxes.Expect(each.answer);
        std::vector<int32_t> ids{World()->FindDataSetByName("Run 1")->GetID()};
        World()->Message(GDataMsg::kDataBrowserDelete, &ids);
        DeliverPosted();
        ASSERT_EQ(m_Fakes.m_Boxes.Shown().size(), 1u);
        const Platform::MessageBoxRequest& asked = m_Fakes.m_Boxes.Shown().front();
        EXPECT_EQ(asked.text, "These columns are computed from the columns you delete and will be "
                              "deleted with them: " +
                                  kComputedFromRun + ".  Delete them all?");
        EXPECT_EQ(asked.buttons, Platform::MessageBoxButtons::YesNo);
        EXPECT_EQ(asked.defaultButton, Platform::MessageBoxDefault::NoOrCancel);
        EXPECT_EQ(World()->FindDataSetByName("Run 1") == nullptr, each.deleted);
        EXPECT_EQ(Exported() == computed, !each.deleted);
        EXPECT_EQ(GetUndoStackSize(), steps + (each.deleted ? 1 : 0));
    }

    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    DeliverPosted();
    EXPECT_EQ(Exported(), computed);
}

}  // namespace
