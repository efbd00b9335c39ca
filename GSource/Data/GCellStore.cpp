#include "GSource/Data/GCellStore.h"

#include "GSource/Core/GHugePages.h"
#include "Pace/PACEVectorPool.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <span>
#include <utility>

namespace {

// The smallest and largest finite value among the values whose row `takes`, each the first one
// a reading of the rows in order finds; false, range untouched, when there is none. Four running
// ends, each over every fourth row, keep the reading of a value from waiting on the one before
// it. Of equal values only 0 and -0 differ: an end that is zero is the first zero in row order,
// as a reading in order keeps (no value before it lies beyond it).
template <class Takes>
bool FindFiniteRange(std::span<const double> values, Takes takes, double range[2])
{
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr std::size_t kLanes = 4;
    double lows[kLanes] = {kInf, kInf, kInf, kInf};
    double highs[kLanes] = {-kInf, -kInf, -kInf, -kInf};
    const auto take = [&](std::size_t lane, std::size_t row) {
        const double value = values[row];
        const bool usable = takes(row) && std::fabs(value) < kInf;
        lows[lane] = usable && value < lows[lane] ? value : lows[lane];
        highs[lane] = usable && value > highs[lane] ? value : highs[lane];
    };
    const std::size_t n = values.size();
    std::size_t row = 0;
    for (; row + kLanes <= n; row += kLanes) {
        for (std::size_t lane = 0; lane < kLanes; ++lane)
            take(lane, row + lane);
    }
    for (; row < n; ++row)
        take(0, row);
    double low = lows[0];
    double high = highs[0];
    for (std::size_t lane = 1; lane < kLanes; ++lane) {
        low = lows[lane] < low ? lows[lane] : low;
        high = highs[lane] > high ? highs[lane] : high;
    }
    if (!(low <= high))
        return false;
    if (low == 0.0 || high == 0.0) {
        double firstZero = 0.0;
        for (std::size_t at = 0; at < n; ++at) {
            if (values[at] == 0.0 && takes(at)) {
                firstZero = values[at];
                break;
            }
        }
        low = low == 0.0 ? firstZero : low;
        high = high == 0.0 ? firstZero : high;
    }
    range[0] = low;
    range[1] = high;
    return true;
}

// A map keyed by row after the rows went: later rows move up.
template <class Map>
void EraseRowsFromMap(Map& map, const GRowRanges& gone)
{
    if (map.empty())
        return;
    Map kept;
    kept.reserve(map.size());
    for (auto& [row, part] : map) {
        if (const int moved = gone.RowAfter(row); moved >= 0)
            kept.emplace(moved, std::move(part));
    }
    map = std::move(kept);
}

// A map keyed by row after the rows were put in `order` (see GCellStore::Reorder).
template <class Map>
void ReorderMap(Map& map, const std::vector<int>& order, int count)
{
    if (map.empty())
        return;
    Map moved;
    for (std::size_t row = 0; row < order.size(); ++row) {
        const int from = order[row];
        if (from < 0 || from >= count)
            continue;
        const auto found = map.find(from);
        if (found != map.end())
            moved.emplace(static_cast<int32_t>(row), found->second);
    }
    for (auto& [row, part] : map) {
        if (row >= static_cast<int>(order.size()))
            moved.emplace(row, std::move(part));
    }
    map = std::move(moved);
}

// 0 as a text cell holds it (a cell whose value is this needs none kept).
bool IsPlainZero(double value) { return std::bit_cast<std::uint64_t>(value) == 0; }

// The array to change, this store's own, with room for `room` elements: an array shared with
// a copy is copied once into storage of that room.
template <class T>
std::vector<T>& EditWithRoom(GCopyOnWrite<std::vector<T>>& array, std::size_t room)
{
    if (array.IsShared()) {
        std::vector<T> own;
        own.reserve(std::max(room, array.Get().size()));
        own.assign(array.Get().begin(), array.Get().end());
        array.Adopt(std::move(own));
    }
    std::vector<T>& own = array.Edit();
    // At least twofold, as the vector's own growth: rows appended one at a time stay linear.
    if (room > own.capacity())
        own.reserve(std::max(room, 2 * own.capacity()));
    return own;
}

// No elements left: the storage is kept for the rows to come when it is this store's own, and
// left to the copies that share it otherwise.
template <class T>
void ClearKeepingRoom(GCopyOnWrite<std::vector<T>>& array)
{
    if (array.IsShared())
        array.Reset();
    else if (array.IsMade())
        array.Edit().clear();
}

// The array's elements, then the `count` elements from `from` on: what inserting them at the
// end makes, in one copy where the array is shared.
template <class T, class It>
void AppendTo(GCopyOnWrite<std::vector<T>>& array, It from, std::size_t count)
{
    std::vector<T>& own = EditWithRoom(array, array.Get().size() + count);
    own.insert(own.end(), from, from + static_cast<std::ptrdiff_t>(count));
}

// The elements of the rows gone, in one pass: the kept runs move up in place, or are copied
// once where the array is shared.
template <class T>
void EraseRanges(GCopyOnWrite<std::vector<T>>& array, const GRowRanges& gone)
{
    const auto at = [](const std::vector<T>& v, int row) {
        return v.begin() + static_cast<std::ptrdiff_t>(row);
    };
    if (!array.IsShared()) {
        std::vector<T>& own = array.Edit();
        auto write = own.begin() + static_cast<std::ptrdiff_t>(gone.Ranges().front().first);
        gone.ForEachKeptRunAfterFirst(static_cast<int>(own.size()), [&](int begin, int end) {
            write = std::move(own.begin() + begin, own.begin() + end, write);
        });
        own.erase(write, own.end());
        return;
    }
    const std::vector<T>& shared = array.Get();
    std::vector<T> own;
    own.reserve(shared.size() - static_cast<std::size_t>(gone.Count()));
    own.insert(own.end(), shared.begin(), at(shared, gone.Ranges().front().first));
    gone.ForEachKeptRunAfterFirst(static_cast<int>(shared.size()), [&](int begin, int end) {
        own.insert(own.end(), at(shared, begin), at(shared, end));
    });
    array.Adopt(std::move(own));
}

// The array with `fill` put in as the named rows (the rows they will have), later elements
// moved down, in one pass from the end.
template <class T>
void InsertRanges(GCopyOnWrite<std::vector<T>>& array, const GRowRanges& rows, T fill)
{
    std::vector<T>& own = array.Edit();
    std::size_t source = own.size();
    own.resize(own.size() + static_cast<std::size_t>(rows.Count()), fill);
    std::size_t target = own.size();
    const auto at = [&own](std::size_t row) {
        return own.begin() + static_cast<std::ptrdiff_t>(row);
    };
    const auto& ranges = rows.Ranges();
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
        const auto first = static_cast<std::size_t>(range->first);
        const auto after = static_cast<std::size_t>(range->second) + 1;
        const std::size_t run = target - after;
        std::move_backward(at(source - run), at(source), at(target));
        source -= run;
        target = first;
        std::fill(at(first), at(after), fill);
    }
}

