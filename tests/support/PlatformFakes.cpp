/*
 * Connects the fakes and recorders to the global platform hooks in the constructor and disconnects
 * them in the destructor.
 */
#include "tests/support/PlatformFakes.h"

#include "GSource/GAssertCheck.h"
#include "GSource/GUserMessage.h"

PlatformFakes::PlatformFakes()
{
    Platform::SetProcessExit(&m_ProcessExit);
    Platform::SetApplicationFolder(&m_ApplicationFolder);
    Platform::SetCursorDisplay(&m_Cursor);
    Platform::SetMemoryCheck(&m_Memory);
    // The three callbacks capture this, so they must not outlive the object.
    SetUserMessageHandler([this](const std::string& text) { m_UserMessages.push_back(text); });
    SetDebugOutputObserver([this](const std::string& text) { m_DebugOutput.push_back(text); });
    SetAssertionSinkObserver([this](const std::string& text) { m_Assertions.push_back(text); });
}

PlatformFakes::~PlatformFakes()
{
    // The destructor body runs before the members are destroyed, so no hook set here is left
    // pointing at a dead fake.
    SetAssertionSinkObserver({});
    SetDebugOutputObserver({});
    SetUserMessageHandler({});
    Platform::SetMemoryCheck(nullptr);
    Platform::SetCursorDisplay(nullptr);
    Platform::SetApplicationFolder(nullptr);
    Platform::SetProcessExit(nullptr);
}
