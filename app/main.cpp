// The tabulix program: the application object runs start-up and the Qt event loop runs the
// program until the main window closes.
#include <QApplication>

#include <string>
#include <vector>

#include "GSource/Core/GSafeFileWrite.h"
#include "WSource/Shell/CWinTavik.h"

int main(int argc, char* argv[])
{
    IgnoreFileSizeLimitSignal();
    QApplication qtApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tabulix"));
    CWinTavik application;
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    if (!application.InitInstance(arguments))
        return 0;
    return QApplication::exec();
}
