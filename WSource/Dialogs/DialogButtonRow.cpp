/*
 * Lays out a dialog's closing buttons in a row of its own, naming OK and Cancel by number so that
 * findChild can reach them.
 */
#include "WSource/Dialogs/DialogButtonRow.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include "WSource/Dialogs/DialogControls.h"

namespace {

constexpr int kOKID = 1;
constexpr int kCancelID = 2;

}  // namespace

QHBoxLayout* MakeDialogButtonRow(QDialog* dialog, QPushButton* help, bool withCancel)
{
    auto* row = new QHBoxLayout;
    if (help != nullptr)
        row->addWidget(help);
    // The stretch takes the spare width, which pushes OK and Cancel to the right even when there
    // is no help button.
    row->addStretch();
    auto* ok = NamedControl(new QPushButton(QDialog::tr("OK"), dialog), kOKID);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    row->addWidget(ok);
    if (withCancel) {
        auto* cancel = NamedControl(new QPushButton(QDialog::tr("Cancel"), dialog), kCancelID);
        // Push buttons in a QDialog are auto-default, so without this a focused Cancel would take
        // Enter over from OK.
        cancel->setAutoDefault(false);
        QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
        row->addWidget(cancel);
    }
    // The row has no parent yet; the caller must put it into a layout.
    return row;
}
