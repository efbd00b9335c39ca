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

// The installed implementation; without one, the real exit.
ProcessExit& GetProcessExit();
// Installs an implementation (not owned; null uninstalls) and returns the previous one.
ProcessExit* InstallProcessExit(ProcessExit* implementation);

}  // namespace Platform
