// The cells of a column, stored compactly: every cell's value in one contiguous array of
// doubles and a one-byte shape (status, kind, whether it has a text), with the rarer parts
// kept apart by row: texts (of text cells, and the cached display texts of number cells,
// compactly, see GCellTexts) and statuses or kinds that the shape byte cannot hold. A number
// cell costs 9 bytes; while every cell is a valid number without text (a measured or computed
// column) the shapes are not spelled out at all and a cell costs 8. A column of texts alone
// (every cell a valid text holding a text: dates, times, names) keeps its texts and nothing
// else, and a column where no cell is a number keeps no values (each is 0) until one is.
//
// Each cell behaves exactly as a GCell: the setters here do what GCell's setters do, and Get
// assembles the GCell a row holds.
//
// A copy shares the arrays and the rarer parts with the store it copies until either changes
// them (GCopyOnWrite): an undo step that keeps a copy of a column costs no copy of its cells,
// and holds none twice. Each store still behaves as a store of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "GSource/Core/GChangeStamp.h"
#include "GSource/Core/GCopyOnWrite.h"
#include "GSource/Data/GCell.h"
#include "GSource/Data/GCellTexts.h"

class GCellStore {
public:
    // New after every change of a cell, of the rows or of the whole store (a copy, a restore):
    // what a computation read from the cells is still what they hold while it is unchanged.
    // Cached display texts and lent values are no change.
    std::uint64_t Stamp() const { return m_Stamp.Value(); }

    int Size() const { return static_cast<int>(m_nRows); }
    bool Empty() const { return m_nRows == 0; }
    // Room for n cells in all; a larger need than the room held grows it at least twofold.
    void Reserve(std::size_t n);
    void Clear();
    void Release();

    // ---- Whole cells ----
    GCell Get(int row) const;
    void Set(int row, const GCell& cell);
    void Append(const GCell& cell, int n);
    // Cells of kind text, status empty, value 0 (what a column grows with) up to `count` rows.
    void GrowWithEmptyTexts(int count);
    std::vector<GCell> ToCells() const;
    void Assign(const std::vector<GCell>& cells);

    // ---- Bulk fill: valid number cells, one per value, appended in one step ----
    void AppendValidNumbers(std::span<const double> values);
    // The same for a store without cells, which takes the values' array itself instead of a
    // copy (a store with cells appends a copy); the values are left empty.
    void AdoptValidNumbers(std::vector<double>&& values);
    void AppendValidNumber(double value)
    {
        m_Stamp.Renew();
        if (!AllValidNumbers()) {
            AppendValidNumbers(std::span<const double>(&value, 1));
            return;
        }
        m_Values.Edit().push_back(value);
        ++m_nRows;
    }
    // Rows first, first + 1, ... become number cells holding the values as given, without text,
    // valid as SetValue makes them except that a struck-through row stays struck through; rows
    // past the end are appended as valid numbers. The store holds at least `first` rows.
    void SetNumbersKeepingStrike(int first, std::span<const double> values);
    // Rows 0 to n - 1 become what SetNumbersKeepingStrike(0, values) makes and the rows from n
    // on go, the store taking the values' array itself (its storage is already in use, where a
    // copy would be fresh memory); answers the array the store held, for reuse.
    std::vector<double> ReplaceWithNumbersKeepingStrike(std::vector<double>&& values);
    // The values of `count` rows from `first`, to be changed in place in one pass.
    std::span<double> ValuesToEdit(int first, std::size_t count)
    {
        m_Stamp.Renew();
        SpellOutValues();
        return std::span<double>(m_Values.Edit()).subspan(static_cast<std::size_t>(first), count);
    }
    // A valid text cell of value 0, as GCell::SetText makes it, taking the text itself.
    void AppendValidText(std::string&& text);

