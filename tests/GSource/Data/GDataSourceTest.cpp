/*
 * Tests what a data source does by itself, before a real kind of source adds anything. PlainSource
 * counts the configure and generate calls and passes them on to the base, and AddSource puts one
 * under the source server, where it can be reached by messages and listeners. The tests then look
 * at the answers, at the counters and at the source record written into columns.
 */
#include "GSource/Data/GDataSource.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <sstream>

#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/support/DataWorldBuilder.h"

namespace {

// A concrete source: the base lets every source free its own undo data.
class PlainSource : public GDataSource {
public:
    using GDataSource::GDataSource;
    GUndoObject::Deleter GetUndoDataDeleter() override { return &GStdUndoObject::DeleteUndoData; }
    bool UserConfigure(void* data) override
    {
        ++m_nConfigured;
        // A refusal returns before the base is asked, but the call has been counted either way.
        return m_bAcceptConfigure && GDataSource::UserConfigure(data);
    }
    bool GenerateData(void* data) override
    {
        ++m_nGenerated;
        // The base generates nothing and reports failure, so the counter is the only sign that
        // this step was reached.
        return GDataSource::GenerateData(data);
    }
    bool m_bAcceptConfigure = true;
    int m_nConfigured = 0;
    int m_nGenerated = 0;
};

class GDataSourceTest : public DataWorldFixture {
protected:
    // Hands the new source to the source server and returns a plain pointer, which the tests do
    // not delete.
    PlainSource* AddSource()
    {
        auto* source = new PlainSource(GObjectTypeCode::kDataSource, Brain()->GetSourceServer());
        source->IncrementBroadcastingCounter();  // complete: it broadcasts, as sources do
        Brain()->GetSourceServer()->AddChild(source);
        return source;
    }
};

}  // namespace

TEST_F(GDataSourceTest, TheBaseAnswersItsMessages)
{
    PlainSource* source = AddSource();
    const struct {
        int32_t message;
        int32_t answer;
    } cases[] = {
        {GSourceMsg::kGenerateData, -1},  // the base generates nothing
        {GSourceMsg::kConfigure, 0},
        {GSourceMsg::kUserConfigure, 0},
        {GSourceMsg::kStopGeneratingData, 0},
        {GSourceMsg::kAppendDataOutputObjects, 0},
        {GSourceMsg::kUseThisDataOutputObject, 0},
        {GSourceMsg::kGetDataSourceInfo, -1},  // without a record to fill
    };
    // Each message is sent without data, so the answers show how the base deals with a missing
    // argument as well as its defaults.
    for (const auto& c : cases)
        EXPECT_EQ(source->Message(c.message, nullptr), c.answer) << c.message;
    EXPECT_FALSE(source->IsCloneable());
    EXPECT_TRUE(source->Configure(nullptr));
    std::istringstream nothing;
    EXPECT_FALSE(source->ImportFromStream(nothing));
    EXPECT_EQ(source->GetLocatorString(), "");
}

TEST_F(GDataSourceTest, UserGenerateDataGeneratesOnlyAfterTheUserConfigured)
{
    PlainSource* source = AddSource();
    source->m_bAcceptConfigure = false;
    // This -1 comes from the refused configuration. The counters show that the user was asked once
    // and that generating was never tried.
    EXPECT_EQ(source->Message(GSourceMsg::kUserGenerateData, nullptr), -1);
    EXPECT_EQ(source->m_nConfigured, 1);
    EXPECT_EQ(source->m_nGenerated, 0);
    source->m_bAcceptConfigure = true;
    // Now generating runs once, but the base has nothing to generate, so the answer is -1 again.
    // Only m_nGenerated tells the two outcomes apart.
    EXPECT_EQ(source->Message(GSourceMsg::kUserGenerateData, nullptr), -1);
    EXPECT_EQ(source->m_nGenerated, 1);
}

TEST_F(GDataSourceTest, DescribesItselfAndTellsTheColumnsItFills)
{
    GStdObject* made =
        GStdObject::AllocateObject(GObjectTypeCode::kCalcColumnSource, Brain()->GetSourceServer());
    auto* source = dynamic_cast<GCalcColumnSource*>(made);
    ASSERT_NE(source, nullptr);
    Brain()->GetSourceServer()->AddChild(source);
    // Read before the message is sent, because the stamp in the record has to lie between this
    // reading of the clock and the one taken after the answer.
    const std::time_t before = std::time(nullptr);
    GDataSourceInfo info;
    EXPECT_EQ(source->Message(GSourceMsg::kGetDataSourceInfo, &info), 0);
    EXPECT_EQ(info.m_nSourceID, source->GetID());
    EXPECT_EQ(info.m_nSourceType, 18);
    EXPECT_EQ(info.m_SourceClassName, "GStdObject");
    EXPECT_EQ(info.m_Locator, "");
    EXPECT_GE(info.m_TimeStamp, before);
    EXPECT_LE(info.m_TimeStamp, std::time(nullptr));

    // A plain source fills its listeners.
    PlainSource* plain = AddSource();
    GDataSet* set = m_Build.Set("Run");
    GColumn* a = m_Build.Column(set, "A");
    GColumn* b = m_Build.Column(set, "B");
    // Both columns must be listening before the update message, since that is when the source
    // writes its identifier, type and time stamp into its listeners.
    plain->AddListener(a->GetID());
    plain->AddListener(b->GetID());
    EXPECT_EQ(plain->Message(GSourceMsg::kUpdateSourceInfo, nullptr), 0);
    EXPECT_EQ(a->GetDataSourceID(), plain->GetID());
    EXPECT_EQ(a->GetDataSourceType(), GObjectTypeCode::kDataSource);
    EXPECT_EQ(b->GetDataSourceInfo().m_TimeStamp, a->GetDataSourceInfo().m_TimeStamp);
    EXPECT_EQ(b->GetDataSourceID(), plain->GetID());
}

TEST_F(GDataSourceTest, CopiesTakeTheCreationTimeOnlyThroughCopyFrom)
{
    PlainSource* source = AddSource();
    // The cast picks the constructor that copies from a GStdObject. This copy stays a local object
    // and is not added to the source server.
    PlainSource copy(static_cast<GStdObject*>(source));
    // Not earlier, instead of strictly later, because both objects may be made within the same
    // tick of the clock.
    EXPECT_GE(copy.GetCreationTime(), source->GetCreationTime());
    PlainSource other(GObjectTypeCode::kDataSource, Brain()->GetSourceServer());
    other.CopyFrom(source);
    EXPECT_EQ(other.GetCreationTime(), source->GetCreationTime());
}