// A map keyed by row after the named rows were put in.
template <class Map>
void InsertRowsIntoMap(Map& map, const GRowRanges& rows)
{
    if (map.empty())
        return;
    Map moved;
    moved.reserve(map.size());
    for (auto& [row, part] : map)
        moved.emplace(rows.RowWithInserted(row), std::move(part));
    map = std::move(moved);
}

// n copies of `element` appended.
template <class T>
void AppendCopies(GCopyOnWrite<std::vector<T>>& array, std::size_t n, T element)
{
    std::vector<T>& own = EditWithRoom(array, array.Get().size() + n);
    own.insert(own.end(), n, element);
}

}  // namespace

void GCellStore::Reserve(std::size_t n)
{
    const std::vector<double>& values = m_Values.Get();
    // Values shared with a copy are no room of this store's own.
    if (n <= (m_Values.IsShared() ? values.size() : values.capacity()))
        return;
    // Growing at least geometrically keeps many small reservations (one row at a time) linear.
    const std::size_t room = std::max(n, 2 * values.capacity());
    if (!EveryRowSameShape())
        EditWithRoom(m_Shapes, room);
    // Storage that a deleted column or a computation left is mapped already, where fresh storage
    // is mapped page by page as it is first written.
    if (std::vector<double> kept = PACE::VectorPool::TakeKept(room); kept.capacity() >= room) {
        kept.assign(values.begin(), values.end());
        if (!m_Values.IsShared())
            PACE::VectorPool::Give(m_Values.Take());
        m_Values.Adopt(std::move(kept));
        return;
    }
    std::vector<double>& own = EditWithRoom(m_Values, room);
    // A large column is filled right after; huge pages spare most of the page faults.
    AdviseHugePages(own.data(), room * sizeof(double));
}

