// GColumn: display and error-bar options, the error amount of a cell, the error-column link
// and the precision rule of the text importer.
#include "GSource/Data/GColumn.h"

#include <algorithm>
#include <utility>
#include <cmath>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumericUtilities.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Data/GColumnDataWorld.h"

namespace {

// Options travel as a GColumnOptions: GetOptions fills one, SetOptions applies the given ones that
// differ, and SetOptionsChosenByUser also records a changed number display as chosen. The error
// settings applied there drive GetErrorAmount, which GetValueRange adds to and subtracts from each
// cell's value. The error column is held as an identifier and looked up when needed, so it may
// name no column. The importer's rule turns the places written in a number into a decimal
// precision.
constexpr const char* kSourceName = "GSource/GColumn";

// Error values compare equal when either is NaN, so a NaN never counts as a change.
bool SameErrorValue(double a, double b) { return std::isnan(a) || std::isnan(b) || a == b; }

}  // namespace

GColumnOptions GColumn::GetOptions() const
{
    GColumnOptions options;
    options.m_bHasStyle = true;
    options.m_nStyle = m_nPPStyle;
    options.m_bHasInterval = true;
    options.m_nInterval = m_nPPInterval;
    options.m_bHasColor = true;
    options.m_Color = GetColor();
    options.m_bHasPrecisionDecimal = true;
    options.m_bPrecisionDecimal = IsPrecisionDecimal();
    options.m_bHasPrecision = true;
    options.m_nPrecision = GetPrecision();
    options.m_bHasUseErrorCalculations = true;
    options.m_bUseErrorCalculations = m_bUseErrorCalculations;
    options.m_bHasErrorFixed = true;
    options.m_bErrorFixed = m_bErrorFixed;
    options.m_bHasErrorConstant = true;
    options.m_bErrorConstant = m_bErrorConstant;
    options.m_bHasErrorValue = true;
    options.m_ErrorValue = m_ErrorValue;
    options.m_bHasErrorColumn = true;
    // The name list stays empty here, so handing this result straight to SetOptions fails its
    // index test (0 < 0) and keeps that column's error column.
    options.m_nErrorColumnIndex = 0;  // names nothing until GetDialogData offers the names
    return options;
}

bool GColumn::SetOptionsChosenByUser(GColumnOptions options)
{
    // Both values must be read before SetOptions overwrites them; a change of colour or error
    // settings alone then leaves the display unchosen.
    const int precisionBefore = GetPrecision();
    const bool decimalBefore = IsPrecisionDecimal();
    const bool changed = SetOptions(std::move(options));
    NoteDisplayChoice(precisionBefore, decimalBefore);
    return changed;
}

// The flag is only raised here, so going back to the earlier precision does not clear it.
void GColumn::NoteDisplayChoice(int precisionBefore, bool decimalBefore)
{
    if (GetPrecision() != precisionBefore || IsPrecisionDecimal() != decimalBefore)
        m_bDisplayChosen = true;
}

bool GColumn::SetOptions(GColumnOptions options)
{
    // The counter is lowered for the whole run of changes and raised again before the messages at
    // the end. A return added in between would leave it unbalanced.
    DecrementBroadcastingCounter();
    bool changed = false;
    bool errorOnChanged = false;
    bool errorChanged = false;

    if (options.m_bHasStyle && options.m_nStyle != m_nPPStyle) {
        m_nPPStyle = options.m_nStyle;
        changed = true;
    }
    if (options.m_bHasInterval && options.m_nInterval != m_nPPInterval) {
        m_nPPInterval = options.m_nInterval;
        changed = true;
    }
    if (options.m_bHasColor && options.m_Color != GetColor()) {
        SetColor(options.m_Color);
        changed = true;
    }
    if (options.m_bHasPrecision && options.m_nPrecision != GetPrecision()) {
        SetPrecision(options.m_nPrecision);
        changed = true;
    }
    // Precision is applied first, so the zero check below sees the new number: 0 given together
    // with significant figures ends as 1.
    if (options.m_bHasPrecisionDecimal && options.m_bPrecisionDecimal != IsPrecisionDecimal()) {
        SetPrecisionDecimal(options.m_bPrecisionDecimal);
        // No significant figure at all would show nothing.
        if (!IsPrecisionDecimal() && GetPrecision() == 0)
            SetPrecision(1);
        changed = true;
    }
    if (options.m_bHasUseErrorCalculations &&
        options.m_bUseErrorCalculations != m_bUseErrorCalculations) {
        m_bUseErrorCalculations = options.m_bUseErrorCalculations;
        errorOnChanged = changed = true;
    }
    if (options.m_bHasErrorFixed && options.m_bErrorFixed != m_bErrorFixed) {
        m_bErrorFixed = options.m_bErrorFixed;
        errorChanged = changed = true;
    }
    if (options.m_bHasErrorConstant && options.m_bErrorConstant != m_bErrorConstant) {
        m_bErrorConstant = options.m_bErrorConstant;
        errorChanged = changed = true;
    }
    if (options.m_bHasErrorValue && !SameErrorValue(options.m_ErrorValue, m_ErrorValue)) {
        m_ErrorValue = options.m_ErrorValue;
        errorChanged = changed = true;
    }
    const int index = options.m_nErrorColumnIndex;
    if (options.m_bHasErrorColumn && index >= 0 &&
        index < static_cast<int>(options.m_ErrorColumnNames.size())) {
        // The options can choose another error column but never remove one.
        const GColumn* chosen =
            GColumnDataWorld::FindColumnByQualifiedName(options.m_ErrorColumnNames[index]);
        if (chosen != nullptr && chosen->GetID() != m_nErrorColumnID) {
            SetErrorColumnID(chosen->GetID());
            errorChanged = changed = true;
        }
    }
    ClearCachedTexts();
    IncrementBroadcastingCounter();

    // Messages go out after all the options are in place, so a listener never sees half of them.
    // Style, interval, colour and precision changes are reported only through the returned flag.
    if (errorOnChanged)
        Broadcast(GDataMsg::kDataColumnErrorOn, this);
    if (errorChanged)
        Broadcast(GDataMsg::kDataColumnErrorChanged, this);
    return changed;
}

