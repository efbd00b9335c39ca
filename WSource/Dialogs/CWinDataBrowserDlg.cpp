/*
 * Runs a tool window whose buttons and keys either send requests to the application brain or
 * change the view of the list. The rows come from the data world's child identifiers: the list
 * gets these first, then the expansion and selection if wanted, and RebuildList comes last.
 * Requests are carried out before the send returns, so a handler can use the result or refresh
 * straight after. Key presses on the list and the buttons pass through the event filter first, so
 * Enter, Escape and Delete act alike on both.
 */
#include "WSource/Dialogs/CWinDataBrowserDlg.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "Resources/StringIDs.h"
#include "WSource/Dialogs/DialogControls.h"
#include "WSource/Shell/CWinDBListBox.h"
#include "WSource/Shell/CWinSmartIconButton.h"
#include "WSource/Shell/CWinTavik.h"

namespace {

// Layout: the buttons in a row above the list, which fills the rest with fixed margins.
constexpr int kButtonSize = 26;
constexpr int kMargin = 8;
// The buttons start at 4 and are 26 high, so they end at 30 and leave 6 pixels above the list.
constexpr int kListTop = 36;
constexpr int kDeleteGap = 12;

enum IconKind {
    kIconNewDataSet,
    kIconNewManualColumn,
    kIconNewCalculatedColumn,
    kIconExpandCollapse,
    kIconSelectSameName,
    kIconDelete,
};

// A small table: a header row over three cells.
void DrawTable(QPainter& p, const QRect& r)
{
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.fillRect(r.adjusted(1, 1, 0, -r.height() + 4), QColor(0, 0, 128));
    for (int y = r.top() + 4; y < r.bottom(); y += 4)
        p.drawLine(r.left(), y, r.right(), y);
}

QIcon MakeIcon(int kind)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    switch (kind) {
    case kIconNewDataSet:
        DrawTable(p, QRect(2, 3, 11, 13));
        // Drawn second, so its white fill covers part of the first table and the two look stacked.
        DrawTable(p, QRect(7, 5, 11, 13));
        break;
    case kIconNewManualColumn:
        DrawTable(p, QRect(3, 2, 8, 16));
        p.setPen(QPen(QColor(160, 80, 0), 2));
        p.drawLine(17, 5, 11, 15);
        break;
    case kIconNewCalculatedColumn:
        DrawTable(p, QRect(3, 2, 8, 16));
        p.setFont(QFont(QStringLiteral("Liberation Serif"), 9, QFont::Bold, true));
        p.drawText(QRect(11, 4, 9, 14), Qt::AlignCenter, QStringLiteral("f"));
        break;
    case kIconExpandCollapse:
        p.drawRect(2, 2, 8, 8);
        p.drawLine(4, 6, 8, 6);
        p.drawLine(6, 4, 6, 8);
        p.drawRect(9, 10, 8, 8);
        p.drawLine(11, 14, 15, 14);
        break;
    case kIconSelectSameName:
        p.setFont(QFont(QStringLiteral("Liberation Sans"), 8, QFont::Bold));
        p.fillRect(1, 2, 11, 9, QColor(0, 0, 128));
        p.setPen(Qt::white);
        p.drawText(QRect(1, 1, 11, 11), Qt::AlignCenter, QStringLiteral("A"));
        p.fillRect(8, 10, 11, 9, QColor(0, 0, 128));
        p.drawText(QRect(8, 9, 11, 11), Qt::AlignCenter, QStringLiteral("A"));
        break;
    case kIconDelete:
        p.setPen(QPen(QColor(192, 0, 0), 3));
        p.drawLine(4, 4, 15, 15);
        p.drawLine(15, 4, 4, 15);
        break;
    default: break;
    }
    return QIcon(pixmap);
}

GDataWorld* FindDataWorld()
{
    GApplicationBrain* brain = GetApplicationBrainPtr();
    return brain != nullptr ? brain->GetDataWorld() : nullptr;
}

std::vector<int> DataWorldChildIDs()
{
    // Without a brain or a data world the answer is an empty list, and Refresh then gives the
    // browser no data sets.
    GDataWorld* world = FindDataWorld();
    return world != nullptr ? world->GetChildIDs() : std::vector<int>{};
}

// Those of the identifiers that still name a data object or a temporary one.
std::vector<int> ExistingIDs(const std::vector<int>& ids)
{
    std::vector<int> existing;
    for (int id : ids)
        if (GetDataObjectPtr(id) != nullptr)
            existing.push_back(id);
    return existing;
}

}  // namespace

