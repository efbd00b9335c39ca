#include "tests/support/GuiApplication.h"

#include <QGuiApplication>

#include <cstdlib>

void EnsureGuiApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    // Test discovery runs without ctest's environment, and no test needs a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tabulix-tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}
