#include "WSource/Dialogs/CWinSelectNamesDlg.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QVBoxLayout>

#include "GSource/Core/GHelp.h"
#include "GSource/Core/GMessageBoxes.h"
#include "Resources/StringIDs.h"
#include "WSource/Dialogs/DialogButtons.h"
#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Shell/PlainText.h"

namespace {
constexpr GHelpTopic kHelpTopic = GHelpTopic::kSelectOneName;
// Room in a title bar for its icon and its buttons, in pixels.
constexpr int kTitleBarButtonsWidth = 140;
}  // namespace

CWinSelectNamesDlg::CWinSelectNamesDlg(QWidget* parent)
    : CWinSmartDialog(kTemplateID, parent), m_pList(NamedControl(new QListWidget(this), kListID))
{
    setWindowTitle(tr("Select One Or More Columns"));
    FitWidthToTitle();
    // As in a file chooser: a click picks one row, Shift+click a range, Ctrl+click adds a row.
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pList);
    layout->addWidget(MakeOkCancelButtons(this, nullptr));
    // The double click's first press has picked its row by now (with Ctrl, added it); the rows
    // selected then are the choice.
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

// The window manager elides a title wider than the window: the dialog is made wide enough for
// its title and the title bar's buttons.
void CWinSelectNamesDlg::FitWidthToTitle()
{
    const int title = fontMetrics().horizontalAdvance(windowTitle());
    setMinimumWidth(std::max(minimumWidth(), title + kTitleBarButtonsWidth));
}

void CWinSelectNamesDlg::Fill()
{
    if (!m_Caption.empty())
        PlainText::SetWindowTitle(this, ToQString(m_Caption));
    FitWidthToTitle();
    m_pList->clear();
    for (const std::string& name : m_Names)
        m_pList->addItem(ToQString(name));
    if (QListWidgetItem* first = m_pList->item(m_nInitialSelection))
        first->setSelected(true);
}

void CWinSelectNamesDlg::OpenHelpTopic() { ShowHelp(kHelpTopic); }

void CWinSelectNamesDlg::accept()
{
    std::vector<std::string> chosen;
    for (int row = 0; row < m_pList->count(); ++row)
        if (m_pList->item(row)->isSelected())
            chosen.push_back(m_Names[row]);
    if (chosen.empty()) {
        MessageBoxOK(GStringID::kNothingSelectedMessage);
        return;
    }
    m_Names = std::move(chosen);
    CWinSmartDialog::accept();
}
