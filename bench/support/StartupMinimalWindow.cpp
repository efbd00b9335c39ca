// The reference of the start-up benchmark: the least a Qt Widgets program does to show a main
// window titled with a document, maximised, as the program's is. Started with the document's
// file name; writes its stages as ShownWindowWatch says.
#include <QApplication>
#include <QMainWindow>
#include <QWidget>

#include "bench/support/ShownWindowWatch.h"

int main(int argc, char* argv[])
{
    WriteStartupStage("main");
    if (argc < 2)
        return EXIT_FAILURE;
    const QString document = QString::fromLocal8Bit(argv[1]);
    QApplication application(argc, argv);
    WriteStartupStage("application");
    QMainWindow window;
    window.setWindowTitle(document + QStringLiteral(" - Tabulix"));
    window.setCentralWidget(new QWidget(&window));
    const ShownWindowWatch watch(document);
    window.showMaximized();
    WriteStartupStage("started");
    return QApplication::exec();
}
