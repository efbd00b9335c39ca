/*
 * Runs one integral record through the shared result box dialog: SetOptions copies it and shows
 * font, colour and precision, and accept reads the three back into that copy before the base class
 * accept, ready for GetOptions.
 */
#include "WSource/Dialogs/CWinHelperIntegralOptionsDlg.h"

namespace {
constexpr GHelpTopic kHelpTopic = GHelpTopic::kIntegralOptions;
}  // namespace

CWinHelperIntegralOptionsDlg::CWinHelperIntegralOptionsDlg(QWidget* parent)
    : CWinResultBoxOptionsDlg(kTemplateID, kHelpTopic, tr("Integral Options"),
                              {1951, 1952, 1953, 1954, 1955, 1956, 1957},
                              tr("D&isplayed Precision:"), parent)
{}

void CWinHelperIntegralOptionsDlg::SetOptions(const GIntegralOptions& options)
{
    m_Options = options;
    ShowFont(options);
    ShowColorAndPrecision(options);
}

void CWinHelperIntegralOptionsDlg::accept()
{
    ReadFont(&m_Options);
    ReadColorAndPrecision(&m_Options);
    CWinResultBoxOptionsDlg::accept();
}
