/*
 * Runs a font-only legend record through the shared result box dialog: SetOptions copies it and
 * shows its font, and accept reads the font back into that copy for GetOptions.
 */
#include "WSource/Dialogs/CWinHelperLegendOptionsDlg.h"

namespace {
constexpr GHelpTopic kHelpTopic = GHelpTopic::kLegendOptions;
}  // namespace

CWinHelperLegendOptionsDlg::CWinHelperLegendOptionsDlg(QWidget* parent)
    : CWinResultBoxOptionsDlg(kTemplateID, kHelpTopic, tr("Legend Object Options"), {1929, 1930},
                              QString(), parent)
{}

void CWinHelperLegendOptionsDlg::SetOptions(const GLegendOptions& options)
{
    m_Options = options;
    ShowFont(options);
}

void CWinHelperLegendOptionsDlg::accept()
{
    ReadFont(&m_Options);

    CWinResultBoxOptionsDlg::accept();
}