void GCellStore::Clear()
{
    m_Stamp.Renew();
    m_nRows = 0;
    ClearKeepingRoom(m_Values);
    ClearKeepingRoom(m_Shapes);
    m_EveryShape = kValidNumberShape;
    m_Texts.Reset();
    m_RareShapes.Reset();
}

void GCellStore::AdoptTexts(GCellTexts&& texts)
{
    if (texts.Empty())
        m_Texts.Reset();
    else
        m_Texts.Adopt(std::move(texts));
}

void GCellStore::Release()
{
    Clear();
    m_Values.Reset();
    m_Shapes.Reset();
}

std::uint8_t GCellStore::ShapeOf(int status, int kind)
{
    if (status < 0 || status > 6 || (kind != kCellNumber && kind != kCellText))
        return kRareShape;
    return static_cast<std::uint8_t>(status | (kind == kCellText ? kTextKind : 0));
}

void GCellStore::SpellOutShapes()
{
    if (EveryRowSameShape())
        m_Shapes.Adopt(std::vector<std::uint8_t>(m_nRows, m_EveryShape));
}

void GCellStore::SpellOutValues()
{
    if (ValuesKept())
        return;
    if (m_Values.IsShared()) {
        m_Values.Adopt(std::vector<double>(m_nRows, 0.0));
        return;
    }
    // The room a reservation made stays for the rows that come next: a new array here would
    // make a large fill grow into fresh storage, page by page, beside the reserved one.
    m_Values.Edit().assign(m_nRows, 0.0);
}

void GCellStore::AppendValues(std::size_t n, double value, bool numberRows)
{
    // A store without rows keeps no values until a row needs one.
    const bool kept = ValuesKept() && m_nRows > 0;
    if (!kept && !numberRows && IsPlainZero(value))
        return;
    SpellOutValues();
    AppendCopies(m_Values, n, value);
}

void GCellStore::ForgetShapes()
{
    m_Shapes.Reset();
    m_EveryShape = kValidNumberShape;
    m_Texts.Reset();
    m_RareShapes.Reset();
}

void GCellStore::ForgetSharedShapeWhenEmpty()
{
    if (m_nRows != 0)
        return;
    ClearKeepingRoom(m_Values);
    ClearKeepingRoom(m_Shapes);
    m_EveryShape = kValidNumberShape;
}

void GCellStore::SetShape(int row, int status, int kind)
{
    const std::uint8_t fresh = ShapeOf(status, kind);
    if (fresh == kValidNumberShape && AllValidNumbers())
        return;
    // A valid text keeps its text: the shared shape stays.
    if (fresh == kValidTextShape && AllKeptTexts())
        return;
    // A number cell, or one of an odd kind, reads its value from the kept ones.
    if ((fresh & kTextKind) == 0)
        SpellOutValues();
    SpellOutShapes();
    std::uint8_t& shape = m_Shapes.Edit()[static_cast<std::size_t>(row)];
    if ((fresh & kRareShape) != 0)
        m_RareShapes.Edit()[row] = RareShape{status, kind};
    else if ((shape & kRareShape) != 0)
        m_RareShapes.Edit().erase(row);
    shape = static_cast<std::uint8_t>(fresh | (shape & kHasText));
}

