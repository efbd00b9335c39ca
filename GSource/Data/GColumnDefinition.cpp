// GColumn: the definition record of a column typed in by hand, its defaults, the check that
// runs when the dialog's OK is pressed, the generated series and the dialog front-ends.
#include "GSource/Data/GColumn.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <new>
#include <utility>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GDialogRunner.h"
#include "GSource/Core/GException.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GNumericUtilities.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GWaitCursor.h"
#include "GSource/Data/GColumnDataWorld.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GColumn";

constexpr int kDefaultPointProtector = kPPEmptySquare;
constexpr int kDefaultPrecision = 3;
constexpr double kLargeSeries = 30000.0;
// The most cells a generated series may have (GStringID::kTooManyCells names the number). Far
// above the size that is asked about, and far below what would exhaust memory: an answer of "Yes"
// to a series of 1E+025 cells must not end the program and lose the user's work.
constexpr double kMostGeneratedCells = 1000000.0;

// First string and cycle length of the name series, by generate kind 1 to 4.
struct NameSeries {
    int firstString;
    int cycle;
};
constexpr NameSeries kNameSeries[] = {
    {GStringID::kJanuary, 12},  // January ... December
    {GStringID::kJan, 12},      // Jan ... Dec
    {GStringID::kSunday, 7},    // Sunday ... Saturday
    {GStringID::kSun, 7},       // Sun ... Sat
};

// The value written in fixed notation with `places` decimals and read back, so that a series
// does not gather the error of adding binary fractions.
double RoundToDecimalPlaces(double value, int places)
{
    char buffer[512];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, places);
    if (written.ec != std::errc())
        return value;
    double rounded = value;
    std::from_chars(buffer, written.ptr, rounded);
    return rounded;
}

// Characters, not bytes, of a UTF-8 text.
std::size_t CountCharacters(const std::string& text)
{
    std::size_t count = 0;
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

std::string WholeNumberText(double value)
{
    char buffer[512];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
    return std::string(buffer, written.ptr);
}

// The series of the numeric kind holds finite, distinct ends and a finite increment that is
// not zero; anything else would never end.
bool IsGeneratableSeries(double start, double end, double increment)
{
    return IsFiniteDouble(start) && IsFiniteDouble(end) && IsFiniteDouble(increment) &&
           increment != 0.0;
}

// A definition that gives every name, the units and both flags; generating is neither given
// nor on, and the series holds its defaults.
GManualColumnDefinition SingleColumnDefinition(std::string name, std::string shortName,
                                               std::string units, bool lock, bool treatAsText)
{
    GManualColumnDefinition definition;
    definition.m_bHasName = true;
    definition.m_Name = std::move(name);
    definition.m_bHasShortName = true;
    definition.m_ShortName = std::move(shortName);
    definition.m_bHasUnits = true;
    definition.m_Units = std::move(units);
    definition.m_bHasLock = true;
    definition.m_bLock = lock;
    definition.m_bHasTreatAsText = true;
    definition.m_bTreatAsText = treatAsText;
    definition.m_bHasGenerate = false;
    definition.m_bGenerate = false;
    definition.m_nGenerateKind = kGenerateNumericValues;
    definition.m_Start = 1.0;
    definition.m_End = 100.0;
    definition.m_Increment = 1.0;
    definition.m_nFirstItem = 0;
    definition.m_nCount = 1;
    return definition;
}

// The number of values of a numeric series. Generation gives the increment the sign that
// leads from start to end, so its size alone counts here.
double NumericSeriesLength(double start, double end, double increment)
{
    return std::trunc(std::fabs(start - end) / std::fabs(increment)) + 1.0;
}

// Whether the series asked for has more cells than a generated series may have.
bool IsTooLongSeries(int kind, double start, double end, double increment, int count)
{
    if (kind == kGenerateNumericValues)
        return IsGeneratableSeries(start, end, increment) && start != end &&
               NumericSeriesLength(start, end, increment) > kMostGeneratedCells;
    if (kind >= kGenerateMonthNames && kind <= kGenerateShortDayNames)
        return count > kMostGeneratedCells;
    return false;
}

}  // namespace

// ---- Records ----

