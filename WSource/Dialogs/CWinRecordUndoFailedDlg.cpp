/*
 * Warns that undo information could not be stored and asks whether to cancel the action or go on
 * without it. Each exec starts on Cancel Action, and both ways of closing pass through ReadChoice,
 * which turns the radio buttons into m_nChoice. The answer therefore lies in that member and does
 * not depend on whether the dialog was accepted or rejected.
 */
#include "WSource/Dialogs/CWinRecordUndoFailedDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "GSource/Core/GHelp.h"
#include "GSource/Core/GRecordUndoFailedDialog.h"
#include "WSource/Dialogs/DialogButtonRow.h"
#include "WSource/Dialogs/DialogControls.h"

namespace {

constexpr int kHelpButtonID = 2358;

QLabel* Paragraph(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Without word wrap each paragraph would be one very long line and stretch the dialog.
    label->setWordWrap(true);
    return label;
}

}  // namespace

CWinRecordUndoFailedDlg::CWinRecordUndoFailedDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_nChoice(GRecordUndoFailedChoice::kCancelAction),
      m_pCancelAction(NamedControl(new QRadioButton(tr("&Cancel Action"), this), 1346)),
      m_pProceed(NamedControl(new QRadioButton(tr("&Proceed (without undo)"), this), 1349))
{
    // This class derives from QDialog directly, so it sets its template number as object name
    // itself.
    setObjectName(QString::number(kTemplateID));
    setWindowTitle(tr("Warning: Low memory"));
    auto* help = NamedControl(new QPushButton(tr("&Help"), this), kHelpButtonID);
    // Push buttons in a QDialog are auto-default; turning that off keeps Enter from opening the
    // help.
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(kHelpTopic, kHelpSection); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Paragraph(
        tr("There was not enough free memory to generate the information needed to undo this "
           "action.  You can choose to cancel the action or to proceed without storing undo "
           "information."),
        this));
    layout->addWidget(Paragraph(
        tr("To try and save memory, all Undo and Redo functionality has been disabled.  You must "
           "restart this application to restore this functionality."),
        this));
    layout->addWidget(Paragraph(tr("We strongly recommend that you save any open files and close "
                                   "any open applications. "),
                                this));
    layout->addWidget(Paragraph(
        tr("If you frequently get this warning, try lowering the number of Undo Levels. This can "
           "be done in the Preferences dialog found on the File menu."),
        this));
    layout->addWidget(m_pCancelAction, 0, Qt::AlignHCenter);
    layout->addWidget(m_pProceed, 0, Qt::AlignHCenter);
    // No help button is passed to the row, because this dialog adds its own, which opens a given
    // section of the topic.
    auto* buttons = MakeDialogButtonRow(this, nullptr, false);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    setMinimumWidth(400);
}

int CWinRecordUndoFailedDlg::exec()
{
    InitControls();
    return QDialog::exec();
}

void CWinRecordUndoFailedDlg::InitControls()
{
    // Radio buttons with the same parent exclude each other, so checking this one already clears
    // Proceed. The order matters: Qt does not let the checked button of such a group be unchecked
    // directly.
    m_pCancelAction->setChecked(true);
    m_pProceed->setChecked(false);
}

void CWinRecordUndoFailedDlg::ReadChoice()
{
    // If neither button were checked, m_nChoice would keep its value, which the constructor starts
    // at kCancelAction.
    if (m_pCancelAction->isChecked())
        m_nChoice = GRecordUndoFailedChoice::kCancelAction;
    if (m_pProceed->isChecked())
        m_nChoice = GRecordUndoFailedChoice::kProceedWithoutUndo;
}

void CWinRecordUndoFailedDlg::accept()
{
    ReadChoice();
    QDialog::accept();
}

void CWinRecordUndoFailedDlg::reject()
{
    // Escape ends up here, and the selected button still counts: with Proceed selected, the choice
    // is kProceedWithoutUndo.
    ReadChoice();
    QDialog::reject();
}
