// GUITable: the data table page object (type 51). It shows data columns side by side, one grid
// column per displayed data column and one row per cell index. It keeps only column IDs and looks
// each column up in the data world on every use, so changes made elsewhere show at once. It also
// keeps the cell selection that the Edit commands, the keyboard and the mouse act on.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "GSource/Core/GFontSpec.h"
#include "GSource/PageObjects/GDataSelection.h"
#include "GSource/PageObjects/GTableCellRef.h"
#include "GSource/PageObjects/GTableColumnWidth.h"
#include "GSource/PageObjects/GTableOptions.h"
#include "GSource/PageObjects/GTablePrintPage.h"
#include "GSource/PageObjects/GUIObject.h"

class GColumn;
struct GNonPageRefsRequest;

class GUITable : public GUIObject {
public:
    // A column without a width record is this wide, in inches.
    static constexpr double kDefaultColumnWidth = 1.0;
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
    void CopyInto(GStdObject* target) override;
    int32_t CopyDataFrom(GStdObject* snapshot) override;
    GUndoObject::Deleter GetUndoDataDeleter() override;
    int32_t Message(int32_t message, void* data) override;
    GDoublePoint GetMinimumSize() override { return GDoublePoint(1.0, 2.0); }
    bool HitTestInterior(const GMouseEvent* /*event*/) override { return true; }
    GDoublePoint GetPreferredSize() override;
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
    double GetColumnWidth(int id) const;
    void SetColumnWidth(int id, double width);
    void RemoveColumnWidth(int id);
    double GetTotalColumnWidth(const std::list<int>& ids) const;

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
    virtual int GetFirstSelectedRow();
    // The highest row of any range of a displayed column; -1 when none.
    int GetLastSelectedRow();
    int GetFirstSelectedColumnID() const;
    int GetLastSelectedColumnID() const;
    // Row 0 of the first column unless the active selection's first range supplies the cell
    // where the range began; answers whether the selection supplied it.
    bool GetSelectionAnchor(int* row, int* columnID);
    bool GetSelectionEnd(int* row, int* columnID);
    // Row -1 and column 0 unless the table has an active selection: then the lowest row of the
    // first range and its column.
    virtual void GetFirstSelectedCell(int* row, int* columnID);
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

    // ---- Examine marks, start index, font flags ----
    bool IsExamineCell(int row, int columnID) const;
    int GetStartIndex() const { return m_nStartIndex; }
    void SetStartIndex(int index) { m_nStartIndex = index < 0 ? 0 : index; }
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
    // The window half: asks whether to print many sheets, and prints them.
    virtual bool ConfirmPageCount(int /*sheets*/) { return true; }
    virtual void PrintPages(const std::vector<GTablePrintPage>& /*sheets*/) {}
    // The window half's row-label width and row height, in inches.
    virtual double GetRowLabelWidth() const { return 0.5; }
    virtual double GetRowHeight() const { return 0.2; }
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
    // Brings a column or the selection into view; the window half scrolls.
    virtual void ScrollColumnIntoView(int /*columnID*/) {}
    virtual void ScrollSelectionIntoView() {}

private:
    void ListenTo(int columnID);
    void StopListeningTo(int columnID);
    static GColumn* ColumnOf(int id);
    bool StandsAt(int columnID, int beforeID) const;
    void ReplaceColumnID(int oldID, int newID);
    void ReadTableColumn(const std::string& text);
    void ReadTableEditActive(const std::string& text);
    void InitializeTable();
    void OnNewDataObjectsAdded(const std::vector<int>& ids);
    void AppendNonPageRefs(GNonPageRefsRequest* request) const;
    void OnObjectDeleted(int32_t id);
    void PlaceDefaultBounds();

    std::list<int> m_ColumnIDs;
    std::list<GTableColumnWidth> m_ColumnWidths;
    int m_nStartIndex = 0;
    GFontSpec m_Font;
    bool m_bDisplayBlackAndWhite = false;
    GDataSelection m_Selection;
    std::vector<GTableCellRef> m_ExamineCells;
};
