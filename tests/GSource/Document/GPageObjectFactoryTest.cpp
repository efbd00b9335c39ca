// The document's object factory: the three ways of making each type it knows, and refusals
// that make nothing.
#include "GSource/Document/GPageObjectFactory.h"

#include <gtest/gtest.h>

#include <memory>

#include "GSource/Core/GAllocateStdObjectRequest.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GUndo.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/OutOfMemoryInjector.h"

using GPageObjectFactoryTest = CoreFixture;

// One request serves all three modes: the type is set once and stays, while mode and given object
// change. Each result moves into made before the next message overwrites m_pResult, because the
// caller owns what the factory returns.
TEST_F(GPageObjectFactoryTest, MakesPagesInEachMode)
{
    GDocument* document = Brain()->GetDocument();
    std::unique_ptr<GStdObject> made;
    GAllocateStdObjectRequest request;
    request.m_nType = GObjectTypeCode::kPage;
    EXPECT_EQ(document->Message(GCoreMsg::kAllocateStdObject, &request), 1);
    made.reset(request.m_pResult);
    ASSERT_NE(dynamic_cast<GPage*>(made.get()), nullptr);
    EXPECT_EQ(made->GetType(), GObjectTypeCode::kPage);

    // A title set on the source shows that the copy carries its content over, while the differing
    // ID shows that the copy is an object of its own.
    GPage* current = Brain()->GetCurrentPage();
    current->SetTitle("Titration");
    request.m_nMode = GAllocateStdObjectRequest::kCopyOfObject;
    request.m_pGiven = current;
    EXPECT_EQ(document->Message(GCoreMsg::kAllocateStdObject, &request), 1);
    made.reset(request.m_pResult);
    ASSERT_NE(dynamic_cast<GPage*>(made.get()), nullptr);
    EXPECT_EQ(static_cast<GPage*>(made.get())->GetTitle(), "Titration");
    EXPECT_NE(made->GetID(), current->GetID());

    // In this mode the given object becomes the parent of the new page, not its model: the title
    // comes out empty although the current page is called Titration.
    request.m_nMode = GAllocateStdObjectRequest::kFromCreationData;
    request.m_pGiven = document;
    EXPECT_EQ(document->Message(GCoreMsg::kAllocateStdObject, &request), 1);
    made.reset(request.m_pResult);
    ASSERT_NE(dynamic_cast<GPage*>(made.get()), nullptr);
    EXPECT_EQ(made->GetParent(), document);
    EXPECT_EQ(static_cast<GPage*>(made.get())->GetTitle(), "");
}

TEST_F(GPageObjectFactoryTest, RefusalsMakeNothing)
{
    GDocument* document = Brain()->GetDocument();
    EXPECT_EQ(document->Message(GCoreMsg::kAllocateStdObject, nullptr), -1);
    // A marker address that is only compared, never dereferenced. Finding it still in m_pResult
    // shows that a refusal writes nothing there, not even null.
    GStdObject* const untouched = reinterpret_cast<GStdObject*>(0x10);
    // The rows vary the type, the mode and the given object. A page asked for with mode 3 or -1 is
    // refused for its mode, since the type itself can be made.
    const struct {
        int32_t mode;
        int32_t type;
        void* given;
    } cases[] = {
        {2, GObjectTypeCode::kDocument, document},
        {2, GObjectTypeCode::kDataSet, document},
        {3, GObjectTypeCode::kPage, document},
        {-1, GObjectTypeCode::kPage, nullptr},
        {0, 53, nullptr},
        {1, GObjectTypeCode::kPage, nullptr},   // a copy of nothing
        {1, GObjectTypeCode::kPage, document},  // a copy of something that is no page
    };
    // A new request for each row keeps one case's values from reaching the next.
    for (const auto& c : cases) {
        GAllocateStdObjectRequest request;
        request.m_nMode = c.mode;
        request.m_nType = c.type;
        request.m_pGiven = c.given;
        request.m_pResult = untouched;
        EXPECT_EQ(document->Message(GCoreMsg::kAllocateStdObject, &request), -1)
            << c.mode << " " << c.type;
        EXPECT_EQ(request.m_pResult, untouched);
    }
    // The makers table does hold entries, so the refusals above don't come from an empty table.
    EXPECT_NE(GetPageObjectMakers(GObjectTypeCode::kPageGraphFFT).m_pMakeDefault, nullptr);
    EXPECT_NE(GetPageObjectMakers(GObjectTypeCode::kPage).m_pMakeCopy, nullptr);
}

TEST_F(GPageObjectFactoryTest, AFailedMemoryTestMakesNothing)
{
    OutOfMemoryInjector memory;
    // Only the first call fails, so the same request succeeds when it is sent again below. The
    // count of 1 in between shows that the factory gave up at that first test.
    memory.FailOnCall(1);
    GAllocateStdObjectRequest request;
    request.m_nType = GObjectTypeCode::kPage;
    EXPECT_EQ(GDocument::AllocateStdObject(&request), -1);
    EXPECT_EQ(request.m_pResult, nullptr);
    EXPECT_EQ(memory.m_nCalls, 1);
    EXPECT_EQ(GDocument::AllocateStdObject(&request), 1);
    std::unique_ptr<GStdObject> made(request.m_pResult);
    EXPECT_NE(dynamic_cast<GPage*>(made.get()), nullptr);
}