    // What a row of a bulk fill holds.
    enum class Filled : std::uint8_t {
        kValidNumber,  // a valid number cell of its value
        kValidText,    // a valid text cell of value 0, its text the one given for its row if any
        kEmptyCell,    // an empty cell of kind text and value 0 (what a column grows with)
    };
    // Cells, one a row: row i holds what filled[i] says, with values[i] and the text of row i
    // in `texts`. A store without cells takes the three as they are, its shapes made from the
    // kinds in place, without a copy; a store with cells appends them. The arguments are left
    // empty.
    void AdoptCells(std::vector<double>&& values, std::vector<std::uint8_t>&& filled,
                    GCellTexts&& texts);
    // The same for `rows` rows given compactly: `values` empty when every row's value is 0 and
    // no row is a number, `filled` empty when every row holds `everyRow`. A store without cells
    // then keeps no array that was not given (an all-text column costs its texts alone).
    void AdoptCells(std::size_t rows, std::vector<double>&& values,
                    std::vector<std::uint8_t>&& filled, Filled everyRow, GCellTexts&& texts);

    // ---- Parts of a cell ----
    double Value(int row) const
    {
        const auto at = static_cast<std::size_t>(row);
        const std::vector<double>& values = m_Values.Get();
        return at < values.size() ? values[at] : 0.0;
    }
    int Status(int row) const;
    int Kind(int row) const;
    bool IsValid(int row) const { return Status(row) == kCellValid; }
    bool IsValidNumber(int row) const
    {
        return (Shape(row) & (kStatusMask | kTextKind | kRareShape)) == kCellValid;
    }
    // The cell's text; for a number cell the cached display text, often empty. Valid until the
    // store next changes.
    std::string_view Text(int row) const;
    bool HasText(int row) const { return (Shape(row) & kHasText) != 0; }

    // As GCell::SetValue: a valid number, the text (display cache) cleared.
    void SetValue(int row, double value);
    // As GCell::SetText: a valid text cell keeping its value.
    void SetText(int row, std::string text);
    void SetStatus(int row, int status);
    void SetKind(int row, int kind);
    // The named rows (rows of the store) become what SetText(row, "") then
    // SetStatus(row, kCellEmpty) make of each, in one pass: empty text cells without a text,
    // keeping their values.
    void EmptyRows(const GRowRanges& rows);
    // Keeps the text of a text cell; a number cell forgets its cached display text.
    void ClearDisplayTexts();
    // Only for a number cell whose display text is being cached.
    void CacheDisplayText(int row, std::string text);
    // Each number cell's cached display text, with its row, in no particular order.
    std::vector<std::pair<int32_t, std::string>> CachedDisplayTexts() const;

    // The values of all rows, whatever their status or kind; none while no row is a number and
    // every value is 0 (ValuesKept false): read those through Value.
    std::span<const double> Values() const { return m_Values.Get(); }
    bool ValuesKept() const { return m_Values.Get().size() == m_nRows; }
    // Whether every row is a valid number without text (its cell is its value alone).
    bool HoldsValidNumbersOnly() const { return AllValidNumbers(); }
    // The smallest and largest finite value of the valid number cells, each the first one a
    // reading of the rows in order finds (of 0 and -0, the first); false, range untouched,
    // when there is none. One pass over the values where they are: columns may hold millions.
    bool FindFiniteNumberRange(double range[2]) const;
    // The values' array itself, for a store of valid numbers only, which holds no cell until
    // TakeBackValues hands the array back: a computation can read the values where they are.
    // A copy of the array while another store shares it (see ValuesHeldAlone).
    std::vector<double> LendValues()
    {
        m_nRows = 0;
        return m_Values.Take();
    }
    void TakeBackValues(std::vector<double>&& values)
    {
        m_Values.Adopt(std::move(values));
        m_nRows = m_Values.Get().size();
    }
    // Whether no copy of this store shares its array of values: LendValues then hands over the
    // array itself, not a copy of it.
    bool ValuesHeldAlone() const { return !m_Values.IsShared(); }

