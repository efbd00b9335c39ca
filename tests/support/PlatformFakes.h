// Every stand-in the core's object model uses, installed together for the lifetime of one
// PlatformFakes object: process exit, application folder, cursor display, memory check,
// preferences in memory, scripted message boxes and file choosers (a box or a chooser without a
// queued answer fails the test), a virtual clock, and recorders of the debug output and the
// assertion sink.
#pragma once

#include "tests/support/DebugSinkRecorder.h"
#include "tests/support/FakeApplicationFolder.h"
#include "tests/support/FakeFileDialogs.h"
#include "tests/support/FakeMessageBoxes.h"
#include "tests/support/FakeProcessExit.h"
#include "tests/support/MemoryPreferenceStore.h"
#include "tests/support/OutOfMemoryInjector.h"
#include "tests/support/RecordingCursorDisplay.h"
#include "tests/support/VirtualClock.h"

// The recorded debug output and assertions are m_DebugOutput and m_Assertions.
struct PlatformFakes : DebugSinkRecorder {
    FakeProcessExit m_ProcessExit;
    FakeApplicationFolder m_ApplicationFolder;
    RecordingCursorDisplay m_Cursor;
    OutOfMemoryInjector m_Memory;
    MemoryPreferenceStore m_Preferences;
    FakeMessageBoxes m_Boxes;
    FakeFileDialogs m_FileDialogs;
    VirtualClock m_Clock;
};
