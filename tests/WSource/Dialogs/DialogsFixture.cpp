#include "tests/WSource/Dialogs/DialogsFixture.h"

#include <QDir>
#include <QPixmap>

// Fontconfig keeps caches that it never frees; Qt's widgets load it. Leaks of our own code
// are still reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

void EnsureDialogApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tabulix-dialogs-tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's input devices must outlive every window the tests leave behind.
    new QApplication(argc, argv);
}

void DialogsFixture::GrabToPng(QWidget* window, const std::string& name)
{
    window->show();
    QApplication::processEvents();
    // Beside the test program, so a run from the source tree leaves no pictures in it.
    const QString folder =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("dialog-pictures"));
    QDir().mkpath(folder);
    window->grab().save(folder + QLatin1Char('/') + QString::fromStdString(name) +
                        QStringLiteral(".png"));
}
