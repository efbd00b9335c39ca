// The data column: a named series of cells inside a data set, typed in by hand, generated,
// imported or filled by a data source. Tables edit it, graphs plot it, the data world sorts,
// exports and copies it. Every change of cells ends with a notice to the column's listeners,
// sent with the column itself as data.
//
// The operations that change cells take no undo record themselves: callers record undo first.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "GSource/Core/GLazyValue.h"
#include "GSource/Core/GWrittenPrecision.h"
#include "GSource/Data/GCell.h"
#include "GSource/Data/GCellStore.h"
#include "GSource/Data/GColumnGeneration.h"
#include "GSource/Data/GColumnOptions.h"
#include "GSource/Data/GData.h"
#include "GSource/Data/GManualColumnDialogData.h"
#include "GSource/Data/GRowRanges.h"

class GColumn : public GData {
public:
    GColumn();
    explicit GColumn(GStdObject* source);
    GColumn(int type, GStdObject* parent);
    ~GColumn() override;

    // The object as a column; null when it is none. An object of this very class, the usual
    // case, is told without a search of the class tree: columns are made by the thousand.
    static GColumn* FromObject(GStdObject* object)
    {
        if (object != nullptr && typeid(*object) == typeid(GColumn))
            return static_cast<GColumn*>(object);
        return dynamic_cast<GColumn*>(object);
    }

    // Copies. The clone-all-data flag decides whether a copy takes the cells.
    void CopyFrom(GStdObject* source) override;
    void CopyOptionsFrom(GStdObject* source) override;
    GStdObject* Clone() override;
    void CopyInto(GStdObject* target) override;
    int32_t CopyDataFrom(GStdObject* snapshot) override;

    bool AcceptsListenerCopy(int32_t listenerID) override;
    int32_t Message(int32_t message, void* data) override;
    void DebugTrace() override;
    bool IsDataSetOrColumn() override { return true; }
    bool IsCloneable() override { return true; }
    void WriteToXMBL(std::ostream& out) override;
    // As plain values the cells are always written, and the column is not locked.
    void WritePlainValuesToXMBL(std::ostream& out) override;
    bool ReadElement(GFileIO& reader, int32_t tag) override;
    void PrepareForRead() override;
    // Where the first line of a ColumnCells value begins that is not as a save writes it, or
    // std::string_view::npos when every one is. A save writes a line end, then one line per
    // cell, each ended by LF (CR LF in older files): a number whole, or a marked line
    // "Z<status> <kind>:" with the cell's number or text. Any other line is damage.
    static std::size_t FindDamagedCellLine(std::string_view cells);
    // How many cells the lines of a ColumnCells value hold: its line ends but the one of the
    // empty line right after the begin tag. A save writes the count after the value, so that
    // lines run together or split by a changed byte are damage.
    static std::size_t CountCellLines(std::string_view cells);
    // Whether one cell line (without its line end) is as a save writes it.
    static bool IsCellLineAsWritten(std::string_view line);
    // The number of a bare cell line as a save writes it (a valid number); none for any other
    // line.
    static std::optional<double> ReadBareCellLine(std::string_view line);
    // Reads the bare cell lines at the start of the text, each ended by LF or CR LF, as long as
    // they are as a save writes them: their numbers are appended to `numbers`, one a line, and
    // the answer is where the first other line begins (a marked line, a number with a decimal
    // comma, damage, or a line without its line end), or the text's size.
    static std::size_t ReadBareCellLines(std::string_view text, std::vector<double>& numbers);
    GUndoObject::Deleter GetUndoDataDeleter() override;
    std::string GetInfoString() override;

    int32_t GetUndoKind(int32_t message) override;
    GUndoObject MakeUndoRecord(int32_t kind) override;
    void RestoreUndoRecord(GUndoObject record) override;

