// Waiting on the event loop for an event, never for a fixed time: a busy machine only makes the
// wait longer, it never turns a test red.
#pragma once

#include <functional>

// Long enough for any event a test waits for, however loaded the machine is.
constexpr int kGenerousWaitMilliseconds = 60000;

// Runs the event loop, letting it block between events as the program's own loop does (so idle
// work runs), until `done` answers true; false when the wait ran out first.
bool RunEventLoopUntil(const std::function<bool()>& done,
                       int timeoutMilliseconds = kGenerousWaitMilliseconds);
