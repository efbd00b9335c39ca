/*
 * Drives a server of data sources through numbered messages and checks both the answer and the
 * list of children left behind. The fixture's Brain supplies the server together with the math
 * engine and the undo stack, so a source made by one call can be recomputed, undone or written out
 * by a later one. The pointer sent with a message has a type that depends on the message: a
 * request struct, an identifier, a stream or a vector. The document tests write the server to
 * text, delete the sources and then read the same text back, in that order.
 */
#include "GSource/Sources/GSourceServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "GSource/Core/GAllocateStdObjectRequest.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Core/GWaitCursor.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataSourceInfo.h"
#include "GSource/Data/GHistogramColumnPipeFitter.h"
#include "GSource/Math/GMathEngine.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/OutOfMemoryInjector.h"
#include "tests/support/RecordingCursorDisplay.h"
#include "tests/support/RecordingObject.h"

namespace {

class GSourceServerTest : public DataWorldFixture {
protected:
    GSourceServer* Server() const { return Brain()->GetSourceServer(); }

    // The returned pointer is borrowed. After AddChild the source goes away with the server's
    // children, so a test must neither delete it nor use it after DeleteAllSources.
    GCalcColumnSource* AddSource(const std::string& name)
    {
        auto* source = new GCalcColumnSource(GObjectTypeCode::kCalcColumnSource, Server());
        source->SetName(name);
        Server()->AddChild(source);
        return source;
    }
};

}  // namespace

TEST_F(GSourceServerTest, MakesSourcesForTheFactoryOnly)
{
    GCalcColumnSource* original = AddSource("Speed");
    // Each row holds a mode, a type, the pointer handed in and the expected answer. Modes 0, 1 and
    // 2 pass nothing, an existing source and the server itself. Types 18 and 16 are made, while
    // type 19 and mode 4 answer -1 and leave the result null.
    const struct {
        int32_t mode;
        int32_t type;
        void* given;
        int32_t answer;
    } cases[] = {
        {0, 18, nullptr, 1},  {1, 18, original, 1}, {2, 18, Server(), 1},
        {0, 19, nullptr, -1}, {0, 16, nullptr, 1},  {4, 18, nullptr, -1},
    };
    for (const auto& c : cases) {
        GAllocateStdObjectRequest request{c.mode, c.type, c.given, nullptr};
        EXPECT_EQ(Server()->Message(GCoreMsg::kAllocateStdObject, &request), c.answer);
        // The object made belongs to whoever sent the request, so it is freed here on each pass; a
        // refused request leaves null, which unique_ptr accepts.
        std::unique_ptr<GStdObject> made(request.m_pResult);
        EXPECT_EQ(made != nullptr, c.answer == 1);
    }
    EXPECT_EQ(Server()->Message(GCoreMsg::kAllocateStdObject, nullptr), -1);
    // Only the source from AddSource is counted: an object made on request is not attached to the
    // server.
    EXPECT_EQ(Server()->GetNumChildren(), 1);
}

