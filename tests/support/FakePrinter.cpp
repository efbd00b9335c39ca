/*
 * Runs a print job as a list of recording canvases, one per page. Begin opens the job with its
 * first page, NewPage adds more, and End closes it. The pages stay readable after End, until the
 * next successful Begin clears them.
 */
#include "tests/support/FakePrinter.h"

FakePrinter::FakePrinter(Platform::PrinterMetrics metrics)
    : m_pPrevious(Platform::InstallPrinter(this)), m_Metrics(metrics)
{}

FakePrinter::~FakePrinter() { Platform::InstallPrinter(m_pPrevious); }

Platform::PrinterMetrics FakePrinter::LetterMetrics(int dotsPerInch, int offset)
{
    Platform::PrinterMetrics metrics;
    metrics.dotsPerInchX = metrics.dotsPerInchY = dotsPerInch;
    // Multiplies before halving to keep the half inch: 300 dots per inch gives 2550, and an offset
    // of 75 leaves 2400 printable.
    metrics.paperWidth = dotsPerInch * 17 / 2;
    metrics.paperHeight = dotsPerInch * 11;
    metrics.printableWidth = metrics.paperWidth - 2 * offset;
    metrics.printableHeight = metrics.paperHeight - 2 * offset;
    metrics.offsetX = metrics.offsetY = offset;
    return metrics;
}

void FakePrinter::AddPage()
{
    auto page = std::make_unique<RecordingCanvas>(
        Platform::CanvasSize{m_Metrics.printableWidth, m_Metrics.printableHeight});
    page->SetPrinting(true);
    page->SetPixelsPerInch(m_Metrics.dotsPerInchX);
    m_Pages.push_back(std::move(page));
}

bool FakePrinter::Begin(const std::string& title)
{
    if (m_bFailBegin || m_Metrics.dotsPerInchX <= 0)
        return false;
    m_Title = title;
    m_Pages.clear();
    m_bJobOpen = true;
    AddPage();
    return true;
}

bool FakePrinter::NewPage()
{
    if (!m_bJobOpen || m_bFailNewPage)
        return false;
    AddPage();
    return true;
}

bool FakePrinter::End()
{
    if (!m_bJobOpen)
        return false;
    m_bJobOpen = false;
    // Counted even when End is told to report failure.
    ++m_JobsEnded;
    return !m_bFailEnd;
}

Platform::Canvas* FakePrinter::GetCanvas()
{
    // Pages are held by pointer, so a canvas keeps its address when later pages are added.
    return m_bJobOpen && !m_Pages.empty() ? m_Pages.back().get() : nullptr;
}
