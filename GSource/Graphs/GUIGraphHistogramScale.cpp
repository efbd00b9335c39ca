// GUIGraphHistogram: the bin axis and the counts axis (limits, ticks, value-pixel conversion,
// the limit texts of the in-place editor) and the options record.
#include <algorithm>
#include <cmath>
#include <limits>

#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GRect.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Graphs/GUIGraphHistogram.h"
#include "Resources/StringIDs.h"

namespace {

// Whether the bins stay within their limit over each of the columns, and over the values that
// the source's definition is probed with, which a graph without columns is defined with too.
bool BinsFitColumns(double size, double start, const std::vector<int32_t>& columns)
{
    // The probe values are tested whether or not there are columns, so a binning that fails on
    // them is refused even if the columns would fit.
    if (!GUIGraphHistogram::BinsCanBeDefined(size, start))
        return false;
    for (int32_t id : columns) {
        // An id that leads to no GColumn, or a column without a smallest or largest value, sets no
        // limit on the bins and is passed over.
        const auto* column = dynamic_cast<const GColumn*>(GetDataObjectPtr(id));
        double minimum = 0.0;
        double maximum = 0.0;
        if (column != nullptr && column->GetMinValue(&minimum) && column->GetMaxValue(&maximum) &&
            !GHistogramBins::FitsWithinLimit(size, start, minimum, maximum))
            return false;
    }
    return true;
}

constexpr int32_t kAutoscaleEachAxis = 3;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Limits that cannot be drawn get usable ones: 0, 100, or a range of 100 above the min.
void RepairLimits(double* min, double* max)
{
    // Both limits are made finite before they are compared, so a max that has just become 100 is
    // still caught when the min is 100 too, and ends as 200.
    if (!std::isfinite(*min))
        *min = 0.0;
    if (!std::isfinite(*max))
        *max = 100.0;
    if (*max == *min)
        *max = *min + 100.0;
}

// The smallest or largest value over the columns; NaN when none holds one.
template <class Getter>
double Extreme(const std::vector<GColumn*>& columns, Getter get, bool largest)
{
    // NaN stands for nothing found yet, so the first value is taken whatever its sign. Starting
    // from 0 would hide a largest value that is negative.
    double answer = kNaN;
    for (const GColumn* column : columns) {
        double value = 0.0;
        if (column == nullptr || !(column->*get)(&value))
            continue;
        if (std::isnan(answer) || (largest ? value > answer : value < answer))
            answer = value;
    }
    return answer;
}

int32_t TruncatePixel(double value) { return TruncateToInt32(value); }

}  // namespace

// ---- Autoscale ----

double GUIGraphHistogram::GetMinBinValue() const
{
    // In an output pair the first column holds the bins and the second the counts. The answer is
    // NaN when no pair has a value; Autoscale leaves that to RepairLimits.
    std::vector<GColumn*> bins;
    for (const auto& pair : GetOutputPairs())
        bins.push_back(pair.first);
    return Extreme(bins, &GColumn::GetMinValue, false);
}

double GUIGraphHistogram::GetMaxBinValue() const
{
    std::vector<GColumn*> bins;
    for (const auto& pair : GetOutputPairs())
        bins.push_back(pair.first);
    return Extreme(bins, &GColumn::GetMaxValue, true);
}

double GUIGraphHistogram::GetMinCount() const
{
    std::vector<GColumn*> counts;
    for (const auto& pair : GetOutputPairs())
        counts.push_back(pair.second);
    return Extreme(counts, &GColumn::GetMinValue, false);
}

double GUIGraphHistogram::GetMaxCount() const
{
    std::vector<GColumn*> counts;
    for (const auto& pair : GetOutputPairs())
        counts.push_back(pair.second);
    return Extreme(counts, &GColumn::GetMaxValue, true);
}

// Gives for each pair the row that belongs at the axis min, taking the rows as one bin apart from
// the first valid bin on. First bin 0, axis min 30 and size 10 give row 3; first bin 20 and axis
// min 0 give -2, so row 0 comes at step 2. One pair without a valid bin fails the whole call and
// leaves the list incomplete.
bool GUIGraphHistogram::GetStartRows(const std::vector<std::pair<GColumn*, GColumn*>>& pairs,
                                     std::vector<double>* rows) const
{
    rows->clear();
    for (const auto& pair : pairs) {
        double first = 0.0;
        if (pair.first == nullptr || !pair.first->GetNthValidValue(0, &first))
            return false;
        rows->push_back(std::trunc((m_BinAxisMin - first) / m_BinSize));
    }
    return true;
}

