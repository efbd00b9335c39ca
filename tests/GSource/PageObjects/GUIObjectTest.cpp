// The page-object base: hit codes and cursors, handle resizing on the page, selection, focus
// and editing, result boxes riding on their owner, copying and undo snapshots, the document
// stream and the debug dump.
#include "GSource/PageObjects/GUIObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "GSource/Core/GIDRemapPair.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Document/GDocument.h"
#include "GSource/PageObjects/GHitCode.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/PageObjectFixture.h"

namespace {

// Positions are window pixels, not page inches: at 50 pixels per inch (150, 100) is the page point
// (3, 2).
GMouseEvent At(int32_t x, int32_t y, bool control = false)
{
    GMouseEvent event;
    event.m_nX = x;
    event.m_nY = y;
    event.m_bControl = control;
    return event;
}

// Compares edge by edge, so a failure tells which one is off. The comparison allows the last few
// bits to differ, as sums such as 1 + 0.1 need.
void ExpectBounds(const GDoubleRect& actual, double left, double top, double right, double bottom)
{
    EXPECT_DOUBLE_EQ(actual.left, left);
    EXPECT_DOUBLE_EQ(actual.top, top);
    EXPECT_DOUBLE_EQ(actual.right, right);
    EXPECT_DOUBLE_EQ(actual.bottom, bottom);
}

}  // namespace

using GUIObjectTest = PageObjectFixture;

// ---- Hit codes and cursors ----

TEST_F(GUIObjectTest, HitCodesOfASelectedObject)
{
    // 50 pixels per inch: the object covers (100, 100) to (300, 200), handles 6 pixels.
    PageObjectProbe* object = Add(GDoubleRect(2, 2, 6, 4));
    // Handles and edge bands are offered while the object is selected, so this has to come before
    // the table below is tried.
    object->SetSelected(true);
    const struct {
        int32_t x, y, code;
    } cases[] = {
        {104, 104, GHitCode::kTopLeft},  {296, 196, GHitCode::kBottomRight},
        {200, 104, GHitCode::kTop},      {104, 150, GHitCode::kLeft},
        {296, 104, GHitCode::kTopRight}, {104, 196, GHitCode::kBottomLeft},
        {296, 150, GHitCode::kRight},    {200, 196, GHitCode::kBottom},
        {150, 100, GHitCode::kFrame},    // the top band
        {200, 100, GHitCode::kOutside},  // the band's excluded middle, on the edge
        {150, 150, GHitCode::kFrame},    // strictly inside
        {300, 250, GHitCode::kOutside},
    };
    for (const auto& c : cases) {
        const GMouseEvent event = At(c.x, c.y);
        EXPECT_EQ(object->HitTest(&event), c.code) << c.x << ", " << c.y;
        // With control every hit moves the object.
        const GMouseEvent control = At(c.x, c.y, true);
        // A handle hit such as (296, 196) turns from kBottomRight into kFrame, while a miss such
        // as (300, 250) stays 0: control changes what a hit means, not where the object can be
        // hit.
        EXPECT_EQ(object->HitTest(&control), c.code == 0 ? 0 : GHitCode::kFrame);
    }
    // The same point (150, 150) gave kFrame in the table; an object that accepts its interior
    // reports kInterior there instead.
    object->m_bAcceptsInterior = true;
    const GMouseEvent inside = At(150, 150);
    EXPECT_EQ(object->HitTest(&inside), GHitCode::kInterior);
}

TEST_F(GUIObjectTest, UnselectedAndLockedObjectsOfferNoHandlesOrBands)
{
    PageObjectProbe* object = Add(GDoubleRect(2, 2, 6, 4));
    // The first point lies on the top edge, the second 4 pixels inside the corner. Without
    // selection the edge point is a miss, but the corner point still lies inside the object, so it
    // moves the object instead of resizing it.
    const GMouseEvent onBand = At(150, 100), onHandle = At(104, 104);
    EXPECT_EQ(object->HitTest(&onBand), GHitCode::kOutside);
    EXPECT_EQ(object->HitTest(&onHandle), GHitCode::kFrame);
    object->SetSelected(true);
    // The object stays selected, so the unchanged answers below show that the lock overrides the
    // selection.
    object->SetLocked(true);
    EXPECT_EQ(object->HitTest(&onBand), GHitCode::kOutside);
    EXPECT_EQ(object->HitTest(&onHandle), GHitCode::kFrame);
}

