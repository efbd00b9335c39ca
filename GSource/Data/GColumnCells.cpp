// GColumn: cell storage, the cell editing operations and every reader of cells.
#include "GSource/Data/GColumn.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GNumericUtilities.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectRef.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GWholeNumberText.h"
#include "GSource/Core/GWrittenNumber.h"
#include "GSource/Data/GSortEntry.h"
#include "GSource/Data/GSortedValueSearch.h"
#include "GSource/Data/GTableCellSelection.h"
#include "Pace/PACENaN.h"
#include "Pace/PACEVectorPool.h"
#include "Resources/StringIDs.h"

// A loop over many values that runs on vector registers gets a second build for processors
// with AVX2, taking four values an instruction instead of two; the program picks one at start.
#if defined(__x86_64__)
#define TABULIX_WIDER_VECTORS_WHERE_AVAILABLE [[gnu::target_clones("avx2", "default")]]
#else
#define TABULIX_WIDER_VECTORS_WHERE_AVAILABLE
#endif

namespace {

constexpr const char* kSourceName = "GSource/GColumn";

// The quiet NaN that stands for "no value" in cells: the engine's own marker.
double NoValue() { return PACE::GetNaN(); }

// A value handed to the column for storing: limited in magnitude, except that "no value" stays
// NaN; limiting would make it a valid 0, indistinguishable from a measured one.
double ValueToStore(double value)
{
    return std::isnan(value) ? NoValue() : ClampDoubleMagnitude(value);
}

// The same written as selects rather than branches, so that a loop over many values runs on
// vector registers.
double LimitedForStoring(double given)
{
    const double limited = ClampDoubleMagnitude(given);
    return given != given ? NoValue() : limited;
}

// The values limited for storing into `out`, other storage of as many values.
TABULIX_WIDER_VECTORS_WHERE_AVAILABLE
void LimitForStoring(std::span<const double> values, double* out)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        out[i] = LimitedForStoring(values[i]);
}

// The values limited for storing where they are. A loop of its own: given the same storage
// twice, the loop above would find its input and output overlapping and take one value at a
// time.
TABULIX_WIDER_VECTORS_WHERE_AVAILABLE
void LimitForStoring(std::span<double> values)
{
    for (double& value : values)
        value = LimitedForStoring(value);
}

// Whether every value lies within the stored magnitudes, so that limiting for storing leaves
// it as it is. A zero answers false, though limiting keeps a plain zero as it is: telling it
// from a negative zero (which becomes 0) would cost the test its vector instructions, and the
// caller then limits the block, which stores the same values. One pass without branches.
TABULIX_WIDER_VECTORS_WHERE_AVAILABLE
bool WithinStoredMagnitudes(std::span<const double> values)
{
    bool outside = false;
    for (const double value : values)
        outside |= !IsWithinStoredMagnitudes(value);
    return !outside;
}

// Appends valid number cells of the values limited for storing, a block at a time, so that each
// value is read and written once; a block that limiting leaves as it is is appended as given.
void AppendLimited(GCellStore& cells, std::span<const double> values)
{
    constexpr std::size_t kBlock = 512;
    std::array<double, kBlock> block;
    for (std::size_t first = 0; first < values.size(); first += kBlock) {
        const std::span<const double> given =
            values.subspan(first, std::min(kBlock, values.size() - first));
        if (WithinStoredMagnitudes(given)) {
            cells.AppendValidNumbers(given);
            continue;
        }
        LimitForStoring(given, block.data());
        cells.AppendValidNumbers(std::span<const double>(block.data(), given.size()));
    }
}

}  // namespace

// ---- Storage ----

int GColumn::AppendEmptyCell()
{
    m_Cells.GrowWithEmptyTexts(GetCellCount() + 1);
    return GetCellCount();
}

int GColumn::AppendEmptyCells(int n)
{
    m_Cells.GrowWithEmptyTexts(GetCellCount() + std::max(n, 0));
    return GetCellCount();
}

int GColumn::AppendCells(const GCell& cell, int n)
{
    m_Cells.Append(cell, n);
    return GetCellCount();
}

int GColumn::AppendValue(double value, int n)
{
    GCell cell;
    cell.SetValue(ValueToStore(value));
    return AppendCells(cell, n);
}

