#include "tests/WSource/Dialogs/DialogTestSupport.h"

#include <QApplication>

#include "GSource/Core/GHelp.h"

void EnsureOptionDialogApplication()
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
    EnsureOptionDialogApplication();
    m_Help.SetCompiledHelpShown(true);
}
