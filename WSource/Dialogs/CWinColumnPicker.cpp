/*
 * Shows data sets and their data objects as a two-level tree built from three id lists: sets,
 * expanded sets and checked objects. The setters only store ids, so RebuildList must follow before
 * the rows show them. After that, the tree's own signals carry each tick and expansion back into
 * the lists. Rows hold ids, not pointers, and objects are looked up again at each rebuild.
 */
#include "WSource/Dialogs/CWinColumnPicker.h"

#include <QTreeWidgetItemIterator>

#include <algorithm>

#include "GSource/Core/GObjectLookup.h"
#include "GSource/Data/GData.h"
#include "GSource/Data/GDataSet.h"

namespace {

constexpr int kIDRole = Qt::UserRole;

bool Contains(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void Remove(std::vector<int>& ids, int id) { std::erase(ids, id); }

// Null both for an unknown id and for the id of another kind of object.
GDataSet* DataSetOf(int id) { return dynamic_cast<GDataSet*>(GetObjectPtrFromID(id)); }

}  // namespace

CWinColumnPicker::CWinColumnPicker(int id, QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QString::number(id));
    setHeaderHidden(true);
    setColumnCount(1);
    setMinimumSize(220, 160);
    connect(this, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int) { OnItemChanged(item); });
    connect(this, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { OnExpansion(item, true); });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { OnExpansion(item, false); });
}

void CWinColumnPicker::SetDataSets(const std::vector<int>& ids)
{
    m_DataSetIDs.clear();
    for (int id : ids)
        if (GDataSet* set = DataSetOf(id); set != nullptr && set->GetShowInDataBrowser())
            m_DataSetIDs.push_back(id);
}

void CWinColumnPicker::RebuildList()
{
    // Filling rows emits itemChanged and itemExpanded; the flag keeps the handlers from editing
    // the lists while they are being read.
    m_bRebuilding = true;
    clear();
    for (int setID : m_DataSetIDs) {
        GDataSet* set = DataSetOf(setID);
        // A set that is gone since SetDataSets gets no row, though its id stays in the list.
        if (set == nullptr)
            continue;
        auto* setRow = new QTreeWidgetItem(this, {QString::fromStdString(set->GetName())});
        setRow->setData(0, kIDRole, setID);
        for (int childID : set->GetChildIDs()) {
            auto* data = dynamic_cast<GData*>(GetObjectPtrFromID(childID));
            if (data == nullptr)
                continue;
            auto* row = new QTreeWidgetItem(setRow, {QString::fromStdString(data->GetName())});
            row->setData(0, kIDRole, childID);
            row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
            row->setCheckState(0, Contains(m_CheckedIDs, childID) ? Qt::Checked : Qt::Unchecked);
        }
        setRow->setExpanded(Contains(m_ExpandedIDs, setID));
    }
    m_bRebuilding = false;
}

QTreeWidgetItem* CWinColumnPicker::FindRow(int id) const
{
    for (QTreeWidgetItemIterator it(const_cast<CWinColumnPicker*>(this)); *it; ++it)
        if ((*it)->data(0, kIDRole).toInt() == id)
            return *it;
    return nullptr;
}

void CWinColumnPicker::SetChecked(int id, bool checked)
{
    // Only child rows have a box. Changing its state emits itemChanged, and OnItemChanged then
    // updates m_CheckedIDs.
    if (QTreeWidgetItem* row = FindRow(id); row != nullptr && row->parent() != nullptr)
        row->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void CWinColumnPicker::OnItemChanged(QTreeWidgetItem* item)
{
    if (m_bRebuilding || item->parent() == nullptr)
        return;
    const int id = item->data(0, kIDRole).toInt();
    const bool checked = item->checkState(0) == Qt::Checked;
    // itemChanged also fires for changes other than ticks, so an id already listed is not added
    // twice. With 7 and 9 checked, clearing 7 and ticking it again gives 9, 7.
    if (checked && !Contains(m_CheckedIDs, id))
        m_CheckedIDs.push_back(id);
    else if (!checked)
        Remove(m_CheckedIDs, id);
}

void CWinColumnPicker::OnExpansion(QTreeWidgetItem* item, bool expanded)
{
    if (m_bRebuilding || item->parent() != nullptr)
        return;
    const int id = item->data(0, kIDRole).toInt();
    // Removing first keeps the id from being listed twice; a set expanded again moves to the end.
    Remove(m_ExpandedIDs, id);
    if (expanded)
        m_ExpandedIDs.push_back(id);
}