TEST_F(GUIObjectTest, CursorTypesFollowTheHitCode)
{
    PageObjectProbe* object = Add(GDoubleRect(2, 2, 6, 4));
    GMouseEvent pressed;
    pressed.m_bLeftButton = true;
    // A missing event counts as no button pressed, giving 5; the same hit code with the left
    // button down gives 6.
    EXPECT_EQ(object->GetCursorType(GHitCode::kFrame, nullptr), 5);
    EXPECT_EQ(object->GetCursorType(GHitCode::kFrame, &pressed), 6);
    // The index is the hit code. Codes 2 to 5 and 6 to 9 run through the same four cursors, 1, 4,
    // 2 and 3, and code 14 falls back to 0 like a miss.
    const int32_t expected[] = {0, 5, 1, 4, 2, 3, 1, 4, 2, 3, 29, 29, 35, 7, 0};
    for (int32_t code = 0; code <= 14; ++code)
        EXPECT_EQ(object->GetCursorType(code, nullptr), expected[code]) << code;
    // Both ends of the handle range are tried from each side: 2 and 11 belong to it, 1 and 12 do
    // not.
    EXPECT_TRUE(GUIObject::IsHandleHitCode(2) && GUIObject::IsHandleHitCode(11));
    EXPECT_FALSE(GUIObject::IsHandleHitCode(1) || GUIObject::IsHandleHitCode(12));
}

// ---- Geometry ----

TEST_F(GUIObjectTest, NewObjectsTakeThePagesNextPosition)
{
    // The position must be set before the probe is constructed, because the constructor takes it
    // up. The probe is 2 wide and 3.5 high, which gives the right edge 1.5 + 2 = 3.5 and the
    // bottom 2 + 3.5 = 5.5. The page then steps its position by 0.03, so the next new object does
    // not cover this one exactly.
    Page()->SetNewObjectPosition(GDoublePoint(1.5, 2.0));
    auto object = std::make_unique<PageObjectProbe>(GObjectTypeCode::kPageRectangle, Page());
    ExpectBounds(object->GetBounds(), 1.5, 2.0, 3.5, 5.5);
    ExpectBounds(object->GetOldBounds(), 1.5, 2.0, 3.5, 5.5);
    EXPECT_DOUBLE_EQ(Page()->GetNewObjectPosition().x, 1.53);
}

TEST_F(GUIObjectTest, HandleDragsStayOnThePageAndAboveTheMinimum)
{
    PageObjectProbe* object = Add(GDoubleRect(1, 1, 2, 2));
    // The corner would land at (0, 0), beyond the opposite corner at (1, 1). The object does not
    // turn inside out but stops at the minimum size of 0.1 in both directions, with the top left
    // corner fixed.
    object->ResizeByHandle(GHitCode::kBottomRight, GDoublePoint(-2, -2));
    ExpectBounds(object->GetBounds(), 1, 1, 1.1, 1.1);

    object->SetBounds(GDoubleRect(1, 1, 2, 2));
    // The right edge would reach 22 and is stopped at the page's right edge, 10.
    object->ResizeByHandle(GHitCode::kBottomRight, GDoublePoint(20, 0));
    ExpectBounds(object->GetBounds(), 1, 1, 10, 2);

    // A move past the left edge stops on it; one wider than the page ends on its right edge.
    object->SetBounds(GDoubleRect(1, 1, 2, 2));
    object->ResizeByHandle(GHitCode::kFrame, GDoublePoint(-5, 0.5));
    // The left edge would be 1 - 5 = -4 and stops at 0 with the width of 1 kept. The vertical part
    // of the move is not held back, so the top goes from 1 to 1.5.
    ExpectBounds(object->GetBounds(), 0, 1.5, 1, 2.5);
    object->SetBounds(GDoubleRect(1, 1, 13, 2));
    object->ResizeByHandle(GHitCode::kFrame, GDoublePoint(0, 0));
    // A width of 12 cannot fit a page 10 wide. The object is shifted and not shrunk: the right
    // edge goes to 10, which puts the left at 10 - 12 = -2. The correction applies even to a drag
    // of zero.
    ExpectBounds(object->GetBounds(), -2, 1, 10, 2);

    // An object that cannot be resized still moves.
    object->SetBounds(GDoubleRect(1, 1, 2, 2));
    object->m_bCanResize = false;
    object->ResizeByHandle(GHitCode::kTopLeft, GDoublePoint(0.5, 0.5));
    ExpectBounds(object->GetBounds(), 1, 1, 2, 2);
    object->ResizeByHandle(GHitCode::kFrame, GDoublePoint(0.5, 0.5));
    ExpectBounds(object->GetBounds(), 1.5, 1.5, 2.5, 2.5);
}

