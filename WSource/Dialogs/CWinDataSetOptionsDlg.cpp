/*
 * Edits a private copy of one data set's options, so the caller's struct is never touched
 * directly. SetOptions takes the copy and fills the controls, accept() writes the two editable
 * texts back into it and has GDataSet check it, and the caller fetches the result with GetOptions
 * once the dialog was accepted.
 */
#include "WSource/Dialogs/CWinDataSetOptionsDlg.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "GSource/Core/GHelp.h"
#include "GSource/Data/GDataSet.h"
#include "WSource/Dialogs/DialogButtons.h"

#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Shell/PlainText.h"
#include <QDialogButtonBox>

namespace {
constexpr int kCreatedID = 1684;
constexpr int kSourceID = 1686;
constexpr GHelpTopic kHelpTopic = GHelpTopic::kDataSetOptions;
// Answers of the name check that send the user back to the name.
constexpr int kEmptyName = 1;
constexpr int kNameTakenDeclined = 2;
}  // namespace

CWinDataSetOptionsDlg::CWinDataSetOptionsDlg(QWidget* parent)
    : CWinSmartDialog(kTemplateID, parent), m_pName(NamedControl(new QLineEdit(this), kNameID)),
      m_pComments(NamedControl(new QPlainTextEdit(this), kCommentsID)),
      m_pCreated(NamedControl(PlainText::Label(this), kCreatedID)),
      m_pSource(NamedControl(PlainText::Label(this), kSourceID))
{
    setWindowTitle(tr("Data Set Options"));
    m_pComments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* form = new QFormLayout;
    form->addRow(MakeBuddyLabel(tr("&Name:"), m_pName, this), m_pName);
    form->addRow(MakeBuddyLabel(tr("&Comments:"), m_pComments, this), m_pComments);
    form->addRow(new QLabel(tr("Created:"), this), m_pCreated);
    form->addRow(new QLabel(tr("Source:"), this), m_pSource);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(MakeOkCancelButtons(this, MakeHelpButton()));
}

void CWinDataSetOptionsDlg::SetOptions(const GDataSetOptions& options)
{
    // The whole struct is kept, not only the shown texts, so that GetOptions also returns the
    // fields that have no edit here, such as the creation time and the source name.
    m_Options = options;
    m_pName->setText(ToQString(options.m_Name));
    m_pComments->setPlainText(ToQString(options.m_Comments));
    m_pCreated->setText(ToQString(options.m_CreationTime));
    m_pSource->setText(ToQString(options.m_SourceName));
}

void CWinDataSetOptionsDlg::OpenHelpTopic() { ShowHelp(kHelpTopic); }

void CWinDataSetOptionsDlg::accept()
{
    // The check takes the struct, so the texts go into m_Options first. After a refusal m_Options
    // therefore holds the refused name, and the next OK overwrites it.
    m_Options.m_Name = ToStdString(m_pName->text());
    m_Options.m_Comments = ToStdString(m_pComments->toPlainText());
    const int answer = GDataSet::ValidateOptions(m_Options);
    // Answers 1 and 2 skip the base accept() and so leave the dialog running; with another answer,
    // such as 0, it closes.
    if (answer == kEmptyName || answer == kNameTakenDeclined) {
        m_pName->setFocus();
        m_pName->selectAll();
        return;
    }
    CWinSmartDialog::accept();
}
