// Stand-ins for the graphs' option checks, answering and asking as they do. Cartesian: equal
// (or unreadable) limits under Manual scaling are refused with the message; an emptied x
// column or y column list asks whether to go on. Histogram: a bin size that is not a positive
// number and a bin start that is not a number are refused; no columns asks. FFT: an empty base column or no columns asks.
#pragma once

#include <cmath>

#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Graphs/GCartesianGraphOptions.h"
#include "GSource/Graphs/GFFTGraphOptions.h"
#include "GSource/Graphs/GHistogramGraphOptions.h"
#include "WSource/Dialogs/GraphOptionChecks.h"

namespace GraphCheckStandIns {

template <class Axis>
bool LimitsRefused(const Axis& axis)
{
    const bool ordered = axis.minimum < axis.maximum || axis.minimum > axis.maximum;
    return axis.minimumSet && axis.maximumSet && axis.scalingSet && axis.scaling == 2 && !ordered;
}

inline int32_t CheckX(const GXAxisOptions& x)
{
    if (LimitsRefused(x)) {
        MessageBoxOK(20376);
        return GraphOptionCheck::kXLimitsEqual;
    }
    if (x.columnSet && x.columnName.empty() && !MessageBoxYesNo(20373))
        return GraphOptionCheck::kNoXColumnDeclined;
    return GraphOptionCheck::kAccepted;
}

inline int32_t CheckY(const GYAxisOptions& y)
{
    if (LimitsRefused(y)) {
        MessageBoxOK(20376);
        return GraphOptionCheck::kYLimitsEqual;
    }
    if (y.tracesSet && y.traceIDs.empty() && !MessageBoxYesNo(20374))
        return GraphOptionCheck::kNoYColumnsDeclined;
    return GraphOptionCheck::kAccepted;
}

inline int32_t CheckCartesian(const GCartesianGraphOptions& options)
{
    const int32_t x = CheckX(options.axes.x);
    return x != GraphOptionCheck::kAccepted ? x : CheckY(options.axes.y);
}

inline int32_t CheckHistogram(const GHistogramGraphOptions& options)
{
    const GHistogramBinAxisPart& bin = options.bin;
    if (bin.binSizeSet && !(std::isfinite(bin.binSize) && bin.binSize > 0)) {
        MessageBoxOK(20452);
        return HistogramOptionCheck::kBadBinSize;
    }
    if (bin.binStartSet && !std::isfinite(bin.binStart)) {
        MessageBoxOK(20454);
        return HistogramOptionCheck::kBadBinStart;
    }
    if (options.counts.columnsSet && options.counts.columns.empty() && !MessageBoxYesNo(20455))
        return HistogramOptionCheck::kNoColumnsDeclined;
    return HistogramOptionCheck::kAccepted;
}

inline int32_t CheckFFT(const GFFTGraphOptions& options)
{
    if (options.baseColumnNameSet && options.baseColumnName.empty())
        return MessageBoxYesNo(20456) ? FFTOptionCheck::kAccepted
                                      : FFTOptionCheck::kNoBaseColumnDeclined;
    if (options.dataColumnIDsSet && options.dataColumnIDs.empty() && !MessageBoxYesNo(20457))
        return FFTOptionCheck::kNoDataColumnsDeclined;
    return FFTOptionCheck::kAccepted;
}

}  // namespace GraphCheckStandIns
