// The page in the document stream: its Page element written and read, the page-object
// fragment written and pasted, duplication and the page's debug dump.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GRecordUndoFailedDialog.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GNonPageRefsRequest.h"
#include "GSource/Document/GPage.h"
#include "GSource/PageObjects/GUIFitFunctionHolder.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/PageObjectFixture.h"
#include "tests/support/ScriptedRecordUndoFailedDialog.h"

namespace {

// The search restarts one character past each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

}  // namespace

class GPagePersistenceTest : public PageObjectFixture {
protected:
    // The Document tags are written by hand around the page alone, so the page need not be a child
    // of the document and nothing else of the document gets into the text.
    std::string WritePage(GPage* page) const
    {
        return WriteDocumentText([page](std::ostream& out) {
            GFileIO::WriteBeginTag(out, GXMBLTag::kDocument, true);
            page->WriteToXMBL(out);
            GFileIO::WriteEndTag(out, GXMBLTag::kDocument, true);
        });
    }
    // A fresh page of the document that reads the Page element of the text.
    GPage* ReadPage(const std::string& text) const
    {
        auto* page = new GPage(GObjectTypeCode::kPage, Brain()->GetDocument());
        // The page joins the document before it is read and is left there; the caller gets a
        // pointer to use, not one to delete.
        Brain()->GetDocument()->AddChild(page);
        DocumentTextReader reader(text);
        // Reading the opening tag here moves the reader into the element, where ReadFromXMBL takes
        // over. The text must therefore start with Page and not with Document. EXPECT is used
        // because a fatal assertion cannot stand in a function that returns a value.
        EXPECT_EQ(reader.Reader().ReadTag(), GXMBLTag::kPage);
        page->ReadFromXMBL(reader.Reader());
        return page;
    }
    std::string Fragment(const GUIObjectList& objects) const
    {
        std::string text;
        GPage::WriteObjectsFragment(objects, &text);
        return text;
    }
    // Kind 6 is the one these tests paste successfully. PasteData takes a pointer to a string it
    // may change, so it gets a copy and the caller can paste the same text again.
    bool Paste(const std::string& text) const
    {
        std::string copy = text;
        return Page()->PasteData(6, &copy);
    }
    // The probe reports the IDs as the data it refers to outside the page (owned or not).
    static void ReferTo(PageObjectProbe* probe, std::vector<int32_t> owned,
                        std::vector<int32_t> shared)
    {
        // The lists are captured by value because the reaction runs later, when the arguments of
        // ReferTo are gone.
        probe->m_Reaction = [owned, shared](int32_t message, void* data) {
            if (message != GPageMsg::kGetNonPageRefs || data == nullptr)
                return;
            auto* request = static_cast<GNonPageRefsRequest*>(data);
            // The request says which of the two lists it wants, so an ID given as shared is not
            // reported when owned data is asked for.
            const std::vector<int32_t>& ids = request->m_bOwnedData ? owned : shared;
            // The IDs are appended, not assigned, so that answers already in the request from
            // other objects are kept.
            request->m_IDs.insert(request->m_IDs.end(), ids.begin(), ids.end());
        };
    }
    std::vector<std::string> DataSetNames() const
    {
        std::vector<std::string> names;
        // The cast is unchecked and relies on the children of the data world being data sets. The
        // names come in child order, which the comparisons in the tests depend on.
        for (GStdObject* child : m_Build.World()->GetChildren())
            names.push_back(static_cast<GDataSet*>(child)->GetName());
        return names;
    }

    DataWorldBuilder m_Build;
};

// ---- The Page element ----

