/*
 * Drives a scroll bar without a window: mouse events are built by hand, timer ticks are issued by
 * hand, and an owner object records each position the bar reports. A press goes from the fixture's
 * bar to the owner's message list, which Positions() reads back. Repeating steps travel through
 * the replaced view timers, so a test decides when a tick happens. Tests that click or read the
 * thumb's rectangle draw the bar first. The others call the stepping or position methods directly,
 * or look at what was painted.
 */
#include "GSource/Drawing/CWinSmartScrollBar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GStdObject.h"
#include "GSource/Core/GViewTimers.h"
#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "Platform/Canvas.h"
#include "tests/support/CanvasPixels.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/RecordingCanvas.h"

using Platform::CanvasRect;

namespace {

// An owner that keeps the positions the bar reports, as (message, position).
class ScrollOwner : public GStdObject {
public:
    // The bar passes the position by address, so it is copied out here and not kept as a pointer.
    // Any message whose data is not an int32_t would be misread.
    int32_t Message(int32_t message, void* data) override
    {
        m_Reports.emplace_back(message, *static_cast<const int32_t*>(data));
        return 0;
    }
    std::vector<std::pair<int32_t, int32_t>> m_Reports;
};

// View timers ticked by hand.
class HandTimers : public GViewTimers {
public:
    // Installs itself and keeps the timers it replaced, which the destructor puts back so that
    // later tests do not reach a destroyed object.
    HandTimers() : m_pPrevious(SetViewTimers(this)) {}
    ~HandTimers() override { SetViewTimers(m_pPrevious); }
    void SetTimerTarget(int32_t id, GViewTimerTarget* target) override { m_Targets[id] = target; }
    void StartTimer(int32_t id) override { m_Running[id] = true; }
    void KillTimer(int32_t id) override { m_Running[id] = false; }
    // Indexing the maps creates missing entries as false and null, so ticking an id that was not
    // started, was killed or has no target does nothing.
    void Tick(int32_t id)
    {
        if (m_Running[id] && m_Targets[id] != nullptr)
            m_Targets[id]->OnViewTimer(id);
    }
    std::map<int32_t, GViewTimerTarget*> m_Targets;
    std::map<int32_t, bool> m_Running;

private:
    // Declared after the maps, so both are already built when its initializer hands this object to
    // SetViewTimers.
    GViewTimers* m_pPrevious;
};

class CWinSmartScrollBarTest : public ::testing::Test {
protected:
    // A vertical bar of 100 rows, 10 visible, page step 9, 17 by 200 pixels.
    void SetUp() override
    {
        m_Bar.SetOwner(&m_Owner);
        m_Bar.SetHorizontal(false);
        m_Bar.SetBarRect(CanvasRect{10, 10, 27, 210});
        m_Bar.SetMinimum(0);
        m_Bar.SetMaximum(99);
        m_Bar.SetPageSize(10);
        m_Bar.SetPageStep(9);
        m_Bar.SetScrollPos(0);
    }
    // The canvas, 40 by 230, is larger than the bar's far corner at (27, 210), so no part of the
    // bar is cut off.
    std::unique_ptr<Platform::Canvas> Draw()
    {
        EnsureGuiApplication();
        std::unique_ptr<Platform::Canvas> canvas = Platform::CreateMemoryCanvas(40, 230);
        m_Bar.Draw(canvas.get());
        return canvas;
    }
    static GMouseEvent At(int x, int y, bool down = true)
    {
        GMouseEvent event;
        event.m_bLeftButton = down;
        event.m_nX = x;
        event.m_nY = y;
        return event;
    }
    // Returns every report since the list was last cleared, and also checks that each came as the
    // vertical message. A test that wants the result of one action must clear m_Reports first.
    std::vector<int32_t> Positions() const
    {
        std::vector<int32_t> positions;
        for (const auto& [message, position] : m_Owner.m_Reports) {
            EXPECT_EQ(message, GPageMsg::kTableVerticalScroll);
            positions.push_back(position);
        }
        return positions;
    }

    ScrollOwner m_Owner;
    CWinSmartScrollBar m_Bar;
    HandTimers m_Timers;
};

}  // namespace

