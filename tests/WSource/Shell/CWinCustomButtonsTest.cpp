// The small buttons: image choice and greying, the held autoscale menu, the state buttons'
// state, the spin button's steps and repeat, and the icon buttons' tips.
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "WSource/Shell/CWinDelayedPopupButton.h"
#include "WSource/Shell/CWinImageButton.h"
#include "WSource/Shell/CWinSmartIconButton.h"
#include "WSource/Shell/CWinSpinButton.h"
#include "WSource/Shell/CWinStateButton.h"
#include "tests/WSource/Shell/ManualControlTimers.h"
#include "tests/WSource/Shell/ShellFixture.h"

namespace {

// Checks the small buttons through what they return, paint and write, with control timers driven
// by hand. Nothing waits for real time: a test presses a button, asks m_Timers which period a
// timer was started with, and fires that timer itself. The image and step rules are asked for
// directly with tables of cases, while painting is checked pixel by pixel on a grabbed widget.
// Widgets need the application object first, so SetUp creates it before a test body builds a
// button.
class CustomButtonsTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureWidgetApplication(); }
    ManualControlTimers m_Timers;
};

// A pressed or disabled image of 0 means there is none. Pressed without one falls back to the
// normal image (1213 stays 1213), and disabled without one gives the normal image with the greyed
// flag set (1266, true). A disabled image that exists is shown as it is, not greyed.
TEST_F(CustomButtonsTest, TheImageFollowsThePressAndTheEnabling)
{
    struct Case {
        int normal, pressed, disabled;
        bool down, enabled;
        int image;
        bool greyed;
    };
    const Case cases[] = {
        {1213, 1265, 1212, true, true, 1265, false},   {1213, 1265, 1212, false, true, 1213, false},
        {1213, 1265, 1212, false, false, 1212, false}, {1213, 0, 0, true, true, 1213, false},
        {1266, 1267, 0, false, false, 1266, true},
    };
    for (const Case& c : cases) {
        CWinImageButton button(nullptr, c.normal, c.pressed, c.disabled);
        const CWinImageButton::ImageChoice choice = button.ChooseImage(c.down, c.enabled);
        EXPECT_EQ(choice.m_nImage, c.image) << c.normal << " " << c.down << c.enabled;
        EXPECT_EQ(choice.m_bGreyed, c.greyed) << c.normal << " " << c.down << c.enabled;
    }
}

// Greying lays a checkerboard of the button's face colour over the normal image: pixels whose x +
// y is even take the face, the others keep the image. So (0,0) is face and (1,0) is image.
TEST_F(CustomButtonsTest, ADisabledButtonWithoutADisabledImageGreysItsNormalOne)
{
    CWinImageButton button(nullptr, 1266, 1267, 0);
    button.resize(button.sizeHint());
    button.setEnabled(false);
    // Both images are brought to the same format without alpha, so that pixel values can be
    // compared directly.
    const QImage shown = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage normal = CWinImageButton::LoadImage(1266, 1).convertToFormat(QImage::Format_RGB32);
    // The size hint adds a margin of 2 pixels on each side, 4 in each direction. This stops the
    // test on a mismatch, as the loop below reads at x + 2, y + 2 and would leave the grabbed
    // image.
    ASSERT_EQ(shown.size(), normal.size() + QSize(4, 4));
    const QRgb face = button.palette().color(QPalette::Button).rgb();
    int differing = 0;
    for (int y = 0; y < normal.height(); ++y)
        for (int x = 0; x < normal.width(); ++x) {
            const QRgb expected = (x + y) % 2 == 0 ? face : normal.pixel(x, y);
            differing += shown.pixel(x + 2, y + 2) != expected;
        }
    EXPECT_EQ(differing, 0);
}

TEST_F(CustomButtonsTest, EachRatioHasItsOwnImageDrawnAgain)
{
    for (const int id : {1213, 1212, 1261, 1178, 1184}) {
        const QImage single = CWinImageButton::LoadImage(id, 1);
        const QImage doubled = CWinImageButton::LoadImage(id, 2);
        // Two null images would pass the size comparison below, since twice an empty size is still
        // empty.
        ASSERT_FALSE(single.isNull()) << id;
        EXPECT_EQ(doubled.size(), single.size() * 2) << id;
        EXPECT_EQ(doubled.devicePixelRatio(), 2) << id;
        // Drawn again, not the small one blown up.
        EXPECT_NE(doubled.convertToFormat(QImage::Format_RGB32),
                  single.scaled(single.size() * 2).convertToFormat(QImage::Format_RGB32))
            << id;
    }
    EXPECT_EQ(CWinImageButton::LoadImage(1213, 1).size(), QSize(24, 24));
}

