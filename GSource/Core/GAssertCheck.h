// Assertion check and debug trace. Neither ever shows anything to the user nor stops the
// program: a failed check only tells the caller to skip the work that needed the condition.
// Tests can watch both sinks through the observers.
#pragma once

#include <functional>
#include <string>

// Returns the condition unchanged. On false, with a file name and a line other than -1, the
// text "file(line) : Continue Anyway?" goes to the assertion sink.
bool AssertCheck(bool condition, const std::string& file, int line);
// The same for a file name given as a literal: its text is made only when the check fails, as
// checks that hold are made by the thousand (several per object made).
bool ReportFailedAssertCheck(const char* file, int line);
inline bool AssertCheck(bool condition, const char* file, int line)
{
    return condition || ReportFailedAssertCheck(file, line);
}

// Writes "file(line) : text\n" (or the text alone without a file or with line -1) to the debug
// output.
void WriteDebugTrace(const std::string& text, const char* file = nullptr, int line = -1);
void WriteDebugTrace(const char* text, const char* file = nullptr, int line = -1);

// The debug output: a text longer than 512 characters is cut to its first 511.
void WriteDebugOutput(const std::string& text);

// Observers of the two sinks; pass an empty function to stop watching.
using GDebugSinkObserver = std::function<void(const std::string&)>;
void SetAssertionSinkObserver(GDebugSinkObserver observer);
void SetDebugOutputObserver(GDebugSinkObserver observer);
