/*
 * Checks helpers that touch process-wide state: time zone, random sequence, debug trace, current
 * folder and sleep clock. Because that state outlives a single test, the random test reseeds
 * first, and the trace and folder tests put back what they changed. Results that depend on the
 * machine, such as the time or the account name, are compared with values read again from the same
 * source instead of fixed text.
 */
#include "GSource/Core/GSystemUtilities.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GRandom.h"
#include "GSource/Core/GResourceStrings.h"
#include "Platform/SystemAccount.h"
#include "Resources/StringIDs.h"
#include "tests/support/VirtualClock.h"

namespace {

// Takes calendar values and stores them as std::tm counts them: 1980 becomes 80 and January
// becomes 0. The weekday, 0 for Sunday, is stored as given and not worked out from the date.
std::tm MakeTime(int year, int month, int day, int weekday, int hour, int minute, int second)
{
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_wday = weekday;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

TEST(SystemUtilities, DateTimeTextPadsEveryFieldWithZeros)
{
    EXPECT_EQ(DateTimeText(MakeTime(1980, 1, 2, 3, 2, 3, 55)), "Wed Jan 02 02:03:55 1980");
    EXPECT_EQ(DateTimeText(MakeTime(2024, 12, 31, 2, 23, 59, 9)), "Tue Dec 31 23:59:09 2024");
    EXPECT_EQ(DateTimeText(MakeTime(2001, 7, 15, 0, 0, 0, 0)), "Sun Jul 15 00:00:00 2001");
}

TEST(SystemUtilities, DateTimeStringIsTheLocalTime)
{
    // With the zone set to UTC, local time equals what gmtime_r gives below.
    setenv("TZ", "UTC", 1);
    tzset();
    std::time_t before = std::time(nullptr);
    std::string text = GetDateTimeString();
    std::time_t after = std::time(nullptr);
    ASSERT_EQ(text.size(), 24u);
    std::tm time{};
    gmtime_r(&before, &time);
    std::string expectedBefore = DateTimeText(time);
    gmtime_r(&after, &time);
    // The second may change while the text is made, so the reading before or the one after may
    // match.
    EXPECT_TRUE(text == expectedBefore || text == DateTimeText(time)) << text;
}

TEST(SystemUtilities, OwnerIsTheAccountNameOrTheStandInText)
{
    std::string owner = GetRegisteredOwner();
    std::optional<std::string> accountName = Platform::GetUserFullName();
    if (accountName) {
        EXPECT_EQ(owner, *accountName);
    } else {
        EXPECT_EQ(owner, LoadResourceString(GStringID::kYourNameHere));
    }
}

// The random sequence as the process starts it, whatever an earlier test drew.
class SystemUtilitiesFromStartUp : public ::testing::Test {
protected:
    void SetUp() override { SeedRandomNumbers(kRandomStartState); }
};

TEST_F(SystemUtilitiesFromStartUp, FileIDStringEndsWithTwoRandomNumbersTheSecondFirst)
{
    std::string text = MakeFileIDString();
    // From the start-up state the sequence begins 41, 18467.
    std::string tail = GetRegisteredOwner() + "18467" + "41";
    // The 24 characters are the date and time text. Stopping here on a short text also keeps the
    // unsigned subtraction below from wrapping round.
    ASSERT_GE(text.size(), 24 + tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // The third number of the sequence comes next, which proves that exactly two were drawn.
    EXPECT_EQ(RandomNumber(), 6334);
}

TEST(SystemUtilities, TraceClockWritesTheCountToTheDebugTrace)
{
    std::vector<std::string> lines;
    SetDebugOutputObserver([&](const std::string& line) { lines.push_back(line); });
    long count = TraceClock();
    // The observer holds a reference to the local lines, so it must be gone before the test
    // returns.
    SetDebugOutputObserver({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], " clock: " + std::to_string(count) + "\n");
}

TEST(SystemUtilities, SetCurrentFolderChangesTheProcessFolder)
{
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("tabulix-folder-" + std::to_string(getpid()));
    fs::create_directories(folder);
    fs::path before = fs::current_path();
    GFileRef ref;
    ref.SetPath(folder.string());
    SetCurrentFolder(ref);
    // The temporary path may run through a symbolic link, hence the comparison with its resolved
    // form.
    EXPECT_EQ(fs::current_path(), fs::canonical(folder));

    // A folder that does not exist leaves the current folder as it was.
    ref.SetPath((folder / "missing").string());
    SetCurrentFolder(ref);
    EXPECT_EQ(fs::current_path(), fs::canonical(folder));
    // Step out of the folder before deleting it, so that later tests start from one that exists.
    fs::current_path(before);
    fs::remove_all(folder);
}

}  // namespace

TEST(SystemUtilities, SleepMillisecondsPassesOnTheInstalledClock)
{
    VirtualClock clock;
    SleepMilliseconds(50);
    SleepMilliseconds(0);
    SleepMilliseconds(-5);
    EXPECT_EQ(clock.Now(), 50u);
    // Only the wait of 50 is recorded: zero and negative times ask for no sleep at all.
    EXPECT_EQ(clock.m_Sleeps, std::vector<uint32_t>{50});
}
