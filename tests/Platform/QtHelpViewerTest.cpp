#include "Platform/Qt/QtHelpViewer.h"

#include "Platform/Qt/QtHelpWindow.h"
#include "Platform/UrlOpener.h"
#include "tests/Platform/ModalDriver.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <string>
#include <vector>

namespace {

// Records the addresses handed to the desktop; installs itself while it lives.
class RecordingUrlOpener final : public Platform::UrlOpener {
public:
    RecordingUrlOpener() : m_pPrevious(Platform::InstallUrlOpener(this)) {}
    ~RecordingUrlOpener() override { Platform::InstallUrlOpener(m_pPrevious); }
    bool OpenUrl(const std::string& address) override
    {
        m_Opened.push_back(address);
        return true;
    }
    std::vector<std::string> m_Opened;

private:
    Platform::UrlOpener* m_pPrevious;
};

// A Help folder of three pages: the contents page links to the two others and to the web.
class QtHelpViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        ASSERT_TRUE(QDir(m_Dir.path()).mkpath("Help"));
        Write("HelpIntro.html", "<html><head><title>Contents</title></head><body>"
                                "<a href=\"Table.html\">Table</a> "
                                "<a href=\"https://example.org/more\">web</a></body></html>");
        Write("Table.html", "<html><head><title>Tables</title></head><body>"
                            "<a href=\"Text.html#styles\">Text</a></body></html>");
        Write("Text.html", "<html><head><title>Texts</title></head><body>"
                           "<h2 id=\"styles\">Styles</h2></body></html>");
    }

    void Write(const QString& name, const QByteArray& html)
    {
        QFile file(Page(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(html);
    }
    QString Page(const QString& name) const { return m_Dir.filePath("Help/" + name); }
    QString Shown(const Platform::QtHelpWindow& window) const
    {
        return window.CurrentPage().adjusted(QUrl::RemoveFragment).toLocalFile();
    }

    QTemporaryDir m_Dir;
};

TEST_F(QtHelpViewerTest, NoMissingPage)
{
    Platform::QtHelpViewer viewer;
    EXPECT_FALSE(viewer.OpenPage(Page("Missing.html").toStdString()));
    EXPECT_FALSE(viewer.OpenPage(m_Dir.path().toStdString()));  // a folder is not a page
    EXPECT_EQ(viewer.Window(), nullptr);
}

TEST_F(QtHelpViewerTest, PagesOpenInTheProgramsOwnWindowAndLinksStayInside)
{
    RecordingUrlOpener desktop;
    Platform::QtHelpViewer viewer;
    ASSERT_TRUE(viewer.OpenPage(Page("HelpIntro.html").toStdString()));
    Platform::QtHelpWindow* window = viewer.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_EQ(Shown(*window), Page("HelpIntro.html"));
    EXPECT_EQ(window->windowTitle(), "Contents");
    EXPECT_FALSE(window->CanGoBack());

    // A click on a link, as the browser reports it.
    auto* browser = window->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    emit browser->anchorClicked(QUrl("Table.html"));
    EXPECT_EQ(Shown(*window), Page("Table.html"));
    window->FollowLink(QUrl("Text.html#styles"));
    EXPECT_EQ(Shown(*window), Page("Text.html"));
    EXPECT_EQ(window->CurrentPage().fragment(), "styles");

    window->GoBack();
    EXPECT_EQ(Shown(*window), Page("Table.html"));
    EXPECT_TRUE(window->CanGoForward());
    window->GoForward();
    EXPECT_EQ(Shown(*window), Page("Text.html"));
    window->GoToContents();
    EXPECT_EQ(Shown(*window), Page("HelpIntro.html"));

    // Outside addresses go to the desktop; the page shown stays.
    window->FollowLink(QUrl("https://example.org/more"));
    EXPECT_EQ(desktop.m_Opened, std::vector<std::string>{"https://example.org/more"});
    EXPECT_EQ(Shown(*window), Page("HelpIntro.html"));
    // A link to a missing page leaves the page shown.
    window->FollowLink(QUrl("Gone.html"));
    EXPECT_EQ(Shown(*window), Page("HelpIntro.html"));

    // The next topic reuses the window.
    ASSERT_TRUE(viewer.OpenPage(Page("Table.html").toStdString()));
    EXPECT_EQ(viewer.Window(), window);
    EXPECT_EQ(Shown(*window), Page("Table.html"));
}

TEST_F(QtHelpViewerTest, HelpAskedFromAModalDialogCanBeUsedBesideIt)
{
    Platform::QtHelpViewer viewer;
    QDialog dialog;
    bool blocked = true;
    WhenModalShown<QDialog>([&](QDialog* shown) {
        EXPECT_TRUE(viewer.OpenPage(Page("HelpIntro.html").toStdString()));
        Platform::QtHelpWindow* window = viewer.Window();
        ASSERT_NE(window, nullptr);
        // Windows inside the modal dialog's family take input while it runs.
        blocked = window->parentWidget() != shown;
        shown->accept();
    });
    dialog.exec();
    EXPECT_FALSE(blocked);
}

// A dialog described in a section of another dialog's page opens that page at the section:
// the window shows the place, not the top of the page.
TEST_F(QtHelpViewerTest, APageOpenedAtASectionShowsThatSection)
{
    QByteArray longPage = "<html><head><title>Long</title></head><body>";
    for (int paragraph = 0; paragraph < 200; ++paragraph)
        longPage += "<p>Text before the section.</p>";
    longPage += "<h2 id=\"delta\">Step of a coefficient</h2><p>The step.</p></body></html>";
    Write("Long.html", longPage);
    Platform::QtHelpViewer viewer;
    ASSERT_TRUE(viewer.OpenPageAt(Page("Long.html").toStdString(), "delta"));
    Platform::QtHelpWindow* window = viewer.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->CurrentPage().fragment(), "delta");
    auto* browser = window->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    EXPECT_GT(browser->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(viewer.OpenPageAt(Page("Missing.html").toStdString(), "delta"));
}

}  // namespace