TEST_F(GUIObjectTest, WithoutACurrentPageDragsAreNotClamped)
{
    GStdObject* document = Brain()->GetDocument();
    // This deletes the page itself, so from here on the test uses the document as parent and must
    // not touch Page() again.
    document->DeleteChild(Page()->GetID());
    ASSERT_EQ(Brain()->GetCurrentPage(), nullptr);
    PageObjectProbe object(GObjectTypeCode::kPageRectangle, document);
    // With no page there is no next position to take up, so a new object starts with empty bounds.
    ExpectBounds(object.GetBounds(), 0, 0, 0, 0);
    object.SetBounds(GDoubleRect(1, 1, 2, 2));
    object.ResizeByHandle(GHitCode::kFrame, GDoublePoint(-5, 0));
    // The move of -5 is applied in full, 1 - 5 = -4, as there is no page edge to stop it.
    ExpectBounds(object.GetBounds(), -4, 1, -3, 2);

    // A result box follows its owner without being kept on a page.
    auto* owner = new PageObjectProbe(GObjectTypeCode::kPageGraphCartesian, document);
    document->AddChild(owner);
    owner->SetBounds(GDoubleRect(-5, 1, -3, 2));
    object.SetSubordinateToID(owner->GetID());
    object.SetSubordinateOffset(GDoublePoint(-1, 0));
    object.RepositionToOwner();
    // The owner's corner (-5, 1) plus the offset (-1, 0) gives (-6, 1), and the box keeps its size
    // of 1 by 1.
    ExpectBounds(object.GetBounds(), -6, 1, -5, 2);
}

TEST_F(GUIObjectTest, CheckedBoundsAreNormalisedWidenedAndAnnounced)
{
    PageObjectProbe* object = Add(GDoubleRect(1, 1, 2, 2));
    PageObjectProbe* listener = Add(GDoubleRect(5, 5, 6, 6));
    object->AddListener(listener->GetID());
    // The listener is registered and the counter raised before the bounds change, so the one
    // message counted below belongs to that change.
    object->IncrementBroadcastingCounter();
    // The edges come in the wrong order. Sorted, they give a width of 1.025 - 0.975 = 0.05, below
    // the minimum of 0.1, so the object is widened evenly about its centre at 1.0 to run from 0.95
    // to 1.05.
    object->SetBoundsChecked(GDoubleRect(1.025, 3, 0.975, 1));
    ExpectBounds(object->GetBounds(), 0.95, 1, 1.05, 3);
    EXPECT_EQ(listener->CountOf(GTempMsg::kObjectRepositioned), 1);
}

// ---- Selection, focus and editing ----

