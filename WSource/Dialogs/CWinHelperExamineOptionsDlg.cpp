/*
 * Runs a font-only record through the shared result box dialog: SetOptions copies it and shows its
 * font, and accept reads the font back into that copy for GetOptions.
 */
#include "WSource/Dialogs/CWinHelperExamineOptionsDlg.h"

namespace {
constexpr GHelpTopic kHelpTopic = GHelpTopic::kExamineOptions;
}  // namespace

CWinHelperExamineOptionsDlg::CWinHelperExamineOptionsDlg(QWidget* parent)
    : CWinResultBoxOptionsDlg(kTemplateID, kHelpTopic, tr("Examine Options"), {1927, 1928},
                              QString(), parent)
{}

void CWinHelperExamineOptionsDlg::SetOptions(const GPointsTangentOptions& options)
{
    m_Options = options;
    ShowFont(options);
}

void CWinHelperExamineOptionsDlg::accept()
{
    ReadFont(&m_Options);

    CWinResultBoxOptionsDlg::accept();
}