    // ---- Cell storage (rows count from 0; writers grow the column with empty cells) ----
    int GetCellCount() const { return m_Cells.Size(); }
    // New whenever a cell or the rows change (GCellStore::Stamp).
    std::uint64_t GetCellsStamp() const { return m_Cells.Stamp(); }
    int AppendEmptyCell();
    int AppendEmptyCells(int n);
    int AppendCells(const GCell& cell, int n);
    int AppendValue(double value, int n);
    int AppendValues(const std::vector<double>& values);
    // The bulk fill for readers and importers: one valid number cell per value, stored as
    // given (the caller has limited the values as the column would), in one append.
    int AppendValidNumbers(std::span<const double> values);
    // The same taking the values' array itself when the column has no cells.
    int AdoptValidNumbers(std::vector<double>&& values);
    int AppendText(const std::string& text, int n);
    // The bulk fill's texts: one valid text cell (value 0) that takes the text itself.
    void AppendValidText(std::string&& text) { m_Cells.AppendValidText(std::move(text)); }
    // The bulk fill of numbers, texts and empty cells, taking the arrays themselves when the
    // column has no cells (see GCellStore::AdoptCells).
    void AdoptCells(std::vector<double>&& values, std::vector<std::uint8_t>&& filled,
                    GCellTexts&& texts)
    {
        m_Cells.AdoptCells(std::move(values), std::move(filled), std::move(texts));
    }
    void AdoptCells(std::size_t rows, std::vector<double>&& values,
                    std::vector<std::uint8_t>&& filled, GCellStore::Filled everyRow,
                    GCellTexts&& texts)
    {
        m_Cells.AdoptCells(rows, std::move(values), std::move(filled), everyRow, std::move(texts));
    }
    void SetCellAt(int row, const GCell& cell);
    void SetValueAt(int row, double value);
    void SetTextAt(int row, std::string text);
    bool SetValue(int row, double value);
    bool SetNthValidValue(int n, double value);
    bool SetNthValidValues(int first, const std::vector<double>& values);
    bool SetValues(int firstRow, const std::vector<double>& values);
    // SetValues(0, values) then DeleteCells(n, -1) in one step, with the same cells and notice,
    // the column taking the values' array itself as its storage; answers the array the column
    // held (its contents unspecified), so that the next computation can reuse it.
    std::vector<double> ReplaceValues(std::vector<double>&& values);
    // A typed text: empty makes the cell empty; a text that is one number as a whole (as the
    // text import reads numbers) a number cell, unless the column treats cells as text; any
    // other text a text cell holding it as typed, so that a typo never becomes another number.
    // A typed number shows as it was typed while no one chose the column's display (see
    // ShowNumberAsWritten).
    void SetCellFromText(int row, const std::string& text);
    // The display of a column that no one chose, after the number at the row was typed or
    // pasted as `text` (a whole decimal number, no blanks around it): every number written
    // into the column shows as written (GWrittenPrecision), the column's first number telling
    // the form. In constant time: the numbers the column showed before are taken as they show.
    void ShowNumberAsWritten(int row, std::string_view text, double value);
    // The import's numbers, noted as they were written, give the column its display.
    void ShowNumbersAsWritten(const GWrittenPrecision& written);
    void SetCellStatus(int row, int status);
    void DeleteAllCells()
    {
        m_Cells.Clear();
        m_Written.Forget();
    }
    // Room for n cells in all, so that appending them does not move the cells again.
    void ReserveCells(int n) { m_Cells.Reserve(static_cast<std::size_t>(std::max(n, 0))); }
    void DeleteCells(int first, int last);
    void ClearCells(int first, int last);
    // What DeleteCells and ClearCells do to each range, for any number of ranges in one pass
    // and without a notice: the caller announces the change once, after every column it changes
    // (a table's Delete and Clear over its selection). Deleting the rows of several ranges
    // removes each named row once, wherever the ranges lie. Rows past the end name nothing.
    // Answers whether any cell was named.
    bool DeleteCellRows(const GRowRanges& rows);
    bool ClearCellRows(const GRowRanges& rows);
    // What an undo step of such a command keeps and gives back: the cells of the named rows
    // (rows of the column), and those cells put in again as those rows or over them. No notice.
    GCellStore CopyCellRows(const GRowRanges& rows) const { return m_Cells.CopyRows(rows); }
    bool InsertCellRows(const GRowRanges& rows, const GCellStore& cells)
    {
        return m_Cells.InsertRows(rows, cells);
    }
    void PutBackCellRows(const GRowRanges& rows, const GCellStore& cells);
    // The number cells' cached display texts, which Clear drops from every row, and those
    // texts cached again in place of the ones the column holds.
    std::vector<std::pair<int32_t, std::string>> GetCachedDisplayTexts() const
    {
        return m_Cells.CachedDisplayTexts();
    }
    void RecacheDisplayTexts(const std::vector<std::pair<int32_t, std::string>>& texts);
    void StrikeThroughCells(int first, int last, bool strike);
    void ReorderCells(const std::vector<int>& order);
    // The rows in the order the data-set sort puts them (SortedRowOrder), read in place.
    std::vector<int> GetSortedRowOrder(bool ascending) const;
    std::vector<GCell> GetCells() const { return m_Cells.ToCells(); }
    void SetCells(const std::vector<GCell>& cells) { m_Cells.Assign(cells); }
    void ClearCachedTexts();

