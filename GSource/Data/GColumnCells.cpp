// GColumn: cell storage, the cell editing operations and every reader of cells.
#include "GSource/Data/GColumn.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GNumericUtilities.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectRef.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/PageObjects/GUITable.h"

namespace {

constexpr const char* kSourceName = "GSource/GColumn";
constexpr int kRowPrefixString = 20465;  // "row-"

// The quiet NaN that stands for "no value" in cells.
double NoValue() { return std::bit_cast<double>(0xFFF8000000000000ULL); }

// A value handed to the column for storing: limited in magnitude, except that "no value" stays
// NaN; limiting would make it a valid 0, indistinguishable from a measured one.
double ValueToStore(double value)
{
    return std::isnan(value) ? NoValue() : ClampDoubleMagnitude(value);
}

bool IsValidNumberCell(const GCell& cell)
{
    return cell.GetStatus() == kCellValid && cell.GetKind() == kCellNumber;
}

bool IsUsableNumber(const GCell& cell)
{
    return IsValidNumberCell(cell) && IsFiniteDouble(cell.GetValue());
}

}  // namespace

// ---- Storage ----

int GColumn::AppendEmptyCell()
{
    GCell cell;
    cell.SetKind(kCellText);
    m_Cells.push_back(cell);
    return GetCellCount();
}

int GColumn::AppendEmptyCells(int n)
{
    for (int i = 0; i < n; ++i)
        AppendEmptyCell();
    return GetCellCount();
}

int GColumn::AppendCells(const GCell& cell, int n)
{
    for (int i = 0; i < n; ++i)
        m_Cells.push_back(cell);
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
    for (double value : values)
        AppendValue(value, 1);
    return GetCellCount();
}

int GColumn::AppendText(const std::string& text, int n)
{
    GCell cell;
    cell.SetText(text);
    return AppendCells(cell, n);
}

void GColumn::GrowToRow(int row)
{
    while (GetCellCount() <= row)
        AppendEmptyCell();
}

void GColumn::SetCellAt(int row, const GCell& cell)
{
    if (!AssertCheck(row >= 0, kSourceName, __LINE__))
        return;
    GrowToRow(row);
    m_Cells[row] = cell;
}

void GColumn::SetValueAt(int row, double value)
{
    if (!AssertCheck(row >= 0, kSourceName, __LINE__))
        return;
    GrowToRow(row);
    m_Cells[row].SetValue(value);
}

void GColumn::SetTextAt(int row, std::string text)
{
    if (!AssertCheck(row >= 0, kSourceName, __LINE__))
        return;
    GrowToRow(row);
    m_Cells[row].SetText(std::move(text));
}

bool GColumn::SetValue(int row, double value)
{
    if (!AssertCheck(row >= 0, kSourceName, __LINE__))
        return true;
    GrowToRow(row);
    GCell& cell = m_Cells[row];
    const bool struck = cell.GetStatus() == kCellStruckThrough;
    cell.SetValue(IsFiniteDouble(value) ? ClampDoubleMagnitude(value) : NoValue());
    if (struck)
        cell.SetStatus(kCellStruckThrough);
    return true;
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
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!SetNthValidValue(first + static_cast<int>(i), values[i]))
            return false;
    }
    return true;
}

bool GColumn::SetValues(int firstRow, const std::vector<double>& values)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        SetValue(firstRow + static_cast<int>(i), ValueToStore(values[i]));
    return true;
}

void GColumn::SetCellFromText(int row, const std::string& text)
{
    if (!AssertCheck(row >= 0, kSourceName, __LINE__))
        return;
    GrowToRow(row);
    double value = 0.0;
    if (text.empty()) {
        GCell& cell = m_Cells[row];
        cell.SetText("");
        cell.SetStatus(kCellEmpty);
    } else if (!m_bTreatAsText && ParseDouble(text, &value)) {
        SetValue(row, value);
    } else {
        m_Cells[row].SetText(text);
    }
}

void GColumn::SetCellStatus(int row, int status)
{
    if (AssertCheck(row >= 0 && row < GetCellCount(), kSourceName, __LINE__))
        m_Cells[row].SetStatus(status);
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
    m_Cells.erase(m_Cells.begin() + first, m_Cells.begin() + last + 1);
    Broadcast(GDataMsg::kDataObjectChangedData, this);
}