    // ---- Rows moving ----
    void Erase(int first, int last);
    // The named rows gone in one pass; they must be rows of the store.
    void Erase(const GRowRanges& gone);
    // The cells of the named rows (rows of the store), in row order, as a store of their own.
    GCellStore CopyRows(const GRowRanges& rows) const;
    // The cells of `cells`, in order, put in as the named rows (the rows they will have: later
    // rows move down); false, nothing changed, unless `cells` holds one cell for each named row
    // and every named row falls inside the store that results.
    bool InsertRows(const GRowRanges& rows, const GCellStore& cells);
    // Row i takes the cell of row order[i] (a default GCell when that is no row); rows past the
    // order's length stay.
    void Reorder(const std::vector<int>& order);

private:
    // Shape byte: bits 0-2 the status (0..6), bit 3 a text kind, bit 4 a text is kept,
    // bit 5 the status and kind are kept apart (a status outside 0..6 or an unknown kind).
    static constexpr std::uint8_t kStatusMask = 0x07;
    static constexpr std::uint8_t kTextKind = 0x08;
    static constexpr std::uint8_t kHasText = 0x10;
    static constexpr std::uint8_t kRareShape = 0x20;
    static constexpr std::uint8_t kValidNumberShape = kCellValid;
    static constexpr std::uint8_t kValidTextShape = kCellValid | kTextKind;
    // A valid text cell whose text is kept.
    static constexpr std::uint8_t kKeptTextShape = kValidTextShape | kHasText;

    struct RareShape {
        int32_t status = kCellEmpty;
        int32_t kind = kCellNumber;
    };

    static std::uint8_t ShapeOf(int status, int kind);
    // No shape is spelled out: every row has m_EveryShape, kValidNumberShape (the values kept)
    // or kKeptTextShape (the values not kept).
    bool EveryRowSameShape() const { return m_Shapes.Get().empty(); }
    bool AllValidNumbers() const
    {
        return EveryRowSameShape() && m_EveryShape == kValidNumberShape;
    }
    bool AllKeptTexts() const { return EveryRowSameShape() && m_EveryShape == kKeptTextShape; }
    std::uint8_t Shape(int row) const
    {
        return EveryRowSameShape() ? m_EveryShape : m_Shapes.Get()[static_cast<std::size_t>(row)];
    }
    // Gives every row its shape byte, before a row becomes something else than the others.
    void SpellOutShapes();
    // Gives every row its value, before a row keeps one that is not 0 or becomes a number.
    void SpellOutValues();
    // Appends n values to the kept ones; none while none are kept and these are 0 of rows
    // that are no numbers.
    void AppendValues(std::size_t n, double value, bool numberRows);
    // Every row being a valid number without text, the shapes need not be spelled out.
    void ForgetShapes();
    // A store left without rows is a store of valid numbers again, as a new one.
    void ForgetSharedShapeWhenEmpty();
    void SetShape(int row, int status, int kind);
    void ForgetText(int row);
    const GCellTexts& Texts() const { return m_Texts.Get(); }
    // Whether a number cell holds a cached display text.
    bool CachesADisplayText() const;
    // Takes the texts as the store's own; an empty set of texts leaves none made.
    void AdoptTexts(GCellTexts&& texts);
    // Rows begin .. end - 1 become numbers without text, struck through when they were; answers
    // whether any of them is struck through.
    bool MakeNumbersKeepingStrike(std::size_t begin, std::size_t end);

    std::size_t m_nRows = 0;
    // One value a row, or none at all while no row is a number and every value is 0.
    GCopyOnWrite<std::vector<double>> m_Values;
    // One byte a row, or none at all while every row has m_EveryShape.
    GCopyOnWrite<std::vector<std::uint8_t>> m_Shapes;
    std::uint8_t m_EveryShape = kValidNumberShape;
    // Made with the first text: a column of numbers alone (most columns, and every column of a
    // wide numeric file) never keeps one.
    GCopyOnWrite<GCellTexts> m_Texts;
    // Rows whose status or kind the shape byte cannot hold; made with the first such row.
    GCopyOnWrite<std::unordered_map<int32_t, RareShape>> m_RareShapes;
    GChangeStamp m_Stamp;
};
