// The printer on Qt: the system's default printer through QPrinter, or, when there is none (or
// when asked), a PDF printer on QPdfWriter: the paper of the page setup (Letter until one is
// chosen) in the orientation asked for, 600 dots per inch, printable inside the page setup's
// margins (a quarter inch on every side until others are chosen, so that what is printed near
// the edge, the footer above all, stays where a printer can print the file).
#pragma once

#include <memory>
#include <string>

#include "Platform/Printer.h"

class QMarginsF;
class QPageLayout;
class QPageSize;
class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace Platform {

class QtCanvas;

// A Qt printer standing for the printer in Qt's dialogs and previews, in the orientation: the
// system's default printer, or one that writes PDF when the printer is the PDF printer or the
// system has none.
std::unique_ptr<QPrinter> MakeQPrinterFor(Printer& printer, bool portrait);

QMarginsF ToQMarginsF(const PageMargins& margins);
PageMargins FromQMarginsF(const QMarginsF& margins);

class QtPrinter final : public Printer {
public:
    enum class Choice {
        DefaultOrPDF,  // the default printer when the system has one, else PDF
        PDF
    };

    explicit QtPrinter(Choice choice = Choice::DefaultOrPDF);
    ~QtPrinter() override;

    PrinterMetrics GetMetrics() override;
    void SetPortrait(bool portrait) override { m_bPortrait = portrait; }
    void SetOutputFileName(const std::string& path) override { m_OutputFileName = path; }
    std::string GetLastFileName() const override { return m_LastFileName; }
    bool IsPDFPrinter() override { return m_bPDF; }
    void SetPaperSizeID(int id) override { m_nPaperSizeID = id; }
    int GetPaperSizeID() const override { return m_nPaperSizeID; }
    static constexpr double kDefaultPDFMargin = 0.25;
    void SetMarginsInInches(const PageMargins& margins) override;
    PageMargins GetMarginsInInches() const override { return m_Margins; }
    bool HasChosenMargins() const override { return m_bHasChosenMargins; }

    bool Begin(const std::string& title) override;
    bool NewPage() override;
    bool End() override;
    Canvas* GetCanvas() override;

private:
    QPageSize PaperSize() const;
    // The PDF printer's page: the paper in the orientation, inside the chosen margins.
    QPageLayout PdfPageLayout() const;
    std::unique_ptr<QPagedPaintDevice> MakeDevice(const std::string& title,
                                                  const std::string& pdfPath) const;
    // The file a PDF job goes to: the one named for this job, else the one the user chooses now
    // (empty when the user cancels), so a job without a printer never vanishes unwritten and
    // never overwrites an earlier file unasked. The name is used by this job only.
    std::string PdfPathForJob(const std::string& title);
    void Reset();

    bool m_bPDF = true;
    bool m_bPortrait = true;
    int m_nPaperSizeID;
    PageMargins m_Margins{kDefaultPDFMargin, kDefaultPDFMargin, kDefaultPDFMargin,
                          kDefaultPDFMargin};
    bool m_bHasChosenMargins = false;
    std::string m_OutputFileName;  // named for the next job only
    std::string m_LastFileName;
    std::unique_ptr<QPagedPaintDevice> m_pDevice;
    std::unique_ptr<QPainter> m_pPainter;
    std::unique_ptr<QtCanvas> m_pCanvas;
};

}  // namespace Platform
