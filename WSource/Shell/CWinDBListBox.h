// The tree of data sets and their data objects used by the data browser and by the dialogs
// that pick data sets: an owner-drawn list with one row per shown data set followed, when the
// set is expanded, by one row per data object of the set. The shown sets, the expanded sets and
// the checked and selected objects are lists of identifiers kept in the list's own order;
// RebuildList makes the rows follow them, and every row is mapped back to its object by walking
// those lists again, so that an object deleted meanwhile simply takes no row.
//
// Rows are selected with the usual click, shift and control rules. In the picker dialogs rows
// carry check boxes; in the data browser (browser mode) rows are renamed in place, dragged onto
// page objects and data sets, double-clicked to edit, right-clicked for a context menu, deleted
// with Backspace, and the list becomes the core's current target when it takes the focus.
#pragma once

#include <QAbstractScrollArea>

#include <cstdint>
#include <functional>
#include <vector>

#include "Platform/Canvas.h"
#include "WSource/Shell/CWinDBListLayout.h"

class GStdObject;

namespace Platform {
class QtLineEditor;
}

class CWinDBListBox : public QAbstractScrollArea {
public:
    // Check boxes: none, on data-set rows, on data-object rows, on both.
    enum CheckMode {
        kCheckNone = 0,
        kCheckDataSets = 1,
        kCheckDataObjects = 2,
        kCheckAll = 3,
    };

    explicit CWinDBListBox(QWidget* parent);
    ~CWinDBListBox() override;

    // Keeps those of the identifiers that name a data set shown in the browser, in order.
    void SetDataSets(const std::vector<int>& ids);
    const std::vector<int>& GetDataSets() const { return m_DataSetIDs; }
    // One row per shown set, followed, when the set is expanded, by its data objects; the
    // caret row and the focused object are forgotten and the top row is the first.
    void RebuildList();

    void SetCheckMode(int mode) { m_nCheckMode = mode; }
    int GetCheckMode() const { return m_nCheckMode; }
    void SetExpandedIDs(std::vector<int> ids) { m_ExpandedIDs = std::move(ids); }
    const std::vector<int>& GetExpandedIDs() const { return m_ExpandedIDs; }
    void SetCheckedIDs(std::vector<int> ids) { m_CheckedIDs = std::move(ids); }
    const std::vector<int>& GetCheckedIDs() const { return m_CheckedIDs; }
    void SetSelectedIDs(std::vector<int> ids);
    const std::vector<int>& GetSelectedIDs() const { return m_SelectedIDs; }
    bool IsExpanded(int id) const;
    bool IsSelected(int id) const;
    bool IsChecked(int id) const;

    void SetDragEnabled(bool enabled) { m_bDragEnabled = enabled; }
    bool IsDragEnabled() const { return m_bDragEnabled; }
    void SetBrowserMode(bool browser) { m_bBrowserMode = browser; }
    bool IsBrowserMode() const { return m_bBrowserMode; }
    // While off, the rows are not painted (the data is being deleted).
    void SetDrawEnabled(bool enabled);

    // Collapses every set when any is expanded, else expands them all; then rebuilds.
    void ToggleExpandAll();
    // Adds to the selection every data object named like a selected data object.
    void SelectSameNames();
    // Ends an open rename, renaming the object when commit is set; false when the data world
    // refused the name (it has said why) and the editor stays open with its text selected.
    bool EndNameEdit(bool commit);
    // The open rename editor, or null.
    Platform::QtLineEditor* GetNameEdit() const { return m_pNameEdit; }

    // From now on the edit shortcuts' control characters (Ctrl+A, C, D, G, U, V, X, Y, Z) are
    // posted as the main window's commands through post instead of reaching the list.
    void EnableCommandKeys(std::function<void(int32_t)> post);
    bool HasCommandKeys() const { return m_bCommandKeys; }

    // ---- Rows ----
    // The number of rows made by the last rebuild.
    int GetRowCount() const { return m_nRowCount; }
    // The object of a row, 0 for none; the row of an object, -1 when it is not shown.
    int GetRowObject(int row) const;
    int GetRowOfObject(int id) const;
    // The row's rectangle in the viewport; rows above the top row lie above it.
    CWinDBListLayout::Rect GetRowRect(int row) const;
    // The row under a viewport point, -1 for none.
    int GetRowAt(const QPoint& point) const;
    int GetRowHeight() const;
    int GetTopIndex() const;
    void SetTopIndex(int row);
    // The caret row (the one the keyboard moves), -1 for none.
    int GetCaretRow() const { return m_nCaretRow; }
    void SetCaretRow(int row);
    // The object of the row last shown with the keyboard focus, 0 for none.
    int GetFocusedID() const { return m_nFocusedID; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The command a control letter typed in the list stands for; 0 for other keys.
    int32_t CommandOfKey(const QKeyEvent& event) const;
    struct RowObject {
        int m_nID = 0;
        int32_t m_nType = 0;
    };
    // The rows the lists give now, in order.
    std::vector<RowObject> WalkRows() const;
    // The rows walked now, cut to the rows counted at the last rebuild.
    std::vector<RowObject> ShownRows() const;
    bool IsDataSetRow(int row) const;
    void UpdateScrollRange();
    Platform::CanvasFont CanvasFontOf() const;
    void PaintRows(Platform::Canvas* dc);

    void LeftButtonDown(const QPoint& point, bool shift, bool control);
    void SelectClicked(int row, int id, CWinDBListLayout::Part part, bool shift, bool control);
    void LeftButtonUp(const QPoint& global);
    void RightButtonDown(const QPoint& point, const QPoint& global);
    void DragTo(const QPoint& global);
    // The object a drop at the screen point lands on (null for none) and the point passed on.
    GStdObject* FindDropTarget(const QPoint& global, Platform::CanvasPoint* point) const;
    void Drop(const QPoint& global);
    void ToggleExpansion(int id);
    // Ticks or clears the object's box when its kind carries one in this mode.
    void ToggleCheck(int id);
    void ToggleSelection(int id);
    void ToggleWithSpace();
    void DeleteSelection();
    bool MoveCaret(int key);
    void BeginNameEdit(int id);
    CWinDBListLayout::Rect NameRectOf(int id) const;

    std::vector<int> m_DataSetIDs;
    std::vector<int> m_ExpandedIDs;
    std::vector<int> m_SelectedIDs;
    std::vector<int> m_CheckedIDs;
    int m_nCheckMode = kCheckNone;
    bool m_bDragEnabled = false;
    bool m_bBrowserMode = false;
    bool m_bDragging = false;
    bool m_bDragCandidate = false;
    bool m_bButtonDown = false;
    bool m_bReselectPending = false;
    int m_nAnchorID = 0;
    bool m_bRenamePending = false;
    Platform::QtLineEditor* m_pNameEdit = nullptr;
    int m_nFocusedID = 0;
    int m_nClickedID = 0;
    int m_nClickTopIndex = -1;
    int m_nClickRow = -1;
    bool m_bCommandKeys = false;
    bool m_bDrawEnabled = true;
    std::function<void(int32_t)> m_PostCommand;
    int m_nRowCount = 0;
    int m_nCaretRow = -1;
};
