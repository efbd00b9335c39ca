/*
 * Turns failed checks and trace texts into lines and hands them to two observers, one for each
 * sink. The checks and the traces share no state, and each sink drops its text while its observer
 * is empty. Control returns to the caller either way.
 */
#include "GSource/Core/GAssertCheck.h"

#include <utility>

namespace {

GDebugSinkObserver& AssertionObserver()
{
    // Built at the first call, so a check made while other sources' globals are still being
    // constructed finds a usable observer.
    static GDebugSinkObserver observer;
    return observer;
}

GDebugSinkObserver& DebugOutputObserver()
{
    static GDebugSinkObserver observer;
    return observer;
}

bool HasLocation(const char* file, int line)
{
    return file != nullptr && file[0] != '\0' && line != -1;
}

}  // namespace

bool AssertCheck(bool condition, const std::string& file, int line)
{
    if (!condition && !file.empty() && line != -1) {
        const std::string text = file + "(" + std::to_string(line) + ") : Continue Anyway?";
        if (AssertionObserver())
            AssertionObserver()(text);
    }
    return condition;
}

bool ReportFailedAssertCheck(const char* file, int line)
{
    // A null name becomes an empty one, which AssertCheck leaves unreported; building a string
    // from null would be undefined.
    return AssertCheck(false, std::string(file != nullptr ? file : ""), line);
}

void WriteDebugTrace(const std::string& text, const char* file, int line)
{
    if (HasLocation(file, line))
        WriteDebugOutput(std::string(file) + "(" + std::to_string(line) + ") : " + text + "\n");
    else
        WriteDebugOutput(text);
}

void WriteDebugTrace(const char* text, const char* file, int line)
{
    // The explicit string selects the other overload; passing the pointer on would make this one
    // call itself.
    WriteDebugTrace(std::string(text ? text : ""), file, line);
}

void WriteDebugOutput(const std::string& text)
{
    constexpr std::size_t kLongest = 512;
    // A text of 512 characters passes whole, one of 513 comes out with 511.
    const std::string line = text.size() > kLongest ? text.substr(0, kLongest - 1) : text;
    if (DebugOutputObserver())
        DebugOutputObserver()(line);
}

void SetAssertionSinkObserver(GDebugSinkObserver observer)
{
    AssertionObserver() = std::move(observer);
}

void SetDebugOutputObserver(GDebugSinkObserver observer)
{
    DebugOutputObserver() = std::move(observer);
}