int GColumn::AppendValues(const std::vector<double>& values)
{
    m_Cells.Reserve(static_cast<std::size_t>(m_Cells.Size()) + values.size());
    AppendLimited(m_Cells, values);
    return GetCellCount();
}

int GColumn::AppendValidNumbers(std::span<const double> values)
{
    m_Cells.AppendValidNumbers(values);
    return GetCellCount();
}

int GColumn::AdoptValidNumbers(std::vector<double>&& values)
{
    m_Cells.AdoptValidNumbers(std::move(values));
    return GetCellCount();
}

int GColumn::AppendText(const std::string& text, int n)
{
    GCell cell;
    cell.SetText(text);
    return AppendCells(cell, n);
}

void GColumn::GrowToRow(int row) { m_Cells.GrowWithEmptyTexts(row + 1); }

void GColumn::SetCellAt(int row, const GCell& cell)
{
    if (!AssertCheck(row >= 0, kSourceName, __LINE__))
        return;
    GrowToRow(row);
    m_Cells.Set(row, cell);
}

void GColumn::SetValueAt(int row, double value)
{
    if (!AssertCheck(row >= 0, kSourceName, __LINE__))
        return;
    GrowToRow(row);
    m_Cells.SetValue(row, value);
}

void GColumn::SetTextAt(int row, std::string text)
{
    if (!AssertCheck(row >= 0, kSourceName, __LINE__))
        return;
    GrowToRow(row);
    m_Cells.SetText(row, std::move(text));
}

bool GColumn::SetValue(int row, double value)
{
    if (!AssertCheck(row >= 0, kSourceName, __LINE__))
        return true;
    GrowToRow(row);
    StoreNumberKeepingStrike(row, value);
    return true;
}

void GColumn::StoreNumberKeepingStrike(int row, double value)
{
    const bool struck = m_Cells.Status(row) == kCellStruckThrough;
    m_Cells.SetValue(row, IsFiniteDouble(value) ? ClampDoubleMagnitude(value) : NoValue());
    if (struck)
        m_Cells.SetStatus(row, kCellStruckThrough);
}

bool GColumn::SetNthValidValue(int n, double value)
{
    const int row = GetRowOfNthValidCell(n);
    if (row < 0)
        return false;
    return SetValue(row, ValueToStore(value));
}

bool GColumn::SetNthValidValues(int first, const std::vector<double>& values)
{
    if (values.empty())
        return true;
    // One walk over the rows: the n-th valid cell is found from the one before it.
    int row = GetRowOfNthValidCell(first);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (row < 0)
            return false;
        StoreNumberKeepingStrike(row, ValueToStore(values[i]));
        row = NextValidRow(row);
    }
    return true;
}

bool GColumn::SetValues(int firstRow, const std::vector<double>& values)
{
    if (values.empty())
        return true;
    if (!AssertCheck(firstRow >= 0, kSourceName, __LINE__))
        return true;
    m_Cells.Reserve(static_cast<std::size_t>(firstRow) + values.size());
    GrowToRow(firstRow - 1);
    // The rows the column has are overwritten in one copy and then limited; the rows past its
    // end are appended limited, each value read and written once.
    const std::size_t inside =
        std::min(values.size(), static_cast<std::size_t>(GetCellCount() - firstRow));
    const std::span<const double> all(values);
    m_Cells.SetNumbersKeepingStrike(firstRow, all.first(inside));
    LimitForStoring(m_Cells.ValuesToEdit(firstRow, inside));
    AppendLimited(m_Cells, all.subspan(inside));
    return true;
}

std::vector<double> GColumn::ReplaceValues(std::vector<double>&& values)
{
    const bool shrinks = GetCellCount() > static_cast<int>(values.size());
    LimitForStoring(values);
    std::vector<double> held = m_Cells.ReplaceWithNumbersKeepingStrike(std::move(values));
    // DeleteCells announces the rows it removed.
    if (shrinks)
        Broadcast(GDataMsg::kDataObjectChangedData, this);
    return held;
}

void GColumn::SetCellFromText(int row, const std::string& text)
{
    if (!AssertCheck(row >= 0, kSourceName, __LINE__))
        return;
    GrowToRow(row);
    double value = 0.0;
    if (text.empty()) {
        m_Cells.SetText(row, "");
        m_Cells.SetStatus(row, kCellEmpty);
    } else if (!m_bTreatAsText && ParseCellNumber(text, &value)) {
        SetValue(row, value);
        ShowNumberAsWritten(row, WithoutNumberBlanks(text), value);
    } else {
        // A number beyond what a cell holds stays the text typed rather than becoming another.
        m_Cells.SetText(row, text);
    }
}

