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
    EXPECT_EQ(std::set<std::string>(table.begin(), table.end()).size(), 55u);
}

TEST_F(HelpTest, CompiledHelpIsAskedFirst)
{
    viewer.SetCompiledHelpShown(true);
    ShowHelp(0);
    ShowHelp(16);
    ShowHelp(33);
    EXPECT_EQ(viewer.CompiledRequests(),
              (std::vector<std::string>{"/tmp/tabulix-app/TabulixHelp.chm::/HelpIntro.html",
                                        "/tmp/tabulix-app/TabulixHelp.chm::/CurveFit.html",
                                        "/tmp/tabulix-app/TabulixHelp.chm::/CurveFit.html"}));
    EXPECT_TRUE(viewer.PageRequests().empty());
}

TEST_F(HelpTest, WithoutCompiledHelpThePageOpensFromTheHelpFolder)
{
    viewer.AddPage("/tmp/tabulix-app/Help/UserPreferences.html");
    ShowHelp(18);
    EXPECT_EQ(viewer.CompiledRequests().size(), 1u);
    EXPECT_EQ(viewer.PageRequests(),
              (std::vector<std::string>{"/tmp/tabulix-app/Help/UserPreferences.html"}));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(HelpTest, AMissingPageIsReported)
{
    boxes.Expect(Platform::MessageBoxAnswer::OK);
    ShowHelp(0);
    EXPECT_EQ(boxes.ShownTexts(), (std::vector<std::string>{"HelpIntro.html Not Found"}));
}

TEST_F(HelpTest, WithoutARecordedFolderTheCurrentFolderIsUsed)
{
    platform.m_ApplicationFolder.m_Folder = "";
    viewer.AddPage("./Help/FFT.html");
    ShowHelp(44);
    EXPECT_EQ(viewer.CompiledRequests(),
              (std::vector<std::string>{"./TabulixHelp.chm::/FFT.html"}));
    EXPECT_EQ(viewer.PageRequests(), (std::vector<std::string>{"./Help/FFT.html"}));
}

TEST_F(HelpTest, TopicsOutsideTheTableOpenNothing)
{
    for (int topic : {57, -1}) {
        ShowHelp(topic);
        EXPECT_TRUE(viewer.CompiledRequests().empty()) << topic;
        EXPECT_TRUE(viewer.PageRequests().empty()) << topic;
    }
    EXPECT_EQ(platform.m_Assertions.size(), 2u);
    EXPECT_TRUE(boxes.Shown().empty());
}

}  // namespace
