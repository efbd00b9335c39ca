// GUITable: the data table page object (type 51). It shows data columns side by side, one grid
// column per displayed data column and one row per cell index. It keeps only column IDs and looks
// each column up in the data world on every use, so changes made elsewhere show at once. It also
// keeps the cell selection that the Edit commands, the keyboard and the mouse act on.
//
// The model, column set and selection are in GUITable.cpp, the cell commands in
// GUITableCommands.cpp, paste and drop in GUITablePaste.cpp, options and the stream in
// GUITableStream.cpp, print pagination in GUITablePrint.cpp. The window half (layout and
// painting, scroll bars and printing, the mouse, the cell editor and keys) is in the
// GUITable_OS*.cpp files, over the record GTableOSData.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "GSource/Core/GFontSpec.h"
#include "GSource/Core/GInPlaceEditor.h"
#include "GSource/Core/GInPlaceEditorClient.h"
#include "GSource/Core/GPopupMenuItem.h"
#include "GSource/Core/GViewTimers.h"
#include "GSource/Data/GCellRowsUndoRecord.h"
#include "GSource/Data/GTableCellSelection.h"
#include "GSource/PageObjects/GDataSelection.h"
#include "GSource/PageObjects/GTableCellRef.h"
#include "GSource/PageObjects/GTableColumnWidth.h"
#include "GSource/PageObjects/GTableHit.h"
#include "GSource/PageObjects/GTableOptions.h"
#include "GSource/PageObjects/GTablePrintPage.h"
#include "GSource/PageObjects/GUIObject.h"

class CWinSmartScrollBar;
class GColumn;
class GDataExamine;
class GDataSet;
class GDataWorld;
class GPage;
struct GCopiedDataSet;
struct GExportedText;
struct GKeyEvent;
struct GNonPageRefsRequest;
struct GObjectRef;
struct GTableOSData;
namespace Platform {
class Printer;
}

