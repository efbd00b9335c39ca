/*
 * Drives GUIGraphFFT::ValidateOptions through a table of option sets with scripted message box
 * answers. For each case it checks the return code and the exact questions shown. A No to the base
 * column question gives 0, a No to the FFT columns question gives 1, and going ahead gives 2.
 */
#include <gtest/gtest.h>

#include "GSource/Graphs/GFFTGraphOptions.h"
#include "GSource/Graphs/GUIGraphFFT.h"
#include "tests/support/CoreFixture.h"

namespace {

class FFTValidateOptionsTest : public CoreFixture {};

TEST_F(FFTValidateOptionsTest, EmptyBaseOrColumnsAskInTurn)
{
    using Answer = Platform::MessageBoxAnswer;
    const std::string base =
        "You have not chosen a base column.  Nothing will be displayed.  Continue anyway?";
    const std::string columns =
        "You have not chosen any FFT columns.  Nothing will be displayed.  Continue anyway?";
    struct Case {
        bool emptyBase;
        bool emptyColumns;
        std::vector<Answer> answers;
        int32_t result;
        std::vector<std::string> shown;
    };
    // With both empty, a Yes to the base question already settles the result as 2, so the columns
    // question is not shown.
    const Case cases[] = {
        {false, false, {}, 2, {}},
        {true, true, {Answer::Yes}, 2, {base}},
        {true, false, {Answer::No}, 0, {base}},
        {false, true, {Answer::No}, 1, {columns}},
        {false, true, {Answer::Yes}, 2, {columns}},
    };
    for (const Case& each : cases) {
        // The fake keeps the texts of earlier cases, so only those past this count belong to the
        // current one.
        const size_t before = m_Fakes.m_Boxes.ShownTexts().size();
        GFFTGraphOptions options;
        options.baseColumnName = each.emptyBase ? "" : "Time";
        options.dataColumnIDs = each.emptyColumns ? std::vector<int32_t>{} : std::vector{7};
        for (Answer answer : each.answers)
            m_Fakes.m_Boxes.Expect(answer);
        EXPECT_EQ(GUIGraphFFT::ValidateOptions(options), each.result);
        const std::vector<std::string> shown = m_Fakes.m_Boxes.ShownTexts();
        EXPECT_EQ(std::vector<std::string>(shown.begin() + before, shown.end()), each.shown);
    }

    // Values the graphs disagree on are not tested.
    GFFTGraphOptions unset;
    // With both flags false the options get 2, and no answer is queued for a question.
    unset.baseColumnNameSet = false;
    unset.dataColumnIDsSet = false;
    EXPECT_EQ(GUIGraphFFT::ValidateOptions(unset), 2);
}

}  // namespace
