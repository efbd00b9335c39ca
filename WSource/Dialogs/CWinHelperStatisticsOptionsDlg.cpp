/*
 * Runs one statistics record through the shared result box dialog: SetOptions copies it and shows
 * font, colour and precision, and accept reads the three back into that copy before the base class
 * accept, ready for GetOptions.
 */
#include "WSource/Dialogs/CWinHelperStatisticsOptionsDlg.h"

namespace {
constexpr GHelpTopic kHelpTopic = GHelpTopic::kStatisticsOptions;
}  // namespace

CWinHelperStatisticsOptionsDlg::CWinHelperStatisticsOptionsDlg(QWidget* parent)
    : CWinResultBoxOptionsDlg(kTemplateID, kHelpTopic, tr("Statistics Object Options"),
                              {1620, 1622, 1627, 1629, 1931, 1932, 1933},
                              tr("D&isplayed Precision:"), parent)
{}

void CWinHelperStatisticsOptionsDlg::SetOptions(const GStatisticsOptions& options)
{
    m_Options = options;
    ShowFont(options);
    ShowColorAndPrecision(options);
}

void CWinHelperStatisticsOptionsDlg::accept()
{
    ReadFont(&m_Options);
    ReadColorAndPrecision(&m_Options);
    CWinResultBoxOptionsDlg::accept();
}