class GUITable : public GUIObject,
                 public GViewTimerTarget,
                 public GInPlaceEditorClient,
                 public GTableCellSelection {
public:
    // A column without a width record is this wide, in inches.
    static constexpr double kDefaultColumnWidth = 1.0;
    // The cells keep this many screen pixels off the frame of their area.
    static constexpr int kCellsMargin = 2;
    // A new table's size, and its distance from the page's right and bottom edges, in inches.
    static constexpr double kDefaultTableWidth = 3.0;
    static constexpr double kDefaultTableHeight = 7.0;
    static constexpr double kPageMargin = 0.5;

    // An unfilled snapshot copy.
    GUITable();
    GUITable(int32_t type, GStdObject* parent);
    explicit GUITable(GStdObject* source);
    ~GUITable() override;

    void CopyFrom(GStdObject* source) override;
    int32_t Message(int32_t message, void* data) override;
    GDoublePoint GetMinimumSize() override { return GDoublePoint(1.0, 2.0); }
    bool HitTestInterior(const GMouseEvent* /*event*/) override { return true; }
    GDoublePoint GetPreferredSize() override;
    // As wide as every displayed column needs at its least shared width.
    GDoublePoint GetLeastUsableSize() override;
    // Drops IDs that name no column any more and listens to the rest again.
    void ValidateReferences() override;
    void SetSelectionFromGraph(const GDataSelection& selection);

    // ---- Column set (before 0: at the right end) ----
    void SetColumns(const std::list<int>& ids, bool listen);
    const std::list<int>& GetColumns() const { return m_ColumnIDs; }
    bool AddColumn(int columnID, int beforeID, bool listen);
    bool AddColumn(const std::string& name, int beforeID);
    bool AddColumns(const std::vector<int>& ids, int beforeID);
    bool AddDataSetColumns(int setID, int beforeID);
    bool AddDataSetColumns(const std::string& name, int beforeID);
    bool RemoveDataSetColumns(int setID);
    bool RemoveDataSetColumns(const std::string& name);
    bool RemoveColumn(int columnID);
    bool RemoveColumn(const std::string& name);
    bool IsColumnDisplayed(int id) const;
    int GetColumnIndex(int id) const;
    int GetColumnIDAt(int index) const;
    int GetFirstColumnID() const;
    int GetLastColumnID() const;
    int GetColumnAfter(int id) const;
    int GetColumnBefore(int id) const;
    bool ColumnPrecedes(int a, int b) const;
    std::vector<int> GetColumnIDVector() const;
    std::vector<int> GetDataSetIDs() const;
    int GetMaxRowCount() const;
    void AddAllVisibleDataSets();

    // ---- Column widths ----
    // Columns that share a narrow table's width keep at least this much of it each, in inches,
    // and never less than their numbers need (up to their own width): narrower, a value no
    // longer reads as typed, and the horizontal bar shows the rest.
    static constexpr double kLeastSharedColumnWidth = 0.5;
    // The width the column's numbers need, as the last layout measured them; 0 before any.
    double GetNumbersWidth(int id) const;
    // The least width the column keeps when it shares the table's width with others.
    double GetLeastSharedWidth(int id) const;
    double GetColumnWidth(int id) const;
    void SetColumnWidth(int id, double width);
    void RemoveColumnWidth(int id);
    double GetTotalColumnWidth(const std::list<int>& ids) const;
    // The widths the columns are shown at (window half): their own, unless the displayed
    // columns are wider together than the cells area; then they share it, each down to a least
    // width. The share is the part of its own width each column gets, 1 when all fit.
    double GetColumnShare() const;
    double GetShownColumnWidth(int id, double share) const;
    double GetShownTotalColumnWidth() const;
    // The least cells room in which the displayed columns, sharing it, all show.
    double GetLeastSharedRoom() const;
    // The table width that room needs: the row numbers, the cells' margins and the bar beside.
    double GetLeastWidthShowingColumns() const;

    // ---- Selection ----
    GDataSelection GetSelection() const { return m_Selection; }
    void SetSelection(const GDataSelection& selection);
    void ClearSelection();
    void SelectCell(int columnID, int row);
    void SelectRow(int row);
    void SelectColumn(int columnID);
    // Active: every displayed column whole; inactive: the ranges stay stored.
    void SelectAll(bool select);
    // The selection is active and names at least one column.
    virtual bool HasSelection();
    // The columns of the selection, each once, in selection order.
    virtual std::vector<int32_t> GetSelectedColumnIDs();
    // The lowest row of the first ranges; -1 without an active selection.
    int GetFirstSelectedRow() override;
    // The highest row of any range of a displayed column; -1 when none.
    int GetLastSelectedRow();
    int GetFirstSelectedColumnID() const;
    int GetLastSelectedColumnID() const;
    // Row 0 of the first column unless the active selection's first range supplies the cell
    // where the range began; answers whether the selection supplied it.
    bool GetSelectionAnchor(int* row, int* columnID) override;
    bool GetSelectionEnd(int* row, int* columnID);
    // Row -1 and column 0 unless the table has an active selection: then the lowest row of the
    // first range and its column.
    void GetFirstSelectedCell(int* row, int* columnID) override;
    // The selected cells as tab-separated lines: the rectangle from the first to the last
    // selected row, one field per column selection.
    std::string GetSelectionText();
    // 1 when the selection's text was put on the clipboard.
    int32_t CopySelectionToClipboard();
    // Select All would change the selection.
    bool CanSelectAll();
    bool IsEnabledForMessage(int32_t message) override;
    // Arrow keys move a one-cell selection and open the cell's editor.
    void MoveSelectionByArrow(int32_t message);
    // Enter, Tab, the arrows and Esc, from the key handler or the cell editor.
    void OSKeyEvent(int32_t message, const GKeyEvent& key);
    void OSKeyEvent(int32_t virtualKey) override;
    // Cut, Copy, Clear and Delete on the open editor's text; 1.
    int32_t EditCommand(int32_t message);
    // Tells the graphs whose base column is a selected column the x range of its selection.
    void BroadcastSelectionToGraphs();
    // The table whose cell edit is open is the brain's deep current target.
    static bool IsEditActiveTableTarget();

    // ---- Cell commands ----
    // -1 for an empty selection text, 0 when the clipboard refused it, else CellCommand's.
    int32_t CutSelection();
    // Clear (clear) or Delete the selected cells as one undo step of Cut (cut) or Delete.
    int32_t CellCommand(bool clear, bool cut);
    void ClearOrDeleteSelectedCells(bool clear);
    // The selected columns whose cells Clear and Delete change (displayed, not locked or
    // computed), each once, in selection order.
    std::vector<GColumn*> ColumnsClearAndDeleteChange();
    // The identifiers of the selected columns that Delete would leave without a cell.
    std::vector<int32_t> ColumnsDeleteEmpties();
    // The rows each column Clear or Delete changes, for an undo step that keeps those rows
    // alone; none when a column goes or has more than one selection, which a snapshot keeps.
    bool PlanCellRowsUndo(bool clear, GCellRowsUndoRecord::Plan* plan);
    void ClearSelectedCells() { ClearOrDeleteSelectedCells(true); }
    // 1 applied, -1 the user cancelled the undo record, 0 without a selected column.
    int32_t StrikeOrRestoreSelectedCells(bool strike);
    bool CanStrikeSelection();
    bool CanRestoreSelection();
    // 1 when the clipboard's text was pasted.
    int32_t PasteFromClipboard();
    // Kind 0: the text (a std::string) pasted from the selection's anchor on.
    bool PasteData(int32_t kind, void* data) override;
    bool CanAcceptDrop(int32_t dropKind, int32_t x, int32_t y) override;
    // Dropping the references (std::vector<GObjectRef>) at the screen point would add or move
    // a column.
    bool WouldDropChange(int32_t dropKind, const std::vector<GObjectRef>* refs, int32_t x,
                         int32_t y);
    bool Drop(int32_t dropKind, void* items, int32_t x, int32_t y) override;
    void ExportColumnsText(std::ostream& out);

    // ---- Examine marks, start index, font flags ----
    bool IsExamineCell(int row, int columnID) const;
    // Marks the cells the examine read-out points at; without one, or interpolating, none.
    void MarkExamineCells(const GDataExamine* examine);
    void ClearExamineCells();
    int GetStartIndex() const { return m_nStartIndex; }
    // Never negative; the vertical bar follows.
    void SetStartIndex(int index);
    bool GetDisplayBlackAndWhite() const { return m_bDisplayBlackAndWhite; }
    void SetDisplayBlackAndWhite(bool blackAndWhite) { m_bDisplayBlackAndWhite = blackAndWhite; }
    GFontSpec GetFont() const { return m_Font; }
    void SetFont(const GFontSpec& font) { m_Font = font; }

    // ---- Options, document stream, dump ----
    static GTableOptions GetDefaultOptions();
    GTableOptions GetOptions() const;
    // Applies the values whose flag is set; listeners hear of it once, afterwards.
    void SetOptions(const GTableOptions& options);
    // True while the record would show no columns and the user does not confirm that.
    static bool ConfirmOptions(const GTableOptions& options);
    // The Table Options dialog on a copy of the record, taken back only on OK.
    static bool RunTableOptionsDialog(GTableOptions* options);
    void WriteToXMBL(std::ostream& out) override;
    bool ReadElement(GFileIO& reader, int32_t tag) override;
    void PrepareForRead() override;
    void DebugTrace() override;

    // ---- Printing ----
    // Cuts the displayed columns into groups that fit the printable width, paginates each and
    // hands the sheets to the printer.
    void PrintDataTable();
    // Appends the sheets of one group of columns.
    void PaginateForPrinting(std::vector<GTablePrintPage>* sheets, const std::list<int>& group);
    // Groups of columns, in display order, each narrower than the width where it can be.
    std::vector<std::list<int>> GroupColumnsForWidth(double printableWidth) const;
    // The sheets of one group on a printable area of the size, in inches.
    void PaginateGroup(std::vector<GTablePrintPage>* sheets, const std::list<int>& group,
                       double printableWidth, double printableHeight) const;
    // Asks whether to print that many sheets ("Pages to print = n", OK or Cancel).
    virtual bool ConfirmPageCount(int sheets);
    // Prints the sheets in the document's orientation, each band of rows side by side.
    virtual void PrintPages(const std::vector<GTablePrintPage>& sheets);
    // The row-number column's width and the row height, in inches (the window half's layout).
    double GetRowLabelWidth() const;
    // The row-number column's width, reckoned before the first paint has measured it.
    double GetRowLabelWidthForLayout() const;
    double GetRowHeight() const;
    // Pixels shared with the window half's layout.
    static constexpr int kLayoutConstant = 15;

    // Print Data Table for the document's print command.
    virtual void PrintTable() { PrintDataTable(); }
    // Selects the cell and opens its in-place editor, empty.
    virtual void StartCellEdit(int row, int32_t columnID)
    {
        SelectCell(columnID, row);
        ActivateEdit("");
    }
    // Scrolls across so that the columns show: all of them when they fit, else from the first
    // of them, with the name of their data set above them.
    void ScrollColumnsIntoView(const std::vector<int>& columnIDs);
    // Scrolls to the selection when none of its range ends shows.
    void ScrollSelectionIntoView();

    // ---- Window half: layout and drawing ----
    bool OSInitialize() override;
    void OSDestroy() override;
    GTableOSData* OSData() const { return static_cast<GTableOSData*>(m_pOSData); }
    // Row height, header height, visible rows and the row-label width for the current canvas.
    void OSLayout(Platform::Canvas* dc);
    void OSDraw() override;
    void OSDrawSelectionHandles() override;
    void OSSetBounds(const GDoubleRect& bounds) override;
    void OSUpdateFromOSData(int32_t what) override;
    // The cell's rectangle on the page, in inches.
    GDoubleRect GetCellRect(int columnID, int row) const;
    // The cells area, relative to the table's top-left corner, in inches.
    GDoubleRect GetCellsArea() const;
    // The displayed column under the page point's x; 0 when none.
    int GetColumnAtPoint(const GDoublePoint& point) const;
    bool IsCellInSelection(int row, int columnID) const;
    // The bar band: the thickness kept for each scroll bar, in inches.
    static double GetBarBand();

    // ---- Window half: scroll bars ----
    // The bars report through Message; this takes the position they ask for.
    void OSScroll(int32_t message, int32_t position);
    CWinSmartScrollBar* GetVerticalBar() const;
    CWinSmartScrollBar* GetHorizontalBar() const;
    int GetHorizontalPosition() const;
    // Shows the rows from the given one on, kept within the rows the vertical bar reaches (the
    // keys and the wheel of the view); nothing while every row is shown.
    void ScrollToRow(int row);
    void ScrollRowsBy(int rows) { ScrollToRow(m_nStartIndex + rows); }
    // The rows a page key moves: the vertical bar's page step (0 before the first drawing).
    int GetRowPageStep() const;

    // ---- Window half: mouse ----
    // The part under a table-relative point in inches.
    void HitTestTable(double x, double y, GTableHit* hit) const;
    int32_t OSMouseEvent(int32_t message, GMouseEvent* event);
    void OnAutoScrollTimer();
    void OnViewTimer(int32_t timerID) override;
    void SetSelectionRange(int anchorRow, int currentRow, int anchorColumnID, int currentColumnID);
    int GetFirstVisibleColumnID() const;
    int GetColumnAtRightEdge() const;
    int32_t HitTest(const GMouseEvent* event) override;
    int32_t GetCursorType(int32_t code, const GMouseEvent* event) override;
    void EditOptions(int32_t x, int32_t y) override;
    int32_t GetDropCursor(int32_t x, int32_t y, bool columns) override;
    int32_t OSGetContextMenu(const GMouseEvent* event) override;
    // GetContextMenuItems, whatever the point.
    std::vector<GPopupMenuItem> OSGetContextMenuItems(const GMouseEvent* event) override;
    // The table's popup menu, its column submenu filled with the displayed columns.
    std::vector<GPopupMenuItem> GetContextMenuItems() const;

    // ---- Window half: the cell editor ----
    void OSBeginEdit(const std::string& text) override;
    void OSEndEdit(bool commit) override;
    // The cell editor hands on Tab, Enter, Escape and the arrows at its ends.
    void OnEditorKey(int32_t virtualKey) override;
    // A text the table refuses to paste is refused by the open cell editor too, with the reason;
    // lines of cells are pasted into the cells as Edit > Paste pastes them, not into the editor
    // (false: the editor pastes nothing).
    bool OnEditorPaste(const std::string& text) override;
    // The open cell editor; null when none is.
    GInPlaceEditor* GetCellEditor() const;

private:
    void ListenTo(int columnID);
    void StopListeningTo(int columnID);
    // A column just made, shown after the last and listened to: AddColumn(its ID, 0, true)
    // without looking it up.
    void AppendNewColumn(GColumn* column);
    static GColumn* ColumnOf(int id);
    // The width the displayed columns share when they are wider together: the cells area.
    double GetSharedRoom() const;
    // The own width at which the displayed column shows at the width given, where the share can
    // show it so: a dragged border then follows the mouse in a table whose columns share it.
    double GetOwnWidthShowing(int id, double shown) const;
    bool StandsAt(int columnID, int beforeID) const;
    // AddColumns of column IDs without moving the view: the columns that were not shown before.
    std::vector<int> JoinColumns(const std::vector<int>& columns, int beforeID);
    void ReplaceColumnID(int oldID, int newID);
    void ReadTableColumn(const std::string& text);
    void ReadTableEditActive(const std::string& text);
    void InitializeTable();
    void TakeLookOfNewestTable();
    int32_t OnKeyBoardEvent(const GKeyEvent* key);
    // A character typed on a cell of a calculated or locked column: the user is told that the
    // cell takes no typing (true), instead of the character going nowhere.
    bool RefuseTypingIntoProtectedCell();
    bool ArrowsBelongToAGraph();
    int32_t OnEditCommand(int32_t message);
    static GDataWorld* World();
    bool AnySelectedCellHasStatus(bool struck);
    // PasteData of a text, with the exact numbers of the data browser's copy whose text it is
    // (none for any other text).
    bool PasteGivenText(const std::string& given, const std::vector<GCopiedDataSet>& copied);
    // Pastes the text, which lands no field in a computed or locked column
    // (FindProtectedPasteColumn refused such a paste before). A column the paste makes for the
    // n-th field of a line takes the n-th of the headings' names, short names and units, when
    // they are given.
    void PasteText(const std::string& text, int anchorRow, int anchorColumn,
                   const GExportedText* headings);
    // A new column of the target data set for the n-th field of a line.
    static GColumn* NewPastedColumn(GDataSet* target, const GExportedText* headings,
                                    std::size_t field);
    // Whether the text is refused whole (not UTF-8, or a line wider than a table may be), the
    // user told why.
    static bool RefusedPaste(const std::string& text);
    // The first computed or locked column a field of the text would be pasted into; null when
    // every field lands in a column that takes it or in a new one.
    GColumn* FindProtectedPasteColumn(const std::string& text, int anchorColumn) const;
    // The first selected column whose cells Clear and Delete leave alone (null for none), and
    // whether any selected column takes them.
    GColumn* FindProtectedSelectedColumn(bool* anyChangeable) const;
    static void PasteField(GColumn* column, int row, const std::string& field);
    void SelectPasted(const std::vector<GStdObject*>& touched, int firstRow, int lastRow);
    int32_t DropPositionAt(int32_t x, int32_t y);
    void OnNewDataObjectsAdded(const std::vector<int>& ids);
    void AppendNonPageRefs(GNonPageRefsRequest* request) const;
    void OnObjectDeleted(int32_t id);
    void PlaceDefaultBounds();

    // Window half helpers.
    // Keeps what a screen paint shows, for a printed page to show the same.
    void RememberScreenWidths();
    // For the paint of a printed page: the screen's row-number column and column widths, scaled
    // as the page scaled the table.
    void ScaleScreenWidthsForPrintedPage();
    static double RowHeightFor(int points, int percent);
    static double BandFor(const GTableOSData* data);
    Platform::CanvasRect PixelRect(double left, double top, double right, double bottom) const;
    Platform::CanvasPoint PixelPoint(double x, double y) const;
    Platform::COLORREF BandFill() const;
    void OSDrawEmptyHint(Platform::Canvas* dc);
    void OSDrawScrollBars(Platform::Canvas* dc);
    void SetRowRange();
    void OSDrawDataSetNames(Platform::Canvas* dc);
    void DrawDataSetGroup(Platform::Canvas* dc, GColumn* last, double left, double right);
    void OSDrawColumnHeaders(Platform::Canvas* dc);
    void DrawColumnHeader(Platform::Canvas* dc, GColumn* column, double left, double right);
    void OSDrawRowNumbers(Platform::Canvas* dc);
    void OSDrawCells(Platform::Canvas* dc);
    void DrawColumnCells(Platform::Canvas* dc, GColumn* column, double left, double right,
                         const Platform::CanvasRect& clip);
    void DrawCellText(Platform::Canvas* dc, GColumn* column, int row,
                      const Platform::CanvasRect& cell, const Platform::CanvasRect& clip,
                      int screenWidth) const;
    void MeasureNumbersWidths();
    // How wide a text is, and how wide the box it must fit, in the terms texts are fitted in:
    // the screen's, on a printed page at about the screen's size too; Print Data Table's sheets
    // and a page printed much smaller in their own.
    int FitWidth(const std::string& text) const;
    int FitBoxWidth(const Platform::CanvasRect& shown, double left, double right) const;
    // Where a place across a printed page's table, a column's edge as a rule, lies on the screen,
    // in inches.
    double ScreenPlaceOf(double printed) const;
    // A column's width as the screen shows it when the columns show this share of their own.
    double ScreenColumnWidth(int id, double share) const;
    void OSDrawGrid(Platform::Canvas* dc);
    void PrintSheets(Platform::Printer& printer, GPage* page,
                     const std::vector<GTablePrintPage>& sheets, const GDoubleRect& bounds);
    GTableHit HitAtEvent(const GMouseEvent* event) const;
    void OnButtonDown(GMouseEvent* event);
    void OnMouseMove(GMouseEvent* event);
    void OnButtonUp(GMouseEvent* event);
    void ResizeColumnTo(double x);
    void ExtendSelectionTo(double x, double y);
    void DragHeader(GMouseEvent* event);
    void DropHeader(GMouseEvent* event);
    void StopAutoScroll();
    void CancelCellEdit();
    // A column of the data world that is not locked; calculated columns are locked.
    static bool ColumnTakesTyping(int columnID);
    // Where Enter goes on from the column when it moves right, in a run of typing: the next
    // column of the same data set that takes the run's typing, in this row (the step stays);
    // after the row's last, the column where the run began in the next row (step 1). False when
    // none does, or the column is not shown.
    bool FindNextTypingCell(int* columnID, int* step) const;
    // The column where the run of typing that reached the column began: shown, of the column's
    // data set and not right of it; else 0 (no such run).
    int GetTypingRunStart(int columnID) const;
    // Whether a run of typing that began at runStart types into the column: a column of the
    // data set that takes typing, and not a generated series unless the run began on it.
    static bool TakesRunTyping(int columnID, const GStdObject* dataSet, int runStart);
    void ScrollCellIntoView(int columnID, int row, int step);
    // For each shown column the bar position at which it begins where the cells begin, inside
    // the area's margin, so that it shows whole; the first column's is 0.
    std::vector<int> ColumnStartPixels() const;
    void PlaceBarToShowColumns(const std::vector<int>& columnIDs);
    // The bar position of the first column starting at or after position, so that the column at
    // the left of the view shows whole; position itself when no column starts there.
    int ColumnStartAtOrAfter(int position) const;
    void StoreEditedText(const std::string& text);
    void CloseEditorWithoutStoring();
    void EditorCommand(int32_t message);
    void OpenCellEditor(Platform::Canvas* dc, int row, const std::string& text);

    std::list<int> m_ColumnIDs;
    std::list<GTableColumnWidth> m_ColumnWidths;
    int m_nStartIndex = 0;
    GFontSpec m_Font;
    bool m_bDisplayBlackAndWhite = false;
    GDataSelection m_Selection;
    std::vector<GTableCellRef> m_ExamineCells;
};
