#include "WSource/Dialogs/CWinHelperExamineOptionsDlg.h"

namespace {
constexpr int kHelpTopic = 20;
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
