// What every data object shares: the inputs it is computed from and the source that fills it.
#include "GSource/Data/GData.h"

#include <vector>

#include <gtest/gtest.h>

#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GDataSource.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/support/ColumnWorldFixture.h"

namespace {

// The least that makes a data source concrete. A null deleter is enough here, as these tests
// record no undo on it.
class SourceStandIn : public GDataSource {
public:
    using GDataSource::GDataSource;
    GUndoObject::Deleter GetUndoDataDeleter() override { return nullptr; }
};

class GDataTest : public ColumnWorldFixture {
protected:
    // A calculated-column source under the source server that answers its input identifiers.
    RecordingObject* AddCalcSource(std::vector<int> inputs)
    {
        GStdObject* server = Brain()->GetSourceServer();
        auto* source = new RecordingObject(kCalcColumnSourceType, server);
        server->AddChild(source);
        // The list is captured by value because the reaction runs long after this function has
        // returned. The sender must pass a vector of int, which the answer overwrites; other
        // messages leave the data alone.
        source->m_Reaction = [inputs](int32_t message, void* data) {
            if (message == GSourceMsg::kGetAllInputIDs)
                *static_cast<std::vector<int>*>(data) = inputs;
        };
        return source;
    }

    // The column is given the type and identifier of the source, not a pointer, so the source has
    // to stand under the server to be found when the inputs are asked for.
    static void FillFrom(GColumn* column, const RecordingObject* source)
    {
        GObjectRef ref{kCalcColumnSourceType, source->GetID()};
        column->Message(GDataMsg::kSetDataSource, &ref);
    }

    static constexpr int kCalcColumnSourceType = 18;
};

}  // namespace

// The identifiers the walk over inputs visits from the given ones, in order; it stops after
// `last` when that is given.
std::vector<int> VisitedFromInputs(const std::vector<int>& ids, int last = 0)
{
    std::vector<int> visited;
    GData::VisitInputsOnce(ids, [&](int id) {
        // Noted before the test for the end, so the identifier that stops the walk is itself in
        // the result. The default of 0 does not stop it, as long as no visited identifier is 0.
        visited.push_back(id);
        return id != last;
    });
    return visited;
}

TEST_F(GDataTest, DirectInputsAreWhatTheCalculatedColumnsSourceReads)
{
    DataSetStandIn* set = AddDataSet("Run");
    GColumn* a1 = AddColumn(set, "a1");
    GColumn* a2 = AddColumn(set, "a2");
    GColumn* b = AddColumn(set, "b");
    GColumn* c = AddColumn(set, "c");
    FillFrom(b, AddCalcSource({a1->GetID(), a2->GetID()}));
    FillFrom(c, AddCalcSource({b->GetID()}));

    // Direct means one step: c answers b alone, although a1 and a2 feed it through b.
    EXPECT_EQ(c->GetDirectInputIDs(), std::vector<int>{b->GetID()});
    EXPECT_EQ(b->GetDirectInputIDs(), (std::vector<int>{a1->GetID(), a2->GetID()}));
    EXPECT_TRUE(a1->GetDirectInputIDs().empty()) << "a typed column is computed from nothing";
    // Each identifier, then what it is computed from, depth first.
    EXPECT_EQ(VisitedFromInputs({c->GetID()}),
              (std::vector<int>{c->GetID(), b->GetID(), a1->GetID(), a2->GetID()}));
    // c is visited and answers true, then b answers false, so a1 and a2 are not reached.
    EXPECT_EQ(VisitedFromInputs({c->GetID()}, b->GetID()),
              (std::vector<int>{c->GetID(), b->GetID()}))
        << "the first false ends the walk";

    // The column now has a source record, but type 17 is not the calculated kind, so the list of
    // inputs stays empty.
    GObjectRef imported{17, 555};
    a2->Message(GDataMsg::kSetDataSource, &imported);
    EXPECT_TRUE(a2->GetDirectInputIDs().empty()) << "only calculated columns have inputs";
}