TEST_F(GUIObjectTest, OnlyOneObjectHoldsTheFocusAndTheEditor)
{
    PageObjectProbe* first = Add(GDoubleRect(1, 1, 2, 2));
    PageObjectProbe* second = Add(GDoubleRect(3, 1, 4, 2));
    first->ActivateEdit("");
    EXPECT_TRUE(first->IsEditActive() && first->IsFocused());
    // Nothing is called on the first object, so activating the second one has to find it and take
    // away both its editor and its focus.
    second->ActivateEdit("");
    EXPECT_FALSE(first->IsEditActive() || first->IsFocused());
    EXPECT_TRUE(second->IsEditActive() && second->IsFocused());

    // Deselecting ends the edit.
    second->Message(GViewMsg::kSelect, nullptr);
    EXPECT_TRUE(second->IsSelected());
    second->Message(GViewMsg::kDeselect, nullptr);
    EXPECT_FALSE(second->IsSelected() || second->IsEditActive());
}

TEST_F(GUIObjectTest, MessagesReachTheFields)
{
    PageObjectProbe* object = Add(GDoubleRect(1, 1, 2, 2));
    int marker = 0;
    object->SetOSData(&marker);
    void* data = nullptr;
    // The parameter is the address of a pointer, through which the object hands back its window
    // data.
    object->Message(GCoreMsg::kGetOSDataPtr, &data);
    EXPECT_EQ(data, &marker);
    EXPECT_TRUE(object->IsOSInitialized());
    // The pointer leads to a local variable, while the page keeps the object beyond this test, so
    // it is cleared before the variable goes.
    object->SetOSData(nullptr);

    object->SetBounds(GDoubleRect(2, 2, 3, 3));
    object->Message(GViewMsg::kSetOldBoundsToCurrentBounds, nullptr);
    ExpectBounds(object->GetOldBounds(), 2, 2, 3, 3);
    // 6079 takes the focus from every object but the one named.
    object->SetFocused(true);
    object->Message(GPageMsg::kSetFocusedFalse, object);
    EXPECT_TRUE(object->IsFocused());
    // A null parameter names no object to spare, so this one loses the focus as well.
    object->Message(GPageMsg::kSetFocusedFalse, nullptr);
    EXPECT_FALSE(object->IsFocused());
}

// ---- Result boxes ----

class SubordinateTest : public PageObjectFixture {
protected:
    void SetUp() override
    {
        // The base has to run first, since it provides the page that Add and the probes below use.
        PageObjectFixture::SetUp();
        m_pGraph = Add(GDoubleRect(1, 1, 3, 3), GObjectTypeCode::kPageGraphCartesian);
        // Added before the boxes are attached, so attaching must insert them between the graph and
        // this object instead of appending them to the page. The boxes are not added to the page
        // by hand; AttachSubordinate does that too.
        m_pOther = Add(GDoubleRect(5, 5, 6, 6));
        m_pFirst = new PageObjectProbe(GObjectTypeCode::kPageHelperPointsTangent, Page());
        m_pSecond = new PageObjectProbe(GObjectTypeCode::kPageHelperLegend, Page());
        m_pGraph->AttachSubordinate(m_pFirst);
        m_pGraph->AttachSubordinate(m_pSecond);
    }
    PageObjectProbe* m_pGraph = nullptr;
    PageObjectProbe* m_pOther = nullptr;
    PageObjectProbe* m_pFirst = nullptr;
    PageObjectProbe* m_pSecond = nullptr;
};

TEST_F(SubordinateTest, BoxesStandAfterTheirOwnerInOrder)
{
    EXPECT_EQ(Page()->GetChildIDs(), (std::vector<int32_t>{m_pGraph->GetID(), m_pFirst->GetID(),
                                                           m_pSecond->GetID(), m_pOther->GetID()}));
    EXPECT_EQ(m_pFirst->GetSubordinateToID(), m_pGraph->GetID());
    EXPECT_TRUE(m_pFirst->HasOwner());
    EXPECT_EQ(m_pGraph->GetSubordinateObjects(), (GUIObjectList{m_pFirst, m_pSecond}));

    // Selecting the graph selects its boxes; selecting a box leaves the graph alone.
    m_pFirst->SetSelected(true);
    EXPECT_FALSE(m_pGraph->IsSelected());
    m_pFirst->SetSelected(false);
    m_pGraph->SetSelected(true);
    EXPECT_TRUE(m_pFirst->IsSelected() && m_pSecond->IsSelected());

    m_pGraph->DetachSubordinate(m_pSecond->GetID());
    // The detached box is tagged and not freed at once, so it can still be read here, but the
    // graph's list no longer contains it.
    EXPECT_TRUE(m_pSecond->IsTagged());
    EXPECT_EQ(m_pGraph->GetSubordinateObjects(), (GUIObjectList{m_pFirst}));
}