GManualColumnDialogData GColumn::GetDefaultDialogData()
{
    GManualColumnDialogData record;
    record.m_bEditing = false;
    const bool locked = false;
    const bool treatAsText = false;
    record.m_Definition =
        SingleColumnDefinition(LoadResourceString(GStringID::kDefaultColumnName),
                               LoadResourceString(GStringID::kDefaultColumnShortName),
                               LoadResourceString(GStringID::kNoUnits), locked, treatAsText);

    GColumnOptions& options = record.m_Options;
    options.m_bHasStyle = true;
    options.m_nStyle = kDefaultPointProtector;
    options.m_bHasInterval = true;
    options.m_nInterval = 1;
    options.m_bHasColor = true;
    options.m_Color = GRGBColor{};  // named colour 46, black
    options.m_bHasPrecisionDecimal = true;
    options.m_bPrecisionDecimal = false;
    options.m_bHasPrecision = true;
    options.m_nPrecision = kDefaultPrecision;
    options.m_bHasUseErrorCalculations = true;
    options.m_bUseErrorCalculations = false;
    options.m_bHasErrorFixed = true;
    options.m_bErrorFixed = true;
    options.m_bHasErrorConstant = true;
    options.m_bErrorConstant = true;
    options.m_bHasErrorValue = true;
    options.m_ErrorValue = 0.0;
    options.m_bHasErrorColumn = true;
    options.m_ErrorColumnNames.clear();
    options.m_nErrorColumnIndex = -1;
    return record;
}

GManualColumnDialogData GColumn::GetSettingsDialogData() const
{
    GManualColumnDialogData record;
    record.m_Definition =
        SingleColumnDefinition(GetName(), GetShortName(), Units(), m_bProtected, m_bTreatAsText);
    // Reading a column never asks to generate, so applying its own record keeps its cells; the
    // series shown is the one the cells were last generated with.
    record.m_Definition.m_bHasGenerate = true;
    m_Generation.Get().ShowIn(record.m_Definition);

    record.m_Options = GetOptions();
    record.m_Options.m_nErrorColumnIndex = -1;
    // Only a column of the data world can be offered, as GetDialogData offers them.
    GStdObject* world = GColumnDataWorld::GetDataWorld();
    GStdObject* error = world != nullptr && m_nErrorColumnID != 0
                            ? world->FindDescendantByID(m_nErrorColumnID)
                            : nullptr;
    const auto* errorColumn =
        error != nullptr && MatchesTypeFilter(GObjectTypeCode::kDataColumn, error->GetType())
            ? dynamic_cast<const GColumn*>(error)
            : nullptr;
    if (errorColumn != nullptr) {
        record.m_Options.m_nErrorColumnIndex = 0;
        record.m_Options.m_ErrorColumnNames.push_back(errorColumn->GetQualifiedName());
    }
    return record;
}

GManualColumnDialogData GColumn::GetDialogData() const
{
    GManualColumnDialogData record = GetSettingsDialogData();
    record.m_Options.m_nErrorColumnIndex = -1;
    record.m_Options.m_ErrorColumnNames.clear();
    if (AssertCheck(GColumnDataWorld::GetDataWorld() != nullptr, kSourceName, __LINE__)) {
        for (int id : GColumnDataWorld::GetAllColumnIDs()) {
            const GColumn* column = GColumnDataWorld::GetColumn(id);
            if (column == nullptr)
                continue;
            if (m_nErrorColumnID != 0 && id == m_nErrorColumnID)
                record.m_Options.m_nErrorColumnIndex =
                    static_cast<int>(record.m_Options.m_ErrorColumnNames.size());
            record.m_Options.m_ErrorColumnNames.push_back(column->GetQualifiedName());
        }
    }
    return record;
}

void GColumn::SetDialogDataChosenByUser(GManualColumnDialogData record)
{
    const int precisionBefore = GetPrecision();
    const bool decimalBefore = IsPrecisionDecimal();
    SetDialogData(std::move(record));
    NoteDisplayChoice(precisionBefore, decimalBefore);
}