bool GCellStore::FindFiniteNumberRange(double range[2]) const
{
    if (ValuesKept() && AllValidNumbers())
        return FindFiniteRange(
            m_Values.Get(), [](std::size_t) { return true; }, range);
    if (ValuesKept() && !EveryRowSameShape()) {
        const std::uint8_t* shapes = m_Shapes.Get().data();
        return FindFiniteRange(
            m_Values.Get(),
            [shapes](std::size_t row) {
                return (shapes[row] & (kStatusMask | kTextKind | kRareShape)) == kCellValid;
            },
            range);
    }
    // Values not all kept: each row read through Value.
    bool found = false;
    double low = 0.0;
    double high = 0.0;
    const auto take = [&](double value) {
        if (!std::isfinite(value))
            return;
        low = found ? std::min(low, value) : value;
        high = found ? std::max(high, value) : value;
        found = true;
    };
    if (AllValidNumbers()) {
        for (std::size_t row = 0; row < m_nRows; ++row)
            take(Value(static_cast<int>(row)));
    } else if (!EveryRowSameShape()) {
        for (std::size_t row = 0; row < m_nRows; ++row) {
            if ((m_Shapes.Get()[row] & (kStatusMask | kTextKind | kRareShape)) == kCellValid)
                take(Value(static_cast<int>(row)));
        }
    }
    if (found) {
        range[0] = low;
        range[1] = high;
    }
    return found;
}

int GCellStore::Status(int row) const
{
    const std::uint8_t shape = Shape(row);
    if ((shape & kRareShape) != 0)
        return m_RareShapes.Get().at(row).status;
    return shape & kStatusMask;
}

int GCellStore::Kind(int row) const
{
    const std::uint8_t shape = Shape(row);
    if ((shape & kRareShape) != 0)
        return m_RareShapes.Get().at(row).kind;
    return (shape & kTextKind) != 0 ? kCellText : kCellNumber;
}

std::string_view GCellStore::Text(int row) const
{
    if (!HasText(row))
        return {};
    return Texts().Find(row).value_or(std::string_view());
}

GCell GCellStore::Get(int row) const
{
    GCell cell;
    cell.SetValue(Value(row));
    if (HasText(row))
        cell.SetText(std::string(Text(row)));
    cell.SetStatus(Status(row));
    cell.SetKind(Kind(row));
    return cell;
}

void GCellStore::Set(int row, const GCell& cell)
{
    m_Stamp.Renew();
    if (!ValuesKept() && !IsPlainZero(cell.GetValue()))
        SpellOutValues();
    if (ValuesKept())
        m_Values.Edit()[static_cast<std::size_t>(row)] = cell.GetValue();
    SetShape(row, cell.GetStatus(), cell.GetKind());
    std::string text = cell.GetText();
    if (text.empty())
        ForgetText(row);
    else
        CacheDisplayText(row, std::move(text));
}

void GCellStore::Append(const GCell& cell, int n)
{
    m_Stamp.Renew();
    if (n <= 0)
        return;
    const int first = Size();
    const std::uint8_t shape = ShapeOf(cell.GetStatus(), cell.GetKind());
    const bool plain = (shape & kRareShape) == 0 && cell.GetText().empty();
    const auto count = static_cast<std::size_t>(n);
    if (plain && shape == kValidNumberShape && AllValidNumbers()) {
        AppendCopies(m_Values, count, cell.GetValue());
        m_nRows += count;
        return;
    }
    SpellOutShapes();
    AppendValues(count, cell.GetValue(), (shape & kTextKind) == 0);
    AppendCopies(m_Shapes, count, plain ? shape : std::uint8_t{0});
    m_nRows += count;
    if (plain)
        return;
    for (int row = first; row < first + n; ++row)
        Set(row, cell);
}

void GCellStore::GrowWithEmptyTexts(int count)
{
    m_Stamp.Renew();
    if (count <= Size())
        return;
    const auto n = static_cast<std::size_t>(count);
    SpellOutShapes();
    AppendValues(n - m_nRows, 0.0, false);
    AppendCopies(m_Shapes, n - m_Shapes.Get().size(), ShapeOf(kCellEmpty, kCellText));
    m_nRows = n;
}

