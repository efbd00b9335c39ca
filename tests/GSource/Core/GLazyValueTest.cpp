#include "GSource/Core/GLazyValue.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

namespace {
using Texts = GLazyValue<std::map<int, std::string>>;
}  // namespace

// Unmade, the value reads empty and costs no value of its own; once changed it is made, and a
// reset makes it empty and unmade again.
TEST(GLazyValueTest, ReadsEmptyUntilFirstChanged)
{
    Texts texts;
    EXPECT_TRUE(texts.Get().empty());
    EXPECT_EQ(texts.IfMade(), nullptr);
    texts.Edit()[3] = "three";
    ASSERT_NE(texts.IfMade(), nullptr);
    EXPECT_EQ(texts.Get().at(3), "three");
    texts.Reset();
    EXPECT_EQ(texts.IfMade(), nullptr);
    EXPECT_TRUE(texts.Get().empty());
    // The empty value every unmade one reads is not changed through another.
    Texts other;
    other.Edit()[1] = "one";
    EXPECT_TRUE(Texts().Get().empty());
}

// Copies hold values of their own: a change to either leaves the other as it was, whichever way
// the copy was made; an unmade value stays unmade in its copies.
TEST(GLazyValueTest, CopiesHoldTheirOwnValue)
{
    Texts original;
    original.Edit()[1] = "one";
    Texts constructed(original);
    Texts assigned;
    assigned.Edit()[9] = "nine";
    assigned = original;
    original.Edit()[1] = "changed";
    original.Edit()[2] = "two";
    for (const Texts* copy : {&constructed, &assigned}) {
        EXPECT_EQ(copy->Get(), (std::map<int, std::string>{{1, "one"}})) << copy;
        EXPECT_NE(&copy->Get(), &original.Get());
    }
    constructed.Edit()[1] = "again";
    EXPECT_EQ(original.Get().at(1), "changed");

    Texts unmade;
    Texts copyOfUnmade(unmade);
    EXPECT_EQ(copyOfUnmade.IfMade(), nullptr);
    assigned = unmade;
    EXPECT_EQ(assigned.IfMade(), nullptr);
    Texts moved(std::move(original));
    EXPECT_EQ(moved.Get().size(), 2u);
}