// The tallest stack within the visible bins. Only rows the columns hold are visited, so a tiny
// bin size on a wide axis costs no more than the columns' length.
double GUIGraphHistogram::GetMaxStackedCount() const
{
    const auto pairs = GetOutputPairs();
    std::vector<double> starts;
    if (pairs.empty() || !GetStartRows(pairs, &starts))
        return 0.0;
    const double steps = GetVisibleBinCount();
    std::vector<double> sums;
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const int rows = std::min(pairs[k].first->GetCellCount(), pairs[k].second->GetCellCount());
        // Step s reads row starts[k] + s; rows below 0 and steps beyond the visible ones skip.
        const double firstRow = std::max(0.0, starts[k]);
        // With a start of -2, 5 rows and 10 visible steps, rows 0 to 4 are visited and land in
        // sums 2 to 6. Rows are counted in doubles because a start can lie beyond the range of
        // int; the cast below is made only for a row within the columns.
        const double lastRow = std::min(static_cast<double>(rows) - 1.0, starts[k] + steps - 1.0);
        for (double row = firstRow; row <= lastRow; row += 1.0) {
            double bin = 0.0;
            double count = 0.0;
            const int r = static_cast<int>(row);
            if (!pairs[k].first->GetValue(r, &bin) || !pairs[k].second->GetValue(r, &count))
                continue;
            const auto step = static_cast<std::size_t>(row - starts[k]);
            // The list grows only to the last step that holds a value, not to the visible bin
            // count, which can be as large as an int32 allows.
            if (sums.size() <= step)
                sums.resize(step + 1, 0.0);
            sums[step] += count;
        }
    }
    double top = 0.0;
    for (double sum : sums)
        top = std::max(top, sum);
    return top;
}

void GUIGraphHistogram::Autoscale(int32_t mode)
{
    // A mode other than 3 overrides the stored settings of both axes for this call and does not
    // change them.
    const int32_t binMode = mode == kAutoscaleEachAxis ? m_nBinAxisScaling : mode;
    const int32_t countsMode = mode == kAutoscaleEachAxis ? m_nCountsAxisScaling : mode;
    if (binMode != kHistogramManual) {
        m_BinAxisMin = binMode == kHistogramAutoscaleFrom0 ? 0.0 : GetMinBinValue();
        // A bar stands to the right of its bin value, so the axis needs one step more to show the
        // last one: a largest bin of 90 and a step of 10 end the axis at 100. Without bins both
        // extremes are NaN, and RepairLimits makes the max 100.
        m_BinAxisMax = GetMaxBinValue() + GetBaseStep();
        RepairLimits(&m_BinAxisMin, &m_BinAxisMax);
    }
    if (countsMode != kHistogramManual) {
        // The condition is the one DrawBars uses before it stacks. GetMaxStackedCount looks only
        // at the visible bins, so the bin axis has to be scaled before the counts axis.
        const double top =
            m_bStackColumns && GetColumnCount() > 1 ? GetMaxStackedCount() : GetMaxCount();
        const double bottom = countsMode == kHistogramAutoscaleFrom0 ? 0.0 : GetMinCount();
        const GValueRange nice = ComputeNiceBounds(bottom, top);
        m_CountsAxisMin = nice.first;
        m_CountsAxisMax = nice.second;
        RepairLimits(&m_CountsAxisMin, &m_CountsAxisMax);
    }
}

// ---- Ticks and scale ----

void GUIGraphHistogram::UpdateTicks()
{
    // Manual limits do not pass through RepairLimits in Autoscale, so equal ones are parted here,
    // before OSDraw has the scale computed from them.
    if (m_CountsAxisMax == m_CountsAxisMin)
        m_CountsAxisMax = m_CountsAxisMin + 100.0;
    if (m_BinAxisMax == m_BinAxisMin)
        m_BinAxisMax = m_BinAxisMin + 100.0;
    m_CountsTicks = ComputeTicks(m_CountsAxisMin, m_CountsAxisMax, &m_nCountsMinorCount);
    m_BinTicks = ComputeTicks(m_BinAxisMin, m_BinAxisMax, &m_nBinMinorCount);
}