void GColumn::SetDialogData(GManualColumnDialogData record)
{
    const GWaitCursor waitCursor;
    BeginOptionsChange();
    bool attributesChanged = false;
    bool dataChanged = false;
    const GManualColumnDefinition& definition = record.m_Definition;

    // A short name the dialog gives back as it was is no choice of the user's: it follows a
    // new name as a rename makes it.
    const std::string shortNameBefore = GetShortName();
    if (definition.m_bHasName && definition.m_Name != GetName()) {
        Rename(definition.m_Name);
        attributesChanged = true;
    }
    if (definition.m_bHasShortName && definition.m_ShortName != shortNameBefore) {
        SetShortName(definition.m_ShortName);
        attributesChanged = true;
    }
    if (definition.m_bHasUnits && definition.m_Units != Units()) {
        SetUnits(definition.m_Units);
        attributesChanged = true;
    }
    if (definition.m_bHasLock && definition.m_bLock != m_bProtected) {
        SetProtected(definition.m_bLock);
        attributesChanged = true;
    }
    if (definition.m_bHasTreatAsText && definition.m_bTreatAsText != m_bTreatAsText) {
        SetTreatAsText(definition.m_bTreatAsText);
        dataChanged = true;
    }
    if (definition.m_bHasGenerate && definition.m_bGenerate) {
        GenerateCells(definition.m_nGenerateKind, definition.m_Start, definition.m_End,
                      definition.m_Increment, definition.m_nFirstItem, definition.m_nCount);
        dataChanged = true;
    }
    EndOptionsChange();

    if (SetOptions(record.m_Options))
        attributesChanged = true;
    ClearCachedTexts();
    if (dataChanged)
        Broadcast(GDataMsg::kDataObjectChangedData, this);
    if (attributesChanged)
        Broadcast(GDataMsg::kColumnAttributesChanged, this);
}

// ---- Generation ----

bool GColumn::HoldsGeneratedSeries() const
{
    return m_Generation.IsMade() &&
           (GetCellCount() > 1 || (GetCellCount() == 1 && GetCellStatus(0) != kCellEmpty));
}

bool GColumn::GenerateCells(int kind, double start, double end, double increment, int firstItem,
                            int count)
{
    // The dialog's check refuses such a series; any other caller gets the same answer, and the
    // column keeps its cells.
    if (IsTooLongSeries(kind, start, end, increment, count)) {
        MessageBoxOK(GStringID::kTooManyCells);
        return true;
    }
    DeleteCells(0, -1);
    AssertCheck(GColumnDataWorld::GetDataWorld() != nullptr, kSourceName, __LINE__);
    try {
        // Many cells may follow: let the memory test speak first.
        CheckMemoryFailure();
        if (kind == kGenerateNumericValues)
            GenerateNumbers(start, end, increment);
        else if (kind >= kGenerateMonthNames && kind <= kGenerateShortDayNames)
            GenerateNames(kind, firstItem, count);
        else if (kind == kGenerateDataSetNames)
            GenerateDataWorldNames(false);
        else if (kind == kGenerateColumnNames)
            GenerateDataWorldNames(true);
        // Only a series the cells were made with is shown when the definition reopens.
        m_Generation.Edit() = {kind, start, end, increment, firstItem, count};
    } catch (const std::bad_alloc& failure) {
        if (GApplicationBrain* brain = GetApplicationBrain())
            brain->FreeLowMemoryBuffer();
        m_Cells.Release();
        ReportException(failure);
    }
    return true;
}

void GColumn::GenerateNumbers(double start, double end, double increment)
{
    if (start == end || !IsGeneratableSeries(start, end, increment))
        return;
    const int places =
        std::max({DecimalPlacesOf(start), DecimalPlacesOf(end), DecimalPlacesOf(increment)});
    const bool rising = start < end;
    const double step = rising ? std::fabs(increment) : -std::fabs(increment);
    double value = start;
    while (rising ? value <= end : value >= end) {
        if (places > 0)
            value = RoundToDecimalPlaces(value, places);
        AppendValue(value, 1);
        const double next = value + step;
        if (next == value)  // the step is lost in the value's precision: no further value
            break;
        value = next;
    }
}

void GColumn::GenerateNames(int kind, int firstItem, int count)
{
    const NameSeries& series = kNameSeries[kind - kGenerateMonthNames];
    for (long long i = firstItem; i < static_cast<long long>(firstItem) + count; ++i) {
        const long long position = ((i % series.cycle) + series.cycle) % series.cycle;
        AppendText(LoadResourceString(series.firstString + static_cast<int>(position)), 1);
    }
}

