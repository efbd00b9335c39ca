/*
 * Formats dates, builds identity texts and wraps a few system calls. The current time, pauses and
 * the user's name come through the Platform layer; local-time conversion, the current folder and
 * the processor clock use the system libraries directly.
 */
#include "GSource/Core/GSystemUtilities.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GRandom.h"
#include "GSource/Core/GResourceStrings.h"
#include "Platform/Clock.h"
#include "Platform/SystemAccount.h"
#include "Resources/StringIDs.h"

namespace {

const char* NameOf(const char* const* names, int count, int index)
{
    return index >= 0 && index < count ? names[index] : "???";
}

}  // namespace

std::string DateTimeText(const std::tm& localTime)
{
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %d",
                  NameOf(kDays, 7, localTime.tm_wday), NameOf(kMonths, 12, localTime.tm_mon),
                  localTime.tm_mday, localTime.tm_hour, localTime.tm_min, localTime.tm_sec,
                  localTime.tm_year + 1900);
    return text;
}

std::string GetDateTimeString()
{
    std::time_t now = Platform::GetClock().CalendarTime();
    std::tm localTime{};
    // When the time cannot be converted the text is empty, and MakeFileIDString then starts with
    // the owner's name.
    if (localtime_r(&now, &localTime) == nullptr)
        return std::string();
    return DateTimeText(localTime);
}

std::string GetRegisteredOwner()
{
    return Platform::GetUserFullName().value_or(LoadResourceString(GStringID::kYourNameHere));
}

std::string MakeFileIDString()
{
    // Separate statements fix the order of the draws, which operands of one + expression would
    // not: draws 5 then 9 end the text in "95".
    int first = RandomNumber();
    int second = RandomNumber();
    return GetDateTimeString() + GetRegisteredOwner() + std::to_string(second) +
           std::to_string(first);
}

void SetCurrentFolder(const GFileRef& folder)
{
    // With an error_code the call reports failure without throwing; the code is then dropped.
    std::error_code error;
    std::filesystem::current_path(folder.GetPath(), error);
}

void SleepMilliseconds(int milliseconds)
{
    // Without this test the cast would turn -1 into a pause of 4294967295.
    if (milliseconds > 0)
        Platform::GetClock().Sleep(static_cast<uint32_t>(milliseconds));
}

long TraceClock()
{
    long count = static_cast<long>(std::clock());
    WriteDebugOutput(" clock: " + std::to_string(count) + "\n");
    return count;
}
