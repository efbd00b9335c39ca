/*
 * Edits one curve fit record through the shared result box dialog plus an uncertainty box of its
 * own. SetOptions copies the record and fills the controls. accept reads them back into that same
 * copy before passing on to the base class, and GetOptions then returns the result.
 */
#include "WSource/Dialogs/CWinHelperCurveFitOptionsDlg.h"

#include <QVBoxLayout>

#include "WSource/Dialogs/CWinTriStateBox.h"

namespace {
constexpr GHelpTopic kHelpTopic = GHelpTopic::kCurveFitOptions;
}  // namespace

CWinHelperCurveFitOptionsDlg::CWinHelperCurveFitOptionsDlg(QWidget* parent)
    : CWinResultBoxOptionsDlg(kTemplateID, kHelpTopic, tr("Curve Fit Options"),
                              {1941, 1942, 1947, 1948, 1943, 1944, 1945},
                              tr("Displayed Precision:"), parent),
      m_pShowUncertainty(new CWinTriStateBox(tr("Show &Uncertainity"), kShowUncertaintyID, this))
{
    OwnControlsLayout()->addWidget(m_pShowUncertainty);
}

void CWinHelperCurveFitOptionsDlg::SetOptions(const GCurveFitOptions& options)
{
    m_Options = options;
    ShowFont(options);
    ShowColorAndPrecision(options);
    m_pShowUncertainty->SetTriState(options.showUncertaintySet, options.showUncertainty);
    m_pShowUncertainty->setEnabled(!options.uncertaintyUnavailable);
}

void CWinHelperCurveFitOptionsDlg::accept()
{
    ReadFont(&m_Options);
    ReadColorAndPrecision(&m_Options);
    // A disabled box is not read, so the record keeps the uncertainty flag and value that
    // SetOptions received.
    if (m_pShowUncertainty->isEnabled())
        m_pShowUncertainty->GetTriState(&m_Options.showUncertaintySet, &m_Options.showUncertainty);
    CWinResultBoxOptionsDlg::accept();
}
