/*
 * Runs two pages over one options record. SetOptions gives each page its part of m_Options, and
 * CollectPages puts the parts together again. On OK the record is collected and checked, and only
 * a record that passes has its limits tidied and closes the sheet.
 */
#include "WSource/Dialogs/CWinGraphCartesianOptionsMultiDlg.h"

#include "GSource/Core/GHelp.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "WSource/Dialogs/CWinAxisScaleControls.h"
#include "WSource/Dialogs/CWinCartesianAxisOptionsDlg.h"
#include "WSource/Dialogs/CWinGraphCartesianOptionsDlg.h"
#include "WSource/Dialogs/SheetFocus.h"

// Static, so the page number outlives the sheet and is shared by the sheets of this class.
int CWinGraphCartesianOptionsMultiDlg::s_nLastPage = 0;

namespace {
constexpr int kAxesPage = 1;
// Indexed by page, so the order must follow the AddPage calls in SetOptions.
constexpr GHelpTopic kHelpTopics[] = {GHelpTopic::kCartesianGraphOptions, GHelpTopic::kXYOptions};

void ForgetUnreadLimits(GCartesianAxesOptions* axes)
{
    CWinAxisScaleControls::ForgetUnreadLimits(&axes->x.minimumSet, axes->x.minimum,
                                              &axes->x.maximumSet, axes->x.maximum);
    CWinAxisScaleControls::ForgetUnreadLimits(&axes->y.minimumSet, axes->y.minimum,
                                              &axes->y.maximumSet, axes->y.maximum);
}
}  // namespace

CWinGraphCartesianOptionsMultiDlg::CWinGraphCartesianOptionsMultiDlg(
    const std::string& caption, GraphOptionsCheck<GCartesianGraphOptions> check)
    : CWinSmartPropertySheet(caption), m_Check(std::move(check)),
      m_pGraphPage(new CWinGraphCartesianOptionsDlg), m_pAxesPage(new CWinCartesianAxisOptionsDlg)
{}

void CWinGraphCartesianOptionsMultiDlg::SetOptions(GCartesianGraphOptions options)
{
    // Call SetOptions once for a sheet, since each call adds both pages. The order here fixes
    // kAxesPage and the order of kHelpTopics.
    AddPage(m_pGraphPage, tr("Graph Options"));
    AddPage(m_pAxesPage, tr("Axes Options"));
    m_Options = std::move(options);
    m_pGraphPage->SetGraphPart(m_Options.graph);
    m_pAxesPage->SetAxesPart(m_Options.axes);
    // Activation comes after both parts are handed over, because a page fills its controls from
    // its part in OnSetActive.
    SetActivePage(s_nLastPage);
}

void CWinGraphCartesianOptionsMultiDlg::OpenHelpTopic()
{
    const int page = GetActiveIndex();
    // An index outside the table, such as -1 for no page, opens the introduction.
    ShowHelp(page >= 0 && page < 2 ? kHelpTopics[page] : GHelpTopic::kHelpIntro);
}

bool CWinGraphCartesianOptionsMultiDlg::CollectPages()
{
    // What the user typed on the active page reaches its part only through OnKillActive; without
    // this call the old values would be collected. A refusal leaves m_Options untouched.
    if (CWinSmartPropertyPage* page = GetActivePage(); page != nullptr && !page->OnKillActive())
        return false;
    m_Options.graph = m_pGraphPage->GetGraphPart();
    m_Options.axes = m_pAxesPage->GetAxesPart();
    return true;
}

void CWinGraphCartesianOptionsMultiDlg::FocusRefusedLimit(int controlID)
{
    // The sheet stays on its page; refilling the axes page would replace what was typed there.
    if (GetActiveIndex() == kAxesPage)
        FocusSheetControl(this, kAxesPage, controlID);
}

void CWinGraphCartesianOptionsMultiDlg::accept()
{
    if (!CollectPages())
        return;
    switch (RunGraphOptionsCheck(m_Check, m_Options)) {
    case kOptionsProblemNone: break;
    case kOptionsProblemXLimitsEqual:
        FocusRefusedLimit(CWinCartesianAxisOptionsDlg::kLeftID);
        return;
    case kOptionsProblemYLimitsEqual:
        FocusRefusedLimit(CWinCartesianAxisOptionsDlg::kBottomID);
        return;
    // Other problems keep the sheet open and leave the focus where it is.
    default: return;
    }
    // Done after the check, which therefore sees the limits as the pages stored them.
    ForgetUnreadLimits(&m_Options.axes);
    s_nLastPage = GetActiveIndex();
    QDialog::accept();
}
