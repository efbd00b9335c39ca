/*
 * Lets the user pick a sort column and a direction. SetOptions copies the caller's options into
 * m_Options and shows them; accept writes the direction and column into that copy, which
 * GetOptions returns. Cancelling therefore leaves the copy as SetOptions received it.
 */
#include "WSource/Dialogs/CWinSortDataSetDlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "GSource/Core/GHelp.h"
#include "GSource/Core/GResourceStrings.h"
#include "Resources/StringIDs.h"
#include "WSource/Dialogs/DialogButtons.h"
#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Shell/PlainText.h"

namespace {
constexpr GHelpTopic kHelpTopic = GHelpTopic::kSortDataSet;
}  // namespace

CWinSortDataSetDlg::CWinSortDataSetDlg(QWidget* parent)
    : CWinSmartDialog(kTemplateID, parent),
      m_pAscending(NamedControl(new QRadioButton(tr("&Ascending"), this), kAscendingID)),
      m_pDescending(NamedControl(new QRadioButton(tr("&Descending"), this), kDescendingID)),
      m_pColumns(NamedControl(new QListWidget(this), kColumnsID)), m_pOK(nullptr)
{
    setWindowTitle(tr("Sort Data Set"));
    auto* group = new QGroupBox(tr("&Column To Sort On"), this);
    auto* groupLayout = new QVBoxLayout(group);
    m_pColumns->setParent(group);
    groupLayout->addWidget(m_pColumns);
    auto* direction = new QHBoxLayout;
    direction->addWidget(m_pAscending);
    direction->addWidget(m_pDescending);
    QDialogButtonBox* buttons = MakeOkCancelButtons(this, MakeHelpButton());
    m_pOK = buttons->button(QDialogButtonBox::Ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(direction);
    layout->addWidget(group);
    layout->addWidget(buttons);
    connect(m_pColumns, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    // Follows the current row, which is also what accept reads, rather than the selection; row -1
    // means there is no current column.
    connect(m_pColumns, &QListWidget::currentRowChanged, this,
            [this](int row) { m_pOK->setEnabled(row >= 0); });
    m_pOK->setEnabled(false);
}

// Call this before running the dialog: until then the list is empty and neither direction is
// checked.
void CWinSortDataSetDlg::SetOptions(const GSortDataSetOptions& options)
{
    m_Options = options;
    PlainText::SetWindowTitle(
        this, ToQString(LoadResourceString(GStringID::kSortCaption) + " " + options.m_DataSetName));
    (options.m_bAscending ? m_pAscending : m_pDescending)->setChecked(true);
    m_pColumns->clear();
    for (const std::string& name : options.m_ColumnNames)
        m_pColumns->addItem(ToQString(name));
    // Must follow the filling, since the row has to exist. It starts on the first column whatever
    // m_ChosenColumn holds, and the row change enables OK; with no columns the row stays -1.
    m_pColumns->setCurrentRow(0);
}

void CWinSortDataSetDlg::OpenHelpTopic() { ShowHelp(kHelpTopic); }

void CWinSortDataSetDlg::accept()
{
    // A double click reaches here without passing through the OK button, so the row is checked
    // again before it indexes the names.
    const int row = m_pColumns->currentRow();
    if (row < 0 || row >= static_cast<int>(m_Options.m_ColumnNames.size()))
        return;
    m_Options.m_bAscending = m_pAscending->isChecked();
    m_Options.m_ChosenColumn = m_Options.m_ColumnNames[row];
    CWinSmartDialog::accept();
}