CWinDataBrowserDlg::CWinDataBrowserDlg(QWidget* parent)
    : QDialog(parent, Qt::Tool), m_pList(NamedControl(new CWinDBListBox(this), kListID))
{
    setObjectName(QString::number(kTemplateID));
    setWindowTitle(tr("Data Browser"));
    setSizeGripEnabled(true);
    // Without tracking, Qt sends move events only while a mouse button is held, and mouseMoveEvent
    // could not hide the tips.
    setMouseTracking(true);
    // The order here is the order on screen and also the index used by the connections below, so a
    // change here must be made there too.
    m_Buttons = {
        MakeButton(kNewDataSetID, GStringID::kNewDataSetTip, kIconNewDataSet),
        MakeButton(kNewManualColumnID, GStringID::kNewManualColumnTip, kIconNewManualColumn),
        MakeButton(kNewCalculatedColumnID, GStringID::kNewCalculatedColumnTip,
                   kIconNewCalculatedColumn),
        MakeButton(kExpandCollapseID, GStringID::kExpandCollapseTip, kIconExpandCollapse),
        MakeButton(kSelectSameNameID, GStringID::kSelectSameNameTip, kIconSelectSameName),
        MakeButton(kDeleteID, GStringID::kDeleteTip, kIconDelete)};
    for (size_t i = 0; i < m_Buttons.size(); ++i) {
        const int gap = i + 1 == m_Buttons.size() ? kDeleteGap : 0;
        // Buttons are 28 pixels apart; the last one starts at 8 + 5 * 28 + 12 = 160, set off from
        // the others.
        m_Buttons[i]->move(kMargin + static_cast<int>(i) * (kButtonSize + 2) + gap, 4);
    }
    const std::vector<CWinSmartIconButton*> group(m_Buttons.begin(), m_Buttons.end());
    for (CWinSmartIconButton* button : group)
        button->SetGroup(group);
    connect(m_Buttons[0], &QAbstractButton::clicked, this, [this] { OnNewDataSet(); });
    connect(m_Buttons[1], &QAbstractButton::clicked, this, [this] { OnNewManualColumn(); });
    connect(m_Buttons[2], &QAbstractButton::clicked, this, [this] { OnNewCalculatedColumn(); });
    connect(m_Buttons[3], &QAbstractButton::clicked, this, [this] { OnExpandCollapse(); });
    connect(m_Buttons[4], &QAbstractButton::clicked, this, [this] { OnSelectSameName(); });
    connect(m_Buttons[5], &QAbstractButton::clicked, this, [this] { OnDelete(); });
    m_pList->installEventFilter(this);
    m_pList->SetDataSets(DataWorldChildIDs());
    m_pList->SetDragEnabled(true);
    m_pList->SetBrowserMode(true);
    resize(220, 320);
    // Until this is set, resizeEvent only calls QDialog; afterwards it also lays out and rebuilds
    // the list.
    m_bInitialised = true;
}

CWinSmartIconButton* CWinDataBrowserDlg::MakeButton(int id, int tipString, int iconKind)
{
    auto* button = NamedControl(new CWinSmartIconButton(this), id);
    button->setIcon(MakeIcon(iconKind));
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(kButtonSize, kButtonSize);
    button->SetTipText(ToQString(LoadResourceString(tipString)));
    button->installEventFilter(this);
    return button;
}

// Leaves out identifiers whose objects are already gone, so RefreshWithState is not handed deleted
// ones by resizeEvent.
GDataBrowserState CWinDataBrowserDlg::GetState()
{
    GDataBrowserState state;
    state.m_SelectedIDs = ExistingIDs(m_pList->GetSelectedIDs());
    state.m_ExpandedDataSetIDs = ExistingIDs(m_pList->GetExpandedIDs());
    state.m_nFirst = 0;
    state.m_nSecond = 0;
    return state;
}

void CWinDataBrowserDlg::SetState(const GDataBrowserState& state) { RefreshWithState(&state); }

// A null state sets neither expansion nor selection. Without a brain the list is left alone,
// unlike in Refresh, which would give it no data sets.
void CWinDataBrowserDlg::RefreshWithState(const GDataBrowserState* state)
{
    if (GetApplicationBrainPtr() == nullptr)
        return;
    m_pList->SetDataSets(DataWorldChildIDs());
    if (state != nullptr) {
        m_pList->SetExpandedIDs(state->m_ExpandedDataSetIDs);
        m_pList->SetSelectedIDs(state->m_SelectedIDs);
    }
    m_pList->RebuildList();
}

void CWinDataBrowserDlg::Refresh()
{
    m_pList->SetDataSets(DataWorldChildIDs());
    m_pList->RebuildList();
}

void CWinDataBrowserDlg::EndNameEdit(bool commit) { m_pList->EndNameEdit(commit); }

