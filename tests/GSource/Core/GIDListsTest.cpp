/*
 * Checks how lists of object IDs are turned into text and back, copied between containers,
 * stripped of duplicates and resolved against live objects. The text form is a count followed by
 * the values, and the reader has to cope with damaged input. The plain conversions need no setup,
 * while the tests on CoreFixture build small object trees, because there the result depends on
 * which IDs exist and what type they have.
 */
#include "GSource/Core/GIDLists.h"

#include <gtest/gtest.h>

#include <clocale>

#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GTemporaryObjects.h"
#include "GSource/Data/GDataWorld.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/RecordingObject.h"

namespace {

TEST(IDLists, TextIsTheCountThenEveryValueEachFollowedByABlank)
{
    EXPECT_EQ(IntVectorToText({5, 7}), "2 5 7 ");
    EXPECT_EQ(IntVectorToText({}), "0 ");
    EXPECT_EQ(IntVectorToText({-3, 1234567}), "2 -3 1234567 ");
    EXPECT_EQ(IntListToText({5, 7}), "2 5 7 ");
    EXPECT_EQ(IntListToText({}), "0 ");
    // The count is the number of pairs, not of integers: 2 is followed by four values.
    EXPECT_EQ(IntPairVectorToText({{1, 2}, {30, -4}}), "2 1 2 30 -4 ");
    EXPECT_EQ(IntPairVectorToText({}), "0 ");
}

TEST(IDLists, TextReadsBack)
{
    EXPECT_EQ(TextToIntVector("2 5 7 "), (std::vector<int>{5, 7}));
    EXPECT_EQ(TextToIntVector(""), std::vector<int>());
    EXPECT_EQ(TextToIntVector("0 "), std::vector<int>());
    // Blanks, tabs and line ends separate values equally well, also before the count.
    EXPECT_EQ(TextToIntVector(" 3 -1\t2\n9"), (std::vector<int>{-1, 2, 9}));
    EXPECT_EQ(TextToIntList("2 5 7 "), (std::list<int>{5, 7}));
    EXPECT_EQ(TextToIntPairVector("2 1 2 30 -4 "),
              (std::vector<std::pair<int, int>>{{1, 2}, {30, -4}}));
    std::vector<int> ids{100, -2, 0, 2147483647};
    EXPECT_EQ(TextToIntVector(IntVectorToText(ids)), ids);
}

TEST(IDLists, DamagedTextGivesWhatWasReadBeforeTheDamage)
{
    struct Case {
        const char* text;
        std::vector<int> ids;
    };
    // The count is only an upper limit, and reading stops at the first value that fails. In "2 5 x
    // 7" the 5 is kept, x stops the reading, and the 7 is not taken in its place. A missing or
    // negative count yields an empty list.
    const Case cases[] = {
        {"3 5 7", {5, 7}},           // fewer values than announced
        {"2000000000 1 2", {1, 2}},  // a count far beyond the values
        {"2 5 x 7", {5}},            // not a number
        {"-4 5 7", {}},              // negative count
        {"two 5 7", {}},             // no count
        {"2 99999999999 7", {}},     // out of range
        {"1 5 6 7", {5}},            // values beyond the count are left
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextToIntVector(c.text), c.ids) << c.text;
    // The second pair has only its first half, so it is dropped as a whole.
    EXPECT_EQ(TextToIntPairVector("2 1 2 3"), (std::vector<std::pair<int, int>>{{1, 2}}));
}

TEST(IDLists, TextDoesNotFollowTheLocale)
{
    // German formatting could group the digits as 1.234.567, which would not read back as one
    // number. The call returns null where that locale is not installed, and the fallback then
    // keeps the test running.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        std::setlocale(LC_ALL, "C.UTF-8");
    EXPECT_EQ(IntVectorToText({1234567}), "1 1234567 ");
    EXPECT_EQ(TextToIntVector("1 1234567 "), std::vector<int>{1234567});
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, "C");
}

