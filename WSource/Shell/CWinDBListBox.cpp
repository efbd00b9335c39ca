#include "WSource/Shell/CWinDBListBox.h"

#include <QKeyEvent>

#include <algorithm>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Data/GData.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "WSource/Shell/CWinDBListLayout.h"

namespace {

// Double clicks in the browser: edit a data set (data: int*), edit columns (data:
// std::vector<int>*).
constexpr int32_t kEditDataSetMessage = 1009;
constexpr int32_t kEditColumnsMessage = 1005;

bool Contains(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void Remove(std::vector<int>& ids, int id) { std::erase(ids, id); }

GDataSet* FindDataSet(int id)
{
    return GetApplicationBrainPtr() != nullptr ? dynamic_cast<GDataSet*>(GetDataObjectPtr(id))
                                               : nullptr;
}

GDataWorld* FindDataWorld()
{
    GApplicationBrain* brain = GetApplicationBrainPtr();
    return brain != nullptr ? brain->GetDataWorld() : nullptr;
}

}  // namespace

CWinDBListBox::CWinDBListBox(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setExpandsOnDoubleClick(false);
    connect(this, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { OnExpansion(item, true); });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { OnExpansion(item, false); });
    connect(this, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int) { OnItemChanged(item); });
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { OnDoubleClick(item); });
}

void CWinDBListBox::SetDataSets(const std::vector<int>& ids)
{
    m_DataSetIDs.clear();
    for (int id : ids) {
        const GDataSet* set = FindDataSet(id);
        if (set != nullptr && set->GetShowInDataBrowser())
            m_DataSetIDs.push_back(id);
    }
}

int CWinDBListBox::IDOf(const QTreeWidgetItem* item)
{
    return item != nullptr ? item->data(0, Qt::UserRole).toInt() : 0;
}

bool CWinDBListBox::IsCheckable(bool dataSetRow) const
{
    return m_nCheckMode == kCheckAll || (dataSetRow && m_nCheckMode == kCheckDataSets) ||
           (!dataSetRow && m_nCheckMode == kCheckDataObjects);
}

QTreeWidgetItem* CWinDBListBox::MakeRow(int id, const std::string& name, bool dataSetRow)
{
    auto* row = new QTreeWidgetItem(QStringList(QString::fromStdString(name)));
    row->setData(0, Qt::UserRole, id);
    if (IsCheckable(dataSetRow))
        row->setCheckState(0, Contains(m_CheckedIDs, id) ? Qt::Checked : Qt::Unchecked);
    else
        row->setFlags(row->flags() & ~Qt::ItemIsUserCheckable);
    return row;
}

void CWinDBListBox::RebuildList()
{
    m_bRebuilding = true;
    clear();
    for (int setID : m_DataSetIDs) {
        GDataSet* set = FindDataSet(setID);
        if (set == nullptr)
            continue;
        QTreeWidgetItem* setRow = MakeRow(setID, set->GetName(), true);
        setRow->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        addTopLevelItem(setRow);
        for (GStdObject* child : set->GetChildren())
            if (const auto* data = dynamic_cast<const GData*>(child))
                setRow->addChild(MakeRow(child->GetID(), data->GetName(), false));
        setRow->setExpanded(Contains(m_ExpandedIDs, setID));
    }
    ShowSelection();
    m_bRebuilding = false;
}

void CWinDBListBox::SetSelectedIDs(std::vector<int> ids)
{
    m_SelectedIDs = std::move(ids);
    m_bRebuilding = true;
    ShowSelection();
    m_bRebuilding = false;
}

void CWinDBListBox::ShowSelection()
{
    for (QTreeWidgetItemIterator it(this); *it != nullptr; ++it)
        (*it)->setSelected(Contains(m_SelectedIDs, IDOf(*it)));
}

void CWinDBListBox::SetDrawEnabled(bool enabled) { setUpdatesEnabled(enabled); }