    // Puts first..last in order inside the column (last -1: to the end); false when the range
    // holds no cell of the column.
    bool ClampRange(int& first, int& last) const;

    // ---- Reading cells ----
    GCell GetCellAt(int row) const;
    // Every row's value in one contiguous array, whatever the cell's status or kind; valid only
    // until the cells change.
    std::span<const double> GetRawValues() const { return m_Cells.Values(); }
    // Whether every cell is a valid number without text: the cells are their raw values alone.
    bool HoldsValidNumbersOnly() const { return m_Cells.HoldsValidNumbersOnly(); }
    int GetCellStatus(int row) const;
    // Inline: graphs and tables ask this of every row they show.
    bool IsValidNumber(int row) const
    {
        return row >= 0 && row < GetCellCount() && IsUsableNumber(row);
    }
    bool GetValue(int row, double* out) const;
    double GetValueAt(int row) const;
    bool GetNthValidValue(int n, double* out) const;
    int GetRowOfNthValidCell(int n) const;
    int GetValidIndexBeforeRow(int row) const;
    bool IsValidText(int row) const;
    bool GetValidText(int row, std::string* out) const;
    bool GetNthValidText(int n, std::string* out) const;
    std::string GetCellText(int row) const;
    std::string GetNumberText(int row, bool fullPrecision) const;
    bool GetValidCellText(int row, std::string* out, bool fullPrecision) const;
    std::string GetCellDisplayText(int row);
    std::string GetCellString(int row, bool fullPrecision) const;
    // GetCellString's text appended to `out`, without a string of its own for a number.
    void AppendCellString(int row, bool fullPrecision, std::string& out) const;
    int CountValidCells() const;
    int CountNonEmptyValidCells() const;
    int CountValuesInRange(double low, double high) const;
    int GetUsedCellCount() const;
    bool GetMinValue(double* out) const;
    bool GetMaxValue(double* out) const;
    bool GetValueRange(double range[2], bool withErrorBars) const;
    // How many times the range without error bars was read from every row: once for each
    // state of the cells, however often it is asked for.
    int CountValueRangeReadings() const { return m_ValueRange.Get().m_nReadings; }
    std::vector<double> GetValidValues() const;
    std::vector<double> GetValuesOrNaN() const;
    // The same two readings into `out`, reusing its storage.
    void GetValidValues(std::vector<double>* out) const;
    void GetValuesOrNaN(std::vector<double>* out) const;
    // Whether the column's own array of values is exactly what GetValuesOrNaN (orNaN) or
    // GetValidValues gives: every row a valid number, finite or (orNaN) the NaN stored for no
    // value.
    bool ValuesReadAsStored(bool orNaN) const;
    // The column's array of values itself, for reading where it is (ValuesReadAsStored must
    // hold): the column holds no cell until TakeBackValues hands it back, unchanged, before
    // anything else reads or changes the column.
    std::vector<double> LendValues() { return m_Cells.LendValues(); }
    void TakeBackValues(std::vector<double>&& values) { m_Cells.TakeBackValues(std::move(values)); }
    // Whether LendValues hands over the array itself: no copy of the column (an undo step)
    // shares it, where a loan would be a copy.
    bool ValuesHeldAlone() const { return m_Cells.ValuesHeldAlone(); }
    std::vector<double> GetValidValuesInRows(int first, int end) const;
    std::vector<double> GetValidValuesByValidIndex(int first, int last) const;
    std::vector<std::string> GetUnstruckTexts() const;
    // The topmost selected row of the data table that is the deep current target; -1 when the
    // target is no data table or it selects nothing.
    int GetSelectedTableRow() const;

    // ---- Names, units and flags ----
    bool HasSameUnits(const GColumn* other) const;
    std::string GetNameWithUnits() const;
    std::string GetQualifiedNameWithUnits() const;
    std::string GetShortNameWithUnits() const;
    std::string GetUnitsInParentheses() const;
    void SetUnits(std::string units);
    std::string GetUnits() const { return Units(); }
    bool IsProtected() const { return m_bProtected; }
    void SetProtected(bool on) { m_bProtected = on; }
    bool IsTreatAsText() const { return m_bTreatAsText; }
    void SetTreatAsText(bool on) { m_bTreatAsText = on; }
    bool GetAddToGraphBase() const { return m_bAddToGraphBase; }
    void SetAddToGraphBase(bool on) { m_bAddToGraphBase = on; }