void GColumn::GenerateDataWorldNames(bool columnNames)
{
    GStdObject* world = GColumnDataWorld::GetDataWorld();
    if (world == nullptr)
        return;
    for (GStdObject* set : world->GetChildren()) {
        if (!AssertCheck(set != nullptr && set->GetType() == GObjectTypeCode::kDataSet, kSourceName,
                         __LINE__))
            continue;
        if (!columnNames) {
            AppendText(GColumnDataWorld::GetDataSetName(set), 1);
            continue;
        }
        for (GStdObject* member : set->GetChildren()) {
            const auto* object = dynamic_cast<GData*>(member);
            if (AssertCheck(object != nullptr, kSourceName, __LINE__))
                AppendText(object->GetQualifiedName(), 1);
        }
    }
}

// ---- The check of the dialog's OK ----

namespace {

bool IsNameInUse(const GManualColumnDialogData& record)
{
    const std::string& name = record.m_Definition.m_Name;
    if (record.m_bEditing) {
        for (int id : record.m_Definition.m_ColumnIDs) {
            GColumn* column = GColumnDataWorld::GetColumn(id);
            if (column == nullptr)
                continue;
            GColumn* holder = GColumnDataWorld::FindColumnByName(column->GetParent(), name);
            if (holder != nullptr && holder != column)
                return true;
        }
        return false;
    }
    for (int id : record.m_DataSetChoice.m_DataSetIDs) {
        if (GColumnDataWorld::FindColumnByName(GColumnDataWorld::GetDataSet(id), name) != nullptr)
            return true;
    }
    return false;
}

// The message that refuses a name: it is empty or holds an illegal character. 0 for a good name.
int NameRefusal(const std::string& name)
{
    if (name.empty())
        return GStringID::kEmptyNameMessage;
    if (HasIllegalNameCharacter(name))
        return GStringID::kIllegalNameMessage;
    return 0;
}

int CheckNewDataSetChoice(const GDataSetChoice& choice)
{
    if (choice.m_bCreateNewDataSet) {
        if (const int refusal = NameRefusal(choice.m_NewDataSetName)) {
            MessageBoxOK(refusal);
            return kManualColumnBadNewDataSetName;
        }
        return kManualColumnAccepted;
    }
    if (choice.m_DataSetIDs.empty()) {
        MessageBoxOK(GStringID::kNoDataSetMessage);
        return kManualColumnNoDataSet;
    }
    return kManualColumnAccepted;
}

int CheckNames(const GManualColumnDialogData& record)
{
    const GManualColumnDefinition& definition = record.m_Definition;
    if (!definition.m_bHasName)
        return kManualColumnAccepted;
    if (const int refusal = NameRefusal(definition.m_Name)) {
        MessageBoxOK(refusal);
        return kManualColumnNameRefused;
    }
    if (IsNameInUse(record)) {
        MessageBoxOK("\"" + definition.m_Name + "\"" +
                     LoadResourceString(GStringID::kNameInUseMessage));
        return kManualColumnNameRefused;
    }
    if (definition.m_bHasShortName &&
        CountCharacters(definition.m_ShortName) > CountCharacters(definition.m_Name) &&
        !MessageBoxYesNo(GStringID::kLongShortNameQuestion))
        return kManualColumnShortNameDeclined;
    return kManualColumnAccepted;
}

int CheckNumericSeries(const GManualColumnDefinition& definition)
{
    const double start = definition.m_Start;
    const double end = definition.m_End;
    const double increment = definition.m_Increment;
    if (!IsFiniteDouble(start)) {
        MessageBoxOK(GStringID::kStartNotNumber);
        return kManualColumnBadStart;
    }
    if (!IsFiniteDouble(end)) {
        MessageBoxOK(GStringID::kEndNotNumber);
        return kManualColumnBadEnd;
    }
    if (!IsFiniteDouble(increment)) {
        MessageBoxOK(GStringID::kIncrementNotNumber);
        return kManualColumnBadIncrement;
    }
    if (increment == 0.0) {
        MessageBoxOK(GStringID::kIncrementZero);
        return kManualColumnBadIncrement;
    }
    if (start == end) {
        MessageBoxOK(GStringID::kStartEqualsEnd);
        return kManualColumnBadStart;
    }
    if (IsTooLongSeries(kGenerateNumericValues, start, end, increment, 0)) {
        MessageBoxOK(GStringID::kTooManyCells);
        return kManualColumnLargeSeriesDeclined;
    }
    const double cells = std::trunc(std::fabs(start - end) / increment + 1.0);
    if (cells > kLargeSeries &&
        !MessageBoxYesNo(LoadResourceString(GStringID::kLargeSeriesBefore) +
                             WholeNumberText(cells) +
                             LoadResourceString(GStringID::kLargeSeriesAfter),
                         GMessageBoxDefault::kNoOrCancel))
        return kManualColumnLargeSeriesDeclined;
    return kManualColumnAccepted;
}

// Only the first edited column that holds data is asked about.
bool MayEraseColumnData(const GManualColumnDefinition& definition)
{
    for (int id : definition.m_ColumnIDs) {
        const GColumn* column = GColumnDataWorld::GetColumn(id);
        if (column == nullptr || column->CountValidCells() < 2)
            continue;
        return MessageBoxYesNo(GStringID::kEraseColumnData, GMessageBoxDefault::kNoOrCancel);
    }
    return true;
}

int CheckSeries(const GManualColumnDefinition& definition)
{
    const int kind = definition.m_nGenerateKind;
    if (kind >= kGenerateMonthNames && kind <= kGenerateShortDayNames && definition.m_nCount < 1) {
        MessageBoxOK(GStringID::kNoNamesToGenerate);
        return kManualColumnNoNamesToGenerate;
    }
    if (kind != kGenerateNumericValues && IsTooLongSeries(kind, 0, 0, 0, definition.m_nCount)) {
        MessageBoxOK(GStringID::kTooManyCells);
        return kManualColumnNoNamesToGenerate;
    }
    if (kind == kGenerateNumericValues)
        return CheckNumericSeries(definition);
    return kManualColumnAccepted;
}

int CheckGeneration(const GManualColumnDefinition& definition)
{
    if (!definition.m_bGenerate)
        return kManualColumnAccepted;
    // The erase question comes once the series is in order: asked before a series that is then
    // refused, it would be asked again at the next OK.
    const int series = CheckSeries(definition);
    if (series != kManualColumnAccepted)
        return series;
    return MayEraseColumnData(definition) ? kManualColumnAccepted : kManualColumnEraseDeclined;
}

}  // namespace

