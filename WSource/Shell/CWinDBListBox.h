// The tree of data sets and their data objects used by the data browser and by the dialogs
// that pick data sets. The shown sets, the expanded sets, the checked and the selected objects
// are lists of identifiers that the list keeps in its own order; RebuildList makes the rows
// follow them. In browser mode a double click asks the core to edit the row's object.
#pragma once

#include <QTreeWidget>

#include <cstdint>
#include <functional>
#include <vector>

class CWinDBListBox : public QTreeWidget {
public:
    // Check boxes: none, on data-set rows, on data-object rows, on both.
    enum CheckMode {
        kCheckNone = 0,
        kCheckDataSets = 1,
        kCheckDataObjects = 2,
        kCheckAll = 3,
    };

    explicit CWinDBListBox(QWidget* parent);

    // Keeps those of the identifiers that name a data set shown in the browser, in order.
    void SetDataSets(const std::vector<int>& ids);
    const std::vector<int>& GetDataSets() const { return m_DataSetIDs; }
    // One row per shown set, followed, when the set is expanded, by its data objects.
    void RebuildList();

    void SetCheckMode(int mode) { m_nCheckMode = mode; }
    int GetCheckMode() const { return m_nCheckMode; }
    void SetExpandedIDs(std::vector<int> ids) { m_ExpandedIDs = std::move(ids); }
    const std::vector<int>& GetExpandedIDs() const { return m_ExpandedIDs; }
    void SetCheckedIDs(std::vector<int> ids) { m_CheckedIDs = std::move(ids); }
    const std::vector<int>& GetCheckedIDs() const { return m_CheckedIDs; }
    void SetSelectedIDs(std::vector<int> ids);
    const std::vector<int>& GetSelectedIDs() const { return m_SelectedIDs; }

    void SetDragEnabled(bool enabled) { m_bDragEnabled = enabled; }
    bool IsDragEnabled() const { return m_bDragEnabled; }
    void SetBrowserMode(bool browser) { m_bBrowserMode = browser; }
    bool IsBrowserMode() const { return m_bBrowserMode; }
    // While off, the rows are not repainted.
    void SetDrawEnabled(bool enabled);

    // Collapses every set when any is expanded, else expands them all; then rebuilds.
    void ToggleExpandAll();
    // Adds to the selection every data object named like a selected data object.
    void SelectSameNames();
    // Ends an in-place rename (none is open in this list yet).
    void EndNameEdit(bool /*commit*/) {}

    // From now on the edit shortcuts' control characters (Ctrl+A, C, D, G, U, V, X, Y, Z) are
    // posted as the main window's commands through post instead of reaching the list.
    void EnableCommandKeys(std::function<void(int32_t)> post);
    bool HasCommandKeys() const { return m_bCommandKeys; }

    // The row of an object, or null.
    QTreeWidgetItem* FindRow(int id) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    static int IDOf(const QTreeWidgetItem* item);
    bool IsCheckable(bool dataSetRow) const;
    QTreeWidgetItem* MakeRow(int id, const std::string& name, bool dataSetRow);
    void ShowSelection();
    void OnExpansion(QTreeWidgetItem* item, bool expanded);
    void OnItemChanged(QTreeWidgetItem* item);
    void OnSelectionChanged();
    void OnDoubleClick(QTreeWidgetItem* item);

    std::vector<int> m_DataSetIDs;
    std::vector<int> m_ExpandedIDs;
    std::vector<int> m_CheckedIDs;
    std::vector<int> m_SelectedIDs;
    int m_nCheckMode = kCheckNone;
    bool m_bDragEnabled = false;
    bool m_bBrowserMode = false;
    bool m_bRebuilding = false;
    bool m_bCommandKeys = false;
    std::function<void(int32_t)> m_PostCommand;
};
