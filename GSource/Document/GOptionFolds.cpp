/*
 * Merges the options of several objects of one kind, one object at a time, to find the options on
 * which they all agree. Each FoldOptions overload goes through its record field by field and hands
 * each value with its set flag to Fold or FoldList; field groups common to several kinds go
 * through shared templates. The record passed first collects the result and must start as the
 * first object's. Only the values of the second record are compared, its set flags are not read,
 * so it must be a single object's record and not one already folded.
 */
#include "GSource/Document/GOptionFolds.h"

#include "GSource/Graphs/GCartesianGraphOptions.h"
#include "GSource/Graphs/GCurveFitOptions.h"
#include "GSource/Graphs/GFFTGraphOptions.h"
#include "GSource/Graphs/GHistogramGraphOptions.h"
#include "GSource/Graphs/GIntegralOptions.h"
#include "GSource/Graphs/GLegendOptions.h"
#include "GSource/Graphs/GPointsTangentOptions.h"
#include "GSource/Graphs/GStatisticsOptions.h"
#include "GSource/PageObjects/GOvalAndRectOptions.h"
#include "GSource/PageObjects/GTableOptions.h"
#include "GSource/PageObjects/GTextStyleOptions.h"

namespace {

// Clears the flag on a difference and never raises it, so one disagreement lasts. Sizes 12, 14, 12
// lose the flag at 14, and the third object, equal to the kept 12, does not bring it back.
template <class T>
void Fold(bool& set, const T& value, const T& other)
{
    // Needs only operator== of the type. A floating-point NaN equals nothing, itself included, so
    // it leaves its option undecided.
    if (!(value == other))
        set = false;
}

// After a difference the list is empty, and later objects are compared with that empty list. A
// later object whose own list is empty then matches, but the flag stays cleared.
template <class List>
void FoldList(bool& set, List& values, const List& other)
{
    if (values != other) {
        set = false;
        values.clear();
    }
}

// The title and tick appearance every graph kind's options share.
template <class Record>
void FoldTitleAndTicks(Record& r, const Record& s)
{
    // Fields are matched by name at compile time, so a record passed here must have all of these
    // members, either in a graph part or, as for the FFT graph, directly in the options.
    Fold(r.titleSet, r.title, s.title);
    Fold(r.titleColorSet, r.titleColor, s.titleColor);
    Fold(r.majorTickStyleSet, r.majorTickStyle, s.majorTickStyle);
    Fold(r.majorTickColorSet, r.majorTickColor, s.majorTickColor);
    Fold(r.minorTickStyleSet, r.minorTickStyle, s.minorTickStyle);
    Fold(r.minorTickColorSet, r.minorTickColor, s.minorTickColor);
}

void FoldGraphPart(GCartesianGraphPart& r, const GCartesianGraphPart& s)
{
    Fold(r.showYErrorBarsSet, r.showYErrorBars, s.showYErrorBars);
    Fold(r.showXErrorBarsSet, r.showXErrorBars, s.showXErrorBars);
    Fold(r.showPointProtectorsSet, r.showPointProtectors, s.showPointProtectors);
    Fold(r.connectLinesSet, r.connectLines, s.connectLines);
    Fold(r.barGraphSet, r.barGraph, s.barGraph);
    Fold(r.showPointsSet, r.showPoints, s.showPoints);
    Fold(r.showTangentSet, r.showTangent, s.showTangent);
    Fold(r.interpolateSet, r.interpolate, s.interpolate);
    Fold(r.showCursorStatusSet, r.showCursorStatus, s.showCursorStatus);
    Fold(r.showLegendSet, r.showLegend, s.showLegend);
    FoldTitleAndTicks(r, s);
    // The flag's name reads as addNewData plus Set; it marks whether addNewData is decided.
    Fold(r.addNewDataSet, r.addNewData, s.addNewData);
}

void FoldHistogramGraphPart(GHistogramGraphPart& r, const GHistogramGraphPart& s)
{
    FoldTitleAndTicks(r, s);
    Fold(r.showLegendSet, r.showLegend, s.showLegend);
    Fold(r.addNewDataSet, r.addNewData, s.addNewData);
}

template <class Record>
void FoldFont(Record& r, const Record& s)
{
    Fold(r.fontNameSet, r.fontName, s.fontName);
    Fold(r.sizeSet, r.size, s.size);
}

template <class Record>
void FoldResultBox(Record& r, const Record& s)
{
    FoldFont(r, s);
    Fold(r.precisionSet, r.precision, s.precision);
    Fold(r.decimalSet, r.decimal, s.decimal);
    // The colour is not compared and its flag is forced on: a red box folded with a blue one still
    // shows red as decided. Curve-fit boxes do compare their colour, so they cannot use this
    // function.
    r.colorSet = true;
}

}  // namespace