QTreeWidgetItem* CWinDBListBox::FindRow(int id) const
{
    for (QTreeWidgetItemIterator it(const_cast<CWinDBListBox*>(this)); *it != nullptr; ++it)
        if (IDOf(*it) == id)
            return *it;
    return nullptr;
}

void CWinDBListBox::ToggleExpandAll()
{
    const bool anyExpanded = std::any_of(m_DataSetIDs.begin(), m_DataSetIDs.end(),
                                         [this](int id) { return Contains(m_ExpandedIDs, id); });
    m_ExpandedIDs.clear();
    if (!anyExpanded)
        m_ExpandedIDs = m_DataSetIDs;
    RebuildList();
}

void CWinDBListBox::SelectSameNames()
{
    GDataWorld* world = FindDataWorld();
    if (world == nullptr)
        return;
    const std::vector<int32_t> everything = world->GetDescendantIDs();
    const std::vector<int> selected = m_SelectedIDs;
    for (int id : selected) {
        const auto* chosen = dynamic_cast<const GData*>(GetDataObjectPtr(id));
        if (chosen == nullptr)
            continue;
        for (int32_t other : everything) {
            const auto* data = dynamic_cast<const GData*>(GetDataObjectPtr(other));
            if (data != nullptr && data->GetName() == chosen->GetName() &&
                !Contains(m_SelectedIDs, other))
                m_SelectedIDs.push_back(other);
        }
    }
    SetSelectedIDs(m_SelectedIDs);
}

void CWinDBListBox::OnExpansion(QTreeWidgetItem* item, bool expanded)
{
    if (m_bRebuilding)
        return;
    const int id = IDOf(item);
    Remove(m_ExpandedIDs, id);
    if (expanded)
        m_ExpandedIDs.push_back(id);
}

void CWinDBListBox::OnItemChanged(QTreeWidgetItem* item)
{
    if (m_bRebuilding || (item->flags() & Qt::ItemIsUserCheckable) == 0)
        return;
    const int id = IDOf(item);
    Remove(m_CheckedIDs, id);
    if (item->checkState(0) == Qt::Checked)
        m_CheckedIDs.push_back(id);
}

// Keeps the identifiers in the order they were selected.
void CWinDBListBox::OnSelectionChanged()
{
    if (m_bRebuilding)
        return;
    std::vector<int> nowSelected;
    for (const QTreeWidgetItem* item : selectedItems())
        nowSelected.push_back(IDOf(item));
    std::erase_if(m_SelectedIDs, [&nowSelected](int id) { return !Contains(nowSelected, id); });
    for (int id : nowSelected)
        if (!Contains(m_SelectedIDs, id))
            m_SelectedIDs.push_back(id);
}

void CWinDBListBox::OnDoubleClick(QTreeWidgetItem* item)
{
    if (!m_bBrowserMode || item == nullptr)
        return;
    int id = IDOf(item);
    if (item->parent() == nullptr) {
        SendMessageToBrain(kEditDataSetMessage, &id);
    } else {
        std::vector<int> ids{id};
        SendMessageToBrain(kEditColumnsMessage, &ids);
    }
}

void CWinDBListBox::EnableCommandKeys(std::function<void(int32_t)> post)
{
    m_bCommandKeys = true;
    m_PostCommand = std::move(post);
}

void CWinDBListBox::keyPressEvent(QKeyEvent* event)
{
    // A control letter is the control character of its place in the alphabet (Ctrl+A is 1).
    const bool controlLetter = event->modifiers() == Qt::ControlModifier &&
                               event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z;
    if (m_bCommandKeys && controlLetter) {
        const int32_t command =
            CWinDBListLayout::CommandForControlCharacter(event->key() - Qt::Key_A + 1);
        if (command != 0) {
            if (m_PostCommand)
                m_PostCommand(command);
            event->accept();
            return;
        }
    }
    QTreeWidget::keyPressEvent(event);
}
