/*
 * Drives copy, cut and paste of data sets and columns through the data world with a fake clipboard
 * in between, and then the making of a new data set from a template. A copy turns the selection
 * into a text fragment: the document's file ID, the data sets, a stop line, then the calculated
 * column sources. A paste makes new objects from it and compares file IDs to decide whether a
 * source may join one already there. Tests act as another document by changing the file ID after
 * the copy. Calculated values wait in a message queue, which is drained before they are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GTemporaryObjects.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Core/GWaitCursor.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GCopiedValues.h"
#include "GSource/Data/GDataBrowser.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GDocumentFileCheck.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/FakeClipboard.h"
#include "tests/support/RecordingCursorDisplay.h"

namespace {

// Clipboard key of the fragment, which lies beside "text/plain". Tests look up and replace the
// entry by this exact string.
constexpr const char* kFormat = "Quorvane Tavik DataWorld (1.0)";
// Closes the data set part. Sources of calculated columns are written after it, so it ends the
// whole fragment only when none were copied.
constexpr const char* kStopLine = "<Stop>End of DataSets and Columns</Stop>\n";

// Steps on by one character after a match, so overlapping matches count too: "aa" is found twice
// in "aaa".
int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A test starts with the file ID "ID-Here" and one data set, Run 1, whose single column Time holds
// 1, 2, 3. The counts of sets and children expected below build on that start.
class GDataWorldFragmentsTest : public DataWorldFixture {
protected:
    void SetUp() override
    {
        DataWorldFixture::SetUp();
        Brain()->GetDocument()->SetFileIDString("ID-Here");
        m_pRun = m_Build.Set("Run 1");
        m_pTime = m_Build.Column(m_pRun, "Time", {1.0, 2.0, 3.0});
    }

    // Makes a calculated column by way of a dialog definition. The source joins the source server
    // before the definition is applied, and its output columns exist in the given sets on return,
    // though their values may still wait in the queue. A second call with the same name makes a
    // second source, not a change to the first.
    GCalcColumnSource* Define(const std::string& name, const std::string& expression,
                              const std::vector<int>& sets)
    {
        auto* source = dynamic_cast<GCalcColumnSource*>(GStdObject::AllocateObject(
            GObjectTypeCode::kCalcColumnSource, Brain()->GetSourceServer()));
        EXPECT_NE(source, nullptr);
        Brain()->GetSourceServer()->AddChild(source);
        GCalcColumnDefinition definition;
        definition.m_Name = name;
        definition.m_ShortName = name;
        definition.m_Expression = expression;
        definition.m_DataSetChoice.m_DataSetIDs = sets;
        EXPECT_TRUE(source->ApplyDialogDefinition(&definition));
        return source;
    }

    // Gives an empty string when the clipboard holds no fragment, so a test fails on its
    // comparison instead of on a missing key.
    std::string Fragment() const
    {
        const auto& contents = m_Clipboard.Contents();
        const auto found = contents.find(kFormat);
        return found != contents.end() ? found->second : std::string();
    }

    // Takes the selection by value because the message needs a pointer to a vector it could
    // change. The answer is 0 for a copy that went through, also for an empty selection, and -1
    // for one that failed. The tests pair 37 with column IDs and 34 with data set IDs.
    int32_t Copy(std::vector<GObjectRef> selection)
    {
        return World()->Message(GDataMsg::kDataBrowserCopy, &selection);
    }

    // Relies on a paste adding its set at the end of the world's children. The world must hold at
    // least one child, since back() of an empty list is undefined.
    GDataSet* LastSet() const { return dynamic_cast<GDataSet*>(World()->GetChildren().back()); }

    // Null unless the set has exactly one child and that child is a column, so one null check in a
    // test covers a missing column and a surplus one.
    GColumn* OnlyColumn(GDataSet* set) const
    {
        return set->GetNumChildren() == 1 ? dynamic_cast<GColumn*>(set->GetChildren().front())
                                          : nullptr;
    }

    FakeClipboard m_Clipboard;
    GDataSet* m_pRun = nullptr;
    GColumn* m_pTime = nullptr;
};

}  // namespace

// ---- Copy ----

TEST_F(GDataWorldFragmentsTest, ALooseColumnTravelsInANamelessSetAndPastesAsDataSet)
{
    // Occupies the name that a nameless set gets when pasted, so the paste has to number its own
    // set "Data Set 2".
    m_Build.Set("Data Set");
    ASSERT_EQ(Copy({{37, m_pTime->GetID()}}), 0);
    const std::string fragment = Fragment();
    // rfind from position 0 can match only at the very start, which makes this a test of the
    // prefix. The name Run 1 must not travel with a loose column, hence the empty name element
    // below.
    EXPECT_EQ(fragment.rfind("<FileIDString>ID-Here</FileIDString>\n<DataSet>\n", 0), 0u);
    EXPECT_EQ(Count(fragment, "<DataSet>"), 1);
    EXPECT_EQ(Count(fragment, "<DataSetName></DataSetName>"), 1);
    EXPECT_EQ(fragment.substr(fragment.size() - std::string(kStopLine).size()), kStopLine);
    // The plain text of the same selection goes on beside it, in one clipboard.
    EXPECT_NE(m_Clipboard.Contents().count("text/plain"), 0u);

    ASSERT_EQ(World()->Message(GDataMsg::kDataBrowserPaste, nullptr), 1);
    GDataSet* pasted = LastSet();
    EXPECT_EQ(pasted->GetName(), "Data Set 2");
    GColumn* copy = OnlyColumn(pasted);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Time");
    EXPECT_NE(copy->GetID(), m_pTime->GetID());
    EXPECT_EQ(DataWorldBuilder::Describe(copy), (std::vector<std::string>{"1", "2", "3"}));
    // The new objects are selected and expanded beside what was selected before.
    EXPECT_EQ(m_BrowserWindow.m_State.m_SelectedIDs,
              (std::vector<int>{pasted->GetID(), copy->GetID()}));
    // The new set and its column count as one step, so a single Undo takes back the whole paste.
    EXPECT_EQ(GetUndoStackSize(), 1);
    EXPECT_EQ(GetUndoMenuText(), "Undo Paste");
}

TEST_F(GDataWorldFragmentsTest, ASetCopiedWithItsOwnColumnIsWrittenOnce)
{
    // Selecting Run 1 beforehand shows that a paste adds to the selection: the old ID stays in
    // front, and the pasted set and its column bring the total to 3.
    m_BrowserWindow.m_State.m_SelectedIDs = {m_pRun->GetID()};
    // Names the column both by itself and through its set. Writing out each reference on its own
    // would put Time into the fragment twice, and the paste would select more than three objects.
    ASSERT_EQ(Copy({{34, m_pRun->GetID()}, {37, m_pTime->GetID()}}), 0);
    const std::string fragment = Fragment();
    EXPECT_EQ(Count(fragment, "<DataSet>"), 1);
    EXPECT_EQ(Count(fragment, "<DataSetName>Run 1</DataSetName>"), 1);

    ASSERT_EQ(World()->Message(GDataMsg::kDataBrowserPaste, nullptr), 1);
    // The number goes after the whole name, because "Run 1" is taken: the copy is "Run 1 2", not
    // "Run 2".
    EXPECT_EQ(LastSet()->GetName(), "Run 1 2");
    EXPECT_EQ(m_BrowserWindow.m_State.m_SelectedIDs.front(), m_pRun->GetID());
    EXPECT_EQ(m_BrowserWindow.m_State.m_SelectedIDs.size(), 3u);
}

TEST_F(GDataWorldFragmentsTest, CalculatedColumnsTravelWithOneCopyOfTheirSource)
{
    GCalcColumnSource* source =
        // Two outputs (bins and counts), from an expression the column dialog takes.
        Define("Twice", "histogram(1, 0, \"Time\")", {m_pRun->GetID()});
    ASSERT_EQ(source->GetPipe(0).m_Outputs.size(), 2u);

    // Loose, a calculated column is left out of the fragment but not out of the text.
    const int calculated = source->GetPipe(0).m_Outputs[0];
    ASSERT_EQ(Copy({{37, calculated}}), 0);
    EXPECT_EQ(Fragment(), "<FileIDString>ID-Here</FileIDString>\n" + std::string(kStopLine));
    EXPECT_NE(m_Clipboard.Contents().at("text/plain").find("Twice"), std::string::npos);

    ASSERT_EQ(Copy({{34, m_pRun->GetID()}}), 0);
    const std::string fragment = Fragment();
    EXPECT_EQ(Count(fragment, "<CalcColumnSource>"), 1);
    // find gives npos, the largest position, for a part that is missing. A missing stop line
    // therefore fails this check, while a missing source would pass it; the count before it rules
    // that out.
    EXPECT_GT(fragment.find("<CalcColumnSource>"), fragment.find(kStopLine));

    // Pasted into the same document, the copy keeps a source of its own.
    GSourceServer* server = Brain()->GetSourceServer();
    ASSERT_EQ(World()->Message(GDataMsg::kDataBrowserPaste, nullptr), 1);
    ASSERT_EQ(server->GetNumChildren(), 2);
    auto* pastedSource = dynamic_cast<GCalcColumnSource*>(server->GetChildren().back());
    ASSERT_NE(pastedSource, nullptr);
    GDataSet* pasted = LastSet();
    ASSERT_EQ(pastedSource->GetPipe(0).m_nOutputDataSetID, pasted->GetID());
    // The link between a source and its columns is kept at both ends: the source lists the column
    // among its outputs, and the column holds the ID of the source. Both must name the pasted
    // objects, not the originals.
    for (int id : pastedSource->GetAllOutputIDs()) {
        const auto* column = dynamic_cast<GColumn*>(GetDataObjectPtr(id));
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->GetParent(), pasted);
        EXPECT_EQ(column->GetDataSourceID(), pastedSource->GetID());
    }

    // The copies compute again from their own inputs once the queue is delivered.
    auto* pastedTime = dynamic_cast<GColumn*>(pasted->GetChildren().front());
    ASSERT_NE(pastedTime, nullptr);
    // The input changes before the queue is delivered. One bin at 5 with a count of 1 then proves
    // that the pasted source read its own Time, as the original still holds 1, 2, 3.
    DataWorldBuilder::Fill(pastedTime, {5.0});
    // Delivering a message can queue another, so the loop runs until the queue is empty instead of
    // a fixed number of times.
    while (HasAsyncMessages())
        DeliverNextAsyncMessage();
    const auto* pastedBins =
        dynamic_cast<GColumn*>(GetDataObjectPtr(pastedSource->GetPipe(0).m_Outputs[0]));
    const auto* pastedTwice =
        dynamic_cast<GColumn*>(GetDataObjectPtr(pastedSource->GetPipe(0).m_Outputs[1]));
    ASSERT_NE(pastedBins, nullptr);
    ASSERT_NE(pastedTwice, nullptr);
    EXPECT_EQ(DataWorldBuilder::Describe(pastedBins), std::vector<std::string>{"5"});
    EXPECT_EQ(DataWorldBuilder::Describe(pastedTwice), std::vector<std::string>{"1"});
}

TEST_F(GDataWorldFragmentsTest, FromAnotherDocumentThePipeJoinsTheSourceOfTheSameExpression)
{
    GCalcColumnSource* source = Define("Twice", "2*\"Time\"", {m_pRun->GetID()});
    ASSERT_EQ(Copy({{34, m_pRun->GetID()}}), 0);
    // The fragment keeps "ID-Here", so from now on it counts as coming from elsewhere, while the
    // world still holds the source with the same name and expression.
    Brain()->GetDocument()->SetFileIDString("ID-Elsewhere");

    ASSERT_EQ(World()->Message(GDataMsg::kDataBrowserPaste, nullptr), 1);
    GSourceServer* server = Brain()->GetSourceServer();
    // Still one source, now with two pipes: pipe 1 is the one the paste added, and it fills the
    // pasted set. Within the same document the paste would have made a second source instead.
    ASSERT_EQ(server->GetNumChildren(), 1);
    ASSERT_EQ(source->GetPipeCount(), 2);
    GDataSet* pasted = LastSet();
    EXPECT_EQ(source->GetPipe(1).m_nOutputDataSetID, pasted->GetID());
    for (int id : source->GetPipe(1).m_Outputs) {
        const auto* column = dynamic_cast<GColumn*>(GetDataObjectPtr(id));
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->GetDataSourceID(), source->GetID());
    }
}

// Two calculated columns of one data set with the same expression, and a third reading the
// second, pasted into another document: each keeps its own source and its own values, whether
// or not the document already holds a column of that expression.
TEST_F(GDataWorldFragmentsTest, FromAnotherDocumentColumnsOfOneSetWithOneExpressionStayApart)
{
    // The first round empties the document before the paste, so the expressions are new to it. The
    // second keeps Lab B with its three sources, so the paste meets sources with the same names
    // and expressions and must still keep the pasted ones apart.
    for (const bool alreadyHeld : {false, true}) {
        SCOPED_TRACE(alreadyHeld ? "the document holds the expression" : "a new expression");
        GDataSet* lab = m_Build.Set(alreadyHeld ? "Lab B" : "Lab A");
        m_Build.Column(lab, "X", {1.0, 2.0, 3.0});
        Define("C0", "\"X\"*2", {lab->GetID()});
        // C0 and C1 differ in nothing but their names, and C2 reads C1. With X at 1, 2, 3 both
        // give 2, 4, 6 and C2 gives 3, 5, 7. Equal values cannot tell C0 from C1, which is why the
        // sources are compared as well.
        Define("C1", "\"X\"*2", {lab->GetID()});
        Define("C2", "\"C1\"+1", {lab->GetID()});
        ASSERT_EQ(Copy({{34, lab->GetID()}}), 0);
        GSourceServer* server = Brain()->GetSourceServer();
        if (!alreadyHeld) {
            // The other document holds none of them.
            server->DeleteAllSources();
            World()->DeleteAllData();
        }
        // The first round leaves the document at "ID-Elsewhere", and the second copies under that
        // ID. Its paste needs a further ID, or it would count as one within the same document.
        Brain()->GetDocument()->SetFileIDString(alreadyHeld ? "ID-Elsewhere-B" : "ID-Elsewhere");

        ASSERT_EQ(World()->Message(GDataMsg::kDataBrowserPaste, nullptr), 1);
        while (HasAsyncMessages())
            DeliverNextAsyncMessage();
        GDataSet* pasted = LastSet();
        const std::vector<std::pair<const char*, std::vector<std::string>>> expected = {
            {"C0", {"2", "4", "6"}}, {"C1", {"2", "4", "6"}}, {"C2", {"3", "5", "7"}}};
        std::vector<int> sources;
        for (const auto& [name, values] : expected) {
            GColumn* column = pasted->FindColumnByName(name);
            ASSERT_NE(column, nullptr) << name;
            EXPECT_EQ(DataWorldBuilder::Describe(column), values) << name;
            // Its source fills it and is defined as it was.
            auto* source = dynamic_cast<GCalcColumnSource*>(
                server->FindDescendantByID(column->GetDataSourceID()));
            ASSERT_NE(source, nullptr) << name;
            // Checks the link from the source's side too: the column names this source, and the
            // source must list the column among its outputs.
            const std::vector<int> outputs = source->GetAllOutputIDs();
            EXPECT_NE(std::find(outputs.begin(), outputs.end(), column->GetID()), outputs.end())
                << name;
            EXPECT_EQ(source->GetName(), name);
            sources.push_back(source->GetID());
        }
        // The IDs were gathered in the order of the expected list, so entries 0 and 1 belong to C0
        // and C1.
        EXPECT_NE(sources[0], sources[1]);
        // Changed inputs still reach every column.
        GColumn* x = pasted->FindColumnByName("X");
        DataWorldBuilder::Fill(x, {10.0});
        // Tells the listeners of X that its data changed. The change has to run through two
        // stages: C1 becomes 10*2 = 20, and C2, which reads C1, becomes 20+1 = 21. The queue is
        // drained before either is read.
        x->Broadcast(GDataMsg::kDataObjectChangedData, x);
        while (HasAsyncMessages())
            DeliverNextAsyncMessage();
        EXPECT_EQ(DataWorldBuilder::Describe(pasted->FindColumnByName("C1")),
                  std::vector<std::string>{"20"});
        EXPECT_EQ(DataWorldBuilder::Describe(pasted->FindColumnByName("C2")),
                  std::vector<std::string>{"21"});
    }
}

// Two sources of one name and expression filling one data set (the second column named apart
// by its set) stay two sources after a paste from another document.
TEST_F(GDataWorldFragmentsTest, FromAnotherDocumentTwoAlikeSourcesOfOneSetStayTwo)
{
    Define("Twice", "2*\"Time\"", {m_pRun->GetID()});
    Define("Twice", "2*\"Time\"", {m_pRun->GetID()});
    // Time and two calculated columns make 3, which confirms that the second source got a column
    // of its own before anything is copied.
    ASSERT_EQ(m_pRun->GetNumChildren(), 3);
    ASSERT_EQ(Copy({{34, m_pRun->GetID()}}), 0);
    // Empties the document, so what is found after the paste can come only from the fragment. The
    // fixture's pointers to Run 1 and Time must not be used beyond this point.
    Brain()->GetSourceServer()->DeleteAllSources();
    World()->DeleteAllData();
    Brain()->GetDocument()->SetFileIDString("ID-Elsewhere");

    ASSERT_EQ(World()->Message(GDataMsg::kDataBrowserPaste, nullptr), 1);
    while (HasAsyncMessages())
        DeliverNextAsyncMessage();
    EXPECT_EQ(Brain()->GetSourceServer()->GetNumChildren(), 2);
    ASSERT_EQ(LastSet()->GetNumChildren(), 3);
    for (GStdObject* child : LastSet()->GetChildren()) {
        auto* column = dynamic_cast<GColumn*>(child);
        ASSERT_NE(column, nullptr);
        // The names of the two calculated columns differ, because their set keeps names apart, so
        // the test excludes Time instead of listing them. Both must hold twice 1, 2, 3.
        if (column->GetName() != "Time")
            EXPECT_EQ(DataWorldBuilder::Describe(column), (std::vector<std::string>{"2", "4", "6"}))
                << column->GetName();
    }
}

// A column of another name or units is another definition: it keeps its own source.
TEST_F(GDataWorldFragmentsTest, FromAnotherDocumentAColumnOfAnotherNameKeepsItsSource)
{
    GCalcColumnSource* source = Define("Twice", "2*\"Time\"", {m_pRun->GetID()});
    ASSERT_EQ(Copy({{34, m_pRun->GetID()}}), 0);
    Brain()->GetDocument()->SetFileIDString("ID-Elsewhere");
    // Renamed after the copy: the fragment still says "Twice" while the source in the document
    // says "Double". The expressions are equal, so the name alone keeps the pasted pipe from
    // joining, and the old source stays at one pipe.
    source->SetName("Double");

    ASSERT_EQ(World()->Message(GDataMsg::kDataBrowserPaste, nullptr), 1);
    GSourceServer* server = Brain()->GetSourceServer();
    EXPECT_EQ(server->GetNumChildren(), 2);
    EXPECT_EQ(source->GetPipeCount(), 1);
    GColumn* copy = LastSet()->FindColumnByName("Twice");
    ASSERT_NE(copy, nullptr);
    auto* pastedSource =
        dynamic_cast<GCalcColumnSource*>(server->FindDescendantByID(copy->GetDataSourceID()));
    ASSERT_NE(pastedSource, nullptr);
    EXPECT_EQ(pastedSource->GetName(), "Twice");
}

TEST_F(GDataWorldFragmentsTest, ACopyStopsFeedingTheGraphsOfItsOriginal)
{
    auto* fftGraph = new RecordingObject(40, Brain()->GetTemporaryObjects());
    Brain()->GetTemporaryObjects()->AddChild(fftGraph);
    // The listener is added before the copy, so it is part of what the column carries along. The
    // paste has to drop it from the new column without touching the original's own list.
    m_pTime->AddListener(fftGraph->GetID());
    ASSERT_EQ(Copy({{37, m_pTime->GetID()}}), 0);
    ASSERT_EQ(World()->Message(GDataMsg::kDataBrowserPaste, nullptr), 1);
    GColumn* copy = OnlyColumn(LastSet());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->HasListener(fftGraph->GetID()));
    EXPECT_TRUE(m_pTime->HasListener(fftGraph->GetID()));
}

// A copy changed on the clipboard may list the program's own objects (the brain, a manager, the
// temporary objects) among a column's listeners. They are objects of no document: a listener
// kept to them would be saved, and the saved document would not open again.
TEST_F(GDataWorldFragmentsTest, ListenersNamingTheProgramsOwnObjectsAreNotPasted)
{
    // Writes the document to a string and runs the file check over it, with no file on disk. It is
    // asked once before the paste, so that a failure at the end can be laid to the pasted column.
    const auto opensWhole = [this] {
        GDocument* document = Brain()->GetDocument();
        std::istringstream in(
            WriteDocumentText([document](std::ostream& out) { document->WriteToXMBL(out); }));
        return GDocumentFileCheck::Of(in).kind == GDocumentFileCheck::Kind::kWhole;
    };
    ASSERT_TRUE(opensWhole());
    ASSERT_EQ(Copy({{37, m_pTime->GetID()}}), 0);
    std::string fragment = Fragment();
    // Each search starts where the one before it ended, so the list found is the column's and not
    // one that stands earlier in the fragment. A search starting at npos gives npos again, so
    // checking the last position covers all three.
    const std::size_t column = fragment.find("<DataColumn>");
    const std::size_t from = fragment.find("<BroadcastTo>", column);
    const std::size_t to = fragment.find("</BroadcastTo>", from);
    ASSERT_NE(to, std::string::npos) << fragment;
    const int32_t temporaryObjects = Brain()->GetTemporaryObjects()->GetID();
    const std::vector<int32_t> programs = {GFixedObjectID::kBrain, GFixedObjectID::kDataWorld,
                                           GFixedObjectID::kDocument, temporaryObjects};
    // The list is written as its count followed by the IDs, with blanks between them, so four IDs
    // begin with "4 ". The count has to match the IDs added below.
    std::string listed = std::to_string(programs.size());
    for (int32_t id : programs)
        listed += " " + std::to_string(id);
    // Replaces the opening tag and the list but stops before the closing tag, which stays in
    // place.
    fragment.replace(from, to - from, "<BroadcastTo>" + listed + " ");
    m_Clipboard.SetContents({{kFormat, fragment}});

    ASSERT_EQ(World()->Message(GDataMsg::kDataBrowserPaste, nullptr), 1);
    GColumn* copy = OnlyColumn(LastSet());
    ASSERT_NE(copy, nullptr);
    for (int32_t id : programs)
        EXPECT_FALSE(copy->HasListener(id)) << id;
    EXPECT_TRUE(opensWhole());
}

// ---- Failures ----

TEST_F(GDataWorldFragmentsTest, AFailedFragmentWriterLeavesTheTextAloneAndCutDeletesNothing)
{
    m_Clipboard.SetContents({{kFormat, "an older fragment"}});
    m_BrowserWindow.m_State.m_SelectedIDs = {m_pTime->GetID()};
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);  // the exception's text
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);  // not enough memory
    m_Fakes.m_Memory.FailOnCall(1);
    // Cut goes to the data browser, which takes the selection from its window and not from the
    // message. Deleting depends on the copy having succeeded: here the copy fails, the answer is
    // -1 and Run 1 keeps its column.
    EXPECT_EQ(Brain()->GetDataBrowser()->Message(GCoreMsg::kEditCut, nullptr), -1);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts().back(),
              "Not enough free memory to continue.  Close all other open applications and try "
              "again.");
    EXPECT_EQ(m_pRun->GetNumChildren(), 1);
    // The text replaced the older fragment, so a later paste cannot bring back stale data.
    EXPECT_EQ(m_Clipboard.Contents().count(kFormat), 0u);
    EXPECT_EQ(m_Clipboard.Contents().count("text/plain"), 1u);
}

TEST_F(GDataWorldFragmentsTest, AnUnreachableClipboardIsReportedOnCopyAndPaste)
{
    m_Clipboard.SetAvailable(false);
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    // Copy and paste each report the clipboard for themselves, which makes the two boxes expected
    // above. Neither changes the world, which still holds Run 1 alone.
    EXPECT_EQ(Copy({{37, m_pTime->GetID()}}), -1);
    EXPECT_EQ(World()->Message(GDataMsg::kDataBrowserPaste, nullptr), -1);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
              (std::vector<std::string>{"Clipboard Error", "Clipboard Error"}));
    EXPECT_FALSE(GDataWorld::OSClipboardHasData());
    EXPECT_EQ(World()->GetNumChildren(), 1);
}

TEST_F(GDataWorldFragmentsTest, ARefusedPutShowsTheReasonAndTheCopyFails)
{
    // Here the clipboard can be reached but turns the data down. Its own reason is shown as it
    // stands instead of the general "Clipboard Error".
    m_Clipboard.RefusePuts("The clipboard is busy.");
    m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    EXPECT_EQ(Copy({{37, m_pTime->GetID()}}), -1);
    EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(), std::vector<std::string>{"The clipboard is busy."});
}

TEST_F(GDataWorldFragmentsTest, NoSelectionEmptySelectionAndEmptyFragment)
{
    // No selection at all is a failure, while an empty one succeeds without a put, so whatever was
    // on the clipboard stays there. Pasting empty text answers 0 and leaves no undo step.
    EXPECT_EQ(World()->Message(GDataMsg::kDataBrowserCopy, nullptr), -1);
    EXPECT_EQ(Copy({}), 0);
    EXPECT_EQ(m_Clipboard.Puts(), 0);
    EXPECT_EQ(World()->PasteFromXMBL("", GDataMsg::kDataBrowserPaste), 0);
    EXPECT_EQ(GetUndoStackSize(), 0);
}

TEST_F(GDataWorldFragmentsTest, DamagedFragmentsPasteWholeOrNothing)
{
    ASSERT_EQ(Copy({{34, m_pRun->GetID()}}), 0);
    const std::string fragment = Fragment();
    // Cut anywhere, a fragment never brings down the program: either what is left is a whole
    // fragment and pastes, or nothing is pasted, with one message and no undo step.
    m_Fakes.m_Boxes.AnswerAnyWithOK();
    // The cuts fall at 0, 7, 14 and so on, and so inside tags and values as well as between them.
    for (std::size_t length = 0; length < fragment.size(); length += 7) {
        SCOPED_TRACE(length);
        // Drops the messages of the round before, so the limit of one message applies to this cut
        // alone. The standing OK answer is set again after it.
        m_Fakes.m_Boxes.Forget();
        m_Fakes.m_Boxes.AnswerAnyWithOK();
        // Counted anew in each round, because a cut that still pastes adds sets and undo steps for
        // the rounds that follow.
        const int sets = World()->GetNumChildren();
        const int32_t steps = GetUndoStackSize();
        if (World()->PasteFromXMBL(fragment.substr(0, length), GDataMsg::kDataBrowserPaste) == 1)
            continue;
        EXPECT_EQ(World()->GetNumChildren(), sets);
        EXPECT_EQ(GetUndoStackSize(), steps);
        EXPECT_LE(m_Fakes.m_Boxes.ShownTexts().size(), 1u);
    }
    // Without its FileIDString the first element is lost.
    const std::string withoutID = fragment.substr(fragment.find("<DataSet>"));
    const int before = World()->GetNumChildren();
    // An answer of 1 does not promise a new set: the only data set here is the element that was
    // lost, and the world stays as it was. To know whether something was added, the number of sets
    // must be compared as well.
    EXPECT_EQ(World()->PasteFromXMBL(withoutID, GDataMsg::kDataBrowserPaste), 1);
    EXPECT_EQ(World()->GetNumChildren(), before);
}

// A table pasting the data browser's copy takes its numbers from the copy's fragment. Changed by
// one byte anywhere in its cell lines (their ends aside), a copy gives the table only numbers
// that the browser's Paste makes of it too, and none when the browser refuses it as damaged: the
// reader of the numbers took a line Open refuses ("-0.2x") as a row without a number.
TEST_F(GDataWorldFragmentsTest, ACopysNumbersForATableAreThoseItsPasteMakesOrNone)
{
    // The cells cover a fraction, a negative number and one of sixteen digits; the second column
    // adds text, an empty cell and a number, so lines of several kinds get changed below.
    DataWorldBuilder::Fill(m_pTime, {1.5, -0.25, 1234567890123457.0});
    m_Build.Column(m_pRun, "Note", {"text", Cell::Empty(), 2.0});
    ASSERT_EQ(Copy({{34, m_pRun->GetID()}}), 0);
    const std::string copied = Fragment();
    // Where each byte of a cell line stands: line ends aside, which the cell count checks.
    std::vector<std::size_t> lineBytes;
    const std::string open = "<ColumnCells>";
    // Walks through each block of cells and keeps the position of every byte up to the next "<",
    // then looks for the next block from there. The positions stay valid for the changed texts,
    // because one byte is replaced and none is added or removed.
    for (std::size_t at = copied.find(open); at != std::string::npos; at = copied.find(open, at)) {
        at += open.size();
        for (; at < copied.size() && copied[at] != '<'; ++at) {
            if (copied[at] != '\n')
                lineBytes.push_back(at);
        }
    }
    ASSERT_FALSE(lineBytes.empty());
    // The paste's numbers, row by row, as the table would take them: valid finite ones.
    const auto pastedNumbers = [](const GColumn* column) {
        // A row without a usable number is kept as an empty entry, so row numbers stay aligned
        // with those read for the table.
        std::vector<std::optional<double>> numbers;
        for (int row = 0; row < column->GetCellCount(); ++row) {
            double value = 0.0;
            const bool valid = column->GetValue(row, &value) && std::isfinite(value);
            numbers.push_back(valid ? std::optional<double>(value) : std::nullopt);
        }
        return numbers;
    };
    m_Fakes.m_Boxes.AnswerAnyWithOK();
    int refused = 0;
    for (std::size_t at : lineBytes) {
        for (char byte : {'x', '.', ' ', '-', 'E', '0', '9', '\r', 'Z', ':'}) {
            if (copied[at] == byte)
                continue;
            std::string changed = copied;
            changed[at] = byte;
            // Names a failing case by up to 24 characters around the change. The smaller of the
            // position and 12 is subtracted so that the unsigned start cannot wrap: for position 5
            // it is 0.
            SCOPED_TRACE(changed.substr(at - std::min<std::size_t>(at, 12), 24));
            const std::vector<GCopiedDataSet> forTable = GCopiedValues::Read(changed);
            const int sets = World()->GetNumChildren();
            // A paste counts as refused when it does not answer 1 and also when it answers 1
            // without adding a set. In both cases the reader for the table must give nothing at
            // all.
            if (World()->PasteFromXMBL(changed, GDataMsg::kDataBrowserPaste) != 1 ||
                World()->GetNumChildren() == sets) {
                ++refused;
                EXPECT_TRUE(forTable.empty());
                continue;
            }
            GDataSet* pasted = LastSet();
            ASSERT_EQ(forTable.size(), 1u);
            ASSERT_EQ(forTable[0].columns.size(),
                      static_cast<std::size_t>(pasted->GetNumChildren()));
            std::size_t index = 0;
            for (GStdObject* child : pasted->GetChildren()) {
                const auto* column = dynamic_cast<const GColumn*>(child);
                ASSERT_NE(column, nullptr);
                const std::vector<std::optional<double>>& taken =
                    forTable[0].columns[index++].numbers;
                const std::vector<std::optional<double>> made = pastedNumbers(column);
                ASSERT_EQ(taken.size(), made.size());
                for (std::size_t row = 0; row < taken.size(); ++row) {
                    // The comparison runs one way. A number taken for the table must equal the
                    // pasted one, but the table may go without a number where the paste makes one.
                    if (taken[row])
                        EXPECT_EQ(taken[row], made[row]) << column->GetName() << " row " << row;
                }
            }
            // Takes the pasted set out again, so the world does not grow with the many changed
            // copies and the last set is again the one from before.
            World()->DeleteChild(pasted->GetID());
        }
    }
    // The changes include lines Open refuses.
    EXPECT_GT(refused, 0);
}

// ---- New Data Set from the template ----

TEST_F(GDataWorldFragmentsTest, NewDataSetCopiesTheColumnsOfTheFirstNormalSetWithEmptyCells)
{
    GDataSet* hidden = m_Build.Set("Hidden");
    hidden->SetShowInDataBrowser(false);
    // Moves the hidden set to the front, so the search for a template has to pass over it to reach
    // Run 1. It is removed first because it would otherwise stand in the list twice.
    World()->GetChildren().remove(hidden);
    World()->GetChildren().push_front(hidden);
    // With the default name taken, the new set must be numbered "Data Set 2".
    m_pRun->SetName("Data Set");
    std::vector<Cell> twenty(20, Cell(4.0));
    GColumn* speed = m_Build.Column(m_pRun, "Speed", twenty);
    DataWorldBuilder::Fill(m_pTime, twenty);
    Brain()->SetNewDataSetTemplate(true);

    GDataSet* created = World()->CreateNewDataSet();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetName(), "Data Set 2");
    ASSERT_EQ(created->GetNumChildren(), 2);
    for (GStdObject* child : created->GetChildren()) {
        const auto* column = dynamic_cast<GColumn*>(child);
        ASSERT_NE(column, nullptr);
        // The rows are copied but not their contents: 20 cells, none of them filled. The last two
        // checks make sure that the emptying did not reach the template, whose Time keeps its 20
        // values.
        EXPECT_EQ(column->GetCellCount(), 20);
        EXPECT_EQ(column->CountNonEmptyValidCells(), 0);
    }
    EXPECT_EQ(dynamic_cast<GColumn*>(created->GetChildren().back())->GetName(), speed->GetName());
    EXPECT_EQ(GetUndoMenuText(), "Undo Create New Data Set");
    EXPECT_EQ(DataWorldBuilder::Describe(m_pTime).size(), 20u);
    EXPECT_EQ(m_pTime->CountNonEmptyValidCells(), 20);
}

TEST_F(GDataWorldFragmentsTest, NewDataSetWithoutANormalTemplateMakesNothing)
{
    // Each of the three sets is ruled out as a template in its own way: one is hidden, one is a
    // histogram and one an FFT. With none left the result is null, and no set or undo step is
    // added.
    m_pRun->SetShowInDataBrowser(false);
    GDataSet* histogram = m_Build.Set("Histogram");
    histogram->SetHistogram(true);
    GDataSet* fft = m_Build.Set("FFT");
    fft->SetFFT(true);
    Brain()->SetNewDataSetTemplate(true);
    EXPECT_EQ(World()->CreateNewDataSet(), nullptr);
    EXPECT_EQ(World()->GetNumChildren(), 3);
    EXPECT_EQ(GetUndoStackSize(), 0);
}

// Copy and paste each show one wait cursor, whatever they write, read and recompute inside.
TEST_F(GDataWorldFragmentsTest, CopyAndPasteRunUnderOneWaitCursorEach)
{
    Define("Twice", "2*\"Time\"", {m_pRun->GetID()});
    // Cleared after the definition, so the list holds only what the copy shows.
    m_Fakes.m_Cursor.m_Shown.clear();
    ASSERT_EQ(Copy({{34, m_pRun->GetID()}}), 0);
    // The list must match exactly: the wait cursor once, then the ordinary pointer. A nested wait
    // that showed or restored the cursor by itself would add entries.
    EXPECT_EQ(m_Fakes.m_Cursor.m_Shown, (std::vector<int>{RecordingCursorDisplay::kWaitCursor,
                                                          GWaitCursor::kOrdinaryPointerResource}));
    m_Fakes.m_Cursor.m_Shown.clear();
    ASSERT_EQ(World()->Message(GDataMsg::kDataBrowserPaste, nullptr), 1);
    EXPECT_EQ(m_Fakes.m_Cursor.m_Shown, (std::vector<int>{RecordingCursorDisplay::kWaitCursor,
                                                          GWaitCursor::kOrdinaryPointerResource}));
}

// A fragment whose calculated column's expression names other columns than its pipe reads, or
// makes no function, would paste a column computing another thing than it shows: it is damaged
// from the expression's line, and nothing is pasted.
TEST_F(GDataWorldFragmentsTest, AFragmentWhoseExpressionIsNotWhatItsColumnReadsPastesNothing)
{
    // Gives the first changed expression a column that really exists, so it is refused for not
    // being what the pipe reads and not for an unknown name.
    m_Build.Column(m_pRun, "Other", {7.0, 8.0, 9.0});
    Define("Twice", "2*\"Time\"", {m_pRun->GetID()});
    ASSERT_EQ(Copy({{34, m_pRun->GetID()}}), 0);
    const std::string fragment = Fragment();
    const std::string expression = "<CalcExpression>2*\"Time\"</CalcExpression>";
    const std::size_t at = fragment.find(expression);
    ASSERT_NE(at, std::string::npos);
    const std::string line =
        std::to_string(1 + std::count(fragment.begin(), fragment.begin() + at, '\n'));
    // The four cases are another existing column, a name no column has, an expression that breaks
    // off after its operator, and one that names Time twice where the original names it once.
    for (const char* changed :
         {"2*\"Other\"", "2*\"Tame\"", "2*\"Time\"*", "2*\"Time\"+\"Time\""}) {
        SCOPED_TRACE(changed);
        std::string text = fragment;
        text.replace(at, expression.size(),
                     "<CalcExpression>" + std::string(changed) + "</CalcExpression>");
        // Runs both ways a paste can go, within the same document and from another one, since they
        // treat the sources differently. Damage must be found in either.
        for (const char* document : {"ID-Here", "ID-Elsewhere"}) {
            Brain()->GetDocument()->SetFileIDString(document);
            const int sets = World()->GetNumChildren();
            const int sources = Brain()->GetSourceServer()->GetNumChildren();
            const int32_t steps = GetUndoStackSize();
            m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
            // Damage answers 0, unlike the -1 of a clipboard that cannot be reached.
            EXPECT_EQ(World()->PasteFromXMBL(text, GDataMsg::kDataBrowserPaste), 0);
            EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts().back(),
                      "What was copied is damaged from its line " + line +
                          " on and was not pasted; the document is unchanged.");
            EXPECT_EQ(World()->GetNumChildren(), sets);
            EXPECT_EQ(Brain()->GetSourceServer()->GetNumChildren(), sources);
            EXPECT_EQ(GetUndoStackSize(), steps);
            // The redo stack is checked too: a paste that was carried out and then taken back must
            // not leave a step to redo.
            EXPECT_EQ(GetRedoStackSize(), 0);
        }
    }
    // The fragment as copied pastes.
    EXPECT_EQ(World()->PasteFromXMBL(fragment, GDataMsg::kDataBrowserPaste), 1);
}

// A pasted expression is checked as the column dialog checks one: an expression the engine
// would define but the dialog refuses is damage, named by its line.
TEST_F(GDataWorldFragmentsTest, AnExpressionTheColumnDialogRefusesIsDamageNamedByItsLine)
{
    Define("Twice", "2*\"Time\"", {m_pRun->GetID()});
    ASSERT_EQ(Copy({{34, m_pRun->GetID()}}), 0);
    const std::string fragment = Fragment();
    for (const std::string refused : {"2*<-\"Time\"", "sm[oth(\"Time\")"}) {
        int line = 0;
        // Puts the refused expression into the source and hands back its line, which the message
        // has to name. The assertion after it guards against a text that did not change, since
        // that one would paste.
        const std::string changed =
            WithValue(fragment, "<CalcColumnSource>", "CalcExpression", refused, &line);
        ASSERT_NE(changed, fragment) << refused;
        m_Clipboard.SetContents({{kFormat, changed}});
        const std::size_t sets = World()->GetChildren().size();
        m_Fakes.m_Boxes.Forget();
        m_Fakes.m_Boxes.AnswerAnyWithOK();
        // This paste goes through the clipboard as a user's would. Its result is judged by the one
        // message shown and by the unchanged number of sets.
        World()->Message(GDataMsg::kDataBrowserPaste, nullptr);
        EXPECT_EQ(m_Fakes.m_Boxes.ShownTexts(),
                  std::vector<std::string>{"What was copied is damaged from its line " +
                                           std::to_string(line) +
                                           " on and was not pasted; the document is unchanged."})
            << refused;
        EXPECT_EQ(World()->GetChildren().size(), sets) << refused;
    }
}