TEST_F(SubordinateTest, BoxesFollowTheirOwnerOnThePage)
{
    m_pFirst->SetBounds(GDoubleRect(0, 0, 1, 0.5));
    m_pFirst->SetSubordinateOffset(GDoublePoint(2.5, 0.2));
    m_pGraph->SetBounds(GDoubleRect(1, 1, 3, 3));
    m_pFirst->Message(GTempMsg::kRepositionSubordinates, nullptr);
    // The graph's corner (1, 1) plus the offset (2.5, 0.2) gives (3.5, 1.2); the box keeps its
    // size of 1 by 0.5.
    ExpectBounds(m_pFirst->GetBounds(), 3.5, 1.2, 4.5, 1.7);

    // Pushed back inside the page, the offset kept for the way back.
    m_pGraph->SetBounds(GDoubleRect(8, 1, 10, 3));
    m_pFirst->RepositionToOwner();
    // The offset would put the box at 8 + 2.5 = 10.5, past the page's right edge at 10, so it is
    // moved left until it ends there.
    ExpectBounds(m_pFirst->GetBounds(), 9, 1.2, 10, 1.7);
    EXPECT_DOUBLE_EQ(m_pFirst->GetSubordinateOffset().x, 2.5);

    // Makes the place the box was pushed to its regular one: 9 - 8 = 1.0 across and 1.2 - 1 = 0.2
    // down replace the old offset.
    m_pFirst->RecomputeSubordinateOffset();
    EXPECT_DOUBLE_EQ(m_pFirst->GetSubordinateOffset().x, 1.0);
    EXPECT_DOUBLE_EQ(m_pFirst->GetSubordinateOffset().y, 0.2);
}

TEST_F(SubordinateTest, OwnerReferencesAreRenumberedAndValidated)
{
    // The pair holds the old identifier, then the new one. The message goes to the first box
    // alone, so the graph keeps its own identifier and the box now refers to an object that does
    // not exist.
    GIDRemapPair pair{m_pGraph->GetID(), 4242};
    m_pFirst->Message(GTempMsg::kChangeOldIDToNewID, &pair);
    EXPECT_EQ(m_pFirst->GetSubordinateToID(), 4242);
    // No object has 4242: validation forgets the owner, and repositioning does nothing.
    m_pFirst->SetBounds(GDoubleRect(0, 0, 1, 1));
    m_pFirst->RepositionToOwner();
    ExpectBounds(m_pFirst->GetBounds(), 0, 0, 1, 1);
    m_pFirst->Message(GCoreMsg::kValidateDocument, nullptr);
    EXPECT_EQ(m_pFirst->GetSubordinateToID(), 0);
    // The second box still names the real graph, and validation must leave such a reference alone.
    m_pSecond->Message(GCoreMsg::kValidateDocument, nullptr);
    EXPECT_EQ(m_pSecond->GetSubordinateToID(), m_pGraph->GetID());
}

// ---- Copying and undo ----