TEST_F(GPagePersistenceTest, PageElementGolden)
{
    // This page is never added to the document, so the test owns it and deletes it at the end.
    auto* page = new GPage(GObjectTypeCode::kPage, Brain()->GetDocument());
    // A fixed ID keeps the expected text the same whatever IDs were handed out before.
    page->SetID(105, false);
    page->SetTitle("Results");
    page->SetGraphPaper(true);
    page->SetGraphPaperSpacing(0.5);
    // The whole text is compared, so the order and spacing of the elements count: numbers are
    // followed by a space, texts are not, and the empty page info still gets its element.
    EXPECT_EQ(WritePage(page),
              "<Document>\n"
              "  <Page>\n"
              "    <ID>105 </ID>\n"
              "    <BroadcastTo>0 </BroadcastTo>\n"
              "    <PageTitle>Results</PageTitle>\n"
              "    <PageColor>0xcccc 0xcccc 0xffff</PageColor>\n"
              "    <PageDisplayPageInfo>0 </PageDisplayPageInfo>\n"
              "    <PagePageInfo></PagePageInfo>\n"
              "    <PageGraphPaper>1 </PageGraphPaper>\n"
              "    <PageGraphPaperLineSpacing>0.5 </PageGraphPaperLineSpacing>\n"
              "    <PageGraphPaperLineColor>0x8484 0x7070 0xffff</PageGraphPaperLineColor>\n"
              "  </Page>\n"
              "</Document>\n");
    // With its write flag off the page leaves out its whole element, tags included, and only the
    // Document pair remains.
    page->SetWriteOn(false);
    EXPECT_EQ(WritePage(page), "<Document>\n</Document>\n");
    delete page;
}

TEST_F(GPagePersistenceTest, PageRoundTripWithObjectsAndTexts)
{
    // The angle brackets and the ampersand would be taken for markup on reading if the writer did
    // not escape them.
    Page()->SetTitle("Cooling <1> & more");
    Page()->SetPageInfo("line one\nline two");
    Page()->SetDisplayPageInfo(true);
    Page()->SetGraphPaperSpacing(0.1);
    Page()->SetPageColor(GRGBColor{0x1234, 0x5678, 0x9abc});
    PageObjectProbe* a = Add(GDoubleRect(1, 1, 2, 2), GObjectTypeCode::kPageOval);
    a->m_nValue = 7;
    Add(GDoubleRect(3, 3, 4, 5), GObjectTypeCode::kPageGraphCartesian);
    // The page is written without the Document tags of WritePage because ReadPage expects Page as
    // the first tag.
    const std::string text =
        WriteDocumentText([this](std::ostream& out) { Page()->WriteToXMBL(out); });
    // Adding the objects may have posted messages of its own. The queue is emptied here so that
    // positions 0 and 1 below hold what the reading posts.
    FlushAsyncMessages();
    GPage* read = ReadPage(WithCrLf(text));
    EXPECT_EQ(read->GetTitle(), "Cooling <1> & more");
    // The line break was set as a bare line feed. It comes back as a carriage return and line feed
    // because the text was converted before reading, and the reader keeps it as it finds it.
    EXPECT_EQ(read->GetPageInfo(), "line one\r\nline two");
    EXPECT_TRUE(read->GetDisplayPageInfo());
    EXPECT_DOUBLE_EQ(read->GetGraphPaperSpacing(), 0.1);
    EXPECT_EQ(read->GetPageColor(), (GRGBColor{0x1234, 0x5678, 0x9abc}));
    const std::vector<GUIObject*> objects = read->GetObjectsVector();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->GetType(), GObjectTypeCode::kPageOval);
    EXPECT_EQ(static_cast<PageObjectProbe*>(objects[0])->m_nValue, 7);
    EXPECT_EQ(objects[0]->GetParent(), read);
    EXPECT_EQ(objects[1]->GetType(), GObjectTypeCode::kPageGraphCartesian);
    EXPECT_EQ(objects[1]->GetBounds(), GDoubleRect(3, 3, 4, 5));
    // Each object read recomputes its content once the document is read.
    EXPECT_EQ(PeekAsyncMessage(0).m_nMessage, GGraphMsg::kUpdateHelperDataCalculation);
    // The second message is aimed at the second object, which shows one message for each object,
    // in reading order.
    EXPECT_EQ(PeekAsyncMessage(1).m_nTargetID, objects[1]->GetID());
}

