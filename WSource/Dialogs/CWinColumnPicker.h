// The picker of the data objects a dialog works on: one row per data set shown in the data
// browser, and under an expanded set one row per data object of the set, each with a check box.
// Checked objects are kept in the order the user checked them.
#pragma once

#include <QTreeWidget>

#include <vector>

class CWinColumnPicker : public QTreeWidget {
public:
    CWinColumnPicker(int id, QWidget* parent);

    // Keeps those of the identifiers that name a data set shown in the data browser.
    void SetDataSets(const std::vector<int>& ids);
    std::vector<int> GetDataSetIDs() const { return m_DataSetIDs; }
    void SetExpandedIDs(const std::vector<int>& ids) { m_ExpandedIDs = ids; }
    std::vector<int> GetExpandedIDs() const { return m_ExpandedIDs; }
    void SetCheckedIDs(const std::vector<int>& ids) { m_CheckedIDs = ids; }
    std::vector<int> GetCheckedIDs() const { return m_CheckedIDs; }
    // Rows for the data sets, expanded and checked as the lists say.
    void RebuildList();

    // The row of a data set or data object; null when it has none.
    QTreeWidgetItem* FindRow(int id) const;
    // Ticks or clears a data object's box as a click would.
    void SetChecked(int id, bool checked);

private:
    void OnItemChanged(QTreeWidgetItem* item);
    void OnExpansion(QTreeWidgetItem* item, bool expanded);

    std::vector<int> m_DataSetIDs;
    std::vector<int> m_ExpandedIDs;
    std::vector<int> m_CheckedIDs;
    bool m_bRebuilding = false;
};
