/*
 * Checks the free functions that send messages to the brain or to objects by identifier, and those
 * that query the brain. The first test runs with no brain at all, where the functions must still
 * return; the others use the fixture's brain. An identifier that leads to no object gives -2,
 * while sending to a missing brain gives -1.
 */
#include "GSource/Core/GMessageDispatch.h"

#include <gtest/gtest.h>

#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GTemporaryObjects.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/OutOfMemoryInjector.h"
#include "tests/support/RecordingObject.h"

namespace {

TEST(GMessageDispatchWithoutBrain, EverySenderRefuses)
{
    EXPECT_EQ(SendMessageToBrain(GViewMsg::kRefresh, nullptr), -1);
    EXPECT_EQ(SendMessageToID(1, GViewMsg::kRefresh, nullptr), -2);
    EXPECT_EQ(SendMessageToObjectRef(1, 1, GViewMsg::kRefresh, nullptr), -2);
    EXPECT_TRUE(IsAppDestroyed());
    EXPECT_FALSE(IsDocumentDirty());
    EXPECT_EQ(GetCurrentPageStdObject(), nullptr);
    EXPECT_EQ(GetOSApplicationPtr(), nullptr);
    OutOfMemoryInjector memory;
    // The first counted call is set to fail. The count staying at 0 shows that the check returns
    // before trying, so the failure is never reached.
    memory.FailOnCall(1);
    EXPECT_NO_THROW(CheckMemoryFailure());  // nobody to ask
    EXPECT_EQ(memory.m_nCalls, 0);
}

class GMessageDispatchTest : public CoreFixture {};

TEST_F(GMessageDispatchTest, SendMessageToIDsAnswersForTheLastIdentifier)
{
    auto* object = new RecordingObject(37, Brain()->GetTemporaryObjects());
    Brain()->GetTemporaryObjects()->AddChild(object);
    // An answer of 5 can be told from the -2 of a missing object, so the result shows which
    // identifier it came from.
    object->m_Answers[GViewMsg::kShow] = 5;

    // 999 leads to no object and comes last, so -2 is the answer whatever 3 gave. With the missing
    // one first, the walk goes on and the object's 5 replaces the earlier -2.
    const std::vector<int32_t> documentAndMissing{3, 999};
    EXPECT_EQ(SendMessageToIDs(&documentAndMissing, GViewMsg::kShow, nullptr), -2);
    const std::vector<int32_t> missingThenObject{999, object->GetID()};
    EXPECT_EQ(SendMessageToIDs(&missingThenObject, GViewMsg::kShow, nullptr), 5);
    const std::vector<int32_t> empty;
    EXPECT_EQ(SendMessageToIDs(&empty, GViewMsg::kShow, nullptr), -2);
    EXPECT_EQ(SendMessageToIDs(nullptr, GViewMsg::kShow, nullptr), -2);
    EXPECT_EQ(object->CountOf(GViewMsg::kShow), 1);
}

TEST_F(GMessageDispatchTest, BrainQueries)
{
    EXPECT_FALSE(IsAppDestroyed());
    EXPECT_FALSE(IsDocumentDirty());
    Brain()->GetDocument()->SetDirty(true);
    EXPECT_TRUE(IsDocumentDirty());
    EXPECT_EQ(GetCurrentPageStdObject(), Brain()->GetCurrentPage());

    // The failure hits one call, so the first check throws and the second one passes.
    m_Fakes.m_Memory.FailOnCall(1);
    EXPECT_THROW(CheckMemoryFailure(), std::bad_alloc);
    EXPECT_NO_THROW(CheckMemoryFailure());
}

TEST_F(GMessageDispatchTest, IdentifierOneReachesTheBrainsRouter)
{
    GStdObject* document = nullptr;
    // The return value 0 reports success; the document itself comes back through the data pointer.
    EXPECT_EQ(SendMessageToID(1, GDocMsg::kGetDocumentObjectPtr, &document), 0);
    EXPECT_EQ(document, Brain()->GetDocument());
    EXPECT_EQ(SendMessageToObjectRef(38, Brain()->GetCurrentPage()->GetID(),
                                     GCoreMsg::kGetDeepCurrentTarget, nullptr),
              -1);
}

}  // namespace