void GColumn::ClearCells(int first, int last)
{
    if (!ClampRange(first, last))
        return;
    ClearCachedTexts();
    for (int row = first; row <= last; ++row) {
        SetCellFromText(row, "");
        m_Cells[row].SetStatus(kCellEmpty);
    }
    Broadcast(GDataMsg::kDataObjectChangedData, this);
}

void GColumn::StrikeThroughCells(int first, int last, bool strike)
{
    if (!ClampRange(first, last))
        return;
    for (int row = first; row <= last; ++row)
        m_Cells[row].SetStatus(strike ? kCellStruckThrough : kCellValid);
    Broadcast(GDataMsg::kDataObjectChangedData, this);
}

void GColumn::ReorderCells(const std::vector<int>& order)
{
    const int count = GetCellCount();
    std::vector<GCell> reordered;
    reordered.reserve(std::max<std::size_t>(order.size(), m_Cells.size()));
    for (int row : order)
        reordered.push_back(row >= 0 && row < count ? m_Cells[row] : GCell());
    for (std::size_t row = order.size(); row < m_Cells.size(); ++row)
        reordered.push_back(m_Cells[row]);
    m_Cells = std::move(reordered);
}

void GColumn::ClearCachedTexts()
{
    for (GCell& cell : m_Cells)
        cell.ClearDisplayText();
}

// ---- Reading ----

int GColumn::GetCellStatus(int row) const
{
    if (row < 0 || row >= GetCellCount())
        return kCellNoSuchCell;
    return m_Cells[row].GetStatus();
}

bool GColumn::IsValidNumber(int row) const
{
    return row >= 0 && row < GetCellCount() && IsUsableNumber(m_Cells[row]);
}

bool GColumn::GetValue(int row, double* out) const
{
    if (!IsValidNumber(row))
        return false;
    if (out != nullptr)
        *out = m_Cells[row].GetValue();
    return true;
}

double GColumn::GetValueAt(int row) const
{
    if (!AssertCheck(row >= 0 && row < GetCellCount(), kSourceName, __LINE__))
        return NoValue();
    return m_Cells[row].GetValue();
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
        if (m_Cells[row].GetStatus() == kCellValid && seen++ == n)
            return row;
    }
    return -1;
}

int GColumn::GetValidIndexBeforeRow(int row) const
{
    const int end = std::clamp(row, 0, GetCellCount());
    const auto valid = std::count_if(m_Cells.begin(), m_Cells.begin() + end,
                                     [](const GCell& cell) { return cell.IsValid(); });
    return static_cast<int>(valid) - 1;
}

bool GColumn::IsValidText(int row) const
{
    return row >= 0 && row < GetCellCount() && m_Cells[row].GetStatus() == kCellValid &&
           m_Cells[row].GetKind() == kCellText;
}

bool GColumn::GetValidText(int row, std::string* out) const
{
    if (!IsValidText(row))
        return false;
    if (out != nullptr)
        *out = m_Cells[row].GetText();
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
    return m_Cells[row].GetText();
}

std::string GColumn::GetNumberText(int row, bool fullPrecision) const
{
    double value = 0.0;
    if (!GetValue(row, &value))
        return std::string();
    const int format =
        fullPrecision ? kNumberFormatGeneral : NumberFormatFromFlag(IsPrecisionDecimal());
    return NumberToText(value, GetPrecision(), format);
}

bool GColumn::GetValidCellText(int row, std::string* out, bool fullPrecision) const
{
    std::string text;
    if (IsValidText(row))
        text = m_Cells[row].GetText();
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
    GCell& cell = m_Cells[row];
    if (cell.GetKind() == kCellNumber)
        return cell.GetDisplayText(GetPrecision(), NumberFormatFromFlag(IsPrecisionDecimal()));
    return cell.GetText();
}

std::string GColumn::GetCellString(int row, bool fullPrecision) const
{
    if (row < 0 || row >= GetCellCount())
        return std::string();
    if (m_bTreatAsText || m_Cells[row].GetKind() == kCellText)
        return m_Cells[row].GetText();
    return GetNumberText(row, fullPrecision);
}

int GColumn::CountValidCells() const
{
    return static_cast<int>(std::count_if(m_Cells.begin(), m_Cells.end(),
                                          [](const GCell& cell) { return cell.IsValid(); }));
}

int GColumn::CountNonEmptyValidCells() const
{
    return static_cast<int>(std::count_if(m_Cells.begin(), m_Cells.end(), [](const GCell& cell) {
        return cell.IsValid() && !(cell.GetKind() == kCellText && cell.GetText().empty());
    }));
}

