/*
 * Runs the shell inside a test process and scripts how its brain answers messages. SetUp prepares
 * the application object and a factory; the fixture's answers, actions and start-up preferences
 * are copied into the brain only when that factory runs, so a test sets them before Start and
 * afterwards changes them through Brain(). During the run each message is logged first, then its
 * action runs, then its scripted answer or the normal routing gives the result.
 */
#include "tests/WSource/Shell/ShellFixture.h"

#include <QApplication>
#include <QTimer>

#include <unistd.h>

#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GMessageID.h"
#include "WSource/Shell/CWinChildView.h"
#include "WSource/Shell/CWinMainFrame.h"

// Fontconfig keeps caches that it never frees; the shell's windows load it, so leak reports
// here would be about the library, not about our code.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

void EnsureWidgetApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so these must
    // be static.
    static int argc = 1;
    static char name[] = "tabulix-shell-tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's input devices must outlive every window the tests leave behind.
    new QApplication(argc, argv);
}

int32_t ScriptedShellBrain::Message(int32_t message, void* data)
{
    m_Received.push_back(message);
    if (message >= GViewMsg::kButtonDown && message <= GViewMsg::kAlternateButtonDoubleClick &&
        data != nullptr)
        m_MouseEvents.push_back(*static_cast<GMouseEvent*>(data));
    if (message == GViewMsg::kKeyBoardEvent && data != nullptr)
        m_KeyEvents.push_back(*static_cast<GKeyEvent*>(data));
    if ((message == GDocMsg::kFileOpen || message == GDocMsg::kFileOpenOnStartup) && data) {
        m_OpenedPaths.push_back(static_cast<GFileRef*>(data)->GetPath());
        m_OpenedReadOnly.push_back(static_cast<GFileRef*>(data)->GetOpenReadOnly());
    }
    if (auto action = m_Actions.find(message); action != m_Actions.end()) {
        // Only the outermost action claims the busy message: if an action for message 5 sends
        // message 7, the value stays 5 throughout, and it returns to 0 when 5's action ends.
        const int32_t outermost = m_nOutermostMessage;
        if (outermost == 0)
            m_nOutermostMessage = message;
        action->second();
        m_nOutermostMessage = outermost;
    }
    // Looked up after the action, so an action can still set the answer to its own message.
    // Without an answer, the message is routed even if an action ran.
    if (auto answer = m_Answers.find(message); answer != m_Answers.end())
        return answer->second;
    return GApplicationAssembly::Message(message, data);
}

int ScriptedShellBrain::CountOf(int32_t message) const
{
    return static_cast<int>(std::count(m_Received.begin(), m_Received.end(), message));
}

void ShellFixture::SetUp()
{
    EnsureWidgetApplication();
    m_pApplication = std::make_unique<CWinTavik>();
    m_pApplication->SetInstallServices(false);
    m_pApplication->SetSplashMilliseconds(0);
    m_pApplication->SetInstanceName(UniqueInstanceName());
    m_pApplication->SetBrainFactory([this](CWinTavik& application) {
        auto brain = std::make_unique<ScriptedShellBrain>(&application);
        brain->m_Answers = m_Answers;
        brain->m_Actions = m_Actions;
        brain->SetStartupFile(m_bStartupFile);
        if (!m_StartupFilePath.empty()) {
            GFileRef startupFile;
            startupFile.SetPath(m_StartupFilePath);
            brain->SetStartupFileRef(startupFile);
        }
        brain->SetStartupFileReadOnly(m_bStartupFileReadOnly);
        brain->SetShowTipsAtStartup(m_bShowTips);
        return brain;
    });
}

void ShellFixture::TearDown() { m_pApplication.reset(); }

bool ShellFixture::Start(const std::vector<std::string>& arguments)
{
    return m_pApplication->InitInstance(arguments);
}

CWinChildView* ShellFixture::StartWithFocusOnQuietView()
{
    if (!Start())
        return nullptr;
    CWinChildView* view = m_pApplication->GetView();
    QApplication::setActiveWindow(m_pApplication->GetMainFrame());
    // Stopped before events are processed below, so that none of these timers can fire in that
    // pass.
    for (QTimer* timer : m_pApplication->GetMainFrame()->findChildren<QTimer*>(
             QString(), Qt::FindDirectChildrenOnly))
        timer->stop();
    view->setFocus();
    QApplication::processEvents();
    return view;
}

ScriptedShellBrain* ShellFixture::Brain() const
{
    // The unchecked cast holds because the factory in SetUp builds no other type of brain.
    return static_cast<ScriptedShellBrain*>(m_pApplication->GetBrain());
}

QString ShellFixture::UniqueInstanceName()
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return QStringLiteral("tabulix-test-%1-%2")
        .arg(getpid())
        .arg(test != nullptr ? test->line() : 0);
}
