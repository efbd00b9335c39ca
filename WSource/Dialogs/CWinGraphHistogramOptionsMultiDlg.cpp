/*
 * Edits one histogram record on two pages: SetOptions hands out the graph part and the pair of bin
 * and counts options, and CollectPages gathers them into m_Options again. OK stores the active
 * page, gathers, runs the check and closes only when the result is kAccepted. The other results
 * move the focus to a control of the axis page.
 */
#include "WSource/Dialogs/CWinGraphHistogramOptionsMultiDlg.h"

#include "GSource/Core/GHelp.h"
#include "WSource/Dialogs/CWinAxisScaleControls.h"
#include "WSource/Dialogs/CWinGraphHistogramOptionsDlg.h"
#include "WSource/Dialogs/CWinHistogramAxisOptionsDlg.h"
#include "WSource/Dialogs/SheetFocus.h"

int CWinGraphHistogramOptionsMultiDlg::s_nLastPage = 0;

namespace {
// Must match the place of the second AddPage call in SetOptions; help and focus both depend on it.
constexpr int kAxisPage = 1;
// The histogram's page, at the section about the active page of the sheet.
constexpr GHelpTopic kHelpTopic = GHelpTopic::kHistogramOptions;
constexpr const char* kGraphPageHelpSection = "graphpage";
constexpr const char* kAxisPageHelpSection = "axespage";
}  // namespace

CWinGraphHistogramOptionsMultiDlg::CWinGraphHistogramOptionsMultiDlg(
    const std::string& caption, GraphOptionsCheck<GHistogramGraphOptions> check)
    : CWinSmartPropertySheet(caption), m_Check(std::move(check)),
      m_pGraphPage(new CWinGraphHistogramOptionsDlg), m_pAxisPage(new CWinHistogramAxisOptionsDlg)
{}

void CWinGraphHistogramOptionsMultiDlg::SetOptions(GHistogramGraphOptions options)
{
    AddPage(m_pGraphPage, tr("Histogram Graph Options"));
    AddPage(m_pAxisPage, tr("Bin and Counts Options"));
    m_Options = std::move(options);
    m_pGraphPage->SetGraphPart(m_Options.graph);
    // The braces fill AxesPart in order, bin first and then counts.
    m_pAxisPage->SetAxesPart({m_Options.bin, m_Options.counts});
    SetActivePage(s_nLastPage);
}

void CWinGraphHistogramOptionsMultiDlg::OpenHelpTopic()
{
    // An index other than the axis page, -1 included, opens the graph section.
    ShowHelp(kHelpTopic,
             GetActiveIndex() == kAxisPage ? kAxisPageHelpSection : kGraphPageHelpSection);
}

bool CWinGraphHistogramOptionsMultiDlg::CollectPages()
{
    // The active page's part lags behind its controls until OnKillActive stores them. If the page
    // refuses, m_Options keeps its old values.
    if (CWinSmartPropertyPage* page = GetActivePage(); page != nullptr && !page->OnKillActive())
        return false;
    m_Options.graph = m_pGraphPage->GetGraphPart();
    const CWinHistogramAxisOptionsDlg::AxesPart axes = m_pAxisPage->GetAxesPart();
    m_Options.bin = axes.bin;
    m_Options.counts = axes.counts;
    return true;
}

void CWinGraphHistogramOptionsMultiDlg::accept()
{
    // Remembered at every press, so a refused OK followed by Cancel reopens on this page.
    s_nLastPage = GetActiveIndex();
    if (!CollectPages())
        return;
    switch (RunGraphOptionsCheck(m_Check, m_Options, HistogramOptionCheck::kAccepted)) {
    case HistogramOptionCheck::kAccepted: break;
    case HistogramOptionCheck::kBadBinSize:
        // The page is named along with the control because OK may have been pressed on the graph
        // page, where this control is not shown.
        FocusSheetControl(this, kAxisPage, CWinHistogramAxisOptionsDlg::kBinSizeID);
        return;
    case HistogramOptionCheck::kBadBinStart:
        FocusSheetControl(this, kAxisPage, CWinHistogramAxisOptionsDlg::kBinStartID);
        return;
    default: FocusSheetControl(this, kAxisPage, CWinHistogramAxisOptionsDlg::kColumnsID); return;
    }
    // Only the limits of the bin axis pass through this; the counts options stay as they were
    // collected.
    CWinAxisScaleControls::ForgetUnreadLimits(&m_Options.bin.minimumSet, m_Options.bin.minimum,
                                              &m_Options.bin.maximumSet, m_Options.bin.maximum);
    QDialog::accept();
}
