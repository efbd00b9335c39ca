// A printer for tests. Installs itself while it lives. Its metrics are whatever the test sets
// (all 0 stands for no printer; they are not turned with the orientation asked), each step of a
// job can be told to fail, and every page of a job is a recording canvas flagged as printing.
// Its page setup keeps what is set (Letter and no margins until then), and the file of its last
// job is whatever the test names.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Printer.h"
#include "tests/support/RecordingCanvas.h"

class FakePrinter final : public Platform::Printer {
public:
    explicit FakePrinter(Platform::PrinterMetrics metrics = {});
    ~FakePrinter() override;

    // 8.5 x 11 inches at the resolution, with the given unprintable offsets on every side.
    static Platform::PrinterMetrics LetterMetrics(int dotsPerInch, int offset = 0);

    void SetMetrics(const Platform::PrinterMetrics& metrics) { m_Metrics = metrics; }
    void FailBegin(bool fail) { m_bFailBegin = fail; }
    void FailNewPage(bool fail) { m_bFailNewPage = fail; }
    void FailEnd(bool fail) { m_bFailEnd = fail; }

    bool IsPortrait() const { return m_bPortrait; }
    const std::string& OutputFileName() const { return m_OutputFileName; }
    const std::string& Title() const { return m_Title; }
    bool IsJobOpen() const { return m_bJobOpen; }
    int JobsEnded() const { return m_JobsEnded; }
    const std::vector<std::unique_ptr<RecordingCanvas>>& Pages() const { return m_Pages; }

    Platform::PrinterMetrics GetMetrics() override { return m_Metrics; }
    void SetPortrait(bool portrait) override { m_bPortrait = portrait; }
    void SetOutputFileName(const std::string& path) override { m_OutputFileName = path; }
    bool IsPDFPrinter() override { return false; }
    void SetLastFileName(const std::string& path) { m_LastFileName = path; }
    std::string GetLastFileName() const override { return m_LastFileName; }
    void SetPaperSizeID(int id) override { m_nPaperSizeID = id; }
    int GetPaperSizeID() const override { return m_nPaperSizeID; }
    void SetMarginsInInches(const Platform::PageMargins& margins) override
    {
        m_Margins = margins;
        m_bHasChosenMargins = true;
    }
    Platform::PageMargins GetMarginsInInches() const override { return m_Margins; }
    bool HasChosenMargins() const override { return m_bHasChosenMargins; }
    bool Begin(const std::string& title) override;
    bool NewPage() override;
    bool End() override;
    Platform::Canvas* GetCanvas() override;

private:
    void AddPage();

    Platform::Printer* m_pPrevious;
    Platform::PrinterMetrics m_Metrics;
    bool m_bFailBegin = false;
    bool m_bFailNewPage = false;
    bool m_bFailEnd = false;
    bool m_bPortrait = true;
    bool m_bJobOpen = false;
    int m_JobsEnded = 0;
    std::string m_OutputFileName;
    std::string m_LastFileName;
    int m_nPaperSizeID = kLetterPaperID;
    Platform::PageMargins m_Margins;
    bool m_bHasChosenMargins = false;
    std::string m_Title;
    std::vector<std::unique_ptr<RecordingCanvas>> m_Pages;
};