std::vector<GCell> GCellStore::ToCells() const
{
    std::vector<GCell> cells;
    cells.reserve(m_nRows);
    for (int row = 0; row < Size(); ++row)
        cells.push_back(Get(row));
    return cells;
}

void GCellStore::Assign(const std::vector<GCell>& cells)
{
    m_Stamp.Renew();
    Clear();
    Reserve(cells.size());
    for (const GCell& cell : cells)
        Append(cell, 1);
}

void GCellStore::AppendValidNumbers(std::span<const double> values)
{
    m_Stamp.Renew();
    if (values.empty())
        return;
    if (!AllValidNumbers()) {
        SpellOutShapes();
        SpellOutValues();
        AppendCopies(m_Shapes, values.size(), kValidNumberShape);
    }
    AppendTo(m_Values, values.begin(), values.size());
    m_nRows += values.size();
}

void GCellStore::AppendValidText(std::string&& text)
{
    m_Stamp.Renew();
    const int row = Size();
    if (!text.empty() && (Empty() || AllKeptTexts())) {
        // Texts alone: the rows cost their texts.
        m_EveryShape = kKeptTextShape;
        m_Texts.Edit().Set(row, text);
        ++m_nRows;
        return;
    }
    SpellOutShapes();
    AppendValues(1, 0.0, false);
    m_Shapes.Edit().push_back(kValidTextShape);
    ++m_nRows;
    if (!text.empty())
        CacheDisplayText(row, std::move(text));
}

void GCellStore::AdoptCells(std::vector<double>&& values, std::vector<std::uint8_t>&& filled,
                            GCellTexts&& texts)
{
    m_Stamp.Renew();
    const std::size_t rows = std::min(values.size(), filled.size());
    values.resize(rows);
    filled.resize(rows);
    AdoptCells(rows, std::move(values), std::move(filled), Filled::kValidNumber, std::move(texts));
}

void GCellStore::AdoptCells(std::size_t rows, std::vector<double>&& values,
                            std::vector<std::uint8_t>&& filled, Filled everyRow, GCellTexts&& texts)
{
    m_Stamp.Renew();
    const auto shapeOf = [](std::uint8_t what) {
        switch (static_cast<Filled>(what)) {
        case Filled::kValidNumber: return kValidNumberShape;
        case Filled::kValidText: return kValidTextShape;
        case Filled::kEmptyCell: break;
        }
        return ShapeOf(kCellEmpty, kCellText);
    };
    if (rows == 0) {
        texts.Clear();
        return;
    }
    if (filled.empty() && everyRow == Filled::kValidText && Empty() && Texts().Empty() &&
        texts.HoldsATextForEachRowBelow(rows)) {
        // Texts alone: the store keeps them and nothing else.
        m_nRows = rows;
        m_EveryShape = kKeptTextShape;
        AdoptTexts(std::move(texts));
        texts.Clear();
        std::vector<double>().swap(values);
        return;
    }
    if (filled.empty())
        filled.assign(rows, static_cast<std::uint8_t>(everyRow));
    const bool numbers = std::any_of(filled.begin(), filled.end(), [](std::uint8_t what) {
        return static_cast<Filled>(what) == Filled::kValidNumber;
    });
    if (values.empty() && numbers)
        values.assign(rows, 0.0);
    const int first = Size();
    if (Empty()) {
        std::transform(filled.begin(), filled.end(), filled.begin(), shapeOf);
        m_Values.Adopt(std::move(values));
        m_Shapes.Adopt(std::move(filled));
    } else {
        SpellOutShapes();
        if (values.empty()) {
            AppendValues(rows, 0.0, false);
        } else {
            SpellOutValues();
            AppendTo(m_Values, values.begin(), values.size());
        }
        std::vector<std::uint8_t>& shapes = EditWithRoom(m_Shapes, m_Shapes.Get().size() + rows);
        std::transform(filled.begin(), filled.end(), std::back_inserter(shapes), shapeOf);
    }
    m_nRows += rows;
    const bool adopted = Texts().Empty() && first == 0;
    texts.ForEach([&](int32_t row, std::string_view text) {
        if (row < 0 || static_cast<std::size_t>(row) >= rows)
            return;
        std::uint8_t& shape = m_Shapes.Edit()[static_cast<std::size_t>(first + row)];
        if ((shape & kTextKind) != 0 && (shape & kStatusMask) == kCellValid && !text.empty())
            shape |= kHasText;
    });
    if (adopted) {
        // A text given for a row that is no valid text cell is not kept.
        texts.EraseIf([&](int32_t row) { return row < 0 || row >= Size() || !HasText(row); });
        AdoptTexts(std::move(texts));
    } else {
        texts.ForEach([&](int32_t row, std::string_view text) {
            if (row >= 0 && first + row < Size() && HasText(first + row))
                m_Texts.Edit().Set(first + row, text);
        });
    }
    texts.Clear();
    std::vector<double>().swap(values);
    std::vector<std::uint8_t>().swap(filled);
}

