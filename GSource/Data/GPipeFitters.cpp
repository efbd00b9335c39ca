// The calculated-column, histogram and FFT pipe fitters. Labelling sets the output columns'
// names, short names and units directly and announces nothing.
#include <algorithm>
#include <cmath>
#include <string>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GNumberedNameChooser.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Data/GCalcColumnPipeFitter.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataPipe.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GFFTColumnPipeFitter.h"
#include "GSource/Data/GHistogramColumnPipeFitter.h"
#include "GSource/Math/GHistogramBins.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GDataFilterSource";

GColumn* ColumnAt(const std::vector<int>& ids, std::size_t index)
{
    return index < ids.size() ? dynamic_cast<GColumn*>(GetDataObjectPtr(ids[index])) : nullptr;
}

// The name for the column in its data set: the wanted one unless an object before it there has
// it, then the first free numbered form (or the numbered form it has already), as reading the set
// gives it. Two inputs of one short name ("Height" of two runs) thus make "Bin - Hei" and
// "Bin - Hei 2" at once, and reopening renames neither.
std::string NameFreeInItsSet(GColumn* column, const std::string& wanted)
{
    auto* set = dynamic_cast<GDataSet*>(column->GetParent());
    if (set == nullptr)
        return wanted;
    const GData* holder = set->FindDataObjectByName(wanted);
    if (holder == nullptr || holder == column)
        return wanted;
    const std::string current = column->GetName();
    if (GNumberedNameChooser::IsNumberedFormOf(current, wanted) &&
        set->FindDataObjectByName(current) == column)
        return current;
    return set->MakeUniqueDataObjectName(wanted);
}

void Label(GColumn* column, const std::string& name, const std::string& shortName,
           const std::string& units)
{
    column->SetName(NameFreeInItsSet(column, name), false);
    column->SetShortName(shortName);
    column->SetUnits(units);
}

// Decimal places beyond which no bin edge needs more.
constexpr int kMostBinEdgePlaces = 15;

// The decimal places that write the number as it is (0.05: 2; 10: 0).
int ExactDecimalPlaces(double value)
{
    for (int places = 0; places < kMostBinEdgePlaces; ++places) {
        const double scaled = value * std::pow(10.0, places);
        if (std::fabs(scaled - std::nearbyint(scaled)) <= 1e-9 * std::max(1.0, std::fabs(scaled)))
            return places;
    }
    return kMostBinEdgePlaces;
}

// The places that tell every bin edge of the source's histogram from its neighbours: those of
// its bin size and of its start, read from its expression "histogram(size, start, ...)"; 0 when
// the expression names no binning.
int BinEdgePlaces(GDataFilterSource* source)
{
    const auto* calc = dynamic_cast<GCalcColumnSource*>(source);
    if (calc == nullptr)
        return 0;
    const std::string expression = calc->GetExpression();
    const std::size_t open = expression.find('(');
    const std::size_t comma = expression.find(',', open);
    if (open == std::string::npos || comma == std::string::npos)
        return 0;
    const double size = GHistogramBins::Read(expression.substr(open + 1));
    const double start = GHistogramBins::Read(expression.substr(comma + 1));
    int places = GHistogramBins::IsUsableSize(size) ? ExactDecimalPlaces(size) : 0;
    if (GHistogramBins::IsUsableStart(start))
        places = std::max(places, ExactDecimalPlaces(start));
    return places;
}

// Numbers shown with the given decimal places.
GShownPrecision DecimalPlaces(int places) { return GShownPrecision{true, places}; }

// Whether the expression's value is a comparison (1 or 0): a comparison operator outside every
// bracket, comparisons binding loosest of the operators a column's expression uses.
bool IsComparison(const std::string& expression)
{
    int depth = 0;
    for (std::size_t i = 0; i < expression.size(); ++i) {
        const char c = expression[i];
        if (c == '(' || c == '[' || c == '{')
            ++depth;
        else if (c == ')' || c == ']' || c == '}')
            --depth;
        else if (depth == 0 &&
                 (c == '<' || c == '>' || c == '~' || expression.compare(i, 2, "==") == 0 ||
                  expression.compare(i, 2, "!=") == 0 ||
                  expression.compare(i, 3, "\u2260") == 0))
            return true;
    }
    return false;
}

}  // namespace

// ---- Calculated columns ----

int32_t GCalcColumnPipeFitter::GetFitterKind() { return kCalcColumn; }

int GCalcColumnPipeFitter::GetOutputCount(GDataPipe* pipe, GDataFilterSource* source)
{
    const auto* calc = dynamic_cast<GCalcColumnSource*>(source);
    if (!AssertCheck(pipe != nullptr && calc != nullptr, kSourceName, __LINE__))
        return 0;
    return calc->GetOutputsPerPipe();
}

bool GCalcColumnPipeFitter::LabelOutputs(GDataPipe* pipe, GDataFilterSource* source)
{
    const auto* calc = dynamic_cast<GCalcColumnSource*>(source);
    if (!AssertCheck(pipe != nullptr && calc != nullptr, kSourceName, __LINE__))
        return false;
    const std::string name = calc->GetName();
    const std::string shortName = calc->GetShortName();
    const std::string units = calc->GetUnits();
    if (pipe->m_Outputs.size() == 1) {
        if (GColumn* column = ColumnAt(pipe->m_Outputs, 0);
            AssertCheck(column != nullptr, kSourceName, __LINE__))
            Label(column, name, shortName, units);
        return true;
    }
    for (std::size_t i = 0; i < pipe->m_Outputs.size(); ++i) {
        GColumn* column = ColumnAt(pipe->m_Outputs, i);
        if (!AssertCheck(column != nullptr, kSourceName, __LINE__))
            continue;
        const std::string number = "." + std::to_string(i + 1);
        Label(column, name + number, shortName + number, units);
    }
    return true;
}