TEST_F(GPagePersistenceTest, MissingOrBadElementsKeepTheDefaultsAndUnknownObjectsAreSkipped)
{
    // The recorder must exist before the read, or the assertions raised while reading would not be
    // caught.
    DebugSinkRecorder sink;
    GPage* read = ReadPage("<Page>\n<PageTitle>T</PageTitle>\n"
                           "<PageGraphPaperLineSpacing>abc</PageGraphPaperLineSpacing>\n"
                           "<PageExamine>\n<ID>7 </ID>\n</PageExamine>\n"
                           "<PageRectangle>\n<Bounds>1 1 2 2 </Bounds>\n</PageRectangle>\n"
                           "</Page>\n");
    EXPECT_EQ(read->GetTitle(), "T");
    EXPECT_DOUBLE_EQ(read->GetGraphPaperSpacing(), 0.25);
    // The unknown PageExamine has an ID element inside it. Skipping has to run to its closing tag,
    // or the rectangle after it would not be read as an object of the page.
    ASSERT_EQ(read->GetObjects().size(), 1u);
    EXPECT_EQ(read->GetObjects().front()->GetType(), GObjectTypeCode::kPageRectangle);
    EXPECT_FALSE(sink.m_Assertions.empty());
    // Zero, negative and non-finite spacings cannot space lines, so each leaves the default 0.25.
    // Every value gets a fresh page, so no earlier result can pass for the default.
    for (const char* spacing : {"0 ", "-1", "inf", "nan"}) {
        GPage* other = ReadPage(std::string("<Page><PageGraphPaperLineSpacing>") + spacing +
                                "</PageGraphPaperLineSpacing></Page>");
        EXPECT_DOUBLE_EQ(other->GetGraphPaperSpacing(), 0.25) << spacing;
    }
}

// ---- The fragment ----

