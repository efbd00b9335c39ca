// Records the texts written to the debug output and to the assertion sink while it lives.
#pragma once

#include <string>
#include <vector>

class DebugSinkRecorder {
public:
    DebugSinkRecorder();
    ~DebugSinkRecorder();
    DebugSinkRecorder(const DebugSinkRecorder&) = delete;
    DebugSinkRecorder& operator=(const DebugSinkRecorder&) = delete;

    std::vector<std::string> m_DebugOutput;  // texts written to the debug output
    std::vector<std::string> m_Assertions;   // texts of failed assertions
};
