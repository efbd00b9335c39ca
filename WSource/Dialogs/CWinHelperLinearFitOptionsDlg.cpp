/*
 * Edits one linear fit record through the shared result box dialog plus two standard deviation
 * boxes of its own. SetOptions copies the record and fills the controls, and accept reads them
 * back into the same copy before the base class accept. GetOptions returns that copy.
 */
#include "WSource/Dialogs/CWinHelperLinearFitOptionsDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "WSource/Dialogs/CWinTriStateBox.h"

namespace {
constexpr GHelpTopic kHelpTopic = GHelpTopic::kLinearFitOptions;
}  // namespace

CWinHelperLinearFitOptionsDlg::CWinHelperLinearFitOptionsDlg(QWidget* parent)
    : CWinResultBoxOptionsDlg(kTemplateID, kHelpTopic, tr("Linear Fit Options"),
                              {1934, 1935, 1949, 1950, 1936, 1937, 1938},
                              tr("Displayed Precision:"), parent),
      m_pSlope(new CWinTriStateBox(tr("Slope"), kSlopeID, this)),
      m_pIntercept(new CWinTriStateBox(tr("Y-Intercept"), kInterceptID, this))
{
    auto* group = new QGroupBox(tr("Standard Deviations:"), this);
    auto* row = new QHBoxLayout(group);
    row->addWidget(m_pSlope);
    row->addWidget(m_pIntercept);
    OwnControlsLayout()->addWidget(group);
}

void CWinHelperLinearFitOptionsDlg::SetOptions(const GCurveFitOptions& options)
{
    m_Options = options;
    ShowFont(options);
    ShowColorAndPrecision(options);
    // Each box takes a pair: whether the value is set at all, and the value itself.
    m_pSlope->SetTriState(options.showSlopeStdDevSet, options.showSlopeStdDev);
    m_pIntercept->SetTriState(options.showInterceptStdDevSet, options.showInterceptStdDev);
}

void CWinHelperLinearFitOptionsDlg::accept()
{
    ReadFont(&m_Options);
    ReadColorAndPrecision(&m_Options);
    // Both halves of each pair are written back, so a box can return its value as not set.
    m_pSlope->GetTriState(&m_Options.showSlopeStdDevSet, &m_Options.showSlopeStdDev);
    m_pIntercept->GetTriState(&m_Options.showInterceptStdDevSet, &m_Options.showInterceptStdDev);
    CWinResultBoxOptionsDlg::accept();
}