void FoldOptions(GCartesianGraphOptions& record, const GCartesianGraphOptions& other)
{
    FoldGraphPart(record.graph, other.graph);
    // These are references into the record, so the folds below change the caller's record itself.
    GXAxisOptions& x = record.axes.x;
    const GXAxisOptions& ox = other.axes.x;
    Fold(x.columnSet, x.columnName, ox.columnName);
    Fold(x.scalingSet, x.scaling, ox.scaling);
    // The two ends are decided separately: ranges 0 to 10 and 0 to 20 keep the minimum set and
    // leave only the maximum undecided.
    Fold(x.minimumSet, x.minimum, ox.minimum);
    Fold(x.maximumSet, x.maximum, ox.maximum);
    GYAxisOptions& y = record.axes.y;
    const GYAxisOptions& oy = other.axes.y;
    // Graphs showing traces 4 and 7 against trace 4 alone end with an empty list, not with the
    // traces they share.
    FoldList(y.tracesSet, y.traceIDs, oy.traceIDs);
    Fold(y.scalingSet, y.scaling, oy.scaling);
    Fold(y.minimumSet, y.minimum, oy.minimum);
    Fold(y.maximumSet, y.maximum, oy.maximum);
    Fold(y.labelSet, y.label, oy.label);
}

void FoldOptions(GHistogramGraphOptions& record, const GHistogramGraphOptions& other)
{
    FoldHistogramGraphPart(record.graph, other.graph);
    GHistogramBinAxisPart& bin = record.bin;
    const GHistogramBinAxisPart& ob = other.bin;
    // Size and start have separate flags: with size 0.5 in both graphs and starts 0 and 1, the
    // size stays decided and only the start is not.
    Fold(bin.binSizeSet, bin.binSize, ob.binSize);
    // Graphs whose starts differ keep their own: a size edited alone rebins each from its start.
    Fold(bin.binStartSet, bin.binStart, ob.binStart);
    Fold(bin.scalingSet, bin.scaling, ob.scaling);
    Fold(bin.minimumSet, bin.minimum, ob.minimum);
    Fold(bin.maximumSet, bin.maximum, ob.maximum);
    Fold(bin.labelSet, bin.label, ob.label);
    GHistogramCountsAxisPart& counts = record.counts;
    const GHistogramCountsAxisPart& oc = other.counts;
    Fold(counts.stackColumnsSet, counts.stackColumns, oc.stackColumns);
    // Differing column lists are emptied, while the stacking choice above keeps its own flag and
    // may stay decided.
    FoldList(counts.columnsSet, counts.columns, oc.columns);
    Fold(counts.scalingSet, counts.scaling, oc.scaling);
    Fold(counts.minimumSet, counts.minimum, oc.minimum);
    Fold(counts.maximumSet, counts.maximum, oc.maximum);
    Fold(counts.labelSet, counts.label, oc.label);
}

void FoldOptions(GFFTGraphOptions& r, const GFFTGraphOptions& s)
{
    FoldTitleAndTicks(r, s);
    Fold(r.showLegendSet, r.showLegend, s.showLegend);
    Fold(r.showPeakFrequencySet, r.showPeakFrequency, s.showPeakFrequency);
    Fold(r.baseColumnNameSet, r.baseColumnName, s.baseColumnName);
    // Emptied when the graphs differ; the base column name has a flag of its own and is not
    // affected.
    FoldList(r.dataColumnIDsSet, r.dataColumnIDs, s.dataColumnIDs);
    Fold(r.frequencyLabelSet, r.frequencyLabel, s.frequencyLabel);
    Fold(r.frequencyScalingSet, r.frequencyScaling, s.frequencyScaling);
    Fold(r.frequencyMinimumSet, r.frequencyMinimum, s.frequencyMinimum);
    Fold(r.frequencyMaximumSet, r.frequencyMaximum, s.frequencyMaximum);
    Fold(r.magnitudeLabelSet, r.magnitudeLabel, s.magnitudeLabel);
    Fold(r.magnitudeScalingSet, r.magnitudeScaling, s.magnitudeScaling);
    Fold(r.magnitudeMinimumSet, r.magnitudeMinimum, s.magnitudeMinimum);
    Fold(r.magnitudeMaximumSet, r.magnitudeMaximum, s.magnitudeMaximum);
}