    // ---- Text columns: graphs plot them by row position, 1 for row 0 ----
    // Read from the cells once for each of their stamps: a graph asks it for every part of a
    // trace, on every redraw.
    bool IsTextColumn() const;
    bool HasNumericData() const;
    // How many times the cells were read to tell a text column from one of numbers.
    int CountKindReadings() const { return m_Kind.IsMade() ? m_Kind.Get().m_nReadings : 0; }
    int FindRowForAxisText(const std::string& text) const;
    std::string GetAxisLabelForPosition(double position) const;
    // Mode 2: the nearest value; 0: the nearest below x; 1: the nearest above x. -1 for none.
    int FindClosestCell(double x, int mode) const;

    // ---- Display and error-bar options ----
    GColumnOptions GetOptions() const;
    bool SetOptions(GColumnOptions options);
    int GetPointProtectorStyle() const { return m_nPPStyle; }
    void SetPointProtectorStyle(int style) { m_nPPStyle = style; }
    int GetPointProtectorInterval() const { return m_nPPInterval; }
    void SetPointProtectorInterval(int interval) { m_nPPInterval = interval; }
    bool GetUseErrorCalculations() const { return m_bUseErrorCalculations; }
    void SetUseErrorCalculations(bool on) { m_bUseErrorCalculations = on; }
    bool GetErrorFixed() const { return m_bErrorFixed; }
    void SetErrorFixed(bool on) { m_bErrorFixed = on; }
    bool GetErrorConstant() const { return m_bErrorConstant; }
    void SetErrorConstant(bool on) { m_bErrorConstant = on; }
    double GetErrorValue() const { return m_ErrorValue; }
    void SetErrorValue(double value) { m_ErrorValue = value; }
    int GetErrorColumnID() const { return m_nErrorColumnID; }
    // Also makes this column a listener of that column, so its changes are relayed.
    void SetErrorColumnID(int id);
    // After a paste: forgets the error column unless it is one of the objects pasted with it.
    void DropErrorColumnUnlessAmong(const std::vector<int>& pastedIDs);
    static bool IsHollowPointStyle(int style);
    // Half the length of the error bar of a cell; the error column is looked up when not given.
    double GetErrorAmount(int row, const GColumn* errorColumn) const;
    // The most decimal places or significant figures a column's options offer.
    static constexpr int kMostPrecisionShown = GWrittenPrecision::kMostDigitsShown;
    // Whether the user chose the column's display precision in a column dialog. Until they do,
    // the column's numbers show as they were typed or imported; after, as the user chose.
    bool IsDisplayChosen() const { return m_bDisplayChosen; }
    void SetDisplayChosen(bool chosen) { m_bDisplayChosen = chosen; }
    // SetOptions and SetDialogData with options the user gave in a dialog: a precision they
    // change becomes the column's chosen display.
    bool SetOptionsChosenByUser(GColumnOptions options);
    void SetDialogDataChosenByUser(GManualColumnDialogData record);
    void SetPrecisionFromNumberString(const std::string& text);
    // The two halves of SetPrecisionFromNumberString: the places a number's text is written
    // with (after its last "." or, without one, its last ","), and the precision they give.
    static int PlacesOfNumberString(std::string_view text);
    void SetPrecisionFromPlaces(int places);

    // ---- Definition records and generation ----
    static GManualColumnDialogData GetDefaultDialogData();
    GManualColumnDialogData GetDialogData() const;
    // The record GetDialogData gives, offering only this column's own error column rather than
    // every column of the data world: what a new column copies from the newest one, at a cost
    // that does not grow with the number of columns.
    GManualColumnDialogData GetSettingsDialogData() const;
    void SetDialogData(GManualColumnDialogData record);
    // A series generated is remembered for the next GetDialogData; one refused is not.
    bool GenerateCells(int kind, double start, double end, double increment, int firstItem,
                       int count);
    // Whether the cells were made by GenerateCells and hold data: a designed series, which a
    // run of typing with Enter passes unless it began on it.
    bool HoldsGeneratedSeries() const;
    static int ValidateDialogDefinition(GManualColumnDialogData record);

