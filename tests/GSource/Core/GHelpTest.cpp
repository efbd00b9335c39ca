/*
 * Follows a help topic from its number through the page table to a file path under the Help
 * folder, and on to the viewer. The viewer, the message boxes and the application folder are
 * fakes, so a test first registers the pages that exist and then compares the recorded requests.
 */
#include "GSource/Core/GHelp.h"

#include "tests/support/FakeHelpViewer.h"
#include "tests/support/PlatformFakes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class HelpTest : public ::testing::Test {
protected:
    PlatformFakes platform;  // application folder /tmp/tabulix-app, scripted message boxes
    FakeHelpViewer viewer;
    // Refers into platform, so platform has to stay declared above it.
    FakeMessageBoxes& boxes = platform.m_Boxes;
};

TEST_F(HelpTest, TheTableHasEveryTopicAndTheSharedPages)
{
    const auto& table = GetHelpTopicTable();
    ASSERT_EQ(table.size(), 57u);
    EXPECT_EQ(table[0], "HelpIntro.html");
    EXPECT_EQ(table[18], "UserPreferences.html");
    EXPECT_EQ(table[56], "DrawingRegressionLine.html");
    EXPECT_EQ(table[16], table[33]);
    EXPECT_EQ(table[6], table[45]);
    // Two pages serve two topics each, which leaves 57 - 2 = 55 different names.
    EXPECT_EQ(std::set<std::string>(table.begin(), table.end()).size(), 55u);
    // A row is a page's file name in the help folder, opened as it stands: no folder part.
    for (const std::string& page : table)
        EXPECT_EQ(page.find_first_of("/\\:"), std::string::npos) << page;
}

TEST_F(HelpTest, ThePageOpensFromTheHelpFolderBesideTheProgram)
{
    viewer.AddPage("/tmp/tabulix-app/Help/UserPreferences.html");
    viewer.AddPage("/tmp/tabulix-app/Help/CurveFit.html");
    ShowHelp(GHelpTopic::kUserPreferences);
    ShowHelp(GHelpTopic::kCurveFit);
    // The section is appended as "#delta" after the page is found; the viewer knows only the plain
    // file name.
    ShowHelp(GHelpTopic::kCurveFitDelta, "delta");
    EXPECT_EQ(viewer.PageRequests(),
              (std::vector<std::string>{"/tmp/tabulix-app/Help/UserPreferences.html",
                                        "/tmp/tabulix-app/Help/CurveFit.html",
                                        "/tmp/tabulix-app/Help/CurveFit.html#delta"}));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(HelpTest, AMissingPageIsReported)
{
    boxes.Expect(Platform::MessageBoxAnswer::OK);
    ShowHelp(GHelpTopic::kHelpIntro);
    EXPECT_EQ(boxes.ShownTexts(), (std::vector<std::string>{"HelpIntro.html Not Found"}));
}

TEST_F(HelpTest, WithoutARecordedFolderTheCurrentFolderIsUsed)
{
    platform.m_ApplicationFolder.m_Folder = "";
    viewer.AddPage("./Help/FFT.html");
    ShowHelp(GHelpTopic::kFFTGraph);
    EXPECT_EQ(viewer.PageRequests(), (std::vector<std::string>{"./Help/FFT.html"}));
}

TEST_F(HelpTest, TopicsOutsideTheTableOpenNothing)
{
    // The topic count is the first value past the table and -1 lies just before it. Each raises
    // one assertion, which gives the two counted below, and neither shows a message to the user.
    for (int topic : {kHelpTopicCount, -1}) {
        ShowHelp(static_cast<GHelpTopic>(topic));
        EXPECT_TRUE(viewer.PageRequests().empty()) << topic;
    }
    EXPECT_EQ(platform.m_Assertions.size(), 2u);
    EXPECT_TRUE(boxes.Shown().empty());
}

}  // namespace
