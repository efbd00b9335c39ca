/*
 * Runs the shell with a brain that can record, so that a test sees which core messages one command
 * or key press causes. SetUp puts the CommandBrain factory in place, StartShell starts the program
 * and fills the routed set, and Trigger and Press both go through Recording, which switches
 * recording on around one call. While it is on, Message notes what arrives, apart from the listed
 * queries, and answers 1 unless the message is routed.
 */
#include "tests/WSource/Shell/MainFrameFixture.h"

#include <QApplication>
#include <QCursor>
#include <QTest>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GKeyEvent.h"
#include "GSource/Core/GMessageID.h"
#include "WSource/Shell/CWinChildView.h"

int32_t CommandBrain::Message(int32_t message, void* data)
{
    // The dispatch's own questions (is the brain being destroyed, which page is current) are
    // neither commands nor recorded.
    static const std::set<int32_t> queries = {
        4,    5,    14,   1000,  2001,  2023,  3016,
        5000, 6000, 6002, 50001, 50002, 50003, GCoreMsg::kIsDocumentDirty};
    const bool query = queries.count(message) > 0;
    if (!m_bRecording || query)
        return ScriptedShellBrain::Message(message, data);
    SentMessage sent{message, {}, false};
    // Read before anything handles the message, so the flags show the state at its arrival;
    // without an application or a view the first one stays false.
    if (auto* app = CWinTavik::GetApp(); app != nullptr && app->GetView() != nullptr)
        sent.m_bDrawingSuspended = app->GetView()->IsDrawingSuspended();
    const QCursor* cursor = QApplication::overrideCursor();
    sent.m_bWaitCursor = cursor != nullptr && cursor->shape() == Qt::WaitCursor;
    // Only the message number tells what data points to, so each cast must match what the senders
    // pass. A kEditColumns list of 3 and 5 is noted as {3, 5}; a message without a case keeps an
    // empty m_Data.
    if (data != nullptr) {
        switch (message) {
        case GViewMsg::kKeyBoardEvent:
            sent.m_Data = {static_cast<int>(static_cast<GKeyEvent*>(data)->m_nCode)};
            break;
        case GDataMsg::kEditColumns:
        case GDataMsg::kDataBrowserDelete:
            sent.m_Data = *static_cast<std::vector<int>*>(data);
            break;
        case GPageMsg::kGoToPage:
        case GDataMsg::kEditColumn:
        case GDataMsg::kEditDataSet:
        case 1008:
        case GGraphMsg::kAutoscale: sent.m_Data = {*static_cast<int32_t*>(data)}; break;
        default: break;
        }
    }
    // Noted before the hook and the routing run, so a message sent from inside either is listed
    // after the one that caused it.
    m_Sent.push_back(sent);
    if (m_WhileHandling)
        m_WhileHandling(message);
    if (m_Routed.count(message) > 0)
        return ScriptedShellBrain::Message(message, data);
    return 1;
}

void MainFrameFixture::SetUp()
{
    ShellFixture::SetUp();
    // Commands() casts the brain to CommandBrain unchecked and relies on this factory having made
    // it.
    m_pApplication->SetBrainFactory([](CWinTavik& application) {
        auto brain = std::make_unique<CommandBrain>(&application);
        brain->SetStartupFile(false);
        brain->SetShowTipsAtStartup(false);
        return brain;
    });
}

void MainFrameFixture::StartShell()
{
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(Start());
    ASSERT_NE(Page(), nullptr);
    QApplication::setActiveWindow(Frame());
    m_pApplication->GetView()->setFocus();
    QApplication::processEvents();
    // Replaces the whole set, so a test that routes more messages must add them after StartShell.
    Commands()->m_Routed = {GViewMsg::kDeactivateEdit, GDataMsg::kDataBrowserGetState, 1010};
}

PageObjectProbe* MainFrameFixture::AddProbe(int32_t type, std::set<int32_t> enabled)
{
    PageObjectProbe* probe = PageObjectProbe::AddTo(Page(), GDoubleRect(1, 1, 2, 2), type);
    probe->m_Enabled = std::move(enabled);
    return probe;
}

void MainFrameFixture::Target(PageObjectProbe* probe)
{
    Page()->SetCurrentSubTarget(probe->GetTypeAndID());
    Brain()->SetCurrentTarget(probe->GetTypeAndID());
}

std::vector<SentMessage> MainFrameFixture::Recording(const std::function<void()>& run)
{
    Commands()->m_Sent.clear();
    Commands()->m_bRecording = true;
    run();
    Commands()->m_bRecording = false;
    return Commands()->m_Sent;
}

std::vector<SentMessage> MainFrameFixture::Trigger(int32_t id)
{
    QAction* action = Frame()->GetAction(id);
    if (action == nullptr)
        return {};
    // A disabled QAction ignores trigger(), so a disabled command gives an empty list, just as an
    // unknown id does.
    Frame()->UpdateCommand(id);
    // What earlier steps queued is not the command's.
    CWinTavik::DeliverAsyncMessages();
    return Recording([action] { action->trigger(); });
}

std::vector<SentMessage> MainFrameFixture::Press(QKeyCombination key)
{
    CWinTavik::DeliverAsyncMessages();
    std::vector<SentMessage> sent = Recording([this, key] {
        QTest::keyClick(Frame()->windowHandle(), key.key(), key.keyboardModifiers());
    });
    // Repaints while the key travels are not the command's.
    std::erase_if(sent, [](const SentMessage& m) { return m.m_nMessage == GViewMsg::kDraw; });
    return sent;
}