void GColumn::ShowNumberAsWritten(int row, std::string_view text, double value)
{
    if (m_bDisplayChosen)
        return;
    // Numbers the column holds from before, of unknown writing, count as they show: one look
    // over the column, after which every number is noted as it comes.
    if (!m_Written.HasNumber() && HoldsNumberBesides(row))
        m_Written.NoteShown({IsPrecisionDecimal(), GetPrecision()});
    m_Written.Note(GWrittenForm::Of(text), value);
    ApplyWrittenPrecision();
}

void GColumn::ShowNumbersAsWritten(const GWrittenPrecision& written)
{
    m_Written = written;
    ApplyWrittenPrecision();
}

void GColumn::ApplyWrittenPrecision()
{
    if (!m_Written.HasNumber())
        return;
    const GShownPrecision shown = m_Written.Shown();
    if (shown.digits == GetPrecision() && shown.decimalPlaces == IsPrecisionDecimal())
        return;
    SetPrecisionDecimal(shown.decimalPlaces);
    SetPrecision(shown.digits);
    ClearCachedTexts();
}

bool GColumn::HoldsNumberBesides(int row) const
{
    for (int other = 0; other < GetCellCount(); ++other) {
        if (other != row && m_Cells.Kind(other) == kCellNumber &&
            m_Cells.Status(other) != kCellEmpty)
            return true;
    }
    return false;
}

void GColumn::SetCellStatus(int row, int status)
{
    if (AssertCheck(row >= 0 && row < GetCellCount(), kSourceName, __LINE__))
        m_Cells.SetStatus(row, status);
}

bool GColumn::ClampRange(int& first, int& last) const
{
    const int count = GetCellCount();
    // An empty column has no row to name, whatever the range.
    if (count == 0)
        return false;
    if (static_cast<unsigned>(first) >= static_cast<unsigned>(count)) {
        if (last == -1 || last > first)
            return false;
    }
    if (first < 0)
        first = 0;
    if (last < 0)
        last = count - 1;
    if (first > last)
        std::swap(first, last);
    if (static_cast<unsigned>(last) > static_cast<unsigned>(count - 1))
        last = count - 1;
    return first <= last;
}

void GColumn::DeleteCells(int first, int last)
{
    if (!ClampRange(first, last))
        return;
    m_Cells.Erase(first, last);
    Broadcast(GDataMsg::kDataObjectChangedData, this);
}

void GColumn::ClearCells(int first, int last)
{
    if (!ClampRange(first, last))
        return;
    ClearCachedTexts();
    for (int row = first; row <= last; ++row) {
        SetCellFromText(row, "");
        m_Cells.SetStatus(row, kCellEmpty);
    }
    Broadcast(GDataMsg::kDataObjectChangedData, this);
}

bool GColumn::DeleteCellRows(const GRowRanges& rows)
{
    const GRowRanges named = rows.ClippedTo(GetCellCount());
    m_Cells.Erase(named);
    return !named.Empty();
}

bool GColumn::ClearCellRows(const GRowRanges& rows)
{
    const GRowRanges named = rows.ClippedTo(GetCellCount());
    if (named.Empty())
        return false;
    ClearCachedTexts();
    // A cleared cell is an empty text cell, as an empty typed text makes it.
    m_Cells.EmptyRows(named);
    return true;
}

void GColumn::PutBackCellRows(const GRowRanges& rows, const GCellStore& cells)
{
    const GRowRanges named = rows.ClippedTo(GetCellCount());
    // Every row given back: the column takes the kept cells whole, sharing their arrays, as the
    // restore of a snapshot does, instead of setting millions of rows one by one.
    if (named.Count() == GetCellCount() && cells.Size() == GetCellCount()) {
        m_Cells = cells;
        return;
    }
    int from = 0;
    for (const auto& [first, last] : named.Ranges())
        for (int row = first; row <= last && from < cells.Size(); ++row)
            m_Cells.Set(row, cells.Get(from++));
}

void GColumn::RecacheDisplayTexts(const std::vector<std::pair<int32_t, std::string>>& texts)
{
    ClearCachedTexts();
    for (const auto& [row, text] : texts)
        if (row >= 0 && row < GetCellCount() && m_Cells.Kind(row) != kCellText && !text.empty())
            m_Cells.CacheDisplayText(row, text);
}

