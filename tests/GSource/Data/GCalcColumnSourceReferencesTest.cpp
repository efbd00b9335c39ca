// The self and circular reference check of a calculated column's definition, over columns whose
// sources are recording stand-ins: which column it names, and how often it asks a source for
// the columns it reads.
#include "GSource/Data/GCalcColumnSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "tests/support/ColumnWorldFixture.h"

namespace {

constexpr int kStandInSourceType = 18;

class GCalcColumnSourceReferencesTest : public ColumnWorldFixture {
protected:
    void SetUp() override
    {
        ColumnWorldFixture::SetUp();
        m_pSet = AddDataSet("Run");
    }

    // A column filled by a stand-in source under the source server that answers the inputs.
    GColumn* AddCalculated(const std::string& name, const std::vector<GColumn*>& inputs)
    {
        std::vector<int> ids;
        for (const GColumn* input : inputs)
            ids.push_back(input->GetID());
        GStdObject* server = Brain()->GetSourceServer();
        auto* source = new RecordingObject(kStandInSourceType, server);
        server->AddChild(source);
        source->m_Reaction = [ids](int32_t message, void* data) {
            if (message == GSourceMsg::kGetAllInputIDs)
                *static_cast<std::vector<int>*>(data) = ids;
        };
        GColumn* column = AddColumn(m_pSet, name);
        GObjectRef ref{kStandInSourceType, source->GetID()};
        column->Message(GDataMsg::kSetDataSource, &ref);
        m_Sources.push_back(source);
        return column;
    }

    struct Answer {
        int code;
        std::vector<std::string> names;
    };
    static Answer Check(const std::vector<GColumn*>& columns, int sourceID)
    {
        std::vector<int> ids;
        for (const GColumn* column : columns)
            ids.push_back(column != nullptr ? column->GetID() : 987654);
        Answer answer;
        answer.code =
            GCalcColumnSource::CheckReferences(ids, kStandInSourceType, sourceID, &answer.names);
        return answer;
    }

    int SourceID(const GColumn* column) const { return column->GetDataSourceID(); }

    DataSetStandIn* m_pSet = nullptr;
    std::vector<RecordingObject*> m_Sources;
};

}  // namespace

// Columns that each read the two before them reach the first ones along exponentially many
// paths; the check asks each column's source once for what it reads.
TEST_F(GCalcColumnSourceReferencesTest, EachSourceIsAskedOnceForWhatItReads)
{
    GColumn* before = AddColumn(m_pSet, "X");
    GColumn* last = AddColumn(m_pSet, "Y");
    for (int k = 1; k <= 14; ++k) {
        GColumn* next = AddCalculated("Ch " + std::to_string(k), {before, last});
        before = last;
        last = next;
    }
    const Answer answer = Check({before, last}, 555);
    EXPECT_EQ(answer.code, GCalcColumnSource::kAccepted);
    EXPECT_TRUE(answer.names.empty());
    for (const RecordingObject* source : m_Sources)
        EXPECT_EQ(source->CountOf(GSourceMsg::kGetAllInputIDs), 1) << source->GetID();
}

// The first column a walk of every path would reject is the one named, whichever paths reach
// it first; a column that is no column, or no source to check against, is refused as unknown.
TEST_F(GCalcColumnSourceReferencesTest, TheColumnNamedIsTheFirstEveryPathWouldReach)
{
    GColumn* x = AddColumn(m_pSet, "X");
    GColumn* a = AddCalculated("A", {x});
    GColumn* b = AddCalculated("B", {a, x});
    GColumn* c = AddCalculated("C", {a});
    GColumn* d = AddCalculated("D", {b, c});
    const struct {
        std::vector<GColumn*> columns;
        const GColumn* filledBy;  // the source checked against fills it; none: fills nothing
        int code;
        std::vector<std::string> names;
    } cases[] = {
        {{d}, nullptr, GCalcColumnSource::kAccepted, {}},
        {{d}, a, GCalcColumnSource::kCircularReference, {"A"}},
        {{c, d}, c, GCalcColumnSource::kCircularReference, {"C"}},
        {{d}, c, GCalcColumnSource::kCircularReference, {"C"}},
        {{x, d}, b, GCalcColumnSource::kCircularReference, {"B"}},
        {{x, nullptr}, d, GCalcColumnSource::kUnknownColumn, {}},
        {{nullptr, d}, a, GCalcColumnSource::kUnknownColumn, {}},
        {{}, a, GCalcColumnSource::kAccepted, {}},
    };
    for (const auto& each : cases) {
        const std::string label = each.filledBy != nullptr ? each.filledBy->GetName() : "none";
        const Answer answer =
            Check(each.columns, each.filledBy != nullptr ? SourceID(each.filledBy) : 555);
        EXPECT_EQ(answer.code, each.code) << label;
        EXPECT_EQ(answer.names, each.names) << label;
    }
    EXPECT_EQ(GCalcColumnSource::CheckReferences({x->GetID()}, 0, 0, nullptr),
              GCalcColumnSource::kUnknownColumn);
}
