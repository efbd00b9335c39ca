// The control timers on Qt: killing stops the client's timers only, also from inside a timeout.
#include <QApplication>
#include <QTest>

#include <vector>

#include "WSource/Shell/CWinQtControlTimers.h"
#include "tests/WSource/Shell/ShellFixture.h"
#include "tests/support/EventLoopWait.h"

namespace {

struct RecordingTimerClient : CWinTimerClient {
    void OnControlTimer(int timerID) override
    {
        fired.push_back(timerID);
        if (killOnFire)
            timers->Kill(this, timerID);
    }
    std::vector<int> fired;
    CWinControlTimers* timers = nullptr;
    bool killOnFire = false;
};

TEST(QtControlTimersTest, KillingStopsOnlyTheClientsTimersAlsoFromItsOwnTimeout)
{
    EnsureWidgetApplication();
    CWinQtControlTimers timers;
    RecordingTimerClient killed;
    RecordingTimerClient kept;
    RecordingTimerClient once;
    once.timers = &timers;
    once.killOnFire = true;
    timers.Start(&killed, 1, 1);
    timers.Start(&killed, 2, 1);
    timers.Start(&kept, 1, 1);
    timers.Start(&once, 3, 1);
    timers.KillAll(&killed);

    // Timers of one period fire in the order they were started, so once the kept timer has
    // fired a few times, the killed ones would have fired too.
    ASSERT_TRUE(RunEventLoopUntil([&] { return kept.fired.size() >= 3; }));
    EXPECT_TRUE(killed.fired.empty());
    EXPECT_EQ(once.fired, std::vector<int>{3});

    timers.Kill(&kept, 1);
    kept.fired.clear();
    RecordingTimerClient later;
    timers.Start(&later, 1, 1);
    ASSERT_TRUE(RunEventLoopUntil([&] { return later.fired.size() >= 3; }));
    EXPECT_TRUE(kept.fired.empty());
    EXPECT_TRUE(killed.fired.empty());
}

}  // namespace
