// The help pages installed beside the program: one for every help topic, each well formed,
// titled, with text, and with every local link and picture resolving; every topic opens its
// page without a "Not Found" box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include "GSource/Core/GHelp.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Math/GColumnFunctionTable.h"
#include "Platform/Qt/QtHelpViewer.h"
#include "Platform/Qt/QtHelpWindow.h"
#include "tests/WSource/Shell/MainFrameFixture.h"
#include "tests/support/FakeHelpViewer.h"
#include "tests/support/HelpPageReader.h"
#include "tests/support/PlatformFakes.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> TopicPages()
{
    const auto& table = GetHelpTopicTable();
    return {table.begin(), table.end()};
}

std::string PagePath(const std::string& name) { return InstalledHelpFolder() + "/" + name; }

// The installed equations page as written.
std::string EquationsPageText()
{
    std::ifstream file(PagePath("DefineFunction.html"));
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(HelpPagesTest, EveryTopicHasAWellFormedPageWithTitleAndText)
{
    for (const std::string& name : TopicPages()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::is_regular_file(PagePath(name)));
        const HelpPage page = ReadHelpPage(PagePath(name));
        EXPECT_EQ(page.m_Error, "");
        EXPECT_NE(page.m_Title, "");
        EXPECT_GE(page.m_nParagraphs, 1);
    }
}

TEST(HelpPagesTest, EveryLocalLinkAndPictureResolves)
{
    for (const auto& entry : fs::directory_iterator(InstalledHelpFolder())) {
        if (entry.path().extension() != ".html")
            continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const HelpPage page = ReadHelpPage(entry.path().string());
        EXPECT_EQ(page.m_Error, "");
        for (const std::string& link : page.m_LocalLinks)
            EXPECT_TRUE(fs::is_regular_file(PagePath(link))) << link;
        for (const std::string& fragment : page.m_Fragments) {
            const auto hash = fragment.find('#');
            const HelpPage target = ReadHelpPage(PagePath(fragment.substr(0, hash)));
            EXPECT_TRUE(std::ranges::count(target.m_IDs, fragment.substr(hash + 1)) == 1)
                << fragment;
        }
    }
}

// The contents page reaches every other page.
TEST(HelpPagesTest, TheContentsLinkEveryPage)
{
    const HelpPage contents = ReadHelpPage(PagePath("HelpIntro.html"));
    const std::set<std::string> linked(contents.m_LocalLinks.begin(), contents.m_LocalLinks.end());
    for (const std::string& name : TopicPages())
        EXPECT_TRUE(name == "HelpIntro.html" || linked.count(name) == 1) << name;
}

TEST(HelpPagesTest, EveryTopicOpensItsPageFromTheApplicationFolder)
{
    PlatformFakes platform;
    const fs::path helpFolder(InstalledHelpFolder());
    platform.m_ApplicationFolder.m_Folder = helpFolder.parent_path().string();
    FakeHelpViewer viewer;  // a page opens when its file is there
    for (const auto& entry : fs::directory_iterator(helpFolder))
        viewer.AddPage(platform.m_ApplicationFolder.m_Folder + "/Help/" +
                       entry.path().filename().string());
    for (int topic = 0; topic < kHelpTopicCount; ++topic)
        ShowHelp(static_cast<GHelpTopic>(topic));
    EXPECT_EQ(viewer.PageRequests().size(), static_cast<size_t>(kHelpTopicCount));
    EXPECT_TRUE(platform.m_Boxes.Shown().empty());
}

// Without any web browser, every topic shows its own page in the program's help window.
TEST(HelpPagesTest, EveryTopicShowsItsPageInTheProgramsHelpWindow)
{
    EnsureWidgetApplication();
    PlatformFakes platform;
    const fs::path helpFolder(InstalledHelpFolder());
    platform.m_ApplicationFolder.m_Folder = helpFolder.parent_path().string();
    Platform::QtHelpViewer viewer;
    Platform::HelpViewer* previous = Platform::InstallHelpViewer(&viewer);
    const auto& table = GetHelpTopicTable();
    for (int topic = 0; topic < kHelpTopicCount; ++topic) {
        SCOPED_TRACE(topic);
        ShowHelp(static_cast<GHelpTopic>(topic));
        ASSERT_NE(viewer.Window(), nullptr);
        EXPECT_TRUE(viewer.Window()->isVisible());
        EXPECT_EQ(fs::path(viewer.Window()->CurrentPage().toLocalFile().toStdString()),
                  helpFolder / table[topic]);
    }
    Platform::InstallHelpViewer(previous);
    EXPECT_TRUE(platform.m_Boxes.Shown().empty());
}

// In the help window every picture stands in a block of its own and is found: a picture laid
// out inside a paragraph left a tall blank gap between two words of it.
TEST(HelpPagesTest, EveryPictureShowsOnItsOwnInTheHelpWindow)
{
    EnsureWidgetApplication();
    Platform::QtHelpWindow window;
    auto* browser = window.findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(InstalledHelpFolder())) {
        if (entry.path().extension() != ".html")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        ASSERT_TRUE(window.ShowPage(QString::fromStdString(entry.path().string())));
        for (QTextBlock block = browser->document()->begin(); block.isValid();
             block = block.next()) {
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                const QTextCharFormat format = fragment.fragment().charFormat();
                if (!format.isImageFormat())
                    continue;
                ++pictures;
                const QString name = format.toImageFormat().name();
                EXPECT_EQ(block.text().trimmed(), QString(QChar::ObjectReplacementCharacter))
                    << name.toStdString() << " shares its block with \""
                    << block.text().toStdString() << "\"";
                const QVariant image = browser->loadResource(QTextDocument::ImageResource, name);
                EXPECT_FALSE(image.value<QImage>().isNull() && image.value<QPixmap>().isNull() &&
                             image.toByteArray().isEmpty())
                    << name.toStdString();
            }
        }
    }
    EXPECT_GE(pictures, 20);
}