void CWinDataBrowserDlg::OnNewDataSet()
{
    CWinTavik::DeliverAsyncMessages();
    // The core hands back the new data set through this pointer; null after the send means none
    // was made, and the rows are not rebuilt here.
    GDataSet* made = nullptr;
    SendMessageToBrain(GDataMsg::kCreateNewDataSet, &made);
    if (made != nullptr) {
        m_pList->SetDataSets(DataWorldChildIDs());
        // The core may have opened it already when it refreshed the browser.
        std::vector<int> expanded = m_pList->GetExpandedIDs();
        if (std::find(expanded.begin(), expanded.end(), made->GetID()) == expanded.end())
            expanded.push_back(made->GetID());
        m_pList->SetExpandedIDs(expanded);
        m_pList->RebuildList();
    }
    m_pList->setFocus();
    if (made != nullptr)
        if (GApplicationBrain* brain = GetApplicationBrainPtr())
            brain->Broadcast(GTempMsg::kObjectChanged, brain);
}

void CWinDataBrowserDlg::OnNewManualColumn()
{
    CWinTavik::DeliverAsyncMessages();
    // The null argument asks for no result, and the rows are not rebuilt here; the same holds for
    // a calculated column.
    SendMessageToBrain(GDataMsg::kCreateNewManualColumn, nullptr);
    m_pList->setFocus();
}

void CWinDataBrowserDlg::OnNewCalculatedColumn()
{
    CWinTavik::DeliverAsyncMessages();
    SendMessageToBrain(GDataMsg::kCreateNewCalculatedColumn, nullptr);
    m_pList->setFocus();
}

void CWinDataBrowserDlg::OnDelete()
{
    CWinTavik::DeliverAsyncMessages();
    // Until Refresh the rows still name objects that the core is deleting, so the list does not
    // draw during the request.
    m_pList->SetDrawEnabled(false);
    std::vector<int> selected = m_pList->GetSelectedIDs();
    SendMessageToBrain(GDataMsg::kDataBrowserDelete, &selected);
    m_pList->SetDrawEnabled(true);
    Refresh();
    m_pList->setFocus();
}

void CWinDataBrowserDlg::OnExpandCollapse()
{
    CWinTavik::DeliverAsyncMessages();
    m_pList->ToggleExpandAll();
}

void CWinDataBrowserDlg::OnSelectSameName()
{
    m_pList->SelectSameNames();
    m_pList->setFocus();
}

// Throws away an unfinished rename first. QDialog::reject is not called, so hiding the window is
// left to the core, and the page is made the target afterwards.
void CWinDataBrowserDlg::reject()
{
    EndNameEdit(false);
    SendMessageToBrain(GQZMsg::kHideDataBrowser, nullptr);
    if (GApplicationBrain* brain = GetApplicationBrainPtr())
        brain->SetPageAsCurrentTarget();
}

// True keeps QDialog from acting on Enter or Escape. Delete returns false although the deletion is
// done: eventFilter stops the key itself, while keyPressEvent passes it on to QDialog.
bool CWinDataBrowserDlg::HandleKey(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: EndNameEdit(true); return true;
    case Qt::Key_Escape: EndNameEdit(false); return true;
    case Qt::Key_Delete: OnDelete(); return false;
    default: return false;
    }
}

bool CWinDataBrowserDlg::eventFilter(QObject* watched, QEvent* event)
{
    // A key stopped here does not travel up to the dialog, so keyPressEvent does not handle it a
    // second time.
    if (event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(event)))
        return true;
    // Delete has deleted the selection; the list must not act on it a second time.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
        return true;
    return QDialog::eventFilter(watched, event);
}

void CWinDataBrowserDlg::keyPressEvent(QKeyEvent* event)
{
    // Serves keys sent to the dialog itself, which the event filter does not watch.
    if (!HandleKey(event))
        QDialog::keyPressEvent(event);
}

void CWinDataBrowserDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (!m_bInitialised)
        return;
    // At 220 by 320 the list gets 204 by 276; max keeps a very small window from giving a negative
    // size.
    m_pList->setGeometry(kMargin, kListTop, std::max(0, width() - 2 * kMargin),
                         std::max(0, height() - kListTop - kMargin));
    // Taken before the rebuild and given back during it, so resizing keeps the expanded data sets
    // and the selection.
    const GDataBrowserState state = GetState();
    RefreshWithState(&state);
}

// Moving over the background hides any button tip.
void CWinDataBrowserDlg::mouseMoveEvent(QMouseEvent* event)
{
    for (CWinSmartIconButton* button : m_Buttons)
        button->GetTip().Hide();
    QDialog::mouseMoveEvent(event);
}
