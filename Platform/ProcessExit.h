// Ending the process. The core ends the program through this interface so that tests can
// take the place of the real exit and watch a start-up failure path run to its end.
#pragma once

namespace Platform {

class ProcessExit {
public:
    virtual ~ProcessExit() = default;
    // Ends the process with the exit code; a test stand-in records the code and returns.
    virtual void Exit(int code) = 0;
};

// The registered implementation, or the real one when none is registered.
ProcessExit& GetProcessExit();
// Registers an implementation (not owned); null restores the real one.
void SetProcessExit(ProcessExit* implementation);

}  // namespace Platform
