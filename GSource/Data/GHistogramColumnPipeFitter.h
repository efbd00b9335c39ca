// GHistogramColumnPipeFitter: the fitter of the sources behind histogram graphs. Each input
// column gives two outputs, its bins ("Bin - " and the input's short name, in the input's
// units) and its counts ("Hist - " and the short name, in "cts").
#pragma once

#include "GSource/Data/GDataPipeFitter.h"

class GHistogramColumnPipeFitter : public GDataPipeFitter {
public:
    int32_t GetFitterKind() override;
    // Twice the number of inputs.
    int GetOutputCount(GDataPipe* pipe, GDataFilterSource* source) override;
    bool LabelOutputs(GDataPipe* pipe, GDataFilterSource* source) override;
    // Bins in the decimal places of the bin size and start, counts whole.
    std::optional<GShownPrecision> ComputedDisplay(const GDataPipe& pipe, GDataFilterSource* source,
                                                   std::size_t output) override;
};
