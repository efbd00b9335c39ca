// Deleting a column that a calculated column reads, or a calculated column itself: the source
// that computed it names nothing that is gone (what it can no longer compute goes with one undo
// step, or stays as plain data), and Undo gives every column, source and result back, computed.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/support/DataWorldBuilder.h"

namespace {

class GDataWorldDeleteCalculatedTest : public DataWorldFixture {
protected:
    void SetUp() override
    {
        DataWorldFixture::SetUp();
        m_pSet = m_Build.Set("S");
        m_Build.Column(m_pSet, "X", {1.0, 2.0, 3.0});
        m_Build.Column(m_pSet, "Y", {10.0, 20.0, 30.0});
    }

    // A calculated column of the sets, made as the Data menu makes one.
    void Define(const std::string& name, const std::string& expression,
                const std::vector<GDataSet*>& sets)
    {
        m_Dialogs.m_EditCalculatedColumn = [name, expression, sets](GCalcColumnDialogData& record) {
            record.m_Definition.m_Name = name;
            record.m_Definition.m_ShortName = name;
            record.m_Definition.m_Expression = expression;
            record.m_Definition.m_DataSetChoice.m_DataSetIDs.clear();
            for (GDataSet* set : sets)
                record.m_Definition.m_DataSetChoice.m_DataSetIDs.push_back(set->GetID());
        };
        World()->Message(GDataMsg::kCreateNewCalculatedColumn, nullptr);
        DeliverAll();
    }

    static void DeliverAll()
    {
        while (HasAsyncMessages())
            DeliverNextAsyncMessage();
    }

    // Deletes the object; `answer`: that of the question about the columns computed from it,
    // when one comes.
    void Delete(GStdObject* object,
                std::optional<Platform::MessageBoxAnswer> answer = std::nullopt)
    {
        if (answer)
            m_Fakes.m_Boxes.Expect(*answer);
        std::vector<int32_t> ids{object->GetID()};
        World()->Message(GDataMsg::kDataBrowserDelete, &ids);
        DeliverAll();
    }
    void Undo()
    {
        SendMessageToBrain(GUndoMsg::kUndo, nullptr);
        DeliverAll();
    }

    std::vector<GCalcColumnSource*> Sources() const
    {
        std::vector<GCalcColumnSource*> sources;
        for (GStdObject* child : Brain()->GetSourceServer()->GetChildren()) {
            if (auto* source = dynamic_cast<GCalcColumnSource*>(child))
                sources.push_back(source);
        }
        return sources;
    }

    // What the sources name that is gone: each data object and data set must exist.
    std::vector<std::string> NamedButGone() const
    {
        std::vector<std::string> gone;
        for (GCalcColumnSource* source : Sources()) {
            for (int id : source->GetAllDataObjectIDs()) {
                if (World()->GetDataObject(id) == nullptr)
                    gone.push_back(source->GetName() + " names " + std::to_string(id));
            }
            for (const GDataPipe& pipe : source->GetPipes()) {
                if (World()->GetDataSet(pipe.m_nOutputDataSetID) == nullptr)
                    gone.push_back(source->GetName() + " fills a data set that is gone");
            }
        }
        return gone;
    }

    GColumn* Column(const std::string& name) const { return m_pSet->FindColumnByName(name); }

    GDataSet* m_pSet = nullptr;
};

}  // namespace

TEST_F(GDataWorldDeleteCalculatedTest, DeletingAColumnItReadsTakesTheCalculatedColumnAndItsSource)
{
    Define("C0", "\"Y\"+\"X\"", {m_pSet});
    ASSERT_EQ(Sources().size(), 1u);
    const int32_t sourceID = Sources().front()->GetID();
    ASSERT_TRUE(Column("Y")->HasListener(sourceID));
    const int32_t steps = GetUndoStackSize();

    Delete(Column("X"), Platform::MessageBoxAnswer::Yes);
    EXPECT_EQ(m_pSet->GetColumnNames(), std::vector<std::string>{"Y"});
    EXPECT_TRUE(Sources().empty());
    EXPECT_EQ(NamedButGone(), std::vector<std::string>{});
    // Y no longer tells a source that is gone.
    EXPECT_FALSE(Column("Y")->HasListener(sourceID));
    EXPECT_EQ(GetUndoStackSize(), steps + 1);

    // One undo step gives back the column, the calculated column and its source, computed.
    Undo();
    EXPECT_EQ(m_pSet->GetColumnNames(), (std::vector<std::string>{"X", "Y", "C0"}));
    ASSERT_EQ(Sources().size(), 1u);
    EXPECT_EQ(DataWorldBuilder::Describe(Column("C0")),
              (std::vector<std::string>{"11", "22", "33"}));
    Column("X")->SetValue(0, 5.0);
    Column("X")->Broadcast(GDataMsg::kDataObjectChangedData, Column("X"));
    DeliverAll();
    EXPECT_EQ(DataWorldBuilder::Describe(Column("C0")),
              (std::vector<std::string>{"15", "22", "33"}));
}