TEST_F(CWinSmartScrollBarTest, ArrowsStepAtOnceAndRepeatUntilReleased)
{
    Draw();
    GMouseEvent down = At(18, 205);  // the down arrow
    m_Bar.OnButtonDown(&down);
    EXPECT_TRUE(m_Bar.IsRepeating());
    // Plays the owner's part: the press reported 1, the bar is put there, and the tick then steps
    // from 1 to 2.
    m_Bar.SetScrollPos(1);
    m_Timers.Tick(GViewTimers::kScrollBarTimer);
    GMouseEvent up = At(18, 205, false);
    m_Bar.OnButtonUp(&up);
    // The release must have stopped the timer. If it had not, this tick would add a third report
    // to the two expected below.
    m_Timers.Tick(GViewTimers::kScrollBarTimer);
    EXPECT_EQ(Positions(), (std::vector<int32_t>{1, 2}));
    EXPECT_FALSE(m_Timers.m_Running[GViewTimers::kScrollBarTimer]);

    // A horizontal bar's arrows move 25 units.
    ScrollOwner owner;
    // SetHorizontal is not called here, yet the horizontal message is expected, so a new bar
    // starts out horizontal.
    CWinSmartScrollBar across;
    across.SetOwner(&owner);
    across.SetBarRect(CanvasRect{10, 10, 210, 27});
    across.SetMaximum(999);
    across.SetPageStep(100);
    across.SetPressedPart(CWinSmartScrollBar::kRightArrow);
    across.AutoScrollStep();
    ASSERT_EQ(owner.m_Reports.size(), 1u);
    EXPECT_EQ(owner.m_Reports[0],
              std::make_pair(static_cast<int32_t>(GPageMsg::kTableHorizontalScroll), 25));
}

TEST_F(CWinSmartScrollBarTest, TrackStepsByThePageAndStopsAtTheLargestPosition)
{
    EXPECT_EQ(m_Bar.GetLargestPosition(), 91);
    // Each row starts at a position and takes one step. 85 + 9 = 94 is cut to 91, and 5 - 9 = -4
    // is raised to 0. Steps that cannot move, such as the down arrow at 91, still report the
    // unchanged position once.
    const struct {
        int from;
        int part;
        int expected;
    } cases[] = {
        {0, CWinSmartScrollBar::kTrackBelow, 9},  {85, CWinSmartScrollBar::kTrackBelow, 91},
        {91, CWinSmartScrollBar::kDownArrow, 91}, {5, CWinSmartScrollBar::kTrackAbove, 0},
        {0, CWinSmartScrollBar::kUpArrow, 0},
    };
    for (const auto& c : cases) {
        m_Owner.m_Reports.clear();
        m_Bar.SetScrollPos(c.from);
        m_Bar.SetPressedPart(c.part);
        m_Bar.AutoScrollStep();
        EXPECT_EQ(Positions(), (std::vector<int32_t>{c.expected})) << c.from << " " << c.part;
    }
    // The thumb and no part are not steps: nothing is reported.
    m_Owner.m_Reports.clear();
    m_Bar.SetPressedPart(CWinSmartScrollBar::kThumb);
    m_Bar.AutoScrollStep();
    EXPECT_TRUE(m_Owner.m_Reports.empty());
}

TEST_F(CWinSmartScrollBarTest, DraggingTheThumbClampsAtBothEnds)
{
    Draw();
    const CanvasRect thumb = m_Bar.GetThumbRect();
    ASSERT_GT(thumb.bottom, thumb.top);
    // Two pixels below the thumb's top edge, so the press lands on the thumb and starts a drag. It
    // neither repeats nor reports, which is why the two moves below give exactly two positions.
    GMouseEvent grab = At(18, thumb.top + 2);
    m_Bar.OnButtonDown(&grab);
    EXPECT_FALSE(m_Bar.IsRepeating());
    GMouseEvent far = At(18, 1000);
    m_Bar.OnMouseMove(&far);
    GMouseEvent above = At(18, -1000);
    m_Bar.OnMouseMove(&above);
    EXPECT_EQ(Positions(), (std::vector<int32_t>{91, 0}));
    // A track click below the thumb is a page step.
    m_Owner.m_Reports.clear();
    // The last drag ended at 0, so the thumb is at the top and y = 150 lies on the track below it.
    // The step gives 0 + 9 = 9.
    GMouseEvent track = At(18, 150);
    m_Bar.OnButtonDown(&track);
    EXPECT_EQ(m_Bar.GetPressedPart(), CWinSmartScrollBar::kTrackBelow);
    EXPECT_EQ(Positions(), (std::vector<int32_t>{9}));
}