// The pixel conversions read the stored units, so this has to run again after a change of limits
// or plot rectangle. A plot without width or height keeps the old figure instead of dividing by
// zero. A reversed axis gives a negative figure, which the conversions carry through.
void GUIGraphHistogram::UpdateScale()
{
    if (m_PlotRect.Width() != 0)
        m_BinUnitsPerPixel = (m_BinAxisMax - m_BinAxisMin) / m_PlotRect.Width();
    if (m_PlotRect.Height() != 0)
        m_CountUnitsPerPixel = (m_CountsAxisMax - m_CountsAxisMin) / m_PlotRect.Height();
}

int32_t GUIGraphHistogram::BinValueToPixelOffset(double value, int32_t left, int32_t right) const
{
    if (left == right || m_BinAxisMax == m_BinAxisMin)
        return left;
    // The units come from left and right, not from UpdateScale. An axis from 0 to 50 over 200
    // pixels has 0.25 units per pixel, so a value of 10 gives 40, counted from the left edge. The
    // half added before truncation rounds to the nearest pixel.
    const double unitsPerPixel = (m_BinAxisMax - m_BinAxisMin) / (right - left);
    return TruncatePixel((value - m_BinAxisMin) / unitsPerPixel + 0.5);
}

int32_t GUIGraphHistogram::BinValueToPixel(double value) const
{
    return m_PlotRect.left + BinValueToPixelOffset(value, m_PlotRect.left, m_PlotRect.right);
}

int32_t GUIGraphHistogram::CountValueToPixel(double value) const
{
    if (m_CountUnitsPerPixel == 0.0)
        return -1;
    // Values are held within ten ranges of the axis, -1000 to 1100 for limits of 0 and 100, so a
    // huge count stays off the plot without running out of the pixel range. The min and max keep
    // low below high on a reversed axis, as std::clamp requires.
    const double range = std::fabs(m_CountsAxisMax - m_CountsAxisMin);
    const double low = std::min(m_CountsAxisMin, m_CountsAxisMax) - 10.0 * range;
    const double high = std::max(m_CountsAxisMin, m_CountsAxisMax) + 10.0 * range;
    const double clamped = std::clamp(value, low, high);
    // Pixels grow downward, so the distance is measured from the axis max at the top. With limits
    // 0 and 100, 0.5 units per pixel and a plot top of 20, a count of 25 gives 150 + 20 = 170.
    return TruncatePixel((m_CountsAxisMax - clamped) / m_CountUnitsPerPixel + 0.5) + m_PlotRect.top;
}

double GUIGraphHistogram::PixelToBinValue(int32_t px) const
{
    return m_BinAxisMin + m_BinUnitsPerPixel * (px - m_PlotRect.left);
}

double GUIGraphHistogram::PixelToCountValue(int32_t py) const
{
    return m_CountsAxisMax - m_CountUnitsPerPixel * (py - m_PlotRect.top);
}

GPoint GUIGraphHistogram::ValueToPixel(double x, double y, bool refresh)
{
    if (refresh)
        UpdateScale();
    // The two coordinates have different origins: x is counted from the left edge of the plot,
    // while y is a canvas position that already contains m_PlotRect.top. A caller that wants a
    // canvas x adds the left edge itself, as DrawAxes does.
    return GPoint(BinValueToPixelOffset(x, m_PlotRect.left, m_PlotRect.right),
                  CountValueToPixel(y));
}

GDoublePoint GUIGraphHistogram::PixelToValue(int32_t px, int32_t py, bool refresh)
{
    if (refresh)
        UpdateScale();
    return GDoublePoint(PixelToBinValue(px), PixelToCountValue(py));
}

GDoubleRect GUIGraphHistogram::GetAxisLimits() const
{
    return GDoubleRect(m_BinAxisMin, m_CountsAxisMax, m_BinAxisMax, m_CountsAxisMin);
}

int32_t GUIGraphHistogram::GetVisibleBinCount() const
{
    if (m_BinSize == 0.0)
        return 1;
    // Rounds to the nearest whole number of bins: 0 to 95 with size 10 gives 9.5 and so 10. The
    // negated test below also sends NaN and the negative count of a reversed axis to 1, so that
    // GetBarWidth can divide by the answer.
    const double count = std::trunc((m_BinAxisMax - m_BinAxisMin) / m_BinSize + 0.5);
    if (!(count >= 2.0))
        return 1;
    return count > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                       : static_cast<int32_t>(count);
}

