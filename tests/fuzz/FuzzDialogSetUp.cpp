// Reads arbitrary bytes as a document, as Open does, and then opens one dialog of its objects
// through the program's own commands and this shell's dialogs, on the offscreen platform: the
// options of the last object on the first page, of one of the first few pages, its information,
// or the dialogs of one of the first few data sets or their columns, or Sort, as the input's
// length chooses (FuzzDialogChoice.h). The seeds hold one kind of object each. The dialog is
// drawn small, page by page, and cancelled, so what a document carries into the windows (names,
// labels, titles, comments) is fuzzed there too. Whatever the bytes, no dialog may crash, hang
// or exhaust memory.
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GDialogRunner.h"
#include "GSource/Document/GDocument.h"
#include "WSource/Shell/CWinDialogRunner.h"
#include "WSource/Shell/CWinSmartPropertySheet.h"
#include "tests/fuzz/FuzzDialogChoice.h"
#include "tests/fuzz/FuzzSupport.h"

// Fontconfig keeps caches that it never frees once Qt has loaded it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

// Once a modal dialog shows, draws each of its pages and cancels it.
class CancelEachDialog final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && dialog != nullptr && dialog->isModal())
            QTimer::singleShot(0, dialog, [dialog] { DrawAndCancel(dialog); });
        return false;
    }

private:
    // The height a page is drawn at. The raster engine hands any fill of 96 spans or more
    // (about a row each, two for an outline) to its thread pool, 64 a task, and waits for them:
    // beside the other fuzz targets each hand-off waited for a free core, and the waits cost
    // most of a run. Drawn this low, every widget still paints itself whole through its own
    // paint code, on a fraction of the pixels and on this thread alone.
    static constexpr int kDrawnRows = 32;

    // Draws the dialog as it shows, scaled down to kDrawnRows rows, into one image kept for
    // every drawing: a new picture for each page cost more, in fresh memory, than drawing it.
    static void Draw(QDialog* dialog)
    {
        static QImage* image = new QImage;
        const QSize size = dialog->size();
        const qreal scale = std::min<qreal>(1, qreal(kDrawnRows) / std::max(1, size.height()));
        const QSize drawn = (QSizeF(size) * scale).toSize().expandedTo(QSize(1, 1));
        if (image->width() < drawn.width() || image->height() < drawn.height())
            *image = QImage(drawn.expandedTo(image->size()), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(image);
        painter.scale(scale, scale);
        dialog->render(&painter);
    }
    static void DrawAndCancel(QDialog* dialog)
    {
        if (auto* sheet = dynamic_cast<CWinSmartPropertySheet*>(dialog)) {
            for (int page = 0; page < sheet->GetTabs()->count(); ++page) {
                sheet->SetActivePage(page);
                Draw(sheet);
            }
        } else {
            Draw(dialog);
        }
        dialog->reject();
    }
};

void EnsureApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "FuzzDialogSetUp";
    static char* argv[] = {name, nullptr};
    // Never destroyed, like the program's own application object.
    new QApplication(argc, argv);
    QCoreApplication::instance()->installEventFilter(new CancelEachDialog);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnsureApplication();
    static CWinDialogRunner runner;
    SetDialogRunner(&runner);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // One program state for every run, emptied by each reading as Open empties it.
    static GApplicationAssembly& brain = *new GApplicationAssembly(nullptr);
    ReadDocumentAsOpenDoes(brain, bytes);
    if (brain.GetDocument()->GetNumChildren() == 0)
        return 0;  // no page: Open refuses it
    // One dialog a run, chosen by the length: the data an object's kind makes (a histogram's
    // bins, a fit's model) shows in the data's dialogs of the same document.
    const std::vector<FuzzDialogs::Dialog> dialogs = FuzzDialogs::DialogsOf(brain);
    if (!dialogs.empty())
        dialogs[FuzzDialogs::ChosenDialog(size, dialogs.size())].open(brain);
    DeliverQueuedMessages();
    return 0;
}