TEST_F(CWinSmartScrollBarTest, ADisabledBarHasNoThumbGreyArrowsAndIgnoresClicks)
{
    m_Bar.SetEnabled(false);
    std::unique_ptr<Platform::Canvas> canvas = Draw();
    EXPECT_EQ(m_Bar.GetThumbRect(), (CanvasRect{}));
    // The up arrow's triangle is dark gray.
    const CanvasRect arrow{12, 12, 25, 25};
    const Platform::COLORREF darkGray = ColorToCOLORREF(GDrawing::GetNamedColor(44));
    // Scans the middle column, x = 18, over rows 16 to 20. One matching pixel is enough, so the
    // test does not depend on the triangle's exact shape.
    bool darkTriangle = false;
    for (int y = arrow.top + 4; y < arrow.bottom - 4; ++y)
        darkTriangle = darkTriangle || canvas->GetPixel(18, y) == darkGray;
    EXPECT_TRUE(darkTriangle);
    GMouseEvent down = At(18, 205);
    m_Bar.OnButtonDown(&down);
    EXPECT_TRUE(m_Owner.m_Reports.empty());
    EXPECT_FALSE(m_Bar.IsRepeating());
}

TEST_F(CWinSmartScrollBarTest, AVeryLongListKeepsAThreePixelThumb)
{
    // Ten rows out of a million on a track shorter than 200 pixels would be about 0.002 of a
    // pixel, so the minimum height decides the thumb's size.
    m_Bar.SetMaximum(1000000);
    m_Bar.SetPageSize(10);
    Draw();
    EXPECT_EQ(m_Bar.GetThumbRect().bottom - m_Bar.GetThumbRect().top, 3);
    // Scrolled to the end, the thumb still has its three pixels, at the end of the track.
    m_Bar.SetScrollPos(m_Bar.GetLargestPosition());
    Draw();
    EXPECT_EQ(m_Bar.GetThumbRect().bottom - m_Bar.GetThumbRect().top, 3);
}

TEST_F(CWinSmartScrollBarTest, APositionAboveTheMaximumRaisesIt)
{
    // Setting a position directly differs from stepping or dragging, which stop at the largest
    // position: 150 is kept as given and the maximum moves from 99 up to it.
    m_Bar.SetScrollPos(150);
    EXPECT_EQ(m_Bar.GetMaximum(), 150);
    EXPECT_EQ(m_Bar.GetScrollPos(), 150);
}

TEST_F(CWinSmartScrollBarTest, PrintingShowsAWhiteTrackInsteadOfTheCheckerboard)
{
    for (const bool printing : {false, true}) {
        RecordingCanvas canvas(Platform::CanvasSize{40, 230});
        canvas.SetPrinting(printing);
        m_Bar.Draw(&canvas);
        // The two modes fill the track with different calls, so the first call of the matching
        // kind is taken. Its left and top are 12, two pixels inside the bar's corner at 10. For
        // the solid fill, value 4 is the colour.
        const RecordedCall track = printing ? canvas.CallsNamed("FillSolidRect").front()
                                            : canvas.CallsNamed("FillRect").front();
        EXPECT_EQ(track.values[0], 12);
        EXPECT_EQ(track.values[1], 12);
        if (printing) {
            EXPECT_EQ(track.values[4], ColorToCOLORREF(GDrawing::GetNamedColor(41)));
        }
    }
    // A picture for looking at.
    std::unique_ptr<Platform::Canvas> picture = Draw();
    // Written only when the environment variable names a folder; nothing is checked on the
    // picture.
    if (const char* folder = std::getenv("TABULIX_PICTURES"))
        Platform::SaveCanvasAsPNG(*picture, std::string(folder) + "/scrollbar.png");
}