TEST_F(GDataWorldDeleteCalculatedTest, DeletingTheCalculatedColumnTakesItsSource)
{
    Define("C0", "\"Y\"+\"X\"", {m_pSet});
    Define("C1", "\"C0\"*2", {m_pSet});
    ASSERT_EQ(Sources().size(), 2u);
    const int32_t c0Source = Sources().front()->GetID();

    // C0 goes, and C1, which reads it, with it.
    Delete(Column("C0"), Platform::MessageBoxAnswer::Yes);
    EXPECT_EQ(m_pSet->GetColumnNames(), (std::vector<std::string>{"X", "Y"}));
    EXPECT_TRUE(Sources().empty());
    EXPECT_FALSE(Column("X")->HasListener(c0Source));
    EXPECT_FALSE(Column("Y")->HasListener(c0Source));

    Undo();
    EXPECT_EQ(m_pSet->GetColumnNames(), (std::vector<std::string>{"X", "Y", "C0", "C1"}));
    EXPECT_EQ(Sources().size(), 2u);
    EXPECT_EQ(DataWorldBuilder::Describe(Column("C1")),
              (std::vector<std::string>{"22", "44", "66"}));
}

TEST_F(GDataWorldDeleteCalculatedTest, ThePipeOfAnotherDataSetStays)
{
    GDataSet* other = m_Build.Set("T");
    m_Build.Column(other, "X", {4.0});
    m_Build.Column(other, "Y", {40.0});
    Define("C0", "\"Y\"+\"X\"", {m_pSet, other});
    ASSERT_EQ(Sources().size(), 1u);
    ASSERT_EQ(Sources().front()->GetPipeCount(), 2);

    Delete(Column("X"), Platform::MessageBoxAnswer::Yes);
    ASSERT_EQ(Sources().size(), 1u);
    GCalcColumnSource* source = Sources().front();
    ASSERT_EQ(source->GetPipeCount(), 1);
    EXPECT_EQ(source->GetPipe(0).m_nOutputDataSetID, other->GetID());
    EXPECT_EQ(NamedButGone(), std::vector<std::string>{});
    EXPECT_FALSE(Column("Y")->HasListener(source->GetID()));
    // T's column is still computed.
    other->FindColumnByName("X")->SetValue(0, 6.0);
    other->FindColumnByName("X")->Broadcast(GDataMsg::kDataObjectChangedData,
                                            other->FindColumnByName("X"));
    DeliverAll();
    EXPECT_EQ(DataWorldBuilder::Describe(other->FindColumnByName("C0")),
              std::vector<std::string>{"46"});

    // Its last calculated column deleted, the source goes too.
    Delete(other->FindColumnByName("C0"));
    EXPECT_TRUE(Sources().empty());
    EXPECT_EQ(other->GetColumnNames(), (std::vector<std::string>{"X", "Y"}));
}

TEST_F(GDataWorldDeleteCalculatedTest, ColumnsComputedTogetherKeepTheirValuesAsPlainColumns)
{
    // A two-column result: E.1 and E.2 are computed together.
    Define("E", "histogram(1, 0.5, \"X\")", {m_pSet});
    ASSERT_NE(Column("E.2"), nullptr);
    const std::vector<std::string> counts = DataWorldBuilder::Describe(Column("E.2"));
    ASSERT_FALSE(counts.empty());

    Delete(Column("E.1"));
    GColumn* kept = Column("E.2");
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->HasDataSource());
    EXPECT_FALSE(kept->IsProtected());
    EXPECT_EQ(DataWorldBuilder::Describe(kept), counts);
    EXPECT_TRUE(Sources().empty());

    Undo();
    ASSERT_NE(Column("E.1"), nullptr);
    EXPECT_TRUE(Column("E.2")->HasDataSource());
    EXPECT_EQ(Sources().size(), 1u);
}