TEST_F(GUIObjectTest, ClonesCopyTheFieldsButNotTheWindowData)
{
    PageObjectProbe* object = Add(GDoubleRect(1, 2, 3, 4));
    int marker = 0;
    object->SetOSData(&marker);
    object->SetLocked(true);
    object->SetAddNewData(true);
    object->SetBackgroundColor(GRGBColor{1, 2, 3});
    object->SetBackgroundTransparent(true);
    object->SetSubordinateToID(77);
    object->SetSubordinateOffset(GDoublePoint(0.5, 0.25));
    object->SetOldBounds(GDoubleRect(9, 9, 9, 9));
    object->m_nValue = 12;

    // Clone returns a raw pointer that the caller owns. The copy has the same identifier as its
    // source, so it is held here and not added to the page.
    std::unique_ptr<GStdObject> made(object->Clone());
    auto* clone = dynamic_cast<PageObjectProbe*>(made.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetID(), object->GetID());
    EXPECT_EQ(clone->GetType(), GObjectTypeCode::kPageRectangle);
    ExpectBounds(clone->GetBounds(), 1, 2, 3, 4);
    ExpectBounds(clone->GetOldBounds(), 1, 2, 3, 4);  // the bounds, not the old bounds
    // The window data belongs to the one object it was set on; sharing the pointer would tie two
    // objects to the same data.
    EXPECT_EQ(clone->GetOSData(), nullptr);
    EXPECT_TRUE(clone->IsLocked() && clone->GetAddNewData() && clone->IsBackgroundTransparent());
    EXPECT_EQ(clone->GetBackgroundColor(), (GRGBColor{1, 2, 3}));
    EXPECT_EQ(clone->GetSubordinateToID(), 77);
    EXPECT_DOUBLE_EQ(clone->GetSubordinateOffset().y, 0.25);
    EXPECT_EQ(clone->m_nValue, 12);
    EXPECT_TRUE(clone->IsUndoSnapshot());
}

TEST_F(GUIObjectTest, MissingOrForeignClonesAndSourcesAreRefused)
{
    // No factory makes type 9; the factory makes a page, no page object, for type 38.
    PageObjectProbe* object = Add(GDoubleRect(1, 1, 2, 2), 9);
    // Each refused clone returns null and reports one assertion, so the count goes to 1 here and
    // to 2 after the type is changed.
    EXPECT_EQ(object->Clone(), nullptr);
    EXPECT_EQ(m_Fakes.m_Assertions.size(), 1u);
    object->SetType(GObjectTypeCode::kPage);
    EXPECT_EQ(object->Clone(), nullptr);
    EXPECT_EQ(m_Fakes.m_Assertions.size(), 2u);

    // Null sources leave the object as it was. Together the two calls report at least two more
    // assertions, which brings the total to 4 or above.
    object->CopyFrom(nullptr);
    EXPECT_EQ(object->CopyDataFrom(nullptr), 0);
    ExpectBounds(object->GetBounds(), 1, 1, 2, 2);
    EXPECT_GE(m_Fakes.m_Assertions.size(), 4u);
}

TEST_F(GUIObjectTest, RestoringASnapshotInitialisesAndEndsTheEdit)
{
    PageObjectProbe* object = Add(GDoubleRect(1, 1, 2, 2));
    // The snapshot has to be taken before the bounds change and the edit starts, so that it holds
    // the state to go back to.
    std::unique_ptr<GStdObject> snapshot(object->Clone());
    object->SetBounds(GDoubleRect(4, 4, 5, 5));
    object->ActivateEdit("");
    object->CopyDataFrom(snapshot.get());
    ExpectBounds(object->GetBounds(), 1, 1, 2, 2);
    EXPECT_FALSE(object->IsEditActive());
}

// ---- Document stream and dump ----

TEST_F(GUIObjectTest, StreamElementsRoundTrip)
{
    PageObjectProbe* object = Add(GDoubleRect(1, 2, 3.5, 4.25));
    object->SetSubordinateToID(31);
    object->SetSubordinateOffset(GDoublePoint(0.1, -2));
    object->SetBackgroundTransparent(true);
    object->SetLocked(true);
    const std::string text =
        WriteDocumentText([&](std::ostream& out) { object->WriteToXMBL(out); });
    EXPECT_NE(text.find("<Bounds>1 2 3.5 4.25 </Bounds>"), std::string::npos) << text;
    EXPECT_NE(text.find("<SubordinateOffset>0.1 -2</SubordinateOffset>"), std::string::npos);
    EXPECT_NE(text.find("<BackgroundTransparent>1</BackgroundTransparent>"), std::string::npos);
    EXPECT_NE(text.find("<AddNewData>0</AddNewData>"), std::string::npos);
    EXPECT_LT(text.find("<Bounds>"), text.find("<Locked>"));

    PageObjectProbe* read = Add(GDoubleRect());
    // The closing tag is appended here to give ReadFromXMBL an end to its list of elements.
    DocumentTextReader reader(text + "</PageRectangle>\n");
    read->ReadFromXMBL(reader.Reader());
    ExpectBounds(read->GetBounds(), 1, 2, 3.5, 4.25);
    // The old bounds are not written as a separate expectation: after reading they simply equal
    // the bounds, so a later resize starts from a consistent pair.
    ExpectBounds(read->GetOldBounds(), 1, 2, 3.5, 4.25);
    EXPECT_EQ(read->GetSubordinateToID(), 31);
    EXPECT_DOUBLE_EQ(read->GetSubordinateOffset().x, 0.1);
    EXPECT_TRUE(read->IsBackgroundTransparent() && read->IsLocked());
    EXPECT_FALSE(read->GetAddNewData());
    EXPECT_EQ(read->GetBackgroundColor(), object->GetBackgroundColor());
}

