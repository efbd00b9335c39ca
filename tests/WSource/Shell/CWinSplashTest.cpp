/*
 * Checks the start-up splash and the About box's link without a real desktop behind them. The
 * splash tests cover its picture, its placing, its window flags and a missing bitmap. The link
 * test clicks the button twice, with a recording opener that first succeeds and then fails, and
 * reads the outcome from the opener's list and the faked message boxes.
 */
#include <QPushButton>
#include <QTest>

#include "Platform/UrlOpener.h"
#include "WSource/Shell/CAboutDlg.h"
#include "WSource/Shell/CWinBitmap.h"
#include "WSource/Shell/CWinSplash.h"
#include "tests/WSource/Shell/ShellFixture.h"

namespace {

TEST(Splash, ShowsTheStartupPictureCentredOnTheScreen)
{
    EnsureWidgetApplication();
    EXPECT_EQ(CWinBitmap::LoadResource(CWinSplash::kSplashBitmap).size(), QSize(416, 316));
    struct Case {
        QSize screen;
        QPoint origin;
    };
    // Each origin is half the difference in size: (1024 - 416) / 2 = 304 and (768 - 316) / 2 =
    // 226. A smaller screen gives a negative origin, (400 - 416) / 2 = -8, so the picture
    // overhangs evenly.
    const Case cases[] = {
        {{1024, 768}, {304, 226}},
        {{1025, 769}, {304, 226}},  // integer halves
        {{400, 300}, {-8, -8}},     // a screen smaller than the picture
    };
    for (const Case& c : cases)
        EXPECT_EQ(CWinSplash::CenteredOrigin(QSize(416, 316), c.screen), c.origin);
}

// Start-up may ask a question (a file on the command line that is not a document); a splash
// kept above every window would hide it, and the program would seem to hang.
TEST(Splash, IsNotKeptAboveTheQuestionsStartUpAsks)
{
    EnsureWidgetApplication();
    CWinSplash splash;
    EXPECT_FALSE(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(Splash, AMissingBitmapGivesAnEmptyWindow)
{
    EnsureWidgetApplication();
    // Makes sure first that the number really names no bitmap.
    EXPECT_TRUE(CWinBitmap::LoadResource(4242).isNull());
    CWinSplash splash(4242);
    EXPECT_EQ(splash.size(), QSize(0, 0));
}

struct RecordingUrlOpener : Platform::UrlOpener {
    // Installed for as long as the object lives, so it must be in scope while the link is clicked.
    RecordingUrlOpener() { Platform::InstallUrlOpener(this); }
    ~RecordingUrlOpener() override { Platform::InstallUrlOpener(nullptr); }
    bool OpenUrl(const std::string& address) override
    {
        m_Opened.push_back(address);
        return m_bOpens;
    }
    std::vector<std::string> m_Opened;
    bool m_bOpens = true;
};

TEST(AboutBox, TheLinkOpensOurAddressOrSaysItWasNotFound)
{
    EnsureWidgetApplication();
    PlatformFakes fakes;
    RecordingUrlOpener opener;
    CAboutDlg dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About Tabulix"));
    auto* link = dialog.findChild<QPushButton*>(QStringLiteral("1486"));
    ASSERT_NE(link, nullptr);
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(opener.m_Opened, std::vector<std::string>{"https://tabulix.example.org/"});
    EXPECT_TRUE(fakes.m_Boxes.Shown().empty());

    opener.m_bOpens = false;
    // The answer is set before the click, since the box asks for it during the click.
    fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(fakes.m_Boxes.ShownTexts(),
              std::vector<std::string>{"https://tabulix.example.org/ Not Found"});
}

}  // namespace