// The identifier is kept even when no column answers to it; only the listener link is then left
// out.
void GColumn::SetErrorColumnID(int id)
{
    m_nErrorColumnID = id;
    if (auto* errorColumn = dynamic_cast<GColumn*>(GetDataObjectPtr(id)))
        errorColumn->AddListener(GetID());
}

// An identifier of 0 means no error column. The link survives only if its column was pasted along.
void GColumn::DropErrorColumnUnlessAmong(const std::vector<int>& pastedIDs)
{
    if (m_nErrorColumnID == 0 ||
        std::find(pastedIDs.begin(), pastedIDs.end(), m_nErrorColumnID) != pastedIDs.end())
        return;
    // Reading linked this column to whatever held the identifier; that link goes as well.
    if (auto* unrelated = dynamic_cast<GColumn*>(GetDataObjectPtr(m_nErrorColumnID)))
        unrelated->RemoveListener(GetID());
    m_nErrorColumnID = 0;
}

bool GColumn::IsHollowPointStyle(int style)
{
    // The upper bound matters: 15, the count of styles, is odd too but is no style.
    return style == kPPNone || (style >= 1 && style <= 13 && style % 2 == 1);
}

// A percentage of 5 on a cell of -40 gives |5 * -40 / 100| = 2, while a fixed amount is returned
// as it stands. Passing the error column saves a lookup for each row.
double GColumn::GetErrorAmount(int row, const GColumn* errorColumn) const
{
    if (!m_bUseErrorCalculations)
        return 0.0;
    // This value also stands in when the error column exists but has no value in the row; without
    // an error column the amount is based on 0.
    double base = m_ErrorValue;
    if (!m_bErrorConstant) {
        if (errorColumn == nullptr &&
            AssertCheck(GColumnDataWorld::GetDataWorld() != nullptr, kSourceName, __LINE__))
            errorColumn = GColumnDataWorld::GetColumn(m_nErrorColumnID);
        if (errorColumn != nullptr) {
            double fromColumn = 0.0;
            if (errorColumn->GetValue(row, &fromColumn))
                base = fromColumn;
        } else {
            base = 0.0;
        }
    }
    if (m_bErrorFixed)
        return base;
    double value = 0.0;
    if (!GetValue(row, &value))
        value = 0.0;
    return std::fabs(base * value / 100.0);
}

bool GColumn::GetValueRange(double range[2], bool withErrorBars) const
{
    if (!withErrorBars)
        return GetFiniteValueRange(range);
    // Looked up once here, not again for each row, when the column is found.
    const GColumn* errorColumn = nullptr;
    if (m_bUseErrorCalculations && !m_bErrorConstant &&
        AssertCheck(GColumnDataWorld::GetDataWorld() != nullptr, kSourceName, __LINE__))
        errorColumn = GColumnDataWorld::GetColumn(m_nErrorColumnID);
    bool found = false;
    double low = 0.0;
    double high = 0.0;
    for (int row = 0; row < GetCellCount(); ++row) {
        double value = 0.0;
        if (!GetValue(row, &value))
            continue;
        const double error = GetErrorAmount(row, errorColumn);
        const double lowest = value - error;
        const double highest = value + error;
        // The first cell with a value sets both ends, so the initial zeros never enter the range.
        // With a 10 percent error, cells 10 and 20 span 9 to 22.
        low = found ? std::min(low, lowest) : lowest;
        high = found ? std::max(high, highest) : highest;
        found = true;
    }
    // With no value in any row the caller's array is left untouched.
    if (found) {
        range[0] = low;
        range[1] = high;
    }
    return found;
}

void GColumn::SetPrecisionFromNumberString(const std::string& text)
{
    SetPrecisionFromPlaces(PlacesOfNumberString(text));
}

// A point wins over a comma, so "1,234.50" gives 2 places, "12,5" gives 1 and "42" gives 0.
int GColumn::PlacesOfNumberString(std::string_view text)
{
    std::size_t point = text.rfind('.');
    if (point == std::string_view::npos)
        point = text.rfind(',');
    return point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

void GColumn::SetPrecisionFromPlaces(int places)
{
    SetPrecisionDecimal(true);
    // Every place written shows, up to the most a column offers: a logger's six places
    // (0.123456 beside 0.123460) would show as one number in three.
    SetPrecision(std::min(places, kMostPrecisionShown));
}