TEST_F(GPagePersistenceTest, FragmentOfOneObjectHasItsSectionsInOrder)
{
    Brain()->GetDocument()->SetFileIDString("doc-1");
    PageObjectProbe* a = Add(GDoubleRect(1, 1, 2, 2));
    const std::string text = Fragment({a});
    const std::vector<std::string> parts = {
        "<FileIDString>doc-1</FileIDString>",    "<PageRectangle>",
        "<Stop>End of GUIObjects</Stop>",        "<Stop>End of CurveFit FunctionModels</Stop>",
        "<Stop>End of DataWorld Objects</Stop>", "<Stop>End of SourceServer Objects</Stop>",
        "<Stop>End of DataWorld Objects</Stop>", "<Stop>End of SourceServer Objects</Stop>"};
    std::size_t at = 0;
    for (const std::string& part : parts) {
        // Each search starts one character past the previous match. The two end marks that are
        // listed twice must therefore occur twice, and in this order; one occurrence cannot
        // satisfy both entries.
        at = text.find(part, at);
        ASSERT_NE(at, std::string::npos) << part << "\n" << text;
        ++at;
    }
    // The list above holds six Stop marks, so this count rules out any further section.
    EXPECT_EQ(CountOf(text, "<Stop>"), 6);
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST_F(GPagePersistenceTest, FragmentDataSectionsHoldListedSetsAndTheSetsOfListedColumns)
{
    GDataSet* whole = m_Build.Set("Whole");
    m_Build.Column(whole, "X", {1.0, 2.0});
    GDataSet* partial = m_Build.Set("Partial");
    GColumn* wanted = m_Build.Column(partial, "Wanted", {3.0});
    m_Build.Column(partial, "Other", {4.0});
    m_Build.Set("Unrelated");
    PageObjectProbe* a = Add(GDoubleRect(1, 1, 2, 2));
    // One ID names a whole set and the other a single column. The first brings the set with all it
    // holds; the second brings the set Partial around the column but not its neighbour Other.
    ReferTo(a, {}, {whole->GetID(), wanted->GetID()});
    const std::string text = Fragment({a});
    // There are two data sections in a fragment, and a count of one shows that the shared set is
    // written in just one of them.
    EXPECT_EQ(CountOf(text, "Whole"), 1) << text;
    EXPECT_EQ(CountOf(text, ">Partial<"), 1);
    EXPECT_EQ(CountOf(text, "Wanted"), 1);
    EXPECT_EQ(CountOf(text, "Other"), 0);
    EXPECT_EQ(CountOf(text, "Unrelated"), 0);
    // Writing leaves every write flag on.
    EXPECT_TRUE(partial->GetWriteOn());
    // The last child is Other, the column that was left out of the text, so it is the one that
    // would show a flag left off.
    EXPECT_TRUE(partial->GetChildren().back()->GetWriteOn());
}

// ---- Paste ----

TEST_F(GPagePersistenceTest, PastingTwiceShiftsEachCopyAndSelectsOnlyIt)
{
    PageObjectProbe* original = Add(GDoubleRect(1, 1, 2, 2));
    original->SetSelected(true);
    const std::string text = Fragment({original});
    ASSERT_TRUE(Paste(text));
    std::vector<GUIObject*> objects = Page()->GetObjectsVector();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_NE(objects[1]->GetID(), original->GetID());
    // The copy is moved by 0.25 both ways, so 1 becomes 1.25 and 2 becomes 2.25, and it does not
    // hide the original.
    EXPECT_EQ(objects[1]->GetBounds(), GDoubleRect(1.25, 1.25, 2.25, 2.25));
    EXPECT_EQ(Page()->GetSelectedObjects(), GUIObjectList{objects[1]});
    ASSERT_TRUE(Paste(text));
    objects = Page()->GetObjectsVector();
    ASSERT_EQ(objects.size(), 3u);
    // The text still holds the original bounds, yet the second copy lands at 1.5, two steps of
    // 0.25 away. The shift grows with each paste of the same text.
    EXPECT_EQ(objects[2]->GetBounds(), GDoubleRect(1.5, 1.5, 2.5, 2.5));
    EXPECT_EQ(Page()->GetSelectedObjects(), GUIObjectList{objects[2]});
    EXPECT_FALSE(objects[2]->IsTagged());
    // The fragment carries no function model, so pasting must not leave an empty hidden set
    // behind.
    EXPECT_EQ(m_Build.World()->FindDataSetByName("&&^% CurveFitFunctions %^&&"), nullptr);
}

TEST_F(GPagePersistenceTest, PasteRefusesOtherKindsEmptyTextsAndACancelledCheckpoint)
{
    std::string empty;
    std::string text = Fragment({Add(GDoubleRect(1, 1, 2, 2))});
    // The text is a valid fragment, so the kind alone causes this refusal.
    EXPECT_FALSE(Page()->PasteData(5, &text));
    EXPECT_FALSE(Page()->PasteData(6, &empty));
    EXPECT_FALSE(Page()->PasteData(6, nullptr));
    ScriptedRecordUndoFailedDialog lowMemory;
    lowMemory.Expect(GRecordUndoFailedChoice::kCancelAction);
    // The first memory request of the paste fails, which brings up the dialog, and its scripted
    // answer cancels the action. The paste must stop before it adds an object, so the page still
    // has one child.
    m_Fakes.m_Memory.FailOnCall(1);
    EXPECT_FALSE(Page()->PasteData(6, &text));
    EXPECT_EQ(Page()->GetNumChildren(), 1);
}

TEST_F(GPagePersistenceTest, PasteRecordsOneCheckpointOfTheDocumentAndTheData)
{
    Add(GDoubleRect(1, 1, 2, 2));
    const std::string text = Fragment(Page()->GetObjects());
    ASSERT_TRUE(Paste(text));
    EXPECT_EQ(Page()->GetNumChildren(), 2);
    // The document and the data world keep separate undo counts. One paste adds one step to each,
    // and a single undo message then takes the pasted object away.
    EXPECT_EQ(Brain()->GetDocument()->GetUndoCount(), 1);
    EXPECT_EQ(m_Build.World()->GetUndoCount(), 1);
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    ASSERT_NE(Brain()->GetCurrentPage(), nullptr);
    EXPECT_EQ(Brain()->GetCurrentPage()->GetNumChildren(), 1);
}

TEST_F(GPagePersistenceTest, AForeignFragmentBringsItsSharedDataAndAnOwnOneDoesNot)
{
    Brain()->GetDocument()->SetFileIDString("doc-1");
    GDataSet* shared = m_Build.Set("Run");
    m_Build.Column(shared, "Time", {0.5, 1.5});
    PageObjectProbe* a = Add(GDoubleRect(1, 1, 2, 2));
    ReferTo(a, {}, {shared->GetID()});
    const std::string text = Fragment({a});
    // The document still has the ID written in the fragment, so the shared set is already at hand
    // and is not copied a second time.
    ASSERT_TRUE(Paste(text));
    EXPECT_EQ(DataSetNames(), std::vector<std::string>{"Run"});

    // In another document with only an empty data set: that set goes, the shared data comes
    // with new identifiers.
    Brain()->GetDocument()->SetFileIDString("doc-2");
    // Removing the set and changing the document ID make the same text foreign, so the data can
    // come only from the fragment.
    m_Build.World()->DeleteDataSetByName("Run");
    GDataSet* empty = m_Build.Set("Data Set");
    // The column has no values, which lets the set count as empty although it has a child.
    m_Build.Column(empty, "X");
    ASSERT_TRUE(Paste(text));
    ASSERT_EQ(DataSetNames(), std::vector<std::string>{"Run"});
    auto* copy = static_cast<GDataSet*>(m_Build.World()->GetChildren().front());
    ASSERT_EQ(copy->GetNumChildren(), 1);
    EXPECT_FALSE(copy->IsTagged());
}

TEST_F(GPagePersistenceTest, DuplicateCopiesTheSelectionWithItsBoxes)
{
    PageObjectProbe* graph = Add(GDoubleRect(1, 1, 4, 4), GObjectTypeCode::kPageGraphCartesian);
    auto* box = new PageObjectProbe(GObjectTypeCode::kPageHelperLegend, Page());
    box->SetBounds(GDoubleRect(2, 2, 3, 3));
    graph->AttachSubordinate(box);
    Page()->DuplicateSelection();
    // The two children are the graph and its box.
    EXPECT_EQ(Page()->GetNumChildren(), 2);  // nothing selected: nothing copied
    graph->SetSelected(true);
    Page()->DuplicateSelection();
    const std::vector<GUIObject*> objects = Page()->GetObjectsVector();
    // Only the graph is selected, but its box is copied along with it: two originals and two
    // copies.
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[2]->GetBounds(), GDoubleRect(1.25, 1.25, 4.25, 4.25));
    // The copied box must belong to the copied graph; keeping the old ID would tie it to the
    // original.
    EXPECT_EQ(objects[3]->GetSubordinateToID(), objects[2]->GetID());
}