TEST_F(GDataWorldDeleteCalculatedTest, DeletingTheDataSetTakesTheSourcesThatFilledIt)
{
    GDataSet* other = m_Build.Set("T");
    m_Build.Column(other, "Z", {1.0});
    Define("C0", "\"Y\"+\"X\"", {m_pSet});
    ASSERT_EQ(Sources().size(), 1u);

    Delete(m_pSet);
    EXPECT_TRUE(Sources().empty());

    Undo();
    EXPECT_EQ(Sources().size(), 1u);
    EXPECT_EQ(NamedButGone(), std::vector<std::string>{});
    GDataSet* restored = World()->FindDataSetByName("S");
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(DataWorldBuilder::Describe(restored->FindColumnByName("C0")),
              (std::vector<std::string>{"11", "22", "33"}));
}

TEST_F(GDataWorldDeleteCalculatedTest, ClearAllDataTakesTheSourcesOfTheDataSetsItDeletes)
{
    GDataSet* later = m_Build.Set("T");
    m_Build.Column(later, "X", {4.0});
    m_Build.Column(later, "Y", {40.0});
    Define("C0", "\"Y\"+\"X\"", {later});
    ASSERT_EQ(Sources().size(), 1u);

    // S stays, emptied; T goes, and the source of its calculated column with it.
    SendMessageToBrain(GDataMsg::kClearAllData, nullptr);
    DeliverAll();
    EXPECT_EQ(World()->FindDataSetByName("T"), nullptr);
    EXPECT_TRUE(Sources().empty());

    Undo();
    ASSERT_NE(World()->FindDataSetByName("T"), nullptr);
    EXPECT_EQ(Sources().size(), 1u);
    EXPECT_EQ(DataWorldBuilder::Describe(World()->FindColumn("T", "C0")),
              std::vector<std::string>{"44"});
}

// Before the columns computed from a deleted column go with it, the user is told which, and
// may keep everything: No deletes nothing and leaves no undo step.
TEST_F(GDataWorldDeleteCalculatedTest, DeletingAColumnOthersReadAsksFirstNamingThem)
{
    Define("C0", "\"Y\"+\"X\"", {m_pSet});
    Define("C1", "\"C0\"*2", {m_pSet});
    Define("D", "\"Y\"*3", {m_pSet});
    struct Case {
        const char* deleted;
        Platform::MessageBoxAnswer answer;
        std::vector<std::string> columnsLeft;
    };
    const std::vector<Case> cases{
        {"X", Platform::MessageBoxAnswer::No, {"X", "Y", "C0", "C1", "D"}},
        {"X", Platform::MessageBoxAnswer::Yes, {"Y", "D"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.deleted) + (each.answer == Platform::MessageBoxAnswer::Yes
                                                      ? " answered Yes"
                                                      : " answered No"));
        const int32_t steps = GetUndoStackSize();
        Delete(Column(each.deleted), each.answer);
        ASSERT_EQ(m_Fakes.m_Boxes.Shown().size(), 1u);
        const Platform::MessageBoxRequest& asked = m_Fakes.m_Boxes.Shown().front();
        EXPECT_EQ(asked.text,
                  "These columns are computed from the columns you delete and will be deleted "
                  "with them: S:C0, S:C1.  Delete them all?");
        EXPECT_EQ(asked.buttons, Platform::MessageBoxButtons::YesNo);
        EXPECT_EQ(asked.defaultButton, Platform::MessageBoxDefault::NoOrCancel);
        EXPECT_EQ(m_pSet->GetColumnNames(), each.columnsLeft);
        const bool deleted = each.answer == Platform::MessageBoxAnswer::Yes;
        EXPECT_EQ(GetUndoStackSize(), steps + (deleted ? 1 : 0));
        m_Fakes.m_Boxes.Forget();
    }
}

TEST_F(GDataWorldDeleteCalculatedTest, AColumnNothingIsComputedFromGoesWithoutAQuestion)
{
    Define("C0", "\"Y\"+\"X\"", {m_pSet});
    // Neither the calculated column itself nor a column no source reads asks.
    Delete(Column("C0"));
    m_Build.Column(m_pSet, "Z", {7.0});
    Delete(Column("Z"));
    EXPECT_TRUE(m_Fakes.m_Boxes.Shown().empty());
    EXPECT_EQ(m_pSet->GetColumnNames(), (std::vector<std::string>{"X", "Y"}));
}
