/*
 * Checks the container for temporary objects that the application brain holds. Add hangs recording
 * children under it, and the tests then reach them in two ways: by identifier through the global
 * lookup, and by messages sent to the container, which hands them to its children in order. The
 * children's records show how far a message travelled.
 */
#include "GSource/Core/GTemporaryObjects.h"

#include <gtest/gtest.h>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GPtrFromIDQuery.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/RecordingObject.h"

namespace {

class GTemporaryObjectsTest : public CoreFixture {
protected:
    GTemporaryObjects* Container() { return Brain()->GetTemporaryObjects(); }
    RecordingObject* Add()
    {
        auto* object = new RecordingObject(39, Container());
        Container()->AddChild(object);
        return object;
    }
};

TEST_F(GTemporaryObjectsTest, FoundUnderEightWhileCarryingACounterIdentifier)
{
    EXPECT_EQ(GetObjectPtrFromID(GFixedObjectID::kTemporaryObjects), Container());
    // The container's own identifier differs from the fixed one used above, yet both lead to it.
    EXPECT_GE(Container()->GetID(), 100);
    EXPECT_EQ(Container()->GetType(), 9);
    EXPECT_EQ(Container()->GetParent(), Brain());
}

TEST_F(GTemporaryObjectsTest, ItsChildrenAreFoundAndAddressed)
{
    RecordingObject* preview = Add();
    EXPECT_EQ(GetObjectPtrFromID(preview->GetID()), preview);
    SendMessageToID(preview->GetID(), GViewMsg::kShow, nullptr);
    EXPECT_EQ(preview->CountOf(GViewMsg::kShow), 1);
}

TEST_F(GTemporaryObjectsTest, MessagesGoToTheChildrenUntilOneAnswers)
{
    EXPECT_EQ(Container()->Message(GViewMsg::kShow, nullptr), 0);  // empty
    RecordingObject* first = Add();
    RecordingObject* second = Add();
    first->m_Answers[GViewMsg::kShow] = 1;
    EXPECT_EQ(Container()->Message(GViewMsg::kShow, nullptr), 1);
    EXPECT_EQ(second->CountOf(GViewMsg::kShow), 0);
    EXPECT_EQ(Container()->Message(GViewMsg::kHide, nullptr), 0);
    // Nobody answered kHide, so it went past the first child to the second; kShow stopped at the
    // first, which returned 1.
    EXPECT_EQ(second->CountOf(GViewMsg::kHide), 1);

    // The container itself does not act on the base object's messages.
    bool tag = true;
    // The tag message passes through to the child and leaves the container untagged.
    Container()->Message(GCoreMsg::kSetTag, &tag);
    EXPECT_FALSE(Container()->IsTagged());
    EXPECT_TRUE(first->IsTagged());
}

TEST_F(GTemporaryObjectsTest, AnswersThePointerQueryForItsOwnIdentifierOnly)
{
    RecordingObject* child = Add();
    GPtrFromIDQuery own{Container()->GetID(), nullptr};
    // The match is reported through m_pResult; the return value stays 0 even when the object is
    // found.
    EXPECT_EQ(Container()->Message(GCoreMsg::kGetPtrFromID, &own), 0);
    EXPECT_EQ(own.m_pResult, Container());
    GPtrFromIDQuery childs{child->GetID(), nullptr};
    Container()->Message(GCoreMsg::kGetPtrFromID, &childs);
    EXPECT_EQ(childs.m_pResult, child);
}

}  // namespace