// noise(x, "Column") gives noise alone, drawn afresh at every recompute; the page once said it
// gave the column with noise added.
TEST(HelpPagesTest, TheNoiseFunctionIsDescribedAsNoiseOnly)
{
    const std::string text = EquationsPageText();
    const size_t start = text.find("<tr><td><code>noise</code>");
    ASSERT_NE(start, std::string::npos);
    const std::string row = text.substr(start, text.find("</tr>", start) - start);
    EXPECT_NE(row.find("noise only"), std::string::npos) << row;
    EXPECT_NE(row.find("not used"), std::string::npos) << row;
    EXPECT_NE(row.find("recalculated"), std::string::npos) << row;
    EXPECT_EQ(row.find("noise of a given size added"), std::string::npos) << row;
}

// The equations page names every function a calculated column offers, so that a function
// added to the table and left off the page is found here.
TEST(HelpPagesTest, TheEquationsPageNamesEveryFunctionOffered)
{
    const HelpPage page = ReadHelpPage(PagePath("DefineFunction.html"));
    ASSERT_EQ(page.m_Error, "");
    std::set<std::string> named;
    for (const std::string& code : page.m_CodeTexts) {
        std::string word;
        for (const char c : code + " ") {
            if (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_') {
                word += c;
            } else if (!word.empty()) {
                named.insert(word);
                word.clear();
            }
        }
    }
    int offered = 0;
    for (const GColumnFunctionRow& row : GetColumnFunctionRows()) {
        if (row.hidden)
            continue;
        ++offered;
        const std::string name = LoadResourceString(row.nameID);
        EXPECT_TRUE(named.contains(name)) << name << " is not on the page";
    }
    EXPECT_GT(offered, 0);
}

// Each line of the equations page's table of functions names, in its first cell, functions a
// calculated column offers: a line for a function that no row of the calculator's table has (a
// name mistyped, a row removed or renamed, one left hidden) is found here.
TEST(HelpPagesTest, EachFunctionLineOfTheEquationsPageNamesFunctionsOffered)
{
    const std::string text = EquationsPageText();
    const size_t section = text.find("<h2 id=\"functions\">");
    ASSERT_NE(section, std::string::npos);
    const size_t tableEnd = text.find("</table>", section);
    ASSERT_NE(tableEnd, std::string::npos);
    std::set<std::string> offered;
    for (const GColumnFunctionRow& row : GetColumnFunctionRows())
        if (!row.hidden)
            offered.insert(LoadResourceString(row.nameID));
    const std::string lineStart = "<tr><td>";
    const std::string codeStart = "<code>";
    int lines = 0;
    for (size_t at = text.find(lineStart, section); at < tableEnd;
         at = text.find(lineStart, at + 1)) {
        ++lines;
        const size_t first = at + lineStart.size();
        ASSERT_EQ(text.compare(first, codeStart.size(), codeStart), 0)
            << "a line without a function's name: " << text.substr(at, 60);
        const size_t namesStart = first + codeStart.size();
        const size_t namesEnd = text.find("</code>", namesStart);
        ASSERT_LT(namesEnd, tableEnd);
        std::istringstream names(text.substr(namesStart, namesEnd - namesStart));
        for (std::string name; names >> name;)
            EXPECT_TRUE(offered.contains(name)) << name << " is on the page, and no function offered";
    }
    EXPECT_GT(lines, 5);
}

// The equations page lists the comparisons a calculated column computes, each as its own code.
TEST(HelpPagesTest, TheEquationsPageListsTheComparisons)
{
    const HelpPage page = ReadHelpPage(PagePath("DefineFunction.html"));
    ASSERT_EQ(page.m_Error, "");
    const std::set<std::string> codes(page.m_CodeTexts.begin(), page.m_CodeTexts.end());
    for (const char* comparison : {"<", "<=", ">", ">=", "==", "!="})
        EXPECT_TRUE(codes.contains(comparison)) << comparison << " is not on the page";
}

// A page missing from the Help folder is reported with its name.
TEST(HelpPagesTest, AMissingPageIsNotFound)
{
    PlatformFakes platform;
    QTemporaryDir folder;
    platform.m_ApplicationFolder.m_Folder = folder.path().toStdString();
    Platform::QtHelpViewer viewer;
    Platform::HelpViewer* previous = Platform::InstallHelpViewer(&viewer);
    platform.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    ShowHelp(GHelpTopic::kHelpIntro);
    Platform::InstallHelpViewer(previous);
    EXPECT_EQ(platform.m_Boxes.ShownTexts(), std::vector<std::string>{"HelpIntro.html Not Found"});
    EXPECT_EQ(viewer.Window(), nullptr);
}

using HelpCommandTest = MainFrameFixture;

// The Help menu's first item opens the contents page from the Help folder beside the program.
TEST_F(HelpCommandTest, TheHelpCommandOpensTheContents)
{
    StartShell();
    m_Fakes.m_ApplicationFolder.m_Folder = fs::path(InstalledHelpFolder()).parent_path().string();
    const std::string contents = InstalledHelpFolder() + "/HelpIntro.html";
    FakeHelpViewer viewer;
    viewer.AddPage(contents);
    Frame()->RunCommand(2055);
    EXPECT_EQ(viewer.PageRequests(), std::vector<std::string>{contents});
    EXPECT_TRUE(m_Fakes.m_Boxes.Shown().empty());
}

}  // namespace