void GCellStore::AdoptValidNumbers(std::vector<double>&& values)
{
    m_Stamp.Renew();
    if (Empty()) {
        m_Values.Adopt(std::move(values));
        m_nRows = m_Values.Get().size();
        ForgetShapes();
    } else {
        AppendValidNumbers(values);
    }
    std::vector<double>().swap(values);
}

bool GCellStore::MakeNumbersKeepingStrike(std::size_t begin, std::size_t end)
{
    constexpr std::uint8_t kStruckNumberShape = kCellStruckThrough;
    if (AllValidNumbers() || begin == end)
        return false;
    SpellOutShapes();
    bool anyStruck = false;
    for (std::size_t row = begin; row < end; ++row) {
        std::uint8_t& shape = m_Shapes.Edit()[row];
        if ((shape & (kHasText | kRareShape)) == 0) {
            const bool struck = (shape & kStatusMask) == kCellStruckThrough;
            shape = struck ? kStruckNumberShape : kValidNumberShape;
            anyStruck = anyStruck || struck;
            continue;
        }
        // The parts kept apart by row go with the text or the odd status and kind.
        const int at = static_cast<int>(row);
        const bool struck = Status(at) == kCellStruckThrough;
        ForgetText(at);
        if ((shape & kRareShape) != 0)
            m_RareShapes.Edit().erase(at);
        shape = struck ? kStruckNumberShape : kValidNumberShape;
        anyStruck = anyStruck || struck;
    }
    return anyStruck;
}

void GCellStore::SetNumbersKeepingStrike(int first, std::span<const double> values)
{
    m_Stamp.Renew();
    const auto begin = static_cast<std::size_t>(first);
    const std::size_t inside = std::min(values.size(), m_nRows - begin);
    if (inside > 0) {
        SpellOutValues();
        std::copy_n(values.begin(), inside,
                    m_Values.Edit().begin() + static_cast<std::ptrdiff_t>(begin));
    }
    const bool anyStruck = MakeNumbersKeepingStrike(begin, begin + inside);
    // Every row overwritten and none struck: the column is numbers only from here on.
    if (begin == 0 && inside == m_nRows && !anyStruck)
        ForgetShapes();
    AppendValidNumbers(values.subspan(inside));
}

std::vector<double> GCellStore::ReplaceWithNumbersKeepingStrike(std::vector<double>&& values)
{
    m_Stamp.Renew();
    const std::size_t count = values.size();
    // Shapes shared by every row are valid numbers or texts: none struck through.
    const bool anyStruck =
        !EveryRowSameShape() && MakeNumbersKeepingStrike(0, std::min(count, m_Shapes.Get().size()));
    if (anyStruck) {
        m_Shapes.Edit().resize(count, kValidNumberShape);
        // Rows below the count kept no text or odd shape; the rest went.
        m_Texts.Reset();
        m_RareShapes.Reset();
    } else {
        ForgetShapes();
    }
    // The array handed back is for reuse: one that a copy shares is not this store's to give.
    std::vector<double> held = m_Values.IsShared() ? std::vector<double>() : m_Values.Take();
    m_Values.Adopt(std::move(values));
    m_nRows = count;
    return held;
}