void GColumn::StrikeThroughCells(int first, int last, bool strike)
{
    if (!ClampRange(first, last))
        return;
    for (int row = first; row <= last; ++row)
        m_Cells.SetStatus(row, strike ? kCellStruckThrough : kCellValid);
    Broadcast(GDataMsg::kDataObjectChangedData, this);
}

void GColumn::ReorderCells(const std::vector<int>& order)
{
    const int count = m_Cells.Size();
    const auto comesFromARow = [count](int from) { return from >= 0 && from < count; };
    if (!m_Cells.HoldsValidNumbersOnly() || order.size() != static_cast<std::size_t>(count) ||
        !std::all_of(order.begin(), order.end(), comesFromARow)) {
        m_Cells.Reorder(order);
        return;
    }
    // A column of valid numbers alone (a measured column) is its values: they are gathered
    // into storage an earlier computation or column left, and the array they leave is kept
    // for the next, where a reordered copy would be fresh memory mapped page by page.
    PACE::RealVector gathered = PACE::VectorPool::TakeRoom(order.size());
    const std::span<const double> values = m_Cells.Values();
    for (int from : order)
        gathered.push_back(values[static_cast<std::size_t>(from)]);
    PACE::VectorPool::Give(m_Cells.ReplaceWithNumbersKeepingStrike(std::move(gathered)));
}

std::vector<int> GColumn::GetSortedRowOrder(bool ascending) const
{
    return SortedRowOrder(m_Cells, ascending);
}

void GColumn::ClearCachedTexts() { m_Cells.ClearDisplayTexts(); }

// ---- Reading ----

GCell GColumn::GetCellAt(int row) const
{
    if (!AssertCheck(row >= 0 && row < GetCellCount(), kSourceName, __LINE__))
        return GCell();
    return m_Cells.Get(row);
}

int GColumn::GetCellStatus(int row) const
{
    if (row < 0 || row >= GetCellCount())
        return kCellNoSuchCell;
    return m_Cells.Status(row);
}

bool GColumn::GetValue(int row, double* out) const
{
    if (!IsValidNumber(row))
        return false;
    if (out != nullptr)
        *out = m_Cells.Value(row);
    return true;
}

double GColumn::GetValueAt(int row) const
{
    if (!AssertCheck(row >= 0 && row < GetCellCount(), kSourceName, __LINE__))
        return NoValue();
    return m_Cells.Value(row);
}

bool GColumn::GetNthValidValue(int n, double* out) const
{
    return GetValue(GetRowOfNthValidCell(n), out);
}

int GColumn::GetRowOfNthValidCell(int n) const
{
    if (n < 0)
        return -1;
    int seen = 0;
    for (int row = 0; row < GetCellCount(); ++row) {
        if (m_Cells.IsValid(row) && seen++ == n)
            return row;
    }
    return -1;
}

int GColumn::NextValidRow(int row) const
{
    for (int next = row + 1; next < GetCellCount(); ++next) {
        if (m_Cells.IsValid(next))
            return next;
    }
    return -1;
}

int GColumn::GetValidIndexBeforeRow(int row) const
{
    const int end = std::clamp(row, 0, GetCellCount());
    int valid = 0;
    for (int before = 0; before < end; ++before)
        valid += m_Cells.IsValid(before) ? 1 : 0;
    return valid - 1;
}

bool GColumn::IsValidText(int row) const
{
    return row >= 0 && row < GetCellCount() && m_Cells.Status(row) == kCellValid &&
           m_Cells.Kind(row) == kCellText;
}

bool GColumn::GetValidText(int row, std::string* out) const
{
    if (!IsValidText(row))
        return false;
    if (out != nullptr)
        *out = m_Cells.Text(row);
    return true;
}

bool GColumn::GetNthValidText(int n, std::string* out) const
{
    return GetValidText(GetRowOfNthValidCell(n), out);
}

std::string GColumn::GetCellText(int row) const
{
    if (!AssertCheck(row >= 0 && row < GetCellCount(), kSourceName, __LINE__))
        return std::string();
    return std::string(m_Cells.Text(row));
}

std::string GColumn::GetNumberText(int row, bool fullPrecision) const
{
    std::string text;
    AppendNumberTextOf(row, fullPrecision, text);
    return text;
}

