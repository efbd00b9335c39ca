// Stand-ins for the platform services of the core, registered for the lifetime of one
// PlatformFakes object: process exit (records the code and returns), application folder (a
// folder of the test's choice), cursor display (records what is shown), memory check (can
// fail a chosen call with std::bad_alloc) and the OK message box (records the texts). The
// debug output and the assertion sink are recorded as well.
#pragma once

#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "Platform/ApplicationFolder.h"
#include "Platform/CursorDisplay.h"
#include "Platform/MemoryCheck.h"
#include "Platform/ProcessExit.h"

class FakeProcessExit : public Platform::ProcessExit {
public:
    void Exit(int code) override { m_ExitCodes.push_back(code); }
    std::vector<int> m_ExitCodes;
};

class FakeApplicationFolder : public Platform::ApplicationFolder {
public:
    std::string GetRecordedFolder() override { return m_Folder; }
    std::string m_Folder = "/tmp/tabulix-app";
};

// Records each cursor shown: the resource number, -1 for the wait cursor, 0 for none.
class RecordingCursorDisplay : public Platform::CursorDisplay {
public:
    static constexpr int kWaitCursor = -1;
    void ShowCursorResource(int resourceID) override { m_Shown.push_back(resourceID); }
    void ShowWaitCursor() override { m_Shown.push_back(kWaitCursor); }
    void ClearCursor() override { m_Shown.push_back(0); }
    std::vector<int> m_Shown;
};

// Counts the memory tests and throws std::bad_alloc on the chosen one.
class OutOfMemoryInjector : public Platform::MemoryCheck {
public:
    void TestMemory() override
    {
        ++m_nCalls;
        if (m_nFailOnCall > 0 && m_nCalls == m_nFailOnCall) {
            m_nFailOnCall = 0;
            throw std::bad_alloc();
        }
    }
    // The n-th memory test from now (1 = the next one) fails; 0 disarms.
    void FailOnCall(int n)
    {
        m_nCalls = 0;
        m_nFailOnCall = n;
    }
    int m_nCalls = 0;

private:
    int m_nFailOnCall = 0;
};

class PlatformFakes {
public:
    PlatformFakes();
    ~PlatformFakes();
    PlatformFakes(const PlatformFakes&) = delete;
    PlatformFakes& operator=(const PlatformFakes&) = delete;

    FakeProcessExit m_ProcessExit;
    FakeApplicationFolder m_ApplicationFolder;
    RecordingCursorDisplay m_Cursor;
    OutOfMemoryInjector m_Memory;
    std::vector<std::string> m_UserMessages;  // texts of the OK message boxes, in order
    std::vector<std::string> m_DebugOutput;   // texts written to the debug output
    std::vector<std::string> m_Assertions;    // texts of failed assertions
};
