#include "GSource/Sources/GSourceServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GSource/Core/GAllocateStdObjectRequest.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GHistogramColumnPipeFitter.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/DocumentStreamSupport.h"

namespace {

class GSourceServerTest : public DataWorldFixture {
protected:
    GSourceServer* Server() const { return Brain()->GetSourceServer(); }

    GCalcColumnSource* AddSource(const std::string& name)
    {
        auto* source = new GCalcColumnSource(GObjectTypeCode::kCalcColumnSource, Server());
        source->SetName(name);
        Server()->AddChild(source);
        return source;
    }
};

}  // namespace

TEST_F(GSourceServerTest, MakesCalculatedColumnSourcesForTheFactoryOnly)
{
    GCalcColumnSource* original = AddSource("Speed");
    const struct {
        int32_t mode;
        int32_t type;
        void* given;
        int32_t answer;
    } cases[] = {
        {0, 18, nullptr, 1},  {1, 18, original, 1}, {2, 18, Server(), 1},
        {0, 19, nullptr, -1}, {0, 17, nullptr, -1}, {4, 18, nullptr, -1},
    };
    for (const auto& c : cases) {
        GAllocateStdObjectRequest request{c.mode, c.type, c.given, nullptr};
        EXPECT_EQ(Server()->Message(GCoreMsg::kAllocateStdObject, &request), c.answer);
        std::unique_ptr<GStdObject> made(request.m_pResult);
        EXPECT_EQ(dynamic_cast<GCalcColumnSource*>(made.get()) != nullptr, c.answer == 1);
    }
    EXPECT_EQ(Server()->Message(GCoreMsg::kAllocateStdObject, nullptr), -1);
    EXPECT_EQ(Server()->GetNumChildren(), 1);
}

TEST_F(GSourceServerTest, WritesEverySourceInOneElementAndReadsThemBack)
{
    GCalcColumnSource* speed = AddSource("Speed");
    speed->SetExpressionText("\"Distance\"/\"Time\"");
    speed->SetUnits("m/s");
    speed->AddPipe(GDataPipe{{101}, {102}, 103});
    GCalcColumnSource* histogram = AddSource("Counts");
    histogram->SetFilterMode(0);
    histogram->SetWantNANs(false);
    histogram->SetPipeFitter(new GHistogramColumnPipeFitter());
    const std::string text = WriteDocumentText(
        [&](std::ostream& out) { Server()->Message(GTempMsg::kWriteToXMBLStream, &out); });
    EXPECT_EQ(text.rfind("<DataSourceServer>\n", 0), 0u);
    EXPECT_NE(text.find("  <CalcColumnSource>\n"), std::string::npos);
    EXPECT_NE(text.find("    <DataObjectName>Speed</DataObjectName>\n"), std::string::npos);
    EXPECT_NE(text.find("    <CalcWantNANs>0</CalcWantNANs>\n"), std::string::npos);

    Server()->DeleteAllSources();
    ASSERT_EQ(Server()->GetNumChildren(), 0);
    DocumentTextReader input(text);
    ASSERT_EQ(input.Reader().ReadTag(), GXMBLTag::kDataSourceServer);
    Server()->ReadFromXMBL(input.Reader());
    ASSERT_EQ(Server()->GetNumChildren(), 2);
    const auto* readSpeed = dynamic_cast<GCalcColumnSource*>(Server()->GetChildren().front());
    const auto* readCounts = dynamic_cast<GCalcColumnSource*>(Server()->GetChildren().back());
    ASSERT_NE(readSpeed, nullptr);
    ASSERT_NE(readCounts, nullptr);
    EXPECT_EQ(readSpeed->GetName(), "Speed");
    EXPECT_EQ(readSpeed->GetExpression(), "\"Distance\"/\"Time\"");
    EXPECT_EQ(readSpeed->GetUnits(), "m/s");
    EXPECT_EQ(readSpeed->GetPipe(0), (GDataPipe{{101}, {102}, 103}));
    EXPECT_TRUE(readSpeed->GetWantNANs());
    EXPECT_EQ(readCounts->GetFilterMode(), 0);
    EXPECT_FALSE(readCounts->GetWantNANs());
    EXPECT_EQ(readCounts->GetPipeFitter()->GetFitterKind(), GDataPipeFitter::kHistogram);
    EXPECT_EQ(readCounts->GetBroadcastingCounter(), 1);
}

TEST_F(GSourceServerTest, DeletesASourceByIdentifierAndOffersTheRestToItsSources)
{
    GCalcColumnSource* first = AddSource("A");
    GCalcColumnSource* second = AddSource("B");
    int32_t id = first->GetID();
    EXPECT_EQ(Server()->Message(GCoreMsg::kDeleteChildObject, &id), 1);
    EXPECT_EQ(Server()->Message(GCoreMsg::kDeleteChildObject, &id), 0);
    EXPECT_EQ(Server()->GetNumChildren(), 1);
    // A message for the sources reaches them.
    int32_t outputSet = -1;
    second->SetOutputDataSetID(55);
    EXPECT_EQ(Server()->Message(GSourceMsg::kGetOutputDataSetID, &outputSet), 1);
    EXPECT_EQ(outputSet, 55);
    EXPECT_EQ(Server()->Message(GSourceMsg::kTICalc_GetCatalog, nullptr), 0);
}