void GColumn::AppendNumberTextOf(int row, bool fullPrecision, std::string& out) const
{
    double value = 0.0;
    if (!GetValue(row, &value))
        return;
    const int format =
        fullPrecision ? kNumberFormatGeneral : NumberFormatFromFlag(IsPrecisionDecimal());
    AppendNumberText(value, GetPrecision(), format, out);
}

bool GColumn::GetValidCellText(int row, std::string* out, bool fullPrecision) const
{
    std::string text;
    if (IsValidText(row))
        text = m_Cells.Text(row);
    else if (IsValidNumber(row))
        text = GetNumberText(row, fullPrecision);
    else
        return false;
    if (out != nullptr)
        *out = text;
    return true;
}

std::string GColumn::GetCellDisplayText(int row)
{
    if (row < 0 || row >= GetCellCount())
        return std::string();
    // A number cell that is not empty formats its value once and keeps the text, as GCell does.
    if (m_Cells.Kind(row) == kCellNumber && !m_Cells.HasText(row) &&
        m_Cells.Status(row) != kCellEmpty)
        m_Cells.CacheDisplayText(row, NumberToText(m_Cells.Value(row), GetPrecision(),
                                                   NumberFormatFromFlag(IsPrecisionDecimal())));
    return std::string(m_Cells.Text(row));
}

std::string GColumn::GetCellString(int row, bool fullPrecision) const
{
    std::string text;
    AppendCellString(row, fullPrecision, text);
    return text;
}

void GColumn::AppendCellString(int row, bool fullPrecision, std::string& out) const
{
    if (row < 0 || row >= GetCellCount())
        return;
    if (m_bTreatAsText || m_Cells.Kind(row) == kCellText)
        out += m_Cells.Text(row);
    else
        AppendNumberTextOf(row, fullPrecision, out);
}

int GColumn::CountValidCells() const
{
    int valid = 0;
    for (int row = 0; row < GetCellCount(); ++row)
        valid += m_Cells.IsValid(row) ? 1 : 0;
    return valid;
}

int GColumn::CountNonEmptyValidCells() const
{
    int valid = 0;
    for (int row = 0; row < GetCellCount(); ++row) {
        if (m_Cells.IsValid(row) && !(m_Cells.Kind(row) == kCellText && !m_Cells.HasText(row)))
            ++valid;
    }
    return valid;
}

int GColumn::CountValuesInRange(double low, double high) const
{
    int inside = 0;
    for (int row = 0; row < GetCellCount(); ++row) {
        if (IsUsableNumber(row) && low <= m_Cells.Value(row) && m_Cells.Value(row) < high)
            ++inside;
    }
    return inside;
}

int GColumn::GetUsedCellCount() const
{
    int used = GetCellCount();
    while (used > 0 && m_Cells.Status(used - 1) == kCellEmpty)
        --used;
    return used;
}

bool GColumn::GetMinValue(double* out) const
{
    const std::vector<double> values = GetValidValues();
    if (values.empty())
        return false;
    if (out != nullptr)
        *out = *std::min_element(values.begin(), values.end());
    return true;
}

bool GColumn::GetMaxValue(double* out) const
{
    const std::vector<double> values = GetValidValues();
    if (values.empty())
        return false;
    if (out != nullptr)
        *out = *std::max_element(values.begin(), values.end());
    return true;
}

std::vector<double> GColumn::GetValidValues() const
{
    std::vector<double> values;
    GetValidValues(&values);
    return values;
}

std::vector<double> GColumn::GetValuesOrNaN() const
{
    std::vector<double> values;
    GetValuesOrNaN(&values);
    return values;
}

void GColumn::GetValidValues(std::vector<double>* out) const
{
    out->clear();
    for (int row = 0; row < GetCellCount(); ++row) {
        if (IsUsableNumber(row))
            out->push_back(m_Cells.Value(row));
    }
}

void GColumn::GetValuesOrNaN(std::vector<double>* out) const
{
    const int count = GetCellCount();
    out->clear();
    out->reserve(static_cast<std::size_t>(count));
    // Appended a block at a time, so that storage with room is written once, not first
    // cleared to zeros.
    constexpr int kBlock = 512;
    std::array<double, kBlock> block;
    for (int first = 0; first < count; first += kBlock) {
        const int rows = std::min(kBlock, count - first);
        for (int i = 0; i < rows; ++i)
            block[static_cast<std::size_t>(i)] =
                IsUsableNumber(first + i) ? m_Cells.Value(first + i) : NoValue();
        out->insert(out->end(), block.begin(), block.begin() + rows);
    }
}

