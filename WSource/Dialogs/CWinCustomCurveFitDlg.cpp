#include "WSource/Dialogs/CWinCustomCurveFitDlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "GSource/Core/GHelp.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Data/GDataWorldExpressionChecks.h"
#include "WSource/Dialogs/DialogButtons.h"
#include "WSource/Dialogs/DialogControls.h"

namespace {

// "Please type an expression."
constexpr int kEmptyExpressionString = 20823;

// Shows why the expression cannot be fitted; true when it can.
bool AcceptCustomExpression(const std::string& text)
{
    if (text.empty()) {
        MessageBoxOK(kEmptyExpressionString);
        return false;
    }
    const std::string error = ValidateCustomCurveFit(text);
    if (!error.empty()) {
        MessageBoxOK(error);
        return false;
    }
    return true;
}

}  // namespace

CWinCustomCurveFitDlg::CWinCustomCurveFitDlg(QWidget* parent)
    : CWinSmartDialog(kTemplateID, parent),
      m_pExpression(NamedControl(new QLineEdit(this), kExpressionID))
{
    setWindowTitle(tr("User Defined Function"));
    m_pExpression->setMinimumWidth(280);
    auto* group = new QGroupBox(tr("&Define Custom Function:"), this);
    auto* row = new QHBoxLayout(group);
    row->addWidget(MakeBuddyLabel(tr("f(x) ="), m_pExpression, group));
    row->addWidget(m_pExpression, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(MakeOkCancelButtons(this, MakeHelpButton()));
}

void CWinCustomCurveFitDlg::SetText(const std::string& text)
{
    m_Text = text;
    m_pExpression->setText(ToQString(text));
}

void CWinCustomCurveFitDlg::OpenHelpTopic() { ShowHelp(kHelpTopic); }

void CWinCustomCurveFitDlg::accept()
{
    std::string text = ToStdString(m_pExpression->text());
    NormalizeColumnExpression(text);
    if (!AcceptCustomExpression(text)) {
        m_pExpression->setFocus();
        return;
    }
    m_Text = text;
    CWinSmartDialog::accept();
}