TEST_F(GSourceServerTest, WritesEverySourceInOneElementAndReadsThemBack)
{
    GCalcColumnSource* speed = AddSource("Speed");
    speed->SetExpressionText("\"Distance\"/\"Time\"");
    speed->SetUnits("m/s");
    speed->AddPipe(GDataPipe{{101}, {102}, 103});
    GCalcColumnSource* histogram = AddSource("Counts");
    // This source changes the filter mode, the NaN choice and the fitter, which the first one
    // leaves alone, so both default and changed values make the round trip.
    histogram->SetFilterMode(0);
    histogram->SetWantNANs(false);
    histogram->SetPipeFitter(new GHistogramColumnPipeFitter());
    const std::string text = WriteDocumentText(
        [&](std::ostream& out) { Server()->Message(GTempMsg::kWriteToXMBLStream, &out); });
    // With position 0, rfind can match only at the very start, so this checks a prefix and not
    // mere presence.
    EXPECT_EQ(text.rfind("<DataSourceServer>\n", 0), 0u);
    EXPECT_NE(text.find("  <CalcColumnSource>\n"), std::string::npos);
    EXPECT_NE(text.find("    <DataObjectName>Speed</DataObjectName>\n"), std::string::npos);
    EXPECT_NE(text.find("    <CalcWantNANs>0</CalcWantNANs>\n"), std::string::npos);

    // The pointers speed and histogram are dead from here on; the checks below reach the sources
    // through the server's children instead.
    Server()->DeleteAllSources();
    ASSERT_EQ(Server()->GetNumChildren(), 0);
    DocumentTextReader input(text);
    // Reading the opening tag is the caller's part. ReadFromXMBL continues from inside the
    // element, so this call has to come first.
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
    // The identifier is copied out because the first message destroys the object it came from.
    // Sending it a second time shows that an identifier without a child answers 0.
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

TEST_F(GSourceServerTest, CloseDeviceReachesEverySourceWhateverTheyAnswer)
{
    auto* first = new RecordingObject(GObjectTypeCode::kCalcColumnSource, Server());
    auto* second = new RecordingObject(GObjectTypeCode::kCalcColumnSource, Server());
    first->m_Answers[GSourceMsg::kCloseDevice] = 1;
    second->m_Answers[GSourceMsg::kCloseDevice] = 7;
    Server()->AddChild(first);
    Server()->AddChild(second);
    // The first source's nonzero answer of 1 does not end the round: the second is still asked,
    // and its 7 is what comes back.
    EXPECT_EQ(Server()->Message(GSourceMsg::kCloseDevice, nullptr), 7);
    EXPECT_EQ(first->CountOf(GSourceMsg::kCloseDevice), 1);
    EXPECT_EQ(second->CountOf(GSourceMsg::kCloseDevice), 1);
    // Calculator requests without link params make nothing.
    EXPECT_EQ(Server()->Message(GSourceMsg::kNewTICalculatorSource, nullptr), -1);
    EXPECT_EQ(Server()->Message(GSourceMsg::kFindAndCreateCalculator, nullptr), -1);
    EXPECT_EQ(Server()->GetNumChildren(), 2);
}

TEST_F(GSourceServerTest, ListsTheRecordOfEverySource)
{
    GCalcColumnSource* speed = AddSource("Speed");
    GCalcColumnSource* counts = AddSource("Counts");
    // The vector starts with three blank records on purpose. Ending with two shows that the list
    // is replaced; appending would give five.
    std::vector<GDataSourceInfo> records(3);
    EXPECT_EQ(Server()->Message(GSourceMsg::kGetAllSourceInfo, &records), 0);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].m_nSourceID, speed->GetID());
    EXPECT_EQ(records[1].m_nSourceID, counts->GetID());
    EXPECT_EQ(records[1].m_nSourceType, 18);
    EXPECT_EQ(Server()->Message(GSourceMsg::kGetAllSourceInfo, nullptr), -1);
}

TEST_F(GSourceServerTest, DeletesItsSourcesFromTheLast)
{
    std::vector<int32_t> order;
    for (int i = 0; i < 3; ++i) {
        auto* source = new RecordingObject(GObjectTypeCode::kCalcColumnSource, Server());
        // The identifier is noted on the about-to-be-deleted message, while the object still
        // exists. The lambda holds order by reference, so order must outlive the sources.
        source->m_Reaction = [&order, source](int32_t message, void*) {
            if (message == GTempMsg::kAboutToBeDeleted)
                order.push_back(source->GetID());
        };
        Server()->AddChild(source);
    }
    // Taken before the deletion, since the server has no children to ask afterwards.
    const std::vector<int32_t> ids = Server()->GetChildIDs();
    Server()->DeleteAllSources();
    EXPECT_EQ(Server()->GetNumChildren(), 0);
    EXPECT_EQ(order, (std::vector<int32_t>{ids[2], ids[1], ids[0]}));
}

TEST_F(GSourceServerTest, ANewCalculatedColumnSourceTakesAnUndoStepFirst)
{
    // The answer is the new source's identifier, so a positive value means success here, not just
    // 1.
    const int32_t id = Server()->Message(GSourceMsg::kNewCalcColumnSource, nullptr);
    ASSERT_GT(id, 0);
    EXPECT_EQ(Server()->GetChildIDs(), std::vector<int32_t>{id});
    EXPECT_EQ(GetUndoMenuText().rfind("Undo Create New Calculated Column", 0), 0u);
    // Undo takes the source away again: the server's snapshot holds its sources.
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    EXPECT_EQ(Server()->GetNumChildren(), 0);
    // Redo brings the source back under its old identifier, so an id noted before the undo still
    // finds it.
    SendMessageToBrain(GUndoMsg::kRedo, nullptr);
    EXPECT_EQ(Server()->GetChildIDs(), std::vector<int32_t>{id});
    EXPECT_EQ(Server()->GetChildren().front()->GetBroadcastingCounter(), 1);
}

