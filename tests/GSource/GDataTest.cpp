// What every data object shares: the inputs it is computed from.
#include "GSource/GData.h"

#include <vector>

#include <gtest/gtest.h>

#include "GSource/GMessageID.h"
#include "GSource/GSourceServer.h"
#include "tests/support/ColumnWorldFixture.h"

namespace {

// Builds calculated columns out of two parts: a recording object that plays the source, and a
// column told to take its data from it. GetAllInputIDs then has to ask the source by message.
class GDataTest : public ColumnWorldFixture {
protected:
    // A calculated-column source under the source server that answers its input identifiers.
    RecordingObject* AddCalcSource(std::vector<int> inputs)
    {
        GStdObject* server = Brain()->GetSourceServer();
        auto* source = new RecordingObject(kCalcColumnSourceType, server);
        server->AddChild(source);
        // The list is captured by value, because the reaction runs long after AddCalcSource has
        // returned. It answers one message only, by writing into the vector that data points to.
        source->m_Reaction = [inputs](int32_t message, void* data) {
            if (message == GSourceMsg::kGetAllInputIDs)
                *static_cast<std::vector<int>*>(data) = inputs;
        };
        return source;
    }

    static void FillFrom(GColumn* column, const RecordingObject* source)
    {
        // The column is given only type and identifier, so it has to find the source through them.
        GObjectRef ref{kCalcColumnSourceType, source->GetID()};
        column->Message(GDataMsg::kSetDataSource, &ref);
    }

    static constexpr int kCalcColumnSourceType = 18;
};

} // namespace

TEST_F(GDataTest, InputsListTheDirectInputsFirstThenTheirInputs)
{
    DataSetStandIn* set = AddDataSet("Run");
    GColumn* a1 = AddColumn(set, "a1");
    GColumn* a2 = AddColumn(set, "a2");
    GColumn* b = AddColumn(set, "b");
    GColumn* c = AddColumn(set, "c");
    FillFrom(b, AddCalcSource({a1->GetID(), a2->GetID()}));
    FillFrom(c, AddCalcSource({b->GetID()}));

    // c depends on b, and b on a1 and a2. The direct input b comes first, and its own inputs
    // follow in their order.
    EXPECT_EQ(c->GetAllInputIDs(), (std::vector<int>{b->GetID(), a1->GetID(), a2->GetID()}));
    EXPECT_TRUE(a1->GetAllInputIDs().empty()) << "a typed column is computed from nothing";

    // Type 17 is not the calculated-column type 18, so the reference gives no inputs.
    GObjectRef imported{17, 555};
    a2->Message(GDataMsg::kSetDataSource, &imported);
    EXPECT_TRUE(a2->GetAllInputIDs().empty()) << "only calculated columns have inputs";
}
