/*
 * Runs print jobs through Qt, on the default printer or into a PDF file, and tells how large the
 * page will be. A job is Begin, NewPage before each further page, then End; the caller draws on
 * the canvas, which works through the painter onto the device. GetMetrics and MakeDevice set up
 * the page from the same paper, orientation and margins, so a layout measured before the job fits
 * it as long as these are not changed in between. MakeDevice reads them once, when the job begins.
 */
#include "Platform/Qt/QtPrinter.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <utility>

#include "Platform/FileDialogs.h"
#include "Platform/Qt/QtCanvas.h"

namespace Platform {
namespace {

// The metrics and the PDF writer must share this value, or a layout measured with one would come
// out at the wrong size on the other.
constexpr int kPDFDotsPerInch = 600;

QPageLayout::Orientation Orientation(bool portrait)
{
    return portrait ? QPageLayout::Portrait : QPageLayout::Landscape;
}

// The paper and its printable area of a page layout, in dots at the resolution.
PrinterMetrics MetricsOf(const QPageLayout& layout, int resolution)
{
    // With Letter upright, quarter-inch margins and 600 dots per inch, the full page is 5100 x
    // 6600, the printable part 4800 x 6300 and the offset 150 on both axes.
    const QRect paint = layout.paintRectPixels(resolution);
    const QRect full = layout.fullRectPixels(resolution);
    PrinterMetrics metrics;
    metrics.dotsPerInchX = metrics.dotsPerInchY = resolution;
    metrics.printableWidth = paint.width();
    metrics.printableHeight = paint.height();
    metrics.paperWidth = full.width();
    metrics.paperHeight = full.height();
    metrics.offsetX = paint.left() - full.left();
    metrics.offsetY = paint.top() - full.top();
    return metrics;
}

}  // namespace

// Paper sizes travel through Printer as plain ints and are cast back to Qt's ids, so the two
// numberings have to agree.
static_assert(Printer::kLetterPaperID == QPageSize::Letter);

QMarginsF ToQMarginsF(const PageMargins& margins)
{
    return QMarginsF(margins.left, margins.top, margins.right, margins.bottom);
}

// No unit is converted here; RunSetup divides millimetres by 25.4 beforehand, so 25.4 mm arrives
// as 1.0.
PageMargins FromQMarginsF(const QMarginsF& margins)
{
    return {margins.left(), margins.top(), margins.right(), margins.bottom()};
}

std::unique_ptr<QPrinter> MakeQPrinterFor(Printer& printer, bool portrait)
{
    std::unique_ptr<QPrinter> qprinter;
    if (printer.IsPDFPrinter() || QPrinterInfo::defaultPrinter().isNull()) {
        qprinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        qprinter->setOutputFormat(QPrinter::PdfFormat);
    } else {
        qprinter =
            std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    }
    // Orientation and paper are set before the margins, because Qt checks margins against the page
    // it has at that moment.
    qprinter->setPageOrientation(Orientation(portrait));
    qprinter->setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(printer.GetPaperSizeID())));
    // A PDF is written inside our margins, chosen or not: the dialogs show those.
    if (printer.HasChosenMargins() || qprinter->outputFormat() == QPrinter::PdfFormat)
        qprinter->setPageMargins(ToQMarginsF(printer.GetMarginsInInches()), QPageLayout::Inch);
    return qprinter;
}

// PDF or real printer is settled here for the object's whole life; later calls only read m_bPDF.
QtPrinter::QtPrinter(Choice choice)
    : m_bPDF(choice == Choice::PDF || QPrinterInfo::defaultPrinter().isNull()),
      m_nPaperSizeID(QPageSize::Letter)
{}

QtPrinter::~QtPrinter() { Reset(); }

// The flag matters to a real printer, which keeps its own default margins until some are chosen;
// the PDF page uses m_Margins either way.
void QtPrinter::SetMarginsInInches(const PageMargins& margins)
{
    m_Margins = margins;
    m_bHasChosenMargins = true;
}

QPageSize QtPrinter::PaperSize() const
{
    return QPageSize(static_cast<QPageSize::PageSizeId>(m_nPaperSizeID));
}

PrinterMetrics QtPrinter::GetMetrics()
{
    PrinterMetrics metrics;
    if (m_bPDF)
        return MetricsOf(PdfPageLayout(), kPDFDotsPerInch);  // Letter: 5100 x 6600 dots
    // A temporary printer, set up as MakeDevice does it, gives the measurements without starting a
    // job.
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer.setPageOrientation(Orientation(m_bPortrait));
    printer.setPageSize(PaperSize());
    if (m_bHasChosenMargins)
        printer.setPageMargins(ToQMarginsF(m_Margins), QPageLayout::Inch);
    const int resolution = printer.resolution();
    if (resolution <= 0)
        return metrics;
    return MetricsOf(printer.pageLayout(), resolution);
}