std::optional<GShownPrecision>
GCalcColumnPipeFitter::ComputedDisplay(const GDataPipe&, GDataFilterSource* source, std::size_t)
{
    // A comparison's 1 and 0 show whole, as the 0 does in any precision.
    const auto* calc = dynamic_cast<GCalcColumnSource*>(source);
    if (calc != nullptr && IsComparison(calc->GetExpression()))
        return DecimalPlaces(0);
    return std::nullopt;
}

// ---- Histograms ----

int32_t GHistogramColumnPipeFitter::GetFitterKind() { return kHistogram; }

int GHistogramColumnPipeFitter::GetOutputCount(GDataPipe* pipe, GDataFilterSource* source)
{
    if (!AssertCheck(pipe != nullptr && source != nullptr, kSourceName, __LINE__))
        return 0;
    return 2 * static_cast<int>(pipe->m_Inputs.size());
}

bool GHistogramColumnPipeFitter::LabelOutputs(GDataPipe* pipe, GDataFilterSource* source)
{
    if (!AssertCheck(pipe != nullptr && source != nullptr, kSourceName, __LINE__))
        return true;
    AssertCheck(pipe->m_Outputs.size() == 2 * pipe->m_Inputs.size() || pipe->m_Inputs.empty(),
                kSourceName, __LINE__);
    const std::string bin = LoadResourceString(GStringID::kHistogramBase);
    const std::string hist = LoadResourceString(GStringID::kHistName);
    for (std::size_t i = 0; i < pipe->m_Inputs.size(); ++i) {
        const GColumn* input = ColumnAt(pipe->m_Inputs, i);
        GColumn* bins = ColumnAt(pipe->m_Outputs, 2 * i);
        GColumn* counts = ColumnAt(pipe->m_Outputs, 2 * i + 1);
        if (!AssertCheck(input != nullptr && bins != nullptr && counts != nullptr, kSourceName,
                         __LINE__))
            continue;
        Label(bins, bin + " - " + input->GetShortName(), bin, input->GetUnits());
        Label(counts, hist + " - " + input->GetShortName(), hist,
              LoadResourceString(GStringID::kCountsUnits));
    }
    return true;
}

std::optional<GShownPrecision>
GHistogramColumnPipeFitter::ComputedDisplay(const GDataPipe&, GDataFilterSource* source,
                                            std::size_t output)
{
    // Bin edges as fine as the binning, so that no two edges show alike; counts whole.
    return DecimalPlaces(output % 2 == 0 ? BinEdgePlaces(source) : 0);
}

// ---- FFTs ----

int32_t GFFTColumnPipeFitter::GetFitterKind() { return kFFT; }

int GFFTColumnPipeFitter::GetOutputCount(GDataPipe* pipe, GDataFilterSource* source)
{
    if (!AssertCheck(pipe != nullptr && source != nullptr, kSourceName, __LINE__))
        return 0;
    AssertCheck(pipe->m_Inputs.size() % 2 == 0, kSourceName, __LINE__);
    return static_cast<int>(pipe->m_Inputs.size());
}

bool GFFTColumnPipeFitter::LabelOutputs(GDataPipe* pipe, GDataFilterSource*)
{
    if (pipe == nullptr || pipe->m_Inputs.empty())
        return true;
    AssertCheck(pipe->m_Inputs.size() % 2 == 0 && pipe->m_Inputs.size() == pipe->m_Outputs.size(),
                kSourceName, __LINE__);
    for (std::size_t c = 0; 2 * c < pipe->m_Inputs.size(); ++c) {
        const std::string number = " " + std::to_string(c + 1);
        const GColumn* base = ColumnAt(pipe->m_Inputs, 2 * c);
        GColumn* frequencies = ColumnAt(pipe->m_Outputs, 2 * c);
        if (AssertCheck(base != nullptr && frequencies != nullptr, kSourceName, __LINE__)) {
            frequencies->SetName(LoadResourceString(GStringID::kFrequency) + number, false);
            frequencies->SetShortName(LoadResourceString(GStringID::kFrequencyShort) + number);
            const std::string units = base->GetUnits();
            if (units == LoadResourceString(GStringID::kSecondsLong) ||
                units == LoadResourceString(GStringID::kSecondsShort))
                frequencies->SetUnits(LoadResourceString(GStringID::kHertz));
            else if (!units.empty())
                frequencies->SetUnits(LoadResourceString(GStringID::kCyclesPer) + units);
        }
        const GColumn* data = ColumnAt(pipe->m_Inputs, 2 * c + 1);
        GColumn* spectrum = ColumnAt(pipe->m_Outputs, 2 * c + 1);
        if (AssertCheck(data != nullptr && spectrum != nullptr, kSourceName, __LINE__)) {
            spectrum->SetName(ReplaceAll(data->GetQualifiedName(),
                                         LoadResourceString(GStringID::kNameSeparator), " "),
                              false);
            spectrum->SetShortName(LoadResourceString(GStringID::kFFTWord) + number);
            spectrum->SetUnits(data->GetUnits());
        }
    }
    return true;
}
