// Choosing names one after another from the noted names must answer what the numbered-name
// chooser answers over the same names.
#include "GSource/Core/GTakenNames.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GSource/Core/GNumberedNameChooser.h"

TEST(GTakenNamesTest, EveryChoiceIsTheChoosersOverAllNamesNotedSoFar)
{
    std::mt19937 random(59);
    const std::vector<std::string> wanted = {"Column", "X", "Column 2", "Y (s)"};
    GTakenNames taken;
    std::vector<std::string> noted;
    for (int step = 0; step < 600; ++step) {
        const std::string& name = wanted[random() % wanted.size()];
        // Now and then a name is taken that was not chosen here, a number ahead included.
        if (random() % 5 == 0) {
            const std::string other = name + " " + std::to_string(random() % 40);
            taken.Note(other);
            noted.push_back(other);
        }
        GNumberedNameChooser chooser(name);
        for (const std::string& n : noted)
            chooser.NoteTaken(n);
        const std::string chosen = taken.Choose(name);
        ASSERT_EQ(chosen, chooser.Choose()) << "step " << step;
        taken.Note(chosen);
        noted.push_back(chosen);
    }
}

// Runs of one wanted name, as a wide file's columns all want "Column", between other names
// wanted once, free ones among them, and with a choice now and then not taken after all: each
// choice still answers the chooser's.
TEST(GTakenNamesTest, RunsOfOneWantedNameChooseAsTheChooser)
{
    std::mt19937 random(61);
    const std::vector<std::string> wanted = {"Column", "X", "Column 2", "Fresh", "X 3"};
    GTakenNames taken;
    std::vector<std::string> noted;
    for (int run = 0; run < 120; ++run) {
        const std::string& name = wanted[random() % wanted.size()];
        const int length = 1 + static_cast<int>(random() % 8);
        for (int k = 0; k < length; ++k) {
            GNumberedNameChooser chooser(name);
            for (const std::string& n : noted)
                chooser.NoteTaken(n);
            const std::string chosen = taken.Choose(name);
            ASSERT_EQ(chosen, chooser.Choose()) << "run " << run << ", step " << k;
            if (random() % 6 == 0)
                continue;
            taken.Note(chosen);
            noted.push_back(chosen);
        }
    }
}

// Names that look numbered but are not as a choice writes them, numbers far ahead and names
// that are themselves numbered forms: each choice still answers the chooser's.
TEST(GTakenNamesTest, NamesThatOnlyLookNumberedAndFarNumbersChooseAsTheChooser)
{
    const std::vector<std::string> taken = {"Column",
                                            "Column 02",
                                            "Column 0",
                                            "Column 1",
                                            "Column  3",
                                            "Column 2 2",
                                            " 2",
                                            "",
                                            "Column -4",
                                            "Column 5x",
                                            "Column 6 ",
                                            "Column 7",
                                            "2",
                                            "Column 9",
                                            "Column 18446744073709551616",
                                            "Column 99999999999",
                                            "Column 8",
                                            "X 3",
                                            "X 2"};
    const std::vector<std::string> wanted = {
        "Column", "Column 2", "Column 2 2", "", "X", "Column 0", "Column 02", "Y", "2", "Column 1"};
    GTakenNames names;
    std::vector<std::string> noted;
    for (const std::string& name : taken) {
        names.Note(name);
        noted.push_back(name);
    }
    for (int round = 0; round < 12; ++round) {
        for (const std::string& name : wanted) {
            GNumberedNameChooser chooser(name);
            for (const std::string& n : noted)
                chooser.NoteTaken(n);
            const std::string chosen = names.Choose(name);
            ASSERT_EQ(chosen, chooser.Choose()) << "round " << round << ", wanted '" << name << "'";
            names.Note(chosen);
            noted.push_back(chosen);
        }
    }
}
