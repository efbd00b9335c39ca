// A fixture for the main frame's commands: the shell started on the real core, with a brain
// that, while it records, notes every message and its data and answers the command messages
// itself (so that no command opens a chooser or changes the document), routing only the few
// the frame's handlers read back.
#pragma once

#include <QAction>

#include <cstdint>
#include <functional>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "WSource/Shell/CWinMainFrame.h"
#include "tests/WSource/Shell/ShellFixture.h"
#include "tests/support/PageObjectProbe.h"
#include "tests/support/ScriptedDialogRunner.h"

// One message as the brain received it, with what its data held: the key of a keyboard event,
// the value of an integer, the identifiers of a list.
struct SentMessage {
    int32_t m_nMessage = 0;
    std::vector<int> m_Data;
    bool m_bDrawingSuspended = false;
    // The program's wait cursor showed when the message came.
    bool m_bWaitCursor = false;
    bool operator==(const SentMessage& other) const
    {
        return m_nMessage == other.m_nMessage && m_Data == other.m_Data;
    }
};

inline void PrintTo(const SentMessage& sent, std::ostream* out)
{
    *out << sent.m_nMessage;
    for (int value : sent.m_Data)
        *out << " " << value;
}

class CommandBrain : public ScriptedShellBrain {
public:
    explicit CommandBrain(void* application) : ScriptedShellBrain(application) {}
    int32_t Message(int32_t message, void* data) override;

    bool m_bRecording = false;
    std::vector<SentMessage> m_Sent;
    // Routed on while recording; every other message is answered 1 unhandled by the core.
    std::set<int32_t> m_Routed;
    // Stands for the core's own handling of each message recorded.
    std::function<void(int32_t)> m_WhileHandling;
};

class MainFrameFixture : public ShellFixture {
protected:
    void SetUp() override;
    void StartShell();

    CWinMainFrame* Frame() const { return m_pApplication->GetMainFrame(); }
    CommandBrain* Commands() const { return static_cast<CommandBrain*>(Brain()); }
    GDocument* Document() const { return Brain()->GetDocument(); }
    GPage* Page() const { return Brain()->GetCurrentPage(); }
    // A probe object on the current page that answers yes for the messages.
    PageObjectProbe* AddProbe(int32_t type, std::set<int32_t> enabled);
    // The probe becomes the current target (and the page's sub-target).
    void Target(PageObjectProbe* probe);
    // Runs the command through its action (updated first, as a menu does) and answers what
    // the brain received meanwhile.
    std::vector<SentMessage> Trigger(int32_t id);
    // The same for a key pressed on the main window.
    std::vector<SentMessage> Press(QKeyCombination key);
    std::vector<SentMessage> Recording(const std::function<void()>& run);
    bool IsEnabled(int32_t id) { return Frame()->UpdateCommand(id).m_bEnabled; }

    ScriptedDialogRunner m_Dialogs;
};