TEST(IDLists, ListAndVectorCopies)
{
    std::list<int> list{3, 1, 3};
    EXPECT_EQ(IntListToVector(&list), (std::vector<int>{3, 1, 3}));
    // A null pointer counts as an empty list in both directions.
    EXPECT_EQ(IntListToVector(nullptr), std::vector<int>());
    std::vector<int> vector{4, 2};
    EXPECT_EQ(IntVectorToList(&vector), (std::list<int>{4, 2}));
    EXPECT_EQ(IntVectorToList(nullptr), std::list<int>());
}

TEST(IDLists, DuplicatesAreRemovedKeepingFirstOccurrences)
{
    EXPECT_EQ(RemoveDuplicateInts({3, 1, 3, 2, 1}), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(RemoveDuplicateInts({}), std::vector<int>());
    EXPECT_EQ(RemoveDuplicateStrings({"b", "a", "b", "", ""}),
              (std::vector<std::string>{"b", "a", ""}));
}

// Adds a helper that builds trees of recording objects inside the fixture's document, so that
// their IDs can be looked up.
class IDListsWithObjects : public CoreFixture {
protected:
    // An object of the type, a child of the parent.
    RecordingObject* AddObject(int32_t type, GStdObject* parent)
    {
        auto* object = new RecordingObject(type, parent);
        parent->AddChild(object);
        return object;
    }
};

TEST_F(IDListsWithObjects, CleanListenerIDsKeepsLiveObjectsSortedOnce)
{
    RecordingObject* listener = AddObject(GObjectTypeCode::kPage, Brain()->GetTemporaryObjects());
    listener->SetID(9, false);
    // 3 is the document; 42 names nothing.
    EXPECT_EQ(CleanListenerIDs({9, 3, 9, 42}), (std::list<int>{3, 9}));
    EXPECT_EQ(CleanListenerIDs({}), std::list<int>());
}

TEST_F(IDListsWithObjects, DataSetsStandForTheirColumnsAndFunctionModels)
{
    GStdObject* world = Brain()->GetDataWorld();
    ASSERT_NE(world, nullptr);
    RecordingObject* set = AddObject(GObjectTypeCode::kDataSet, world);
    RecordingObject* x = AddObject(GObjectTypeCode::kDataColumn, set);
    RecordingObject* model = AddObject(GObjectTypeCode::kFunctionModel, set);
    AddObject(GObjectTypeCode::kPage, set);  // neither column nor model
    RecordingObject* y = AddObject(GObjectTypeCode::kDataColumn, set);
    RecordingObject* other = AddObject(GObjectTypeCode::kDataSet, world);
    RecordingObject* z = AddObject(GObjectTypeCode::kDataColumn, other);

    // The type in a reference decides what happens to it. y comes first, and the set then adds x
    // and model but not y again. The reference to the other set is marked as a page, so it is
    // passed over and z never appears. An ID without an object adds nothing.
    std::vector<GObjectRef> refs{
        {GObjectTypeCode::kDataColumn, y->GetID()},
        {GObjectTypeCode::kDataSet, set->GetID()},
        {GObjectTypeCode::kPage, other->GetID()},
        {GObjectTypeCode::kFunctionModel, model->GetID()},
        {GObjectTypeCode::kDataSet, 99999},
    };
    EXPECT_EQ(CollectColumnIDsFromObjectRefs(refs),
              (std::vector<int>{y->GetID(), x->GetID(), model->GetID()}));
    EXPECT_EQ(CollectColumnIDsFromObjectRefs({}), std::vector<int>());

    // Plain IDs carry no type, so here the object found decides. z stands for itself, the set
    // expands to x, model and y in child order, and the second z is a duplicate.
    EXPECT_EQ(CollectColumnIDsFromIDs({z->GetID(), set->GetID(), 99999, z->GetID()}),
              (std::vector<int>{z->GetID(), x->GetID(), model->GetID(), y->GetID()}));
}

}  // namespace