// Timer 2 decides between the two outcomes. Released before it fires, the press is an ordinary
// click and stops the timer. Once it fires, the menu is run, the button comes up by itself, and
// the later release no longer counts as a click.
TEST_F(CustomButtonsTest, AShortClickIsOnlyAClickAndAHoldShowsTheMenuInstead)
{
    QWidget owner;
    auto* button = new CWinDelayedPopupButton(&owner);
    button->SetImages(1237, 1236, 1251);
    button->resize(button->sizeHint());
    std::vector<int> commands;
    button->SetOwner(&owner, [&](int id) { commands.push_back(id); });
    std::vector<GPopupMenuItem> shownItems;
    int shownChecked = 0;
    // The runner stands in for the menu on screen: it notes the items and the checked command,
    // then answers at once as if the first item had been picked.
    button->SetMenuRunner([&](const std::vector<GPopupMenuItem>& items, int checked, QPoint) {
        shownItems = items;
        shownChecked = checked;
        return CWinDelayedPopupButton::kAutoscaleFromZeroCommand;
    });
    owner.show();
    QSignalSpy clicks(button, &QAbstractButton::clicked);

    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_EQ(m_Timers.Period(button, 2), 400);
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(m_Timers.Period(button, 2).has_value());
    EXPECT_TRUE(commands.empty());

    QTest::mousePress(button, Qt::LeftButton);
    ASSERT_TRUE(m_Timers.Fire(button, 2));
    EXPECT_FALSE(button->isDown());
    EXPECT_FALSE(m_Timers.Period(button, 2).has_value());
    QTest::mouseRelease(button, Qt::LeftButton);
    // Still 1 from the short click before: the release after the hold added none.
    EXPECT_EQ(clicks.count(), 1);
    ASSERT_EQ(shownItems.size(), 2u);
    EXPECT_EQ(shownItems[0].m_Text, "Autoscale From 0");
    EXPECT_EQ(shownItems[0].m_nCommandID, 2143);
    EXPECT_EQ(shownItems[1].m_Text, "Autoscale");
    EXPECT_EQ(shownItems[1].m_nCommandID, 2030);
    EXPECT_EQ(shownChecked, 2030);  // no document: plain autoscale
    // The command that the runner returned reaches the owner's callback, once.
    EXPECT_EQ(commands, std::vector<int>{2143});
    EXPECT_EQ(CWinDelayedPopupButton::CheckedCommand(true), 2143);
}

TEST_F(CustomButtonsTest, WithoutACoreTheStateButtonsAreDisabled)
{
    EXPECT_EQ(CWinStateButton::StateOfPage(nullptr, CWinStateButton::kExamine), 2);
    CWinStateButton button;
    button.SetKind(CWinStateButton::kTangent, 1259, 1263, 1262);
    EXPECT_EQ(button.GetState(), 2);
}

// With automatic steps the step is a tenth of the value's leading power of ten: 50 steps by 1 to
// 51, 0.5 by 0.01 to 0.51, and 123456 by 10000 to 133456. Up means towards larger numbers for
// negative values too, so -5 becomes -4.9. Without automatic steps the fixed step is added: 1 +
// 0.25 = 1.25.
TEST_F(CustomButtonsTest, TheSpinStepIsOneOrderBelowTheLeadingDigitOrFixed)
{
    struct Case {
        double value;
        bool up, automatic;
        double fixed;
        const char* text;
    };
    const Case cases[] = {
        {5, true, true, 0.1, "5.1"},    {5, false, true, 0.1, "4.9"},
        {0.5, true, true, 0.1, "0.51"}, {50, true, true, 0.1, "51"},
        {0, true, true, 0.1, "0.1"},    {1, true, false, 0.25, "1.25"},
        {0.2, true, true, 0.1, "0.21"}, {-5, true, true, 0.1, "-4.9"},
        {0.29, true, true, 0.1, "0.3"}, {123456, true, true, 0.1, "133456"},
    };
    // The comparison is made on the formatted text, so rounding noise in a sum such as 0.29 + 0.01
    // must not show: it reads "0.3".
    for (const Case& c : cases)
        EXPECT_EQ(CWinSpinButton::FormatValue(
                      CWinSpinButton::StepValue(c.value, c.up, c.automatic, c.fixed)),
                  QString(c.text))
            << c.value;
}

