// A stand-in for the histogram graph's option check, answering and asking as it does: a bin
// size that is not a positive number and a bin start that is not a number are refused; no
// columns asks.
#pragma once

#include <cmath>

#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Graphs/GHistogramGraphOptions.h"
#include "Resources/StringIDs.h"
#include "WSource/Dialogs/GraphOptionChecks.h"

namespace GraphCheckStandIns {

inline int32_t CheckHistogram(const GHistogramGraphOptions& options)
{
    const GHistogramBinAxisPart& bin = options.bin;
    if (bin.binSizeSet && !(std::isfinite(bin.binSize) && bin.binSize > 0)) {
        MessageBoxOK(GStringID::kBadBinSize);
        return HistogramOptionCheck::kBadBinSize;
    }
    if (bin.binStartSet && !std::isfinite(bin.binStart)) {
        MessageBoxOK(GStringID::kBadBinStart);
        return HistogramOptionCheck::kBadBinStart;
    }
    if (options.counts.columnsSet && options.counts.columns.empty() &&
        !MessageBoxYesNo(GStringID::kNoColumns))
        return HistogramOptionCheck::kNoColumnsDeclined;
    return HistogramOptionCheck::kAccepted;
}

}  // namespace GraphCheckStandIns
