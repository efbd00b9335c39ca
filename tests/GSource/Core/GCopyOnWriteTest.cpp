#include "GSource/Core/GCopyOnWrite.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using Values = GCopyOnWrite<std::vector<int>>;
}  // namespace

// Unmade, the value reads empty; copies share one value until one of them changes it, which
// then changes a value of its own, and the last one holding a value changes it in place.
TEST(GCopyOnWriteTest, CopiesShareTheValueUntilOneChangesIt)
{
    Values original;
    EXPECT_FALSE(original.IsMade());
    EXPECT_TRUE(original.Get().empty());
    EXPECT_EQ(original.EditIfMade(), nullptr);
    original.Edit() = {1, 2, 3};
    const std::vector<int>* shared = &original.Get();

    Values copy(original);
    Values assigned;
    assigned.Edit() = {9};
    assigned = original;
    EXPECT_EQ(&copy.Get(), shared);
    EXPECT_EQ(&assigned.Get(), shared);
    EXPECT_TRUE(original.IsShared());

    copy.Edit().push_back(4);
    EXPECT_NE(&copy.Get(), shared);
    EXPECT_EQ(copy.Get(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(original.Get(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(assigned.Get(), (std::vector<int>{1, 2, 3}));

    assigned.Reset();
    EXPECT_FALSE(original.IsShared());
    original.EditIfMade()->push_back(5);
    EXPECT_EQ(&original.Get(), shared);
    EXPECT_EQ(original.Get(), (std::vector<int>{1, 2, 3, 5}));
}

// Take hands over the value itself when no copy shares it and a copy of it otherwise, leaving
// this unmade either way; Adopt takes the value given without a copy.
TEST(GCopyOnWriteTest, TakeAndAdoptMoveTheValueItselfWhereNoCopySharesIt)
{
    Values original;
    original.Edit() = {1, 2};
    const int* storage = original.Get().data();
    Values copy(original);
    std::vector<int> taken = copy.Take();
    EXPECT_NE(taken.data(), storage);
    EXPECT_FALSE(copy.IsMade());
    EXPECT_EQ(original.Get().data(), storage);

    taken = original.Take();
    EXPECT_EQ(taken.data(), storage);
    EXPECT_EQ(taken, (std::vector<int>{1, 2}));
    EXPECT_TRUE(Values().Take().empty());

    copy.Adopt(std::move(taken));
    EXPECT_EQ(copy.Get().data(), storage);
    Values sharer(copy);
    sharer.Adopt(std::vector<int>{7});
    EXPECT_EQ(copy.Get().data(), storage) << "a value another copy shares stays with it";
    EXPECT_EQ(sharer.Get(), std::vector<int>{7});
}