TEST_F(GSourceServerTest, AFailedMemoryCheckMakesNothing)
{
    OutOfMemoryInjector memory;
    // The first memory check throws out of Message, and m_pResult stays null, so the sender has
    // nothing to free.
    memory.FailOnCall(1);
    GAllocateStdObjectRequest request{0, 18, nullptr, nullptr};
    EXPECT_THROW(Server()->Message(GCoreMsg::kAllocateStdObject, &request), std::bad_alloc);
    EXPECT_EQ(request.m_pResult, nullptr);
}

TEST_F(GSourceServerTest, SourcesReadFromADocumentDefineTheirFunctionsAndRecompute)
{
    GDataSet* run = m_Build.Set("Run 1");
    GColumn* x = m_Build.Column(run, "X", {1.0, 2.0});
    for (const char* expression : {"2*\"X\"", "\"X\"+10"}) {
        auto* source = dynamic_cast<GCalcColumnSource*>(
            GStdObject::AllocateObject(GObjectTypeCode::kCalcColumnSource, Server()));
        Server()->AddChild(source);
        GCalcColumnDefinition definition;
        // The first character tells the two expressions apart: 2*"X" fills column Y and "X"+10
        // fills column Z.
        definition.m_Name = expression[0] == '2' ? "Y" : "Z";
        definition.m_Expression = expression;
        definition.m_DataSetChoice.m_DataSetIDs = {run->GetID()};
        ASSERT_TRUE(source->ApplyDialogDefinition(&definition));
    }
    const std::string text = WriteDocumentText(
        [&](std::ostream& out) { Server()->Message(GTempMsg::kWriteToXMBLStream, &out); });
    EXPECT_EQ(text.rfind("<DataSourceServer>\n", 0), 0u);

    // As opening a document does: the functions go with the old sources.
    Server()->DeleteAllSources();
    Brain()->GetMathEngine()->DeleteAllFunctions();
    DocumentTextReader input(text);
    ASSERT_EQ(input.Reader().ReadTag(), GXMBLTag::kDataSourceServer);
    Server()->ReadFromXMBL(input.Reader());
    ASSERT_EQ(Server()->GetNumChildren(), 2);
    // The math engine was emptied above, so a nonzero function number has to come from reading the
    // document.
    for (GStdObject* child : Server()->GetChildren())
        EXPECT_NE(dynamic_cast<GCalcColumnSource*>(child)->GetFunctionID(), 0);
    x->SetValue(0, 5.0);
    // The recalculation is checked after this announcement of the change. X is now 5 and 2, so Y
    // becomes 10 and 4, and Z becomes 15 and 12; with the old first value of 1 the first rows
    // would be 2 and 11.
    x->Broadcast(GDataMsg::kDataObjectChangedData, x);
    EXPECT_EQ(run->FindColumnByName("Y")->GetValuesOrNaN(), (std::vector<double>{10.0, 4.0}));
    EXPECT_EQ(run->FindColumnByName("Z")->GetValuesOrNaN(), (std::vector<double>{15.0, 12.0}));
}

// The server's element holds its sources' elements: one wait cursor for all of it.
TEST_F(GSourceServerTest, WritingRunsUnderOneWaitCursor)
{
    AddSource("Speed");
    // Drops the cursors shown during setup, because the comparison below is exact and one extra
    // entry would fail it.
    m_Fakes.m_Cursor.m_Shown.clear();
    WriteDocumentText(
        [&](std::ostream& out) { Server()->Message(GTempMsg::kWriteToXMBLStream, &out); });
    EXPECT_EQ(m_Fakes.m_Cursor.m_Shown, (std::vector<int>{RecordingCursorDisplay::kWaitCursor,
                                                          GWaitCursor::kOrdinaryPointerResource}));
}
