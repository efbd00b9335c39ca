/*
 * Feeds the chooser taken names one at a time, then checks that it gives the wanted name if free,
 * or else the lowest free numbered form, counting from 2.
 */
#include "GSource/Core/GNumberedNameChooser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(GNumberedNameChooser, ChoosesTheWantedNameOrItsFirstFreeNumberedForm)
{
    // Matching is case-sensitive, so "column" leaves "Column" free; a gap is filled before the end
    // is extended, so 2, 3 and 5 taken give 4.
    const struct {
        std::vector<std::string> taken;
        std::string chosen;
    } cases[] = {
        {{}, "Column"},
        {{"Col", "Column 2", "column"}, "Column"},
        {{"Column"}, "Column 2"},
        {{"Column", "Column 2"}, "Column 3"},
        {{"Column 3", "Column", "Column 2", "Column 5"}, "Column 4"},
        // Only the form the chooser writes counts: no leading zero, sign, blank or tail.
        {{"Column", "Column 02", "Column +2", "Column  2", "Column 2x", "Column 2 "}, "Column 2"},
        {{"Column", "Column 99999999999999999999999", "Column 2"}, "Column 3"},
        {{"Column", "Column", "Column 2"}, "Column 3"},
    };
    for (const auto& c : cases) {
        GNumberedNameChooser chooser("Column");
        for (const std::string& name : c.taken)
            chooser.NoteTaken(name);
        EXPECT_EQ(chooser.Choose(), c.chosen) << c.chosen;
    }
}

TEST(GNumberedNameChooser, AThousandAlikeNamesGiveTheNextNumber)
{
    GNumberedNameChooser chooser("Run");
    chooser.NoteTaken("Run");
    // Noted from 1000 down to 2, so the answer must not rely on names arriving in ascending order.
    for (int number = 1000; number >= 2; --number)
        chooser.NoteTaken("Run " + std::to_string(number));
    EXPECT_EQ(chooser.Choose(), "Run 1001");
}