double GUIGraphHistogram::SnapToBin(double x) const
{
    // The bin as the counting lays it, so that the line stands on the bar that counts x.
    return GHistogramBins::EdgeBelow(m_BinSize, m_BinStart, x) + m_BinSize / 2.0;
}

// ---- Limit texts ----

std::string GUIGraphHistogram::GetBinMinText() const
{
    return NumberToText(m_BinAxisMin, GetLabelDecimals(m_BinAxisMin, m_BinAxisMax),
                        kNumberFormatDecimalPlaces);
}

std::string GUIGraphHistogram::GetBinMaxText() const
{
    return NumberToText(m_BinAxisMax, GetLabelDecimals(m_BinAxisMin, m_BinAxisMax),
                        kNumberFormatDecimalPlaces);
}

std::string GUIGraphHistogram::GetCountsMinText() const
{
    return NumberToText(m_CountsAxisMin, GetLabelDecimals(m_CountsAxisMin, m_CountsAxisMax),
                        kNumberFormatDecimalPlaces);
}

std::string GUIGraphHistogram::GetCountsMaxText() const
{
    return NumberToText(m_CountsAxisMax, GetLabelDecimals(m_CountsAxisMin, m_CountsAxisMax),
                        kNumberFormatDecimalPlaces);
}

// ---- Options ----

GHistogramGraphOptions GUIGraphHistogram::GetOptions() const
{
    GHistogramGraphOptions record;
    GHistogramGraphPart& graph = record.graph;
    graph.title = m_Title;
    graph.titleColor = m_TitleColor;
    graph.showLegend = m_bShowLegend;
    graph.majorTickStyle = m_nMajorTickStyle;
    graph.majorTickColor = m_MajorTickColor;
    graph.minorTickStyle = m_nMinorTickStyle;
    graph.minorTickColor = m_MinorTickColor;
    graph.addNewData = GetAddNewData();
    GHistogramBinAxisPart& bin = record.bin;
    bin.binSize = GetBaseStep();
    bin.binStart = m_BinStart;
    bin.scaling = m_nBinAxisScaling;
    // A limit that is not finite is replaced by the value RepairLimits would give it, so the
    // record holds real numbers. The counts limits further down are cut to whole numbers: 12.7
    // goes in as 12.
    bin.minimum = std::isfinite(m_BinAxisMin) ? m_BinAxisMin : 0.0;
    bin.maximum = std::isfinite(m_BinAxisMax) ? m_BinAxisMax : 100.0;
    bin.label = m_BinLabel;
    bin.labelSet = !m_BinLabel.empty();
    GHistogramCountsAxisPart& counts = record.counts;
    counts.stackColumns = m_bStackColumns;
    counts.columns = GetInputIDs();
    counts.scaling = m_nCountsAxisScaling;
    counts.minimum = TruncateToInt32(m_CountsAxisMin);
    counts.maximum = TruncateToInt32(m_CountsAxisMax);
    counts.label = m_CountsLabel;
    counts.labelSet = !m_CountsLabel.empty();
    return record;
}

