/*
 * Checks elapsed-time arithmetic on 32-bit ticks, then the system clock, then the virtual clock
 * that tests use in its place. The virtual clock installs itself as the global clock for its
 * lifetime, and its time moves through sleeps, stepped readings or SetNow. Actions queued with At
 * run when time passes their tick, so time-dependent code can be driven without waiting.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Clock.h"
#include "Platform/Posix/PosixClock.h"
#include "tests/support/VirtualClock.h"

TEST(Clock, MoreThanSinceHoldsAcrossTheWrap)
{
    // The limit itself is not "more". Across the wrap, 0x10 - 0xFFFFFFF0 is 0x20 in unsigned
    // arithmetic, equal to the limit, while 0x11 gives 0x21.
    const struct {
        uint32_t now, start, limit;
        bool more;
    } cases[] = {
        {100, 0, 100, false},           {101, 0, 100, true}, {0x10, 0xFFFFFFF0, 0x20, false},
        {0x11, 0xFFFFFFF0, 0x20, true}, {5, 5, 0, false},    {6, 5, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::MoreThanSince(c.now, c.start, c.limit), c.more) << c.now;
}

TEST(Clock, TheSystemClockMovesOnAndSleeps)
{
    Platform::PosixClock clock;
    uint32_t start = clock.TickCount();
    clock.Sleep(20);
    EXPECT_GE(static_cast<uint32_t>(clock.TickCount() - start), 20u);
}

TEST(Clock, PriorityComesBackAfterARaise)
{
    // Linux keeps the nice value per thread, hence the thread id. A lower value means a higher
    // priority, and a process without the privilege may be refused the raise, so the check below
    // also accepts an unchanged value.
    auto nice = [] { return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid))); };
    const int before = nice();
    Platform::PosixClock clock;
    clock.RaisePriority();
    EXPECT_LE(nice(), before);
    clock.RaisePriority();  // a second raise keeps the first's priority to restore
    clock.RestorePriority();
    EXPECT_EQ(nice(), before);
    clock.RestorePriority();
    EXPECT_EQ(nice(), before);
}

TEST(VirtualClock, IsInstalledWhileItLives)
{
    Platform::Clock* system = &Platform::GetClock();
    {
        VirtualClock clock;
        EXPECT_EQ(&Platform::GetClock(), &clock);
    }
    EXPECT_EQ(&Platform::GetClock(), system);
}

TEST(VirtualClock, SleepsPassTimeAndRunActionsAtTheirTick)
{
    VirtualClock clock;
    std::vector<std::string> seen;
    // Queued out of order on purpose: actions run by tick, and those sharing tick 40 in the order
    // they were added. Now() inside an action gives the action's tick, not the end of the sleep.
    clock.At(40, [&] { seen.push_back("b@" + std::to_string(clock.Now())); });
    clock.At(10, [&] { seen.push_back("a@" + std::to_string(clock.Now())); });
    clock.At(40, [&] { seen.push_back("c@" + std::to_string(clock.Now())); });
    clock.At(100, [&] { seen.push_back("late"); });
    clock.Sleep(30);
    EXPECT_EQ(seen, std::vector<std::string>{"a@10"});
    EXPECT_EQ(clock.Now(), 30u);
    clock.Sleep(30);
    EXPECT_EQ(seen, (std::vector<std::string>{"a@10", "b@40", "c@40"}));
    EXPECT_EQ(clock.Now(), 60u);
    EXPECT_EQ(clock.m_Sleeps, (std::vector<uint32_t>{30, 30}));
}

TEST(VirtualClock, ReadingsStepWhenAskedAndWrap)
{
    VirtualClock clock;
    clock.SetNow(0xFFFFFFFE);
    bool ran = false;
    clock.At(1, [&] { ran = true; });
    clock.SetStepPerReading(2);
    // A reading returns the time first and steps afterwards: this one gives 0xFFFFFFFE and moves
    // on to 0, still short of the action's tick 1.
    EXPECT_EQ(clock.TickCount(), 0xFFFFFFFEu);
    EXPECT_FALSE(ran);
    EXPECT_EQ(clock.TickCount(), 0u);  // the step after this reading passes tick 1
    EXPECT_TRUE(ran);
    EXPECT_EQ(clock.Now(), 2u);

    clock.RaisePriority();
    EXPECT_TRUE(clock.m_bPriorityRaised);
    clock.RestorePriority();
    EXPECT_FALSE(clock.m_bPriorityRaised);
    ASSERT_EQ(clock.m_PriorityChanges.size(), 2u);
    EXPECT_EQ(clock.m_PriorityChanges[0].m_Kind, "raise");
}

TEST(VirtualClock, AnActionThatSleepsDoesNotTurnTimeBack)
{
    VirtualClock clock;
    // The nested sleep starts at 5 and ends at 105. The outer sleep, which was heading for 10,
    // must then leave the later time standing.
    clock.At(5, [&] { clock.Sleep(100); });
    clock.Sleep(10);
    EXPECT_EQ(clock.Now(), 105u);
}
