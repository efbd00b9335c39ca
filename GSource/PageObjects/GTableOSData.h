// The data table's window-side record: its layout metrics, its two drawn scroll bars, the cell
// editor's state and the mouse's. It lives from GUITable::OSInitialize to GUITable::OSDestroy.
// The canvas of a paint is kept only while that paint runs.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GInPlaceEditor.h"
#include "GSource/Core/GObjectRef.h"
#include "GSource/Drawing/CWinSmartScrollBar.h"
#include "GSource/Drawing/GScreenTextMeasure.h"
#include "GSource/PageObjects/GTableHit.h"
#include "GSource/PageObjects/GTableNumberShapes.h"
#include "Platform/Canvas.h"

struct GTableOSData {
    Platform::Canvas* m_pDC = nullptr;  // during a paint only; not owned
    bool m_bPrinting = false;
    bool m_bPrintLayout = false;
    std::unique_ptr<CWinSmartScrollBar> m_pVScroll;  // unit: one row
    std::unique_ptr<CWinSmartScrollBar> m_pHScroll;  // unit: one screen pixel
    int m_nRowCount = 0;
    int m_nContentWidth = 0;
    int m_nViewWidth = 0;
    std::unique_ptr<GInPlaceEditor> m_pEditor;  // the cell editor; null when closed
    std::string m_EditStartText;
    GTableHit m_LastHit;
    bool m_bButtonDown = false;
    double m_RowHeight = 0.0;
    double m_RowLabelWidth = 0.0;
    double m_HeaderHeight = 0.0;
    int m_nVisibleRows = 0;
    bool m_bEditPending = false;
    std::string m_PendingText;
    std::vector<GObjectRef> m_DragObjects;
    bool m_bLaidOut = false;
    bool m_bSelecting = false;
    int m_DownX = 0;
    int m_DownY = 0;
    int m_nAnchorRow = -1;
    int m_nCurrentRow = -1;
    int m_nAnchorColumnID = 0;
    int m_nCurrentColumnID = 0;
    // The column where the present run of typing began: the cell last clicked or reached with
    // an arrow key. Enter comes back to it at the end of a row; 0 before any.
    int m_nTypingRunColumnID = 0;
    bool m_bAutoScrolling = false;
    int m_nAutoScrollTicks = 0;
    int m_nAutoScrollDirection = 0;  // 0 up, 1 down, 2 left, 3 right
    Platform::CanvasRect m_CellsRect{};
    // What the last screen paint showed: the table's left edge and width, its row-number column
    // and the share of their own widths the columns had. A printed page, which may scale the
    // table, shows the same, scaled with it.
    double m_ScreenLeft = 0.0;
    double m_ScreenWidth = 0.0;
    double m_ScreenRowLabelWidth = 0.0;
    double m_ScreenColumnShare = 1.0;
    // During the paint of a printed page: the scale of the screen's widths; 0 otherwise.
    double m_PrintedWidthScale = 0.0;
    // The width each column's numbers need to show as they are, in inches, as the screen
    // measures them: columns sharing a narrow table's width never narrow below it.
    std::map<int, double> m_NumbersWidth;
    // The shapes of each column's numbers those widths are measured from, kept while the
    // column's cells and number format stay the same.
    GTableNumberShapes m_NumberShapes;
    // Columns that joined the table and are to be brought into view once their widths are known.
    std::vector<int> m_ColumnsToScrollIntoView;
    // During a paint: how texts are measured to fit (as the screen shows them); not owned.
    GScreenTextMeasure* m_pMeasure = nullptr;
};
