// Date and time texts, the owner's name, the identity text of a new document, pauses and the
// clock trace.
#pragma once

#include <ctime>
#include <string>

class GFileRef;

// A local time in the classic 24-character layout, as "Wed Jan 02 02:03:55 1980": day and month
// names in English, the day of the month with two digits.
std::string DateTimeText(const std::tm& localTime);

// The current local time as DateTimeText.
std::string GetDateTimeString();

// The owner's name: the full name of the user's system account, or GStringID::kYourNameHere
// ("Your name here") when the account gives none.
std::string GetRegisteredOwner();

// The identity text of a new document: GetDateTimeString, GetRegisteredOwner, then two numbers
// of the program's random sequence, the second drawn before the first, without separators.
std::string MakeFileIDString();

// Makes the reference's path the process's current folder; nothing when that cannot be done.
void SetCurrentFolder(const GFileRef& folder);

// Suspends the thread through the platform clock; nothing for zero or less.
void SleepMilliseconds(int milliseconds);

// Writes " clock: " and the processor-clock count to the debug trace and returns the count.
long TraceClock();
