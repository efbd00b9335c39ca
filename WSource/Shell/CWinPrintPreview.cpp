/*
 * Shows the pages in Qt's preview dialog on a second printer shaped like the application's. The
 * constructor builds that printer, then the dialog on it, and ties the dialog's paintRequested
 * signal to PaintPages, which calls the page drawer once for each sheet. Run adds the paging keys
 * and blocks until the dialog closes, so whatever the drawer refers to must live that long.
 */
#include "WSource/Shell/CWinPrintPreview.h"

#include <QKeySequence>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QShortcut>

#include "GSource/Core/GWaitCursor.h"
#include "Platform/Qt/QtCanvas.h"
#include "Platform/Qt/QtPrinter.h"

// The dialog keeps a bare pointer to the preview printer. The member order makes the printer first
// and destroys it last.
CWinPrintPreview::CWinPrintPreview(Platform::Printer& printer, int32_t pageCount, PageDrawer drawer,
                                   QWidget* parent)
    : m_nPageCount(pageCount), m_Drawer(std::move(drawer)), m_pPrinter(MakePreviewPrinter(printer)),
      m_pDialog(std::make_unique<QPrintPreviewDialog>(m_pPrinter.get(), parent))
{
    connect(m_pDialog.get(), &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { PaintPages(target); });
}

// Defined here because the header only declares QPrinter and QPrintPreviewDialog, and the unique
// pointers need the whole types to delete them.
CWinPrintPreview::~CWinPrintPreview() = default;

std::unique_ptr<QPrinter> CWinPrintPreview::MakePreviewPrinter(Platform::Printer& printer)
{
    const Platform::PrinterMetrics metrics = printer.GetMetrics();
    std::unique_ptr<QPrinter> preview = Platform::MakeQPrinterFor(printer, true);
    // Without a resolution the divisions below would be by zero, so the printer stays as it was
    // made.
    if (metrics.dotsPerInchX <= 0 || metrics.dotsPerInchY <= 0)
        return preview;
    // The sheet as the application's printer has it: paper, unprintable edges, resolution.
    const double dpiX = metrics.dotsPerInchX;
    const double dpiY = metrics.dotsPerInchY;
    const QSizeF paper(metrics.paperWidth / dpiX, metrics.paperHeight / dpiY);
    // Right and bottom are what the offset and the printable size leave over: at 600 dots per
    // inch, a width of 4960, an offset of 150 and a printable width of 4660 leave 150 dots, 0.25
    // inch.
    const QMarginsF margins(metrics.offsetX / dpiX, metrics.offsetY / dpiY,
                            (metrics.paperWidth - metrics.offsetX - metrics.printableWidth) / dpiX,
                            (metrics.paperHeight - metrics.offsetY - metrics.printableHeight) /
                                dpiY);
    preview->setResolution(metrics.dotsPerInchX);
    // Portrait keeps width and height as the metrics give them; Landscape would swap them.
    preview->setPageLayout(QPageLayout(QPageSize(paper, QPageSize::Inch), QPageLayout::Portrait,
                                       margins, QPageLayout::Inch, QMarginsF()));
    return preview;
}

void CWinPrintPreview::PaintPages(QPrinter* printer)
{
    // The pages are drawn while the preview window shows: long work inside it.
    const GWaitCursor waitCursor;
    QPainter painter;
    if (!painter.begin(printer))
        return;
    for (int32_t index = 0; index < m_nPageCount; ++index) {
        // A new page is begun only between sheets: three pages take two calls.
        if (index > 0 && !printer->newPage())
            break;
        // Every sheet starts from the default drawing state.
        Platform::QtCanvas sheet(&painter, true);
        m_Drawer(index, sheet);
    }
    painter.end();
}

void CWinPrintPreview::Run(int32_t firstShown)
{
    auto* widget = m_pDialog->findChild<QPrintPreviewWidget*>();
    if (widget != nullptr) {
        // The pages exist once the preview is first laid out: then it turns to the first one
        // to show.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connect(widget, &QPrintPreviewWidget::previewChanged, this,
                              [widget, firstShown, connection] {
                                  // One turn only: a later previewChanged must not throw the user
                                  // back to the first shown page.
                                  QObject::disconnect(*connection);
                                  // The widget counts pages from 1, so index 0 is page 1.
                                  widget->setCurrentPage(firstShown + 1);
                              });
        auto* next = new QShortcut(QKeySequence(Qt::Key_PageDown), m_pDialog.get());
        connect(next, &QShortcut::activated, widget,
                [widget] { widget->setCurrentPage(widget->currentPage() + 1); });
        auto* previous = new QShortcut(QKeySequence(Qt::Key_PageUp), m_pDialog.get());
        connect(previous, &QShortcut::activated, widget,
                [widget] { widget->setCurrentPage(widget->currentPage() - 1); });
    }
    m_pDialog->exec();
}