int GColumn::CountValuesInRange(double low, double high) const
{
    return static_cast<int>(std::count_if(m_Cells.begin(), m_Cells.end(), [&](const GCell& cell) {
        return IsUsableNumber(cell) && low <= cell.GetValue() && cell.GetValue() < high;
    }));
}

int GColumn::GetUsedCellCount() const
{
    int used = GetCellCount();
    while (used > 0 && m_Cells[used - 1].GetStatus() == kCellEmpty)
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
    return GetValidValuesInRows(0, GetCellCount());
}

std::vector<double> GColumn::GetValuesOrNaN() const
{
    std::vector<double> values;
    values.reserve(m_Cells.size());
    for (const GCell& cell : m_Cells)
        values.push_back(IsUsableNumber(cell) ? cell.GetValue() : NoValue());
    return values;
}

std::vector<double> GColumn::GetValidValuesInRows(int first, int end) const
{
    std::vector<double> values;
    for (int row = std::max(first, 0); row < std::min(end, GetCellCount()); ++row) {
        if (IsUsableNumber(m_Cells[row]))
            values.push_back(m_Cells[row].GetValue());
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
    for (const GCell& cell : m_Cells) {
        if (cell.GetStatus() == kCellStruckThrough)
            continue;
        if (cell.GetKind() == kCellText)
            texts.push_back(cell.GetText());
        else if (m_bTreatAsText)
            texts.push_back(cell.GetValueText());
    }
    return texts;
}

// ---- Text columns ----

bool GColumn::IsTextColumn() const
{
    if (m_bTreatAsText)
        return true;
    bool hasText = false;
    for (const GCell& cell : m_Cells) {
        if (IsValidNumberCell(cell))
            return false;
        if (cell.IsValid() && cell.GetKind() == kCellText && !cell.GetText().empty())
            hasText = true;
    }
    return hasText;
}

bool GColumn::HasNumericData() const
{
    if (m_bTreatAsText)
        return false;
    return std::any_of(m_Cells.begin(), m_Cells.end(), IsValidNumberCell);
}

int GColumn::FindRowForAxisText(const std::string& text) const
{
    const std::string prefix = LoadResourceString(kRowPrefixString);
    if (text.compare(0, prefix.size(), prefix) == 0)
        return static_cast<int>(TextToLong(text.substr(prefix.size()), 0));
    for (int row = 0; row < GetCellCount(); ++row) {
        if (m_Cells[row].GetText() == text)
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
        n > 0 ? LoadResourceString(kRowPrefixString) + IntToString(n) : std::string();
    const bool whole = std::fabs(n - position) < 1e-26;
    if (whole && n - 1 >= 0 && n - 1 < GetCellCount() && m_Cells[n - 1].GetStatus() == kCellValid)
        label = m_Cells[n - 1].GetText();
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
            if (m_Cells[row].IsValid()) {
                answer = row;
                break;
            }
        }
        for (int row = high; row < count; ++row) {
            if (m_Cells[row].IsValid()) {
                if (answer < 0 || std::fabs(row - p) < std::fabs(answer - p))
                    answer = row;
                break;
            }
        }
        return answer;
    }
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

// ---- Names with units ----

bool GColumn::HasSameUnits(const GColumn* other) const
{
    return other != nullptr && other->m_Units == m_Units;
}

std::string GColumn::GetNameWithUnits() const
{
    return m_Units.empty() ? GetName() : GetName() + " (" + m_Units + ")";
}

std::string GColumn::GetQualifiedNameWithUnits() const
{
    return m_Units.empty() ? GetQualifiedName() : GetQualifiedName() + " (" + m_Units + ")";
}

std::string GColumn::GetShortNameWithUnits() const
{
    return GetShortName() + " " + GetUnitsInParentheses();
}

std::string GColumn::GetUnitsInParentheses() const
{
    return m_Units.empty() ? std::string() : "(" + m_Units + ")";
}

int GColumn::GetSelectedTableRow() const
{
    GObjectRef target;
    SendMessageToBrain(GCoreMsg::kGetDeepCurrentTarget, &target);
    if (target.m_nType != GObjectTypeCode::kPageTable)
        return -1;
    auto* table = dynamic_cast<GUITable*>(GetDocumentObjectPtr(target.m_nID));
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
