// Device waits with a window system: the windows get their turns while a port is silent, a
// transfer going at full speed is not interrupted, and a cancel by the user ends the work at
// once instead of after its time-outs.
#include "GSource/Sources/GDeviceWait.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GSource/Sources/GDeviceCancelScope.h"
#include "GSource/Sources/GSerialDevice.h"
#include "GSource/Sources/GTIBlackLinkDevice.h"
#include "GSource/Sources/GTICalculatorCheck.h"
#include "GSource/Sources/GTILinkParams.h"
#include "tests/support/FakeSerialLines.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/RecordingEventPump.h"
#include "tests/support/SimulatedCalculator.h"

namespace {

class GDeviceWaitTest : public ::testing::Test {
protected:
    GDeviceWaitTest() { m_Lines.Lend("COM1", &m_Line); }

    VirtualClock& Clock() { return m_Fakes.m_Clock; }

    // Cancels the work once the virtual time reaches the tick, as a user's click on Cancel
    // handled in a turn would; notes when.
    void CancelAt(uint32_t tick)
    {
        m_Pump.m_OnTurn = [this, tick] {
            if (m_nCancelledAt == 0 && Clock().Now() >= tick) {
                m_nCancelledAt = Clock().Now();
                if (GDeviceCancelScope* scope = GDeviceCancelScope::Current())
                    scope->Cancel();
            }
        };
    }

    // The virtual time a search for a calculator on the silent port takes.
    uint32_t SearchTime()
    {
        const uint32_t start = Clock().Now();
        GTILinkParams params{"COM1", kTIGraySerialLink, 0};
        uint8_t model = 0;
        EXPECT_EQ(FindCalculator(&params, &model), -1);
        return Clock().Now() - start;
    }

    PlatformFakes m_Fakes;
    FakeSerialLines m_Lines;
    FakeSerialLine m_Line{&m_Fakes.m_Clock};
    RecordingEventPump m_Pump{m_Fakes.m_Clock};
    uint32_t m_nCancelledAt = 0;
};

}  // namespace

// A read on a port that stays silent for its whole time-out keeps the windows repainting; user
// input waits, as nothing outside a cancellable search may run in the middle of device work.
TEST_F(GDeviceWaitTest, ASilentPortGivesTheWindowsATurnAtLeastEvery30Milliseconds)
{
    std::string name = "COM1";
    GSerialDevice device(&name);
    ASSERT_EQ(device.Open(nullptr), 1);
    const uint32_t start = Clock().Now();
    char bytes[4];
    int count = 4;
    EXPECT_EQ(device.Read(bytes, &count), 1);
    EXPECT_EQ(count, 0);
    EXPECT_GE(Clock().Now() - start, 2000u);
    ASSERT_GE(m_Pump.m_Turns.size(), 2000u / 30);
    EXPECT_LE(m_Pump.LongestGap(start), 30u);
    EXPECT_LE(Clock().Now() - m_Pump.m_Turns.back().m_nTick, 30u);
    for (const auto& turn : m_Pump.m_Turns)
        EXPECT_FALSE(turn.m_bUserInput);
}

// The search tries five probes of about a second each on a silent port; a cancel a second into
// it ends the whole search within a turn, with user input let through in every turn and the
// caller told once, before the first, so that it can disable its other controls.
TEST_F(GDeviceWaitTest, ACancelEndsTheSearchForACalculatorAtOnce)
{
    const uint32_t uncancelled = SearchTime();
    EXPECT_GT(uncancelled, 4000u);

    m_Pump.m_Turns.clear();
    int busyCalls = 0;
    const uint32_t start = Clock().Now();
    {
        GDeviceCancelScope scope([&] { ++busyCalls; });
        CancelAt(start + 1000);
        SearchTime();
        EXPECT_TRUE(scope.IsCancelled());
        EXPECT_TRUE(scope.GaveTurn());
    }
    ASSERT_NE(m_nCancelledAt, 0u);
    EXPECT_LT(Clock().Now() - m_nCancelledAt, 100u);
    EXPECT_EQ(busyCalls, 1);
    ASSERT_FALSE(m_Pump.m_Turns.empty());
    for (const auto& turn : m_Pump.m_Turns)
        EXPECT_TRUE(turn.m_bUserInput);
    EXPECT_EQ(GDeviceCancelScope::Current(), nullptr);
    // The next search is not cancelled.
    m_Pump.m_OnTurn = nullptr;
    EXPECT_EQ(SearchTime(), uncancelled);
}

// The black link's waits give turns too, but a byte that comes at full speed is received
// without a turn between its bits; a cancel ends the wait as a failed read.
TEST_F(GDeviceWaitTest, TheBlackLinkTurnsOnlyBetweenBytesAndStopsOnCancel)
{
    Clock().SetStepPerReading(1);
    SimulatedCalculator calculator(m_Line, Clock());
    std::string name = "COM1";
    GTIBlackLinkDevice device(&name);
    ASSERT_EQ(device.OSOpen(nullptr), 0);
    device.SetTimeout(500);

    // The quiet time after opening passes with turns; then the byte comes at once.
    calculator.Send({0xA5});
    m_Pump.m_Turns.clear();
    const size_t linesBefore = m_Line.m_LineHistory.size();
    uint8_t byte = 0;
    int count = 1;
    ASSERT_EQ(device.Read(&byte, &count), 0);
    EXPECT_EQ(byte, 0xA5);
    ASSERT_GT(m_Line.m_LineHistory.size(), linesBefore);
    const uint32_t firstChange = m_Line.m_LineHistory[linesBefore].m_nTick;
    const uint32_t lastChange = m_Line.m_LineHistory.back().m_nTick;
    EXPECT_FALSE(m_Pump.m_Turns.empty());  // the quiet time before it
    for (const auto& turn : m_Pump.m_Turns)
        EXPECT_FALSE(turn.m_nTick > firstChange && turn.m_nTick < lastChange) << turn.m_nTick;

    calculator.m_Fault = SimulatedCalculator::Fault::Silent;
    GDeviceCancelScope scope;
    CancelAt(Clock().Now() + 100);
    count = 1;
    EXPECT_EQ(device.Read(&byte, &count), -1);
    EXPECT_EQ(count, 0);
    ASSERT_NE(m_nCancelledAt, 0u);
    EXPECT_LT(Clock().Now() - m_nCancelledAt, 10u);
}

// A pause gives turns between slices and ends early on a cancel; without a window system it
// is one plain sleep.
TEST_F(GDeviceWaitTest, APauseIsSlicedOnlyForAWindowSystem)
{
    EXPECT_TRUE(GDeviceWait::Pause(50));
    EXPECT_EQ(Clock().m_Sleeps, (std::vector<uint32_t>{20, 20, 10}));
    EXPECT_GE(m_Pump.m_Turns.size(), 2u);  // at most one turn per 20 ms
    {
        GDeviceCancelScope scope;
        CancelAt(Clock().Now());
        const uint32_t start = Clock().Now();
        EXPECT_FALSE(GDeviceWait::Pause(500));
        EXPECT_LE(Clock().Now() - start, 20u);
        EXPECT_FALSE(GDeviceWait::Pause(500));
    }
    Platform::EventPump* pump = Platform::InstallEventPump(nullptr);
    Clock().m_Sleeps.clear();
    EXPECT_TRUE(GDeviceWait::Pause(50));
    EXPECT_EQ(Clock().m_Sleeps, std::vector<uint32_t>{50});
    Platform::InstallEventPump(pump);
}
