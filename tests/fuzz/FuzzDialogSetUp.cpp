// Reads arbitrary bytes as a document, as Open does, and then opens one dialog of its objects
// through the program's own commands and this shell's dialogs, on the offscreen platform: the
// options of the last object on the first page, of one of the first few pages, its information,
// or the dialogs of one of the first few data sets or their columns, or Sort, as the input's
// length chooses (FuzzDialogChoice.h). The seeds hold one kind of object each. The dialog is
// laid out and shown page by page, what of each page paints through this program's own code is
// drawn small, and the dialog is cancelled, so what a document carries into the windows (names,
// labels, titles, comments) is fuzzed there too. Whatever the bytes, no dialog may crash, hang
// or exhaust memory.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QTabWidget>
#include <QTimer>
#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>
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

    // Whether the widget's class is this program's own rather than the windowing library's,
    // whose classes are named with a leading Q. A class of the global namespace is named in the
    // compiler's type information by its name's length and then its name ("7QWidget"); a class
    // named otherwise (nested, in a namespace) counts as our own, which costs only a drawing.
    static bool IsOwnClass(const QWidget& widget)
    {
        const char* name = typeid(widget).name();
        while (*name >= '0' && *name <= '9')
            ++name;
        return *name != 'Q';
    }

    // Whether drawing the widget alone runs our own paint code: a widget of our own class, or
    // the viewport of our own scroll area, whose paint events go to the area's paintEvent.
    static bool PaintsThroughOwnCode(const QWidget& widget)
    {
        if (IsOwnClass(widget))
            return true;
        const auto* area = qobject_cast<const QAbstractScrollArea*>(widget.parentWidget());
        return area != nullptr && area->viewport() == &widget && IsOwnClass(*area);
    }

    // Draws the dialog as it shows, scaled down to kDrawnRows rows, into one image kept for
    // every drawing: a new picture for each page cost more, in fresh memory, than drawing it.
    // Only the shown widgets whose painting reaches our own code are drawn, each alone at its
    // place: the library's own widgets paint nothing of ours, and drawing them cost more than
    // half the drawing's time, most of it in laying out their texts.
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
        for (QWidget* widget : dialog->findChildren<QWidget*>())
            if (widget->isVisibleTo(dialog) && PaintsThroughOwnCode(*widget))
                widget->render(&painter, widget->mapTo(dialog, QPoint(0, 0)), QRegion(),
                               QWidget::RenderFlags());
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

// The offscreen platform cannot pass a window's size limits on, and says so each time a dialog
// is laid out: a line in the log at nearly every run, written beside the other fuzz targets'
// logs. That one notice is dropped; every other message goes on as before.
QtMessageHandler g_passMessageOn = nullptr;
void DropSizeHintNotice(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    g_passMessageOn(type, context, text);
}

void EnsureApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    g_passMessageOn = qInstallMessageHandler(DropSizeHintNotice);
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