    static void DeleteUndoData(GUndoObject* record);

private:
    const std::string& Units() const { return m_Units.Get(); }
    void WriteColumnToXMBL(std::ostream& out, bool asPlainValues);
    // GetNumberText's text appended to `out`.
    void AppendNumberTextOf(int row, bool fullPrecision, std::string& out) const;
    void InitDefaults();
    // The settings a new column takes from the newest column without an error column.
    void TakeSettingsOf(const GColumn& newest);
    void GrowToRow(int row);
    // SetValue without the checks: a struck-through cell stays struck through.
    void StoreNumberKeepingStrike(int row, double value);
    bool IsUsableNumber(int row) const
    {
        return m_Cells.IsValidNumber(row) && std::isfinite(m_Cells.Value(row));
    }
    int NextValidRow(int row) const;
    // Whether the values of the rows that hold one never fall from row to row, with few rows
    // without a value: the closest cell is then found by halving.
    bool HoldsAscendingNumbers() const;
    // GetValueRange without error bars, read from the cells once for each of their stamps.
    bool GetFiniteValueRange(double range[2]) const;
    void RelayChangeNotice(int32_t message, void* data);
    void OnObjectDeleted(int id);
    // Whether the column has a data source that exists now, which computes its cells.
    bool HasLiveDataSource() const;
    // Whether the document stream holds the column's cells.
    bool WritesItsCells() const;
    // The cells of the ColumnCells value that the reader stands in, appended line by line.
    void ReadCellLines(GFileIO& reader);
    // Appends the cell of one line (without its line end); false, with an empty cell appended
    // in its place, for a line that no save writes.
    bool ReadCellLine(std::string_view line);
    // The cells of the marked lines of a value looked through whole, whose rows from
    // `firstRow` on hold NaN for them: read from the value's text where it stands, up to the
    // last of the `markedRows`.
    void ReadMarkedRows(std::string_view text, int firstRow, std::size_t markedRows);
    void AppendCellLine(int row, std::string& out) const;
    // Whether a row other than `row` holds a valid number.
    bool HoldsNumberBesides(int row) const;
    // Gives the column the precision m_Written shows, its cached texts cleared when it changes.
    void ApplyWrittenPrecision();
    // Marks the display chosen when the precision differs from the one given.
    void NoteDisplayChoice(int precisionBefore, bool decimalBefore);
    void GenerateNumbers(double start, double end, double increment);
    void GenerateNames(int kind, int firstItem, int count);
    void GenerateDataWorldNames(bool columnNames);

    // The members are ordered so that none waits on padding: a wide file makes columns by the
    // thousand, and their bytes are what making them costs.
    int32_t m_nPPStyle = 0;
    // Made with the first units other than none: most columns have none.
    GLazyValue<std::string> m_Units;
    // Made when the column is first generated: most columns never are.
    GLazyValue<GColumnGeneration> m_Generation;
    // Whether the cells, as of a stamp, hold values in ascending order: made when the closest
    // cell is first searched for (examine), which then halves instead of looking at every row.
    struct AscendingCheck {
        std::uint64_t m_nStamp = 0;
        bool m_bAscending = false;
    };
    mutable GLazyValue<AscendingCheck> m_Ascending;
    // The range of the valid finite numbers as of a stamp: made when it is first asked for (a
    // graph's read-out box sizes itself by it whenever examine is switched on), which then
    // costs no pass over the rows until a cell changes.
    struct ValueRangeCheck {
        std::uint64_t m_nStamp = 0;
        bool m_bFound = false;
        double m_Range[2] = {0.0, 0.0};
        int m_nReadings = 0;
    };
    mutable GLazyValue<ValueRangeCheck> m_ValueRange;
    // What the cells hold as of a stamp: numbers, texts only, or neither (a cleared column,
    // whose every row must be looked at to know it).
    struct KindCheck {
        std::uint64_t m_nStamp = 0;
        bool m_bNumbers = false;
        bool m_bTexts = false;
        int m_nReadings = 0;
    };
    mutable GLazyValue<KindCheck> m_Kind;
    const KindCheck& Kind() const;
    GCellStore m_Cells;
    double m_ErrorValue = 0.0;
    int32_t m_nPPInterval = 1;
    int32_t m_nErrorColumnID = 0;
    bool m_bProtected = false;
    bool m_bTreatAsText = false;
    bool m_bUseErrorCalculations = false;
    bool m_bErrorFixed = false;
    bool m_bErrorConstant = false;
    bool m_bAddToGraphBase = false;
    bool m_bDisplayChosen = false;
    // How the numbers written, typed or pasted into the column were written, from which its
    // display comes while no one chose it; nothing noted while that is not known (a column
    // read from a document, whose numbers are then taken as they show).
    GWrittenPrecision m_Written;
    // Whether the element being read held its block of cells already: a second is damage.
    bool m_bCellBlockRead = false;
};

// Run the dialogs on a record; true and the edited record when the user accepted.
bool RunManualColumnDialog(GManualColumnDialogData* record);
bool RunColumnOptionsDialog(GColumnOptions* options);

// The first of the objects that is a data object named `name`, or a column whose name with
// units is `name`; null when there is none. Data sets and the column look-ups share this rule.
GData* FindDataObjectNamed(const GStdObjectList& objects, const std::string& name);
