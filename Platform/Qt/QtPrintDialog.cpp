#include "Platform/Qt/QtPrintDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <memory>

#include "Platform/Qt/QtPrinter.h"

namespace Platform {

QWidget* QtPrintDialog::Parent() const
{
    return m_pParent != nullptr ? m_pParent : QApplication::activeWindow();
}

bool QtPrintDialog::Run(Printer& printer) { return RunPrintDialog(printer, nullptr); }

bool QtPrintDialog::RunForPages(Printer& printer, PrintChoice& choice)
{
    return RunPrintDialog(printer, &choice);
}

bool QtPrintDialog::RunPrintDialog(Printer& printer, PrintChoice* pages)
{
    const bool pdf = printer.IsPDFPrinter();
    std::unique_ptr<QPrinter> qprinter =
        MakeQPrinterFor(printer, pages == nullptr || pages->portrait);
    QPrintDialog dialog(qprinter.get(), Parent());
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
    if (pages != nullptr && pages->lastPage >= 1) {
        options |= QAbstractPrintDialog::PrintPageRange;
        dialog.setMinMax(1, pages->lastPage);
        qprinter->setFromTo(1, pages->lastPage);
    }
    // The PDF printer writes a file, which the dialog names (the caller's proposal, else the
    // file of the last job); a real printer prints.
    std::string proposed = pages != nullptr ? pages->pdfFileName : std::string();
    if (proposed.empty())
        proposed = printer.GetLastFileName();
    if (pdf) {
        options |= QAbstractPrintDialog::PrintToFile;
        if (!proposed.empty())
            qprinter->setOutputFileName(QString::fromStdString(proposed));
    }
    dialog.setOptions(options);
    // The dialog fills its file box from the home folder itself; the proposal replaces it.
    if (pdf && !proposed.empty())
        if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
            file->setText(QString::fromStdString(proposed));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (pdf) {
        if (qprinter->outputFileName().isEmpty())
            return false;
        printer.SetOutputFileName(qprinter->outputFileName().toStdString());
    }
    if (pages != nullptr && qprinter->printRange() == QPrinter::PageRange &&
        qprinter->fromPage() >= 1) {
        const int32_t first = qprinter->fromPage();
        const int32_t last = std::max(qprinter->toPage(), qprinter->fromPage());
        pages->firstPage = std::min(first, pages->lastPage);
        pages->lastPage = std::min(last, pages->lastPage);
    }
    return true;
}

bool QtPrintDialog::RunSetup(Printer& printer, PrintChoice& choice)
{
    std::unique_ptr<QPrinter> qprinter = MakeQPrinterFor(printer, choice.portrait);
    QPageSetupDialog dialog(qprinter.get(), Parent());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    choice.portrait = qprinter->pageLayout().orientation() == QPageLayout::Portrait;
    printer.SetPortrait(choice.portrait);
    // The paper chosen is the one that prints, also on the PDF printer.
    printer.SetPaperSizeID(qprinter->pageLayout().pageSize().id());
    // Qt rounds margins it converts to inches to a hundredth; millimetres are kept as chosen
    // (20 mm would come back as 20.07 mm).
    constexpr double kMillimetresPerInch = 25.4;
    printer.SetMarginsInInches(FromQMarginsF(
        qprinter->pageLayout().margins(QPageLayout::Millimeter) / kMillimetresPerInch));
    return true;
}

}  // namespace Platform
