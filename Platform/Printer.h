// The printer that documents are printed on: the system's default printer, or, when there is
// none, a PDF printer writing to a file the caller names, so printing always works.
#pragma once

#include <cstdint>
#include <string>

#include "Platform/Canvas.h"

namespace Platform {

// In device dots. A resolution of 0 means there is no printer.
struct PrinterMetrics {
    std::int32_t dotsPerInchX = 0;
    std::int32_t dotsPerInchY = 0;
    std::int32_t printableWidth = 0;
    std::int32_t printableHeight = 0;
    std::int32_t paperWidth = 0;
    std::int32_t paperHeight = 0;
    std::int32_t offsetX = 0;  // of the printable area from the paper's left edge
    std::int32_t offsetY = 0;  // and from its top edge
    bool operator==(const PrinterMetrics&) const = default;
};

// Margins in inches: left, top, right and bottom.
struct PageMargins {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    bool operator==(const PageMargins&) const = default;
};

class Printer {
public:
    // Letter, the paper of a printer until the page setup chooses another. Paper sizes are
    // numbered as Qt numbers them (QPageSize::PageSizeId, in which Letter is 0).
    static constexpr int kLetterPaperID = 0;

    virtual ~Printer() = default;

    // The metrics in the orientation last asked for.
    virtual PrinterMetrics GetMetrics() = 0;
    virtual void SetPortrait(bool portrait) = 0;
    // Where a PDF printer writes the next job (a print dialog names it, the user having chosen
    // it there); a real printer ignores it. A PDF job without a file named for it asks the user
    // for one, so that no job replaces a file without the user's word.
    virtual void SetOutputFileName(const std::string& path) = 0;
    // True when the printer writes PDF files rather than printing.
    virtual bool IsPDFPrinter() = 0;
    // The file the last PDF job wrote (or was to write), proposed for the next one; empty when
    // there was none.
    virtual std::string GetLastFileName() const = 0;

    // The page setup: the paper, and the margins chosen, in inches, in the orientation they
    // were chosen for. Until margins are chosen a PDF printer keeps its default margins and a
    // real printer its own.
    virtual void SetPaperSizeID(int id) = 0;
    virtual int GetPaperSizeID() const = 0;
    virtual void SetMarginsInInches(const PageMargins& margins) = 0;
    virtual PageMargins GetMarginsInInches() const = 0;
    virtual bool HasChosenMargins() const = 0;

    // A job: Begin opens the first page, NewPage starts the next one, End finishes the job.
    // Each answers false when it fails; after a failed Begin there is no job.
    virtual bool Begin(const std::string& title) = 0;
    virtual bool NewPage() = 0;
    virtual bool End() = 0;
    // The printing canvas of the current page while a job runs; null otherwise.
    virtual Canvas* GetCanvas() = 0;
};

// What the user chooses in a print dialog: the orientation (page setup) and the pages to print,
// numbered from 1.
struct PrintChoice {
    bool portrait = true;
    std::int32_t firstPage = 1;
    std::int32_t lastPage = 1;
    // The file a PDF printer offers to write; empty leaves the dialog's own default.
    std::string pdfFileName;
};

// The print dialog shown before a job, on the printer's settings (its orientation as set).
class PrintDialog {
public:
    virtual ~PrintDialog() = default;
    // False when the user cancels. The dialog offers no printing to a file (a PDF printer asks
    // for the file it writes).
    virtual bool Run(Printer& printer) = 0;
    // The same, offering a page range: the choice comes in with every page of the document
    // (1 to lastPage) and goes out with the pages chosen. A dialog without a range keeps every
    // page.
    virtual bool RunForPages(Printer& printer, PrintChoice& /*choice*/) { return Run(printer); }
    // Page setup: the printer and its orientation, no pages; the choice comes in with the
    // orientation in use and goes out with the one chosen.
    virtual bool RunSetup(Printer& printer, PrintChoice& /*choice*/) { return Run(printer); }
};

// The installed print dialog; without one, a dialog that is always cancelled.
PrintDialog& GetPrintDialog();
// Installs a print dialog (not owned; null uninstalls) and returns the previous one.
PrintDialog* InstallPrintDialog(PrintDialog* dialog);

// The installed printer; without one, a printer that does not exist (all metrics 0, every job
// fails).
Printer& GetPrinter();
// Installs a printer (not owned; null uninstalls) and returns the previous one.
Printer* InstallPrinter(Printer* printer);

}  // namespace Platform