void GCellStore::SetValue(int row, double value)
{
    m_Stamp.Renew();
    SpellOutValues();
    m_Values.Edit()[static_cast<std::size_t>(row)] = value;
    SetShape(row, kCellValid, kCellNumber);
    ForgetText(row);
}

void GCellStore::SetText(int row, std::string text)
{
    m_Stamp.Renew();
    SetShape(row, kCellValid, kCellText);
    if (text.empty())
        ForgetText(row);
    else
        CacheDisplayText(row, std::move(text));
}

void GCellStore::SetStatus(int row, int status)
{
    m_Stamp.Renew();
    SetShape(row, status, Kind(row));
}

void GCellStore::SetKind(int row, int kind)
{
    m_Stamp.Renew();
    SetShape(row, Status(row), kind);
}

void GCellStore::EmptyRows(const GRowRanges& rows)
{
    if (rows.Empty())
        return;
    m_Stamp.Renew();
    // A text cell reads no value, so the values stay as they are (shared with a copy or not).
    SpellOutShapes();
    std::vector<std::uint8_t>& shapes = m_Shapes.Edit();
    const std::uint8_t empty = ShapeOf(kCellEmpty, kCellText);
    for (const auto& [first, last] : rows.Ranges())
        std::fill(shapes.begin() + first, shapes.begin() + last + 1, empty);
    if (!Texts().Empty())
        m_Texts.Edit().EraseIf([&](int32_t row) { return rows.Contains(row); });
    if (!m_RareShapes.Get().empty())
        std::erase_if(m_RareShapes.Edit(),
                      [&](const auto& entry) { return rows.Contains(entry.first); });
}

void GCellStore::ClearDisplayTexts()
{
    // Rows that are all texts cache no display text (nor copy texts shared with a copy).
    if (AllKeptTexts())
        return;
    // Texts shared with a copy (an undo step's) are copied only when a row's text goes.
    if (m_Texts.IsShared() && !m_Texts.Get().Empty() && !CachesADisplayText())
        return;
    GCellTexts* texts = m_Texts.EditIfMade();
    if (texts == nullptr)
        return;
    texts->EraseIf([&](int32_t row) {
        if (Kind(row) == kCellText)
            return false;
        m_Shapes.Edit()[static_cast<std::size_t>(row)] &= static_cast<std::uint8_t>(~kHasText);
        return true;
    });
    // Rows that are all valid numbers again need no shapes: the store is its values alone, as
    // before the texts were cached, and a computation can read those where they are.
    if (texts->Empty() && !EveryRowSameShape() && ValuesKept() &&
        std::all_of(m_Shapes.Get().begin(), m_Shapes.Get().end(),
                    [](std::uint8_t shape) { return shape == kValidNumberShape; }))
        ForgetShapes();
}

bool GCellStore::CachesADisplayText() const
{
    bool any = false;
    Texts().ForEach([&](int32_t row, std::string_view) { any = any || Kind(row) != kCellText; });
    return any;
}

std::vector<std::pair<int32_t, std::string>> GCellStore::CachedDisplayTexts() const
{
    std::vector<std::pair<int32_t, std::string>> cached;
    Texts().ForEach([&](int32_t row, std::string_view text) {
        if (Kind(row) != kCellText)
            cached.emplace_back(row, std::string(text));
    });
    return cached;
}

void GCellStore::CacheDisplayText(int row, std::string text)
{
    if (!AllKeptTexts() || text.empty())
        SpellOutShapes();
    m_Texts.Edit().Set(row, std::move(text));
    if (!EveryRowSameShape())
        m_Shapes.Edit()[static_cast<std::size_t>(row)] |= kHasText;
}

void GCellStore::ForgetText(int row)
{
    if (!HasText(row))
        return;
    SpellOutShapes();
    m_Texts.Edit().Erase(row);
    m_Shapes.Edit()[static_cast<std::size_t>(row)] &= static_cast<std::uint8_t>(~kHasText);
}

void GCellStore::Erase(int first, int last) { Erase(GRowRanges({{first, last}})); }

