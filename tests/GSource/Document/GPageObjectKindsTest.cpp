// The kinds of page objects as the document makes, writes and reads them: for every row of the
// kinds table, the factory makes the row's class with the row's code, the object writes the
// row's element, and a page reading that element makes the kind again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "GSource/Core/GAllocateStdObjectRequest.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GPageObjectKind.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/PageObjects/GUIObject.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/DocumentStreamSupport.h"

namespace {

// Make goes through the document's message, as a request from the program does, and Written and
// FirstTag turn the made object into text that a page can read back.
class GPageObjectKindsTest : public CoreFixture {
protected:
    // The caller owns the result. What to give depends on the mode: the page for creation data,
    // the object to copy for a copy, null for a plain new object. A failed request is only
    // recorded here and the function still returns, so callers must check the pointer before using
    // it.
    std::unique_ptr<GStdObject> Make(int32_t mode, GObjectType type, GStdObject* given)
    {
        GAllocateStdObjectRequest request;
        request.m_nMode = mode;
        request.m_nType = type;
        request.m_pGiven = given;
        EXPECT_EQ(Brain()->GetDocument()->Message(GCoreMsg::kAllocateStdObject, &request), 1)
            << type << " mode " << mode;
        return std::unique_ptr<GStdObject>(request.m_pResult);
    }

    // The element a made object writes: its text and the tag it begins with.
    static std::string Written(GStdObject* object)
    {
        return WriteDocumentText([object](std::ostream& out) { object->WriteToXMBL(out); });
    }
    static int FirstTag(const std::string& text)
    {
        // This reader is separate from the one a test later hands to the page, so looking at the
        // tag doesn't use up the element.
        DocumentTextReader reader(text);
        return reader.Reader().ReadTag();
    }
};

// typeid on a reference to a polymorphic object gives its actual class, so a copy made as a base
// class is told apart even if it reports the right type code.
std::type_index ClassOf(const GStdObject& object) { return typeid(object); }

// A static text is a text box that starts read-only; it is written as a text box.
GObjectType WrittenType(const GPageObjectKind& kind)
{
    return kind.type == GObjectTypeCode::kPageStaticText ? GObjectTypeCode::kPageText : kind.type;
}

// The object made from creation data comes first because the copy is made from it and both other
// objects are compared with its class.
TEST_F(GPageObjectKindsTest, TheFactoryMakesEveryKindWithItsCodeInEachMode)
{
    GPage* page = Brain()->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    for (const GPageObjectKind& kind : GetPageObjectKinds()) {
        SCOPED_TRACE(kind.typeName);
        std::unique_ptr<GStdObject> fresh =
            Make(GAllocateStdObjectRequest::kFromCreationData, kind.type, page);
        // The assertions on pointers end the whole test, not just this row, since the lines after
        // them dereference the objects.
        ASSERT_NE(dynamic_cast<GUIObject*>(fresh.get()), nullptr);
        EXPECT_EQ(fresh->GetType(), kind.type);
        std::unique_ptr<GStdObject> copy =
            Make(GAllocateStdObjectRequest::kCopyOfObject, kind.type, fresh.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetType(), kind.type);
        EXPECT_EQ(ClassOf(*copy), ClassOf(*fresh));
        std::unique_ptr<GStdObject> unfilled =
            Make(GAllocateStdObjectRequest::kNewOfType, kind.type, nullptr);
        ASSERT_NE(unfilled, nullptr);
        EXPECT_EQ(unfilled->GetType(), kind.type);
        EXPECT_EQ(ClassOf(*unfilled), ClassOf(*fresh));
        // Checking both directions keeps the rows one to one: if two kinds shared a tag, the tag
        // could lead back to only one of their types. Static text keeps a tag of its own here,
        // although it is written under the text box's.
        EXPECT_EQ(GPage::GetTagOfObjectType(kind.type), kind.tag);
        EXPECT_EQ(GPage::GetObjectTypeOfTag(kind.tag), kind.type);
    }
    FlushAsyncMessages();
}

// Each row goes from object to text to a new child of the page. A static text row, for example,
// writes a text box element and must come back with type kPageText but still the same class as the
// object that wrote it.
TEST_F(GPageObjectKindsTest, EveryKindWritesItsElementAndAPageReadsItBack)
{
    GPage* page = Brain()->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    for (const GPageObjectKind& kind : GetPageObjectKinds()) {
        SCOPED_TRACE(kind.typeName);
        std::unique_ptr<GStdObject> made =
            Make(GAllocateStdObjectRequest::kFromCreationData, kind.type, page);
        ASSERT_NE(made, nullptr);
        const std::string text = Written(made.get());
        const int tag = FirstTag(text);
        EXPECT_EQ(tag, GPage::GetTagOfObjectType(WrittenType(kind))) << text;
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for a prefix.
        EXPECT_EQ(text.rfind("<" + GetXMBLTagName(tag) + ">", 0), 0u) << text;

        // Counted anew for each row, because the objects read for earlier rows stay on the page.
        const std::size_t before = page->GetChildren().size();
        DocumentTextReader reader(text);
        // ReadElement is handed the tag separately, so the begin tag must already have been read
        // from the stream.
        ASSERT_EQ(reader.Reader().ReadTag(), tag);
        EXPECT_TRUE(page->ReadElement(reader.Reader(), tag));
        // The exact growth by one is what makes the last child below the object just read; the
        // page holds it, so the test must not delete it.
        ASSERT_EQ(page->GetChildren().size(), before + 1) << text;
        GStdObject* read = page->GetChildren().back();
        EXPECT_EQ(read->GetType(), WrittenType(kind));
        EXPECT_EQ(ClassOf(*read), ClassOf(*made));
        FlushAsyncMessages();
    }
}

// Elements of kinds no longer made are passed over whole: what follows them is still read.
TEST_F(GPageObjectKindsTest, ElementsOfRetiredKindsArePassedOverWhole)
{
    GPage* page = Brain()->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    for (const char* element :
         {"PageIntegral", "PagePicture", "PageStatistics", "PageComponent", "PageExamine"}) {
        SCOPED_TRACE(element);
        // For PageIntegral this gives an element with an ID inside it, then a page title. If the
        // page passed over only the begin tag, the next tag read would be the ID and not the
        // title.
        const std::string text = std::string("<") + element + "><ID>9 </ID></" + element +
                                 ">\n<PageTitle>After</PageTitle>\n";
        const std::size_t before = page->GetChildren().size();
        DocumentTextReader reader(text);
        int tag = reader.Reader().ReadTag();
        ASSERT_EQ(tag, FindXMBLTag(element));
        // True here means that the element was dealt with, not that an object was made: the number
        // of children stays the same.
        EXPECT_TRUE(page->ReadElement(reader.Reader(), tag));
        EXPECT_EQ(page->GetChildren().size(), before);
        tag = reader.Reader().ReadTag();
        ASSERT_EQ(tag, GXMBLTag::kPageTitle);
        page->ReadElement(reader.Reader(), tag);
        EXPECT_EQ(page->GetTitle(), "After");
        // Clearing the title makes the next element prove its own read; otherwise After would
        // still be there from this one.
        page->SetTitle("");
    }
}

}  // namespace
