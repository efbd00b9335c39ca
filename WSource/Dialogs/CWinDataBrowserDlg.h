// The data browser's window: a modeless tool window beside the page with the tree of data
// sets and their columns under six buttons (New Data Set, New Manual Column, New Calculated
// Column, Expand/Collapse, Select Same Name, Delete). The core's data browser shows, hides,
// refreshes and reads it through GDataBrowserWindow. Enter and Escape end a rename and never
// close it; its close box asks the core to hide it.
#pragma once

#include <QDialog>

#include <array>

#include "GSource/Data/GDataBrowserWindow.h"

class CWinDBListBox;
class CWinSmartIconButton;

class CWinDataBrowserDlg : public QDialog, public GDataBrowserWindow {
public:
    static constexpr int kTemplateID = 1006;
    static constexpr int kListID = 1286;
    static constexpr int kNewDataSetID = 1291;
    static constexpr int kNewManualColumnID = 1308;
    static constexpr int kNewCalculatedColumnID = 1313;
    static constexpr int kExpandCollapseID = 1298;
    static constexpr int kSelectSameNameID = 1303;
    static constexpr int kDeleteID = 1295;

    explicit CWinDataBrowserDlg(QWidget* parent);

    CWinDBListBox* GetList() const { return m_pList; }

    // GDataBrowserWindow
    bool IsVisible() override { return isVisible(); }
    void Show() override { show(); }
    void Hide() override { hide(); }
    GDataBrowserState GetState() override;
    void SetState(const GDataBrowserState& state) override;
    void RefreshWithState(const GDataBrowserState* state) override;
    void EndNameEdit(bool commit) override;
    // The rows follow the data world's data sets.
    void Refresh();

    // The button actions.
    void OnNewDataSet();
    void OnNewManualColumn();
    void OnNewCalculatedColumn();
    void OnDelete();
    void OnExpandCollapse();
    void OnSelectSameName();

    // Enter never closes the browser.
    void accept() override {}
    // The close box: the core hides the browser and the page becomes the target again.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // True when the key was Enter or Escape, which end a rename and go no further.
    bool HandleKey(const QKeyEvent* event);
    CWinSmartIconButton* MakeButton(int id, int tipString, int iconKind);

    CWinDBListBox* m_pList;
    std::array<CWinSmartIconButton*, 6> m_Buttons{};
    bool m_bInitialised = false;
};
