// A fixture for the shell: a Qt widget application on the offscreen platform, the platform
// fakes, and an application object that builds a message-scripting brain, shows its splash for
// no time and uses a single-copy socket of its own.
#pragma once

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GKeyEvent.h"
#include "GSource/Core/GMouseEvent.h"
#include "WSource/Shell/CWinTavik.h"

class CWinChildView;
#include "tests/support/PlatformFakes.h"

void EnsureWidgetApplication();

// Records every message; answers the scripted ones without routing them, routes the rest.
class ScriptedShellBrain : public GApplicationAssembly {
public:
    explicit ScriptedShellBrain(void* application) : GApplicationAssembly(application) {}

    int32_t Message(int32_t message, void* data) override;
    int CountOf(int32_t message) const;

    std::vector<int32_t> m_Received;
    std::map<int32_t, int32_t> m_Answers;
    std::vector<GMouseEvent> m_MouseEvents;
    std::vector<GKeyEvent> m_KeyEvents;
    std::vector<std::string> m_OpenedPaths;
    // Whether each file opened was to open read-only.
    std::vector<bool> m_OpenedReadOnly;
    // Work a message does before it answers, as the command it stands for would: it runs
    // inside the message, so the program counts as busy with that command meanwhile.
    std::map<int32_t, std::function<void()>> m_Actions;
};

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs start-up with the arguments; the scripted answers go to the brain it builds.
    bool Start(const std::vector<std::string>& arguments = {});
    // Starts with the view focused and the frame's idle timers stopped: their command-status
    // updates would interleave their queries with what a test counts. Null if start-up failed.
    CWinChildView* StartWithFocusOnQuietView();
    ScriptedShellBrain* Brain() const;
    static QString UniqueInstanceName();

    PlatformFakes m_Fakes;
    std::map<int32_t, int32_t> m_Answers;
    // The work each message does in the brain start-up builds (see ScriptedShellBrain).
    std::map<int32_t, std::function<void()>> m_Actions;
    // The preferences the brain starts with: no start-up file and no tips unless a test asks.
    bool m_bStartupFile = false;
    bool m_bShowTips = false;
    // The start-up file's path (the default beside the program when empty) and read-only wish.
    std::string m_StartupFilePath;
    bool m_bStartupFileReadOnly = false;
    std::unique_ptr<CWinTavik> m_pApplication;
};