bool GColumn::ValuesReadAsStored(bool orNaN) const
{
    if (!m_Cells.HoldsValidNumbersOnly())
        return false;
    const auto noValue = std::bit_cast<std::uint64_t>(NoValue());
    const std::span<const double> values = m_Cells.Values();
    // Counted rather than searched: one branch-free pass.
    std::size_t unread = 0;
    for (const double value : values)
        unread +=
            !std::isfinite(value) && (!orNaN || std::bit_cast<std::uint64_t>(value) != noValue);
    return unread == 0;
}

std::vector<double> GColumn::GetValidValuesInRows(int first, int end) const
{
    std::vector<double> values;
    for (int row = std::max(first, 0); row < std::min(end, GetCellCount()); ++row) {
        if (IsUsableNumber(row))
            values.push_back(m_Cells.Value(row));
    }
    return values;
}

std::vector<double> GColumn::GetValidValuesByValidIndex(int first, int last) const
{
    return GetValidValuesInRows(GetRowOfNthValidCell(first), GetRowOfNthValidCell(last));
}

std::vector<std::string> GColumn::GetUnstruckTexts() const
{
    std::vector<std::string> texts;
    for (int row = 0; row < GetCellCount(); ++row) {
        if (m_Cells.Status(row) == kCellStruckThrough)
            continue;
        if (m_Cells.Kind(row) == kCellText)
            texts.emplace_back(m_Cells.Text(row));
        else if (m_bTreatAsText)
            texts.push_back(m_Cells.Get(row).GetValueText());
    }
    return texts;
}

// ---- Text columns ----

const GColumn::KindCheck& GColumn::Kind() const
{
    const std::uint64_t stamp = m_Cells.Stamp();
    if (m_Kind.IsMade() && m_Kind.Get().m_nStamp == stamp)
        return m_Kind.Get();
    KindCheck& check = m_Kind.Edit();
    check.m_nStamp = stamp;
    check.m_bNumbers = false;
    check.m_bTexts = false;
    ++check.m_nReadings;
    for (int row = 0; row < GetCellCount(); ++row) {
        if (m_Cells.IsValidNumber(row)) {
            check.m_bNumbers = true;
            break;
        }
        if (m_Cells.IsValid(row) && m_Cells.Kind(row) == kCellText && m_Cells.HasText(row))
            check.m_bTexts = true;
    }
    return check;
}

bool GColumn::IsTextColumn() const
{
    if (m_bTreatAsText)
        return true;
    const KindCheck& kind = Kind();
    return !kind.m_bNumbers && kind.m_bTexts;
}

bool GColumn::HasNumericData() const { return !m_bTreatAsText && Kind().m_bNumbers; }

int GColumn::FindRowForAxisText(const std::string& text) const
{
    const std::string prefix = LoadResourceString(GStringID::kRowPrefix);
    if (text.compare(0, prefix.size(), prefix) == 0)
        return static_cast<int>(TextToLong(text.substr(prefix.size()), 0));
    for (int row = 0; row < GetCellCount(); ++row) {
        if (m_Cells.Text(row) == text)
            return row + 1;
    }
    const long n = TextToLong(text, 0);
    return n >= 0 && n < GetCellCount() ? static_cast<int>(n) : -1;
}

std::string GColumn::GetAxisLabelForPosition(double position) const
{
    if (!IsFiniteDouble(position) || std::fabs(position) > 2e9)
        return std::string();
    const int n = static_cast<int>(std::floor(position));
    std::string label =
        n > 0 ? LoadResourceString(GStringID::kRowPrefix) + IntToString(n) : std::string();
    const bool whole = std::fabs(n - position) < 1e-26;
    if (whole && n - 1 >= 0 && n - 1 < GetCellCount() && m_Cells.Status(n - 1) == kCellValid)
        label = m_Cells.Text(n - 1);
    return label;
}