// ---- Debug dump ----

TEST_F(GPagePersistenceTest, DumpOfAPlainPageHasSixLines)
{
    Page()->SetBounds(GDoubleRect(0, 0, 10, 7.5));
    m_Fakes.m_DebugOutput.clear();
    Page()->DebugTrace();
    ASSERT_FALSE(m_Fakes.m_DebugOutput.empty());
    const std::string dump = m_Fakes.m_DebugOutput.back();
    EXPECT_EQ(dump, "    Bounds: 0 0 10 7.5\n"
                    "    Page Number: 1\n"
                    "    Page color RGB: 0xcccc 0xcccc 0xffff\n"
                    "    is background graph paper: false\n"
                    "    m_bDisplayPageInfo is: false\n"
                    "    Display list size: 0\n");
    Page()->SetTitle("T");
    Page()->SetGraphPaper(true);
    Page()->SetPageInfo("i");
    Page()->DebugTrace();
    // The title, the graph paper and the page info together add three lines to the six of the
    // plain page.
    EXPECT_EQ(CountOf(m_Fakes.m_DebugOutput.back(), "\n"), 9);
}

// ---- Curve-fit models ----

namespace {

// A curve-fit box stand-in naming its function model.
class FitBoxProbe : public PageObjectProbe, public GUIFitFunctionHolder {
public:
    using PageObjectProbe::PageObjectProbe;
    // The fragment writer learns through this which function model the box needs, so the ID must
    // be that of a model in the hidden set.
    int32_t GetFunctionID() const override { return m_nFunctionID; }
    int32_t m_nFunctionID = 0;
};

}  // namespace

TEST_F(GPagePersistenceTest, ACurveFitBoxCarriesItsModelIntoTheHiddenSet)
{
    std::string model = "Linear Fit";
    SendMessageToBrain(GTempMsg::kAddFunctionToDataWorld, &model);
    // The message creates the hidden set if needed and puts the model in it; the set is reached by
    // this exact name.
    GDataSet* hidden = m_Build.World()->FindDataSetByName("&&^% CurveFitFunctions %^&&");
    ASSERT_NE(hidden, nullptr);
    ASSERT_EQ(hidden->GetNumChildren(), 1);
    auto* box = new FitBoxProbe(GObjectTypeCode::kPageHelperDataCurveFit, Page());
    box->m_nFunctionID = hidden->GetChildren().front()->GetID();
    Page()->AddChild(box);
    const std::string text = Fragment({box});
    EXPECT_EQ(CountOf(text, "<FunctionModel>"), 1) << text;

    ASSERT_TRUE(Paste(text));
    // The set is looked up again instead of trusting the pointer from before the paste.
    hidden = m_Build.World()->FindDataSetByName("&&^% CurveFitFunctions %^&&");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->GetShowInDataBrowser());
    // The pasted box brings its own copy of the model, so the set grows from one to two, and the
    // copy has a new ID that leaves the first box with its own model.
    ASSERT_EQ(hidden->GetNumChildren(), 2);
    EXPECT_NE(hidden->GetChildren().back()->GetID(), box->m_nFunctionID);
}