// The rule for ticks is checked first on its own, then on a live button. A held button steps at
// ticks 10 and 20, then at every fifth up to 45, every second from 50 to 98, and at each tick from
// 100 on.
TEST_F(CustomButtonsTest, AHeldSpinButtonStepsFasterAndFaster)
{
    std::vector<int> stepping;
    for (int tick = 1; tick <= 103; ++tick)
        if (CWinSpinButton::IsStepTick(tick))
            stepping.push_back(tick);
    std::vector<int> expected = {10, 20, 25, 30, 35, 40, 45};
    for (int tick = 50; tick <= 98; tick += 2)
        expected.push_back(tick);
    for (int tick = 100; tick <= 103; ++tick)
        expected.push_back(tick);
    EXPECT_EQ(stepping, expected);

    QWidget dialog;
    auto* edit = new QLineEdit(QStringLiteral("5"), &dialog);
    // The spin button finds its edit field by object name, which is the buddy's number written as
    // text.
    edit->setObjectName(QStringLiteral("2301"));
    auto* spin = new CWinSpinButton(&dialog);
    spin->SetBuddyID(2301);
    spin->resize(spin->sizeHint());
    dialog.show();
    // With no point given, QTest presses the centre of the button, which here steps up.
    QTest::mousePress(spin, Qt::LeftButton);
    EXPECT_EQ(edit->text(), "5.1");  // at once
    EXPECT_EQ(spin->GetDrawState(), 1);
    EXPECT_EQ(m_Timers.Period(spin, 4096), 10);
    // Twenty ticks hold two stepping ones, 10 and 20, so the text goes from 5.1 by way of 5.2 to
    // 5.3.
    for (int tick = 0; tick < 20; ++tick)
        m_Timers.Fire(spin, 4096);
    EXPECT_EQ(edit->text(), "5.3");  // and at ticks 10 and 20
    QTest::mouseRelease(spin, Qt::LeftButton);
    EXPECT_EQ(spin->GetDrawState(), 0);
    EXPECT_FALSE(m_Timers.Period(spin, 4096).has_value());

    // A text that is not a number, or a step that is not one, leaves the text.
    edit->setText(QStringLiteral("abc"));
    spin->StepOnce();
    EXPECT_EQ(edit->text(), "abc");
    edit->setText(QStringLiteral("2"));
    // Automatic steps are switched off so that the fixed step, which is not a number here, is the
    // one used.
    spin->SetAutoStep(false);
    spin->SetStep(std::numeric_limits<double>::quiet_NaN());
    spin->StepOnce();
    EXPECT_EQ(edit->text(), "2");
    // Disabled it does not step.
    spin->SetStep(1);
    spin->setEnabled(false);
    QTest::mousePress(spin, Qt::LeftButton);
    EXPECT_EQ(edit->text(), "2");
}

TEST_F(CustomButtonsTest, MovingOverAnIconButtonShowsItsTipOnly)
{
    QWidget dialog;
    dialog.resize(120, 60);
    auto* first = new CWinSmartIconButton(&dialog);
    auto* second = new CWinSmartIconButton(&dialog);
    first->setGeometry(10, 10, 24, 24);
    second->setGeometry(40, 10, 24, 24);
    first->SetTipText(QStringLiteral("New Data Set"));
    second->SetTipText(QStringLiteral("Delete"));
    first->SetGroup({first, second});
    second->SetGroup({first, second});
    dialog.show();
    // The tip looks at the cursor position held by m_Timers as well as at the move event, so the
    // position is set, in global coordinates, before each move.
    m_Timers.m_Cursor = first->mapToGlobal(QPoint(5, 5));
    QTest::mouseMove(first, QPoint(5, 5));
    EXPECT_TRUE(first->GetTip().isVisible());
    m_Timers.m_Cursor = second->mapToGlobal(QPoint(6, 6));
    QTest::mouseMove(second, QPoint(6, 6));
    // The two buttons share a group, so showing the second one's tip hides the first one's.
    EXPECT_FALSE(first->GetTip().isVisible());
    EXPECT_TRUE(second->GetTip().isVisible());
    EXPECT_EQ(second->GetTip().GetText(), "Delete");
    EXPECT_EQ(m_Timers.Period(&second->GetTip(), 256), 1000);
    // The cursor already gone: the tip stays hidden.
    m_Timers.m_Cursor = QPoint(-100, -100);
    // The tip is still up from the move before. Hiding it first makes the next check show that the
    // move did not bring it back.
    second->GetTip().Hide();
    QTest::mouseMove(second, QPoint(7, 7));
    EXPECT_FALSE(second->GetTip().isVisible());
}

TEST_F(CustomButtonsTest, AnIconButtonShowsItsIconAndNoMenuArrow)
{
    QPixmap red(20, 20);
    red.fill(Qt::red);
    CWinSmartIconButton button(nullptr);
    button.setIcon(QIcon(red));
    button.setIconSize(QSize(20, 20));
    button.resize(26, 26);
    const QImage drawn = button.grab().toImage();
    int redPixels = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            redPixels += drawn.pixelColor(x, y) == QColor(Qt::red) ? 1 : 0;
    // The icon has 400 pixels and at least 324 must be pure red, which leaves 76 for edges.
    // Something drawn over a larger part of the icon would fail here.
    EXPECT_GE(redPixels, 18 * 18);  // the icon, whole, over the button's face
}

}  // namespace
