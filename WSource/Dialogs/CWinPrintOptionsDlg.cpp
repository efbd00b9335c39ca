/*
 * Edits a copy of the footer options. SetFooterOptions comes before exec, which loads the copy
 * into the controls; accept writes it back for GetFooterOptions. The footer box governs the other
 * five controls, both when it is clicked and when the dialog is filled.
 */
#include "WSource/Dialogs/CWinPrintOptionsDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "GSource/Core/GHelp.h"
#include "WSource/Dialogs/DialogButtonRow.h"
#include "WSource/Dialogs/DialogControls.h"

CWinPrintOptionsDlg::CWinPrintOptionsDlg(QWidget* parent)
    : CWinSmartDialog(kTemplateID, parent),
      m_pShowFooter(NamedControl(new QCheckBox(tr("&Footer:"), this), 1773)),
      m_pName(NamedControl(new QLineEdit(this), 1770)),
      m_pComment(NamedControl(new QLineEdit(this), 1771)),
      m_pDate(NamedControl(new QCheckBox(tr("&Date"), this), 1772)),
      m_pPageTitle(NamedControl(new QCheckBox(tr("Page &Title"), this), 1774)),
      m_pPageNumber(NamedControl(new QCheckBox(tr("Page N&umber"), this), 1775))
{
    setWindowTitle(tr("Printing Options"));
    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(m_pShowFooter, 0, 0, 1, 2);
    grid->addWidget(MakeBuddyLabel(tr("&Name:"), m_pName, this), 1, 0);
    grid->addWidget(m_pName, 1, 1);
    grid->addWidget(MakeBuddyLabel(tr("&Comment:"), m_pComment, this), 2, 0);
    grid->addWidget(m_pComment, 2, 1);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(m_pDate);
    boxes->addWidget(m_pPageTitle);
    boxes->addWidget(m_pPageNumber);
    grid->addLayout(boxes, 3, 0, 1, 2);
    m_pName->setMinimumWidth(240);
    // The clicked signal comes from the user's clicks and not from setChecked, so InitControls
    // calls the same method itself.
    connect(m_pShowFooter, &QCheckBox::clicked, this, [this] { UpdateFooterControls(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(MakeDialogButtonRow(this, MakeHelpButton(), true));
}

void CWinPrintOptionsDlg::OpenHelpTopic() { ShowHelp(kHelpTopic); }

int CWinPrintOptionsDlg::exec()
{
    InitControls();
    return CWinSmartDialog::exec();
}

void CWinPrintOptionsDlg::InitControls()
{
    m_pShowFooter->setChecked(m_Options.ShowFooter);
    m_pName->setText(QString::fromStdString(m_Options.FooterName));
    m_pComment->setText(QString::fromStdString(m_Options.FooterComment));
    m_pDate->setChecked(m_Options.ShowFooterDate);
    m_pPageTitle->setChecked(m_Options.ShowFooterPageTitle);
    m_pPageNumber->setChecked(m_Options.ShowFooterPageNumber);
    // Must follow the setChecked call for the footer box, whose state it reads.
    UpdateFooterControls();
}

void CWinPrintOptionsDlg::UpdateFooterControls()
{
    const bool footer = m_pShowFooter->isChecked();
    // The list type is spelled out because the pointers are of different widget classes and a bare
    // braced list would not deduce a common type. A new footer control has to be added here to
    // follow the box.
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_pName, m_pComment, m_pDate, m_pPageTitle, m_pPageNumber})
        control->setEnabled(footer);
}

void CWinPrintOptionsDlg::accept()
{
    // All six fields are read whatever the footer box says: with it unchecked and a name typed,
    // ShowFooter is false and FooterName still holds the name, ready for when the footer is
    // switched on again.
    m_Options.ShowFooter = m_pShowFooter->isChecked();
    m_Options.FooterName = m_pName->text().toStdString();
    m_Options.FooterComment = m_pComment->text().toStdString();
    m_Options.ShowFooterDate = m_pDate->isChecked();
    m_Options.ShowFooterPageTitle = m_pPageTitle->isChecked();
    m_Options.ShowFooterPageNumber = m_pPageNumber->isChecked();
    CWinSmartDialog::accept();
}