void GCellStore::Erase(const GRowRanges& gone)
{
    if (gone.Empty())
        return;
    m_Stamp.Renew();
    if (ValuesKept())
        EraseRanges(m_Values, gone);
    m_nRows -= static_cast<std::size_t>(gone.Count());
    if (!AllValidNumbers()) {
        if (!EveryRowSameShape())
            EraseRanges(m_Shapes, gone);
        if (auto* texts = m_Texts.EditIfMade())
            texts->EraseRows(gone);
        if (auto* rare = m_RareShapes.EditIfMade())
            EraseRowsFromMap(*rare, gone);
    }
    ForgetSharedShapeWhenEmpty();
}

GCellStore GCellStore::CopyRows(const GRowRanges& rows) const
{
    // Every row: the copy shares the arrays, as a copy of the whole store does.
    if (static_cast<std::size_t>(rows.Count()) == m_nRows)
        return *this;
    GCellStore copy;
    for (const auto& [first, last] : rows.Ranges()) {
        // Valid numbers alone are their values: a range is copied in one step.
        if (AllValidNumbers() && ValuesKept()) {
            copy.AppendValidNumbers(Values().subspan(static_cast<std::size_t>(first),
                                                     static_cast<std::size_t>(last - first) + 1));
            continue;
        }
        for (int row = first; row <= last; ++row)
            copy.Append(Get(row), 1);
    }
    return copy;
}

bool GCellStore::InsertRows(const GRowRanges& rows, const GCellStore& cells)
{
    const auto inserted = static_cast<std::size_t>(rows.Count());
    if (rows.Empty() || static_cast<std::size_t>(cells.Size()) != inserted ||
        rows.Ranges().front().first < 0 ||
        static_cast<std::size_t>(rows.Ranges().back().second) >= m_nRows + inserted)
        return false;
    m_Stamp.Renew();
    // The rows come in as cells the store already describes (a 0 value, the shape every row
    // shares), each then made the cell it was.
    if (ValuesKept())
        InsertRanges(m_Values, rows, 0.0);
    if (!EveryRowSameShape())
        InsertRanges(m_Shapes, rows, kValidNumberShape);
    if (auto* texts = m_Texts.EditIfMade())
        texts->InsertRows(rows);
    if (auto* rare = m_RareShapes.EditIfMade())
        InsertRowsIntoMap(*rare, rows);
    m_nRows += inserted;
    int from = 0;
    for (const auto& [first, last] : rows.Ranges())
        for (int row = first; row <= last; ++row)
            Set(row, cells.Get(from++));
    return true;
}

void GCellStore::Reorder(const std::vector<int>& order)
{
    m_Stamp.Renew();
    const int count = Size();
    const std::size_t total = std::max(order.size(), m_nRows);
    const bool allInside = std::all_of(order.begin(), order.end(),
                                       [&](int from) { return from >= 0 && from < count; });
    // Rows that all come from rows of the store keep a shape every row shares, and no values
    // where none were kept.
    const bool shapesStay = EveryRowSameShape() && allInside;
    const bool valuesStay = !ValuesKept() && allInside;
    if (!valuesStay) {
        const GCell none;
        std::vector<double> values;
        values.reserve(total);
        AdviseHugePages(values.data(), total * sizeof(double));
        for (int from : order)
            values.push_back(from >= 0 && from < count ? Value(from) : none.GetValue());
        for (std::size_t row = order.size(); row < m_nRows; ++row)
            values.push_back(Value(static_cast<int>(row)));
        m_Values.Adopt(std::move(values));
    }
    if (!shapesStay) {
        const GCell none;
        std::vector<std::uint8_t> shapes;
        shapes.reserve(total);
        for (int from : order) {
            shapes.push_back(from >= 0 && from < count ? Shape(from)
                                                       : ShapeOf(none.GetStatus(), none.GetKind()));
        }
        for (std::size_t row = order.size(); row < m_nRows; ++row)
            shapes.push_back(Shape(static_cast<int>(row)));
        m_Shapes.Adopt(std::move(shapes));
    }
    if (auto* texts = m_Texts.EditIfMade())
        texts->Reorder(order, count);
    if (auto* rare = m_RareShapes.EditIfMade())
        ReorderMap(*rare, order, count);
    m_nRows = total;
}