QPageLayout QtPrinter::PdfPageLayout() const
{
    // The painter's origin is the margins' corner, as a printer's is that of its printable area.
    return QPageLayout(PaperSize(), Orientation(m_bPortrait), ToQMarginsF(m_Margins),
                       QPageLayout::Inch);
}

std::string QtPrinter::PdfPathForJob(const std::string& title)
{
    // Taking the name out leaves it empty, so the next job needs a new name or asks the user.
    std::string path = std::exchange(m_OutputFileName, std::string());
    if (path.empty()) {
        FileDialogOptions options;
        options.defaultExtension = "pdf";
        options.filter = "PDF Files (*.pdf)|*.pdf||";
        // The last file is proposed first; without one, the title "Report" gives "Report.pdf".
        options.fileName = !m_LastFileName.empty() ? m_LastFileName
                           : title.empty()         ? std::string("Untitled.pdf")
                                                   : title + ".pdf";
        options.confirmOverwrite = true;
        const FileDialogChoice choice = GetFileDialogs().ChooseFileToSave(options);
        // Cancelling returns before m_LastFileName is touched, so the earlier file is still
        // proposed next time.
        if (!choice.accepted)
            return {};
        path = choice.path;
    }
    m_LastFileName = path;
    return path;
}

std::unique_ptr<QPagedPaintDevice> QtPrinter::MakeDevice(const std::string& title,
                                                         const std::string& pdfPath) const
{
    if (m_bPDF) {
        // An empty path means the user cancelled, and Begin turns the null device into a failure.
        if (pdfPath.empty())
            return nullptr;
        auto writer = std::make_unique<QPdfWriter>(QString::fromStdString(pdfPath));
        writer->setResolution(kPDFDotsPerInch);
        writer->setPageLayout(PdfPageLayout());
        writer->setTitle(QString::fromStdString(title));
        writer->setCreator(QStringLiteral("Tabulix"));
        return writer;
    }
    auto printer =
        std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer->setPageOrientation(Orientation(m_bPortrait));
    printer->setPageSize(PaperSize());
    if (m_bHasChosenMargins)
        printer->setPageMargins(ToQMarginsF(m_Margins), QPageLayout::Inch);
    printer->setDocName(QString::fromStdString(title));
    return printer;
}

// For a PDF without a file name set, this opens the save dialog. On false no job is running and
// GetCanvas returns null.
bool QtPrinter::Begin(const std::string& title)
{
    // A job still open is ended first, since its painter must let go of the old device before that
    // is replaced.
    Reset();
    m_pDevice = MakeDevice(title, m_bPDF ? PdfPathForJob(title) : std::string());
    if (m_pDevice == nullptr)
        return false;
    m_pPainter = std::make_unique<QPainter>();
    if (!m_pPainter->begin(m_pDevice.get())) {
        Reset();
        return false;
    }
    m_pCanvas = std::make_unique<QtCanvas>(m_pPainter.get(), true);
    return true;
}

bool QtPrinter::NewPage()
{
    // A painter implies a device: Begin makes the device first, and Reset drops both.
    if (m_pPainter == nullptr || !m_pDevice->newPage())
        return false;
    // Every page starts from the default drawing state.
    m_pCanvas = std::make_unique<QtCanvas>(m_pPainter.get(), true);
    return true;
}

// Ending the painter completes the output, so its result is kept before Reset clears the job.
// Reset then finds the painter inactive and does not end it twice.
bool QtPrinter::End()
{
    if (m_pPainter == nullptr)
        return false;
    m_pCanvas.reset();
    const bool ended = m_pPainter->end();
    Reset();
    return ended;
}

// Null outside a job. NewPage replaces the canvas, so the pointer has to be fetched again for each
// page.
Canvas* QtPrinter::GetCanvas() { return m_pCanvas.get(); }

// Takes the job down from the top: the canvas uses the painter, and an active painter must end
// before its device is destroyed. Does nothing when no job is open.
void QtPrinter::Reset()
{
    m_pCanvas.reset();
    if (m_pPainter != nullptr && m_pPainter->isActive())
        m_pPainter->end();
    m_pPainter.reset();
    m_pDevice.reset();
}

}  // namespace Platform
