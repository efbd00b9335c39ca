/*
 * Collects debug and assertion texts through two observers that hold this object's address, which
 * is why the destructor replaces both with empty ones before the lists go away.
 */
#include "tests/support/DebugSinkRecorder.h"

#include "GSource/Core/GAssertCheck.h"

DebugSinkRecorder::DebugSinkRecorder()
{
    SetDebugOutputObserver([this](const std::string& text) { m_DebugOutput.push_back(text); });
    SetAssertionSinkObserver([this](const std::string& text) { m_Assertions.push_back(text); });
}

DebugSinkRecorder::~DebugSinkRecorder()
{
    SetAssertionSinkObserver({});
    SetDebugOutputObserver({});
}