int GColumn::ValidateDialogDefinition(GManualColumnDialogData record)
{
    int result = kManualColumnAccepted;
    if (!record.m_bEditing)
        result = CheckNewDataSetChoice(record.m_DataSetChoice);
    if (result == kManualColumnAccepted)
        result = CheckNames(record);
    if (result == kManualColumnAccepted)
        result = CheckGeneration(record.m_Definition);
    const GColumnOptions& options = record.m_Options;
    if (result == kManualColumnAccepted && options.m_bHasUseErrorCalculations &&
        options.m_bUseErrorCalculations && options.m_bHasErrorFixed && !options.m_bErrorFixed &&
        options.m_bHasErrorConstant && !options.m_bErrorConstant &&
        !MessageBoxYesNo(GStringID::kPercentErrorsQuestion))
        result = kManualColumnPercentFromColumnDeclined;
    return result;
}

// ---- Dialog front-ends ----

bool RunManualColumnDialog(GManualColumnDialogData* record)
{
    return RunDialogOnCopy(record, [](GManualColumnDialogData& edited) {
        const std::string caption =
            LoadResourceString(edited.m_bEditing ? GStringID::kColumnOptionsCaption
                                                 : GStringID::kNewManualColumnCaption);
        return GetDialogRunner().RunManualColumnDialog(caption, &edited);
    });
}

bool RunColumnOptionsDialog(GColumnOptions* options)
{
    return RunDialogOnCopy(options, [](GColumnOptions& edited) {
        return GetDialogRunner().RunColumnOptionsDialog(&edited);
    });
}