TEST_F(GUIObjectTest, DamagedElementsLeaveTheirFields)
{
    PageObjectProbe* object = Add(GDoubleRect(1, 1, 2, 2));
    object->SetSubordinateOffset(GDoublePoint(0.5, 0.5));
    // The entries cover too few and too many numbers, a letter, a value that is not a number, one
    // beyond the range of a double, hexadecimal notation and an infinity.
    const char* const damaged[] = {
        "<Bounds>1 2 3 </Bounds>",
        "<Bounds>1 2 3 4 5 </Bounds>",
        "<Bounds>1 2 x 4 </Bounds>",
        "<Bounds>nan 2 3 4 </Bounds>",
        "<Bounds>1 2 1e999 4 </Bounds>",
        "<Bounds>0x1 2 3 4 </Bounds>",
        "<SubordinateOffset>1</SubordinateOffset>",
        "<SubordinateOffset>inf 1</SubordinateOffset>",
    };
    for (const char* text : damaged) {
        DocumentTextReader reader(text);
        const int tag = reader.Reader().ReadTag();
        // The element counts as recognised even though its content is refused. A refusal must also
        // leave the whole field alone: storing the good numbers of "1 2 x 4" one by one would
        // already have moved the top from 1 to 2.
        EXPECT_TRUE(object->ReadElement(reader.Reader(), tag));
        ExpectBounds(object->GetBounds(), 1, 1, 2, 2);
        EXPECT_DOUBLE_EQ(object->GetSubordinateOffset().x, 0.5) << text;
    }
    // Only "1" locks.
    for (const auto& [content, locked] : {std::pair{"2", false}, {"1", true}, {"x", false}}) {
        DocumentTextReader reader(std::string("<Locked>") + content + "</Locked>");
        // The tag is read while the arguments are evaluated, so the reader stands at the content
        // when ReadElement starts. The unreadable "x" follows the "1", which shows that it clears
        // the lock and does not keep the earlier value.
        object->ReadElement(reader.Reader(), reader.Reader().ReadTag());
        EXPECT_EQ(object->IsLocked(), locked) << content;
    }
}

TEST_F(GUIObjectTest, DebugDumpNamesPositionFocusAndOwner)
{
    PageObjectProbe* object = Add(GDoubleRect(1, 2, 3.5, 4));
    object->SetSubordinateToID(12);
    object->SetSubordinateOffset(GDoublePoint(0.5, 1));
    // Output from setting up the object is dropped, so the last entry can only come from the trace
    // message.
    m_Fakes.m_DebugOutput.clear();
    object->Message(GCoreMsg::kDebugTrace, nullptr);
    ASSERT_FALSE(m_Fakes.m_DebugOutput.empty());
    // The three lines arrive as one entry. The position is given as the top left and the bottom
    // right corner.
    EXPECT_EQ(m_Fakes.m_DebugOutput.back(), "    Position: (1, 2) (3.5, 4)\n"
                                            "    Focused: 0 EditActive 0\n"
                                            "    Subordinate to: 12 Offset: 0.5 1\n");
}
