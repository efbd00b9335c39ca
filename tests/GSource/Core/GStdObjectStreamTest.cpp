#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GStdObject.h"
#include "GSource/Core/GTemporaryObjects.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/RecordingObject.h"

namespace {

class GStdObjectStreamTest : public CoreFixture {
protected:
    // A data-set-like object in the data world, as a live target of listeners.
    RecordingObject* AddToWorld(int32_t type = 34)
    {
        auto* object = new RecordingObject(type, Brain()->GetDataWorld());
        Brain()->GetDataWorld()->AddChild(object);
        return object;
    }

    // An object of the type, with the data world as its parent, that has read the text.
    std::unique_ptr<GStdObject> ReadObject(int32_t type, const std::string& text)
    {
        auto object = std::make_unique<GStdObject>(type, Brain()->GetDataWorld());
        DocumentTextReader stream(text);
        object->ReadFromXMBL(stream.Reader());
        return object;
    }

    // The object read the identifier `taken` that another object holds: it took a fresh one
    // and recorded the pair, the only one since the pairs were cleared.
    static void ExpectRenumberedFrom(const GStdObject& object, int32_t taken)
    {
        EXPECT_NE(object.GetID(), taken);
        ASSERT_EQ(GStdObject::GetIDRemapPairs().size(), 1u);
        EXPECT_EQ(GStdObject::GetIDRemapPairs()[0].m_nOldID, taken);
        EXPECT_EQ(GStdObject::GetIDRemapPairs()[0].m_nNewID, object.GetID());
    }
};

TEST_F(GStdObjectStreamTest, WritesTheIdentifierAndTheLiveListenersSorted)
{
    RecordingObject* a = AddToWorld();
    RecordingObject* b = AddToWorld();
    GStdObject object(34, Brain()->GetDataWorld());
    object.SetID(105, false);
    // b, a, b again and an identifier no object holds.
    object.SetListeners(GIDList{b->GetID(), a->GetID(), b->GetID(), 30000});

    const std::string text = WriteDocumentText([&](std::ostream& out) { object.WriteToXMBL(out); });
    EXPECT_EQ(text, "<ID>105 </ID>\n<BroadcastTo>2 " + std::to_string(a->GetID()) + " " +
                        std::to_string(b->GetID()) + " </BroadcastTo>\n");
    // The object's own list is untouched.
    EXPECT_EQ(object.GetListeners().size(), 4u);

    object.SetListeners(GIDList{});
    EXPECT_EQ(WriteDocumentText([&](std::ostream& out) { object.WriteToXMBL(out); }),
              "<ID>105 </ID>\n<BroadcastTo>0 </BroadcastTo>\n");
}

TEST_F(GStdObjectStreamTest, ReadingIdentifiersRaisesTheCounterAboveThem)
{
    std::vector<std::unique_ptr<GStdObject>> read;
    for (int id = 100; id <= 250; ++id) {
        auto object = std::make_unique<GStdObject>(37, Brain()->GetDataWorld());
        DocumentTextReader text("<ID>" + std::to_string(id) +
                                " </ID>\n<BroadcastTo>0 </BroadcastTo>\n</DataColumn>");
        object->ReadFromXMBL(text.Reader());
        read.push_back(std::move(object));
    }
    GStdObject newcomer(37, Brain()->GetDataWorld());
    EXPECT_GE(newcomer.GetID(), 251);
}

TEST_F(GStdObjectStreamTest, ReadingATakenIdentifierRenumbersAndRecordsThePair)
{
    RecordingObject* holder = AddToWorld();
    GStdObject::ClearIDRemapping();

    const auto dataSet =
        ReadObject(34, "<ID>" + std::to_string(holder->GetID()) + "</ID></DataSet>");
    ExpectRenumberedFrom(*dataSet, holder->GetID());

    // A singleton type takes the value without a check.
    GStdObject window(5, Brain());
    DocumentTextReader windowText("<ID>" + std::to_string(holder->GetID()) + "</ID></MainWindow>");
    window.ReadFromXMBL(windowText.Reader());
    EXPECT_EQ(window.GetID(), holder->GetID());
    EXPECT_EQ(GStdObject::GetIDRemapPairs().size(), 1u);
    GStdObject::ApplyIDRemapping();
}

TEST_F(GStdObjectStreamTest, AnIdentifierTextThatIsNoUsableIdentifierGivesAFreshOne)
{
    // None of these can be named by a reference read from a stream either, so no pair is
    // recorded: a pair from a huge value would only renumber references that read as none.
    for (const char* text : {"abc", "", " 0 ", "-17", "99999999999", "2147483647", "2147418111",
                             "2000000001", "4294967397"}) {
        GStdObject::ClearIDRemapping();
        const int32_t next = GStdObject::PeekNextCounterID();
        GStdObject column(37, Brain()->GetDataWorld());
        DocumentTextReader stream(std::string("<ID>") + text + "</ID></DataColumn>");
        column.ReadFromXMBL(stream.Reader());
        EXPECT_GT(column.GetID(), next) << text;
        EXPECT_TRUE(GStdObject::GetIDRemapPairs().empty()) << text;
        EXPECT_EQ(GStdObject::PeekNextCounterID(), column.GetID() + 1) << text;
    }
}

TEST_F(GStdObjectStreamTest, AFreshIdentifierGivenWhileReadingIsTakenForTheNextObjectRead)
{
    RecordingObject* refused = AddToWorld(37);
    DocumentTextReader unusable("<ID>abc</ID></DataColumn>");
    refused->ReadFromXMBL(unusable.Reader());
    GStdObject::ClearIDRemapping();
    const auto next =
        ReadObject(37, "<ID>" + std::to_string(refused->GetID()) + "</ID></DataColumn>");
    ExpectRenumberedFrom(*next, refused->GetID());
    GStdObject::ApplyIDRemapping();
}

// An object read with the largest usable identifier once moved the counter past it: the next
// object made took an identifier that a save wrote and Open then refused.
TEST_F(GStdObjectStreamTest, PastTheLargestUsableIdentifierNewObjectsTakeFreeOnesBelowIt)
{
    GStdObject refused(37, Brain()->GetDataWorld());
    DocumentTextReader tooLarge("<ID>2147418111</ID></DataColumn>");
    refused.ReadFromXMBL(tooLarge.Reader());
    EXPECT_LT(refused.GetID(), 2000000000);

    // Objects holding the first counter identifiers, one of them only as an undo snapshot.
    RecordingObject* first = AddToWorld(37);
    first->SetID(100, false);
    GStdObject snapshot;
    snapshot.SetID(101, false);
    GStdObject read(37, Brain()->GetDataWorld());
    DocumentTextReader text("<ID>2000000000 </ID></DataColumn>");
    read.ReadFromXMBL(text.Reader());
    EXPECT_EQ(read.GetID(), 2000000000);

    std::set<int32_t> given;
    std::vector<std::unique_ptr<GStdObject>> made;
    for (int i = 0; i < 1000; ++i) {
        made.push_back(std::make_unique<GStdObject>(37, Brain()->GetDataWorld()));
        const int32_t id = made.back()->GetID();
        ASSERT_GE(id, 100);
        ASSERT_LE(id, 2000000000);
        ASSERT_TRUE(given.insert(id).second) << id;
    }
    EXPECT_EQ(given.count(100), 0u) << "held by a live object";
    EXPECT_EQ(given.count(101), 0u) << "held by a snapshot";
    EXPECT_EQ(given.count(2000000000), 0u);
}

TEST_F(GStdObjectStreamTest, AHugeIdentifierInAStreamLeavesNewObjectsPositive)
{
    GStdObject::ClearIDRemapping();
    GStdObject read(37, Brain()->GetDataWorld());
    DocumentTextReader text("<ID>2147483647 </ID></DataColumn>");
    read.ReadFromXMBL(text.Reader());
    GStdObject::ApplyIDRemapping();

    GStdObject newcomer(37, Brain()->GetDataWorld());
    EXPECT_GT(read.GetID(), 0);
    EXPECT_GT(newcomer.GetID(), 0);
    EXPECT_NE(newcomer.GetID(), read.GetID());
}

TEST_F(GStdObjectStreamTest, ReadingParsesLeadingBlanksSignAndStopsAtTheFirstOtherCharacter)
{
    GStdObject column(37, Brain()->GetDataWorld());
    DocumentTextReader text("<ID>  +4321xyz</ID><BroadcastTo>3 7 9 7 </BroadcastTo></DataColumn>");
    column.ReadFromXMBL(text.Reader());
    EXPECT_EQ(column.GetID(), 4321);
    EXPECT_EQ(column.GetListeners(), (GIDList{7, 9}));
}

TEST_F(GStdObjectStreamTest, ReadLoopSkipsUnknownElementsAndStopsAtItsEndTag)
{
    GStdObject column(37, Brain()->GetDataWorld());
    DocumentTextReader text("<ID>400</ID>\n<ColumnUnits>m</ColumnUnits>\n<Unknown>x</Unknown>\n"
                            "<BroadcastTo>1 8 </BroadcastTo>\n</DataColumn>\n<ID>500</ID>");
    column.ReadFromXMBL(text.Reader());
    EXPECT_EQ(column.GetID(), 400);
    EXPECT_EQ(column.GetListeners(), (GIDList{8}));
    // The element after the end tag is left for the caller.
    EXPECT_EQ(text.Reader().ReadTag(), GXMBLTag::kID);

    // Stop ends the loop as well, and so does the end of the stream.
    GStdObject other(37, Brain()->GetDataWorld());
    DocumentTextReader stopped("<ID>401</ID><Stop></Stop><ID>402</ID>");
    other.ReadFromXMBL(stopped.Reader());
    EXPECT_EQ(other.GetID(), 401);
    GStdObject last(37, Brain()->GetDataWorld());
    DocumentTextReader ended("<ID>403</ID>");
    last.ReadFromXMBL(ended.Reader());
    EXPECT_EQ(last.GetID(), 403);
}

TEST_F(GStdObjectStreamTest, EndTagAnnouncesTheChangeOnlyFromACounterOfTwo)
{
    RecordingObject* listener = AddToWorld(37);
    for (int counter : {1, 2}) {
        GStdObject column(37, Brain()->GetDataWorld());
        column.AddListener(listener->GetID());
        column.SetBroadcastingCounter(counter);
        listener->m_Received.clear();
        DocumentTextReader text("<ID>600</ID></DataColumn>");
        column.ReadFromXMBL(text.Reader());
        EXPECT_EQ(listener->CountOf(GTempMsg::kObjectChanged), counter == 2 ? 1 : 0)
            << "counter " << counter;
        EXPECT_EQ(column.GetBroadcastingCounter(), counter);
    }
}

TEST_F(GStdObjectStreamTest, TheBrainHandsTheDocumentElementToTheDocument)
{
    auto* probe = new RecordingObject(49, Brain()->GetDocument());
    Brain()->GetDocument()->AddChild(probe);
    DocumentTextReader text("<Document>\n  <ID>3 </ID>\n</Document>\n<ID>77</ID>");
    EXPECT_EQ(text.Reader().ReadTag(), GXMBLTag::kDocument);
    EXPECT_TRUE(Brain()->ReadElement(text.Reader(), GXMBLTag::kDocument));
    EXPECT_EQ(Brain()->GetDocument()->GetID(), 3);
    EXPECT_EQ(Brain()->GetBroadcastingCounter(), 1);
    // The document's element was read whole; the next element is the brain's again.
    EXPECT_EQ(text.Reader().ReadTag(), GXMBLTag::kID);
}

}  // namespace
