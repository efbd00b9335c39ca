/*
 * Offers a list of names and reduces it to the one chosen. The caller fills the public members,
 * calls Fill, runs the dialog and finds the choice as the single element of m_Names. Cancelling
 * leaves m_Names as it was.
 */
#include "WSource/Dialogs/CWinSelectOneNameDlg.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "GSource/Core/GHelp.h"
#include "WSource/Dialogs/DialogButtons.h"
#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Shell/PlainText.h"

namespace {
constexpr GHelpTopic kHelpTopic = GHelpTopic::kSelectOneName;
}  // namespace

CWinSelectOneNameDlg::CWinSelectOneNameDlg(QWidget* parent)
    : CWinSmartDialog(kTemplateID, parent), m_pList(NamedControl(new QListWidget(this), kListID))
{
    setWindowTitle(tr("Select One Column"));
    QDialogButtonBox* buttons = MakeOkCancelButtons(this, nullptr);
    m_pOK = buttons->button(QDialogButtonBox::Ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pList);
    layout->addWidget(buttons);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    // Keeps OK in step with the selection, including the initial one that Fill makes.
    connect(m_pList, &QListWidget::itemSelectionChanged, this,
            [this] { m_pOK->setEnabled(!m_pList->selectedItems().isEmpty()); });
    m_pOK->setEnabled(false);
}

void CWinSelectOneNameDlg::Fill()
{
    if (!m_Caption.empty())
        PlainText::SetWindowTitle(this, ToQString(m_Caption));
    m_pList->clear();
    for (const std::string& name : m_Names)
        m_pList->addItem(ToQString(name));
    // A row outside the list selects nothing, so OK stays disabled until the user picks a name.
    m_pList->setCurrentRow(m_nInitialSelection);
}

void CWinSelectOneNameDlg::OpenHelpTopic() { ShowHelp(kHelpTopic); }

void CWinSelectOneNameDlg::accept()
{
    const QList<QListWidgetItem*> selected = m_pList->selectedItems();
    if (selected.isEmpty())
        return;
    // Fill adds the names in order, so a list row is also the index into m_Names.
    const std::string chosen = m_Names[m_pList->row(selected.front())];
    m_Names = {chosen};
    CWinSmartDialog::accept();
}
