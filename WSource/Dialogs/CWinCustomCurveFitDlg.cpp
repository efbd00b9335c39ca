/*
 * Takes one typed expression and hands it over only once it passes the curve-fit check. The caller
 * sets a start text, runs the dialog and reads the result with GetText after acceptance. The check
 * works on a copy of the edit's text, so a refused expression changes neither the edit nor the
 * stored text.
 */
#include "WSource/Dialogs/CWinCustomCurveFitDlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "GSource/Core/GHelp.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Graphs/GUIHelperDataCurveFit.h"
#include "GSource/Math/GExpressionChecks.h"
#include "WSource/Dialogs/DialogButtons.h"
#include "WSource/Dialogs/DialogControls.h"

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
    // Stored here as well as in the edit, so GetText gives the start text until accept replaces it
    // with the tidied one.
    m_Text = text;
    m_pExpression->setText(ToQString(text));
}

void CWinCustomCurveFitDlg::OpenHelpTopic() { ShowHelp(kHelpTopic, kHelpSection); }

void CWinCustomCurveFitDlg::accept()
{
    std::string text = ToStdString(m_pExpression->text());
    // Tidied as a fit: a coefficient written before "(" is not made a factor of it.
    NormalizeCustomCurveFit(text);
    // The box shows why the expression cannot be fitted; 3 means it can.
    if (GUIHelperDataCurveFit::ValidateCustomExpression(text) != 3) {
        m_pExpression->setFocus();
        return;
    }
    m_Text = text;
    CWinSmartDialog::accept();
}