// Only fields whose Set flag is on are taken, so one record can go to several graphs and leave
// their other differences alone. While initializing, the title and the input columns are not
// touched, size and start are stored without SetBinning, and no autoscale runs.
void GUIGraphHistogram::SetOptions(GHistogramGraphOptions options, bool initializing)
{
    BeginOptionsChange();
    const GHistogramGraphPart& graph = options.graph;
    if (graph.titleSet && !initializing)
        SetTitle(graph.title);
    if (graph.titleColorSet)
        m_TitleColor = graph.titleColor;
    if (graph.majorTickStyleSet)
        m_nMajorTickStyle = graph.majorTickStyle;
    if (graph.majorTickColorSet)
        m_MajorTickColor = graph.majorTickColor;
    if (graph.minorTickStyleSet)
        m_nMinorTickStyle = graph.minorTickStyle;
    if (graph.minorTickColorSet)
        m_MinorTickColor = graph.minorTickColor;
    if (graph.showLegendSet)
        m_bShowLegend = graph.showLegend;
    if (graph.addNewDataSet)
        SetAddNewData(graph.addNewData);

    // Each of size and start comes from the record only when it is set there, so editing the
    // size of several graphs keeps each graph's own start.
    const GHistogramBinAxisPart& bin = options.bin;
    const double size = bin.binSizeSet ? bin.binSize : GetBaseStep();
    const double start = bin.binStartSet ? bin.binStart : m_BinStart;
    const bool binningChanged = size != GetBaseStep() || start != m_BinStart;
    if (bin.scalingSet)
        m_nBinAxisScaling = bin.scaling;
    if (bin.minimumSet)
        m_BinAxisMin = bin.minimum;
    if (bin.maximumSet)
        m_BinAxisMax = bin.maximum;
    if (bin.labelSet)
        m_BinLabel = bin.label;

    const GHistogramCountsAxisPart& counts = options.counts;
    if (counts.stackColumnsSet)
        m_bStackColumns = counts.stackColumns;
    if (counts.scalingSet)
        m_nCountsAxisScaling = counts.scaling;
    if (counts.minimumSet)
        m_CountsAxisMin = counts.minimum;
    if (counts.maximumSet)
        m_CountsAxisMax = counts.maximum;
    if (counts.labelSet)
        m_CountsLabel = counts.label;
    if (counts.columnsSet && !initializing)
        SetInputColumns(counts.columns);

    // This follows SetInputColumns so that the bins are checked against the new columns, and
    // precedes Autoscale, which adds the new step to the bin axis maximum.
    if (binningChanged) {
        if (initializing) {
            m_BinSize = size;
            m_BinStart = start;
        } else if (BinsFitColumns(size, start, GetInputIDs())) {
            SetBinning(size, start);
        } else {
            // Only graphs edited together whose columns differ get here: the check of the
            // options knew no columns to count.
            MessageBoxOK(GStringID::kTooManyBins);
        }
    }
    if (!initializing)
        Autoscale(kAutoscaleEachAxis);
    EndOptionsChange();
}

bool GUIGraphHistogram::BinsCanBeDefined(double size, double start)
{
    return GHistogramBins::FitsWithinLimit(size, start, GCalcColumnSource::kProbeValues[0],
                                           GCalcColumnSource::kProbeValues[1]);
}

// Returns 0 for a binning that can be used, otherwise the string id of the message, which the
// callers hand to MessageBoxOK. Size and start are tested first, so the columns are read only for
// numbers that make sense by themselves.
int32_t GUIGraphHistogram::RefusalOfBinning(double size, double start) const
{
    if (!IsUsableBinSize(size))
        return GStringID::kBadBinSize;
    if (!GHistogramBins::IsUsableStart(start))
        return GStringID::kBadBinStart;
    return BinsFitColumns(size, start, GetInputIDs()) ? 0 : GStringID::kTooManyBins;
}

// Returns 3 when nothing was refused. A result of 0 stands for the bin size, 1 for the bin start
// and 2 for an empty column list the user did not confirm. The first refusal ends the check, so
// one message shows at a time.
int32_t GUIGraphHistogram::ValidateOptions(const GHistogramGraphOptions& options)
{
    const GHistogramBinAxisPart& bin = options.bin;
    if (bin.binSizeSet && !IsUsableBinSize(bin.binSize)) {
        MessageBoxOK(GStringID::kBadBinSize);
        return 0;
    }
    if (bin.binStartSet && !GHistogramBins::IsUsableStart(bin.binStart)) {
        MessageBoxOK(GStringID::kBadBinStart);
        return 1;
    }
    // Over the columns chosen, and without columns over what every definition is probed with:
    // graphs edited together that count different columns are each kept from bins beyond the
    // limit when the record is applied.
    if (bin.binSizeSet && !BinsFitColumns(bin.binSize, bin.binStartSet ? bin.binStart : 0.0,
                                          options.counts.columnsSet ? options.counts.columns
                                                                    : std::vector<int32_t>{})) {
        MessageBoxOK(GStringID::kTooManyBins);
        return 0;
    }
    if (options.counts.columnsSet && options.counts.columns.empty())
        return MessageBoxYesNo(GStringID::kNoColumns) ? 3 : 2;
    return 3;
}