TEST_F(GDataTest, TheWalkOverInputsVisitsEachOnceThroughCyclesAndSharedInputs)
{
    DataSetStandIn* set = AddDataSet("Run");
    GColumn* self = AddColumn(set, "self");
    // The shortest cycle: the column is its own input and must not be visited a second time.
    FillFrom(self, AddCalcSource({self->GetID()}));
    EXPECT_EQ(VisitedFromInputs({self->GetID()}), std::vector<int>{self->GetID()});

    // A damaged document's cycle ends where it comes back.
    GColumn* a = AddColumn(set, "a");
    GColumn* b = AddColumn(set, "b");
    // a reads b and b reads a. Starting from a, the walk goes on to b, finds a already visited and
    // ends; without that memory it would not come to an end.
    FillFrom(a, AddCalcSource({b->GetID()}));
    FillFrom(b, AddCalcSource({a->GetID()}));
    EXPECT_EQ(VisitedFromInputs({a->GetID()}), (std::vector<int>{a->GetID(), b->GetID()}));

    // A shared input reached along two paths is visited once.
    GColumn* typed = AddColumn(set, "typed");
    GColumn* middle = AddColumn(set, "middle");
    GColumn* top = AddColumn(set, "top");
    FillFrom(middle, AddCalcSource({typed->GetID()}));
    // top reads typed and middle, and middle reads typed again. Depth first this gives top, typed,
    // middle, and the second arrival at typed is passed over.
    FillFrom(top, AddCalcSource({typed->GetID(), middle->GetID()}));
    EXPECT_EQ(VisitedFromInputs({top->GetID()}),
              (std::vector<int>{top->GetID(), typed->GetID(), middle->GetID()}));
}

TEST_F(GDataTest, TheDataSourceIsTheSourceObjectNamedByTheRecord)
{
    GColumn* column = AddColumn(AddDataSet("Run"), "x");
    EXPECT_EQ(column->GetDataSource(), nullptr) << "typed in by hand";

    GStdObject* server = Brain()->GetSourceServer();
    auto* source = new SourceStandIn(17, server);
    server->AddChild(source);
    column->SetDataSourceID(source->GetID());
    EXPECT_EQ(column->GetDataSource(), source);

    // This object carries the type number of a source but is not a GDataSource, so the lookup has
    // to judge by the class of the object and not by its type number.
    column->SetDataSourceID(AddCalcSource({})->GetID());
    EXPECT_EQ(column->GetDataSource(), nullptr) << "an object that is no data source";
    column->SetDataSourceID(31999);
    EXPECT_EQ(column->GetDataSource(), nullptr) << "no object at all";
}

// An object typed in by hand holds no source record and reads the empty one; a copy holds a
// record of its own.
TEST_F(GDataTest, SourceRecordIsEmptyUntilSetAndCopiesKeepTheirOwn)
{
    GColumn* column = AddColumn(AddDataSet("Run"), "x");
    const GDataSourceInfo none = column->GetDataSourceInfo();
    EXPECT_EQ(none.m_nSourceID, 0);
    EXPECT_EQ(none.m_nSourceType, 0);
    EXPECT_EQ(none.m_SourceClassName, "");
    EXPECT_EQ(none.m_Locator, "");
    EXPECT_EQ(none.m_TimeStamp, 0);
    EXPECT_FALSE(column->HasDataSource());

    GDataSourceInfo info{555, 17, "GTextImportSource", "COM1", 77};
    column->Message(GDataMsg::kSetDataSourceInfo, &info);
    // Overwrites only the type and the identifier: 17 and 555 become 18 and 556, while the class
    // name, the locator and the time of the fuller record stay.
    GObjectRef ref{18, 556};
    column->Message(GDataMsg::kSetDataSource, &ref);
    GColumn copy(column);
    // Changed after the copy was made. If the two shared one record, the copy would now read 557
    // where 556 is expected below.
    column->SetDataSourceID(557);

    const GDataSourceInfo copied = copy.GetDataSourceInfo();
    EXPECT_EQ(copied.m_nSourceID, 556);
    EXPECT_EQ(copied.m_nSourceType, 18);
    EXPECT_EQ(copied.m_SourceClassName, "GTextImportSource");
    EXPECT_EQ(copied.m_Locator, "COM1");
    EXPECT_EQ(copied.m_TimeStamp, 77);
    EXPECT_EQ(column->GetDataSourceID(), 557);
    EXPECT_TRUE(copy.IsDataSourceOfType(18));
}