int GColumn::FindClosestCell(double x, int mode) const
{
    const int count = GetCellCount();
    if (IsTextColumn()) {
        if (count == 0)
            return -1;
        const double p = x - 1.0;
        // A position outside the rows (or not a number) starts both searches at the last row.
        const auto toRow = [count](double v) {
            return v >= 0.0 && v <= count - 1 ? static_cast<int>(v) : count - 1;
        };
        const int low = toRow(std::floor(p));
        const int high = toRow(std::ceil(p));
        int answer = -1;
        for (int row = low; row >= 0; --row) {
            if (m_Cells.IsValid(row)) {
                answer = row;
                break;
            }
        }
        for (int row = high; row < count; ++row) {
            if (m_Cells.IsValid(row)) {
                if (answer < 0 || std::fabs(row - p) < std::fabs(answer - p))
                    answer = row;
                break;
            }
        }
        return answer;
    }
    if (std::isfinite(x) && HoldsAscendingNumbers())
        return GSortedValueSearch(m_Cells).FindClosest(x, mode);
    int answer = -1;
    double best = 0.0;
    for (int row = 0; row < count; ++row) {
        double v = 0.0;
        if (!GetValue(row, &v))
            continue;
        const double d = std::fabs(x - v);
        if (answer >= 0 && !(d < best))
            continue;
        if (mode == 2 || (mode == 0 && v < x) || (mode == 1 && v > x)) {
            answer = row;
            best = d;
        }
    }
    return answer;
}

bool GColumn::HoldsAscendingNumbers() const
{
    // Rows without a value are stepped over one by one: few of them are worth the halving.
    constexpr int kRowsPerRowWithout = 16;
    const std::uint64_t stamp = m_Cells.Stamp();
    if (!m_Ascending.IsMade() || m_Ascending.Get().m_nStamp != stamp) {
        int without = 0;
        const bool ascending = GSortedValueSearch::IsAscending(m_Cells, &without);
        AscendingCheck& check = m_Ascending.Edit();
        check.m_nStamp = stamp;
        check.m_bAscending =
            ascending && static_cast<int64_t>(without) * kRowsPerRowWithout <= GetCellCount();
    }
    return m_Ascending.Get().m_bAscending;
}

bool GColumn::GetFiniteValueRange(double range[2]) const
{
    const std::uint64_t stamp = m_Cells.Stamp();
    if (!m_ValueRange.IsMade() || m_ValueRange.Get().m_nStamp != stamp) {
        ValueRangeCheck& check = m_ValueRange.Edit();
        check.m_nStamp = stamp;
        check.m_bFound = m_Cells.FindFiniteNumberRange(check.m_Range);
        ++check.m_nReadings;
    }
    const ValueRangeCheck& check = m_ValueRange.Get();
    if (check.m_bFound) {
        range[0] = check.m_Range[0];
        range[1] = check.m_Range[1];
    }
    return check.m_bFound;
}

// ---- Names with units ----

bool GColumn::HasSameUnits(const GColumn* other) const
{
    return other != nullptr && other->Units() == Units();
}

std::string GColumn::GetNameWithUnits() const
{
    return Units().empty() ? GetName() : GetName() + " (" + Units() + ")";
}

std::string GColumn::GetQualifiedNameWithUnits() const
{
    return Units().empty() ? GetQualifiedName() : GetQualifiedName() + " (" + Units() + ")";
}

std::string GColumn::GetShortNameWithUnits() const
{
    return GetShortName() + " " + GetUnitsInParentheses();
}

std::string GColumn::GetUnitsInParentheses() const
{
    return Units().empty() ? std::string() : "(" + Units() + ")";
}

int GColumn::GetSelectedTableRow() const
{
    GObjectRef target;
    SendMessageToBrain(GCoreMsg::kGetDeepCurrentTarget, &target);
    if (target.m_nType != GObjectTypeCode::kPageTable)
        return -1;
    auto* table = dynamic_cast<GTableCellSelection*>(GetDocumentObjectPtr(target.m_nID));
    return table != nullptr ? table->GetFirstSelectedRow() : -1;
}

GData* FindDataObjectNamed(const GStdObjectList& objects, const std::string& name)
{
    for (GStdObject* child : objects) {
        auto* object = dynamic_cast<GData*>(child);
        if (!AssertCheck(object != nullptr, "GSource/GColumn", __LINE__))
            continue;
        if (object->GetName() == name)
            return object;
        const auto* column = dynamic_cast<GColumn*>(object);
        if (column != nullptr && column->GetNameWithUnits() == name)
            return object;
    }
    return nullptr;
}
