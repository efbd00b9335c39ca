/*
 * Shows a fixed text under the link button borrowed from CAboutDlg, which keeps the address and
 * its failure message in one place.
 */
#include "WSource/Shell/CAboutQuorvaneDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "WSource/Shell/CAboutDlg.h"

CAboutQuorvaneDlg::CAboutQuorvaneDlg(QWidget* parent) : QDialog(parent)
{
    // QDialog takes no template id, so the id is set here as the object name.
    setObjectName(QString::number(kTemplateID));
    setWindowTitle(tr("About Quorvane"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CAboutDlg::MakeLinkButton(this));
    auto* description = new QLabel(tr("Quorvane makes software for science classrooms: programs "
                                      "that collect measurements from sensors and calculators "
                                      "and help students make sense of them."),
                                   this);
    // The description is one long string; without wrapping it would stretch the dialog to a single
    // line.
    description->setWordWrap(true);
    layout->addWidget(description);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}