void FoldOptions(GOvalAndRectOptions& r, const GOvalAndRectOptions& s)
{
    Fold(r.thicknessSet, r.thickness, s.thickness);
    Fold(r.edgeColorSet, r.edgeColor, s.edgeColor);
    // Both folds work on the one flag, so either difference clears it: two white fills of which
    // one is transparent leave the whole content undecided.
    Fold(r.contentSet, r.contentColor, s.contentColor);
    Fold(r.contentSet, r.contentTransparent, s.contentTransparent);
}

void FoldOptions(GTableOptions& r, const GTableOptions& s)
{
    // Tables with different columns lose the list, but their font and style options can still be
    // decided together.
    FoldList(r.columnsSet, r.columns, s.columns);
    FoldFont(r, s);
    Fold(r.boldSet, r.bold, s.bold);
    Fold(r.italicSet, r.italic, s.italic);
    Fold(r.blackAndWhiteSet, r.blackAndWhite, s.blackAndWhite);
    Fold(r.addNewDataSet, r.addNewData, s.addNewData);
}

void FoldOptions(GTextStyleOptions& r, const GTextStyleOptions& s)
{
    FoldFont(r, s);
    Fold(r.justificationSet, r.justification, s.justification);
    Fold(r.boldSet, r.bold, s.bold);
    Fold(r.italicSet, r.italic, s.italic);
    Fold(r.fifthStyleSet, r.fifthStyle, s.fifthStyle);
    Fold(r.fourthStyleSet, r.fourthStyle, s.fourthStyle);
    Fold(r.underlineSet, r.underline, s.underline);
    Fold(r.textColorSet, r.textColor, s.textColor);
    // One flag again covers the colour and its transparency, so both must agree for the background
    // to stay decided.
    Fold(r.backgroundSet, r.backgroundColor, s.backgroundColor);
    Fold(r.backgroundSet, r.backgroundTransparent, s.backgroundTransparent);
    Fold(r.makeAllTextVisibleSet, r.makeAllTextVisible, s.makeAllTextVisible);
}

// Only font name and size are compared; any other field keeps the first object's value and flag.
void FoldOptions(GPointsTangentOptions& r, const GPointsTangentOptions& s) { FoldFont(r, s); }

void FoldOptions(GLegendOptions& r, const GLegendOptions& s) { FoldFont(r, s); }

void FoldOptions(GCurveFitOptions& r, const GCurveFitOptions& s)
{
    FoldFont(r, s);
    // Unlike in FoldResultBox, the colour is compared here and can become undecided.
    Fold(r.colorSet, r.color, s.color);
    Fold(r.precisionSet, r.precision, s.precision);
    Fold(r.decimalSet, r.decimal, s.decimal);
    Fold(r.showSlopeStdDevSet, r.showSlopeStdDev, s.showSlopeStdDev);
    Fold(r.showInterceptStdDevSet, r.showInterceptStdDev, s.showInterceptStdDev);
    // This is a plain state without a set flag, so it is combined with a logical and: true with
    // false gives false, and no later box can make it true again.
    r.uncertaintyUnavailable = r.uncertaintyUnavailable && s.uncertaintyUnavailable;
    // Compared even where the uncertainty is unavailable, so such a box can still make this option
    // undecided.
    Fold(r.showUncertaintySet, r.showUncertainty, s.showUncertainty);
}

void FoldOptions(GStatisticsOptions& r, const GStatisticsOptions& s) { FoldResultBox(r, s); }

void FoldOptions(GIntegralOptions& r, const GIntegralOptions& s) { FoldResultBox(r, s); }
