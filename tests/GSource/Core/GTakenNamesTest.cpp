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
