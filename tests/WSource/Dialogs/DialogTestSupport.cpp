#include "tests/WSource/Dialogs/DialogTestSupport.h"

#include <QApplication>

#include "GSource/Core/GHelp.h"

// Fontconfig keeps caches that it never frees; the dialogs load it, so leak reports here would
// be about the library, not about our code.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

void EnsureWidgetApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tabulix-dialog-tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's input devices must outlive every window the tests leave behind.
    new QApplication(argc, argv);
}

std::string HelpRequestOf(int topic)
{
    FakeHelpViewer viewer;
    viewer.SetCompiledHelpShown(true);
    ShowHelp(topic);
    return viewer.CompiledRequests().empty() ? std::string() : viewer.CompiledRequests().back();
}

DialogTest::DialogTest()
{
    EnsureWidgetApplication();
    m_Help.SetCompiledHelpShown(true);
}
