// GFFTColumnPipeFitter: the fitter of the sources behind FFT graphs. Inputs come in pairs
// (base column, data column); each pair gives the frequencies ("Frequency n") and the FFT
// values (named after the data column's qualified name).
#pragma once

#include "GSource/Data/GDataPipeFitter.h"

class GFFTColumnPipeFitter : public GDataPipeFitter {
public:
    int32_t GetFitterKind() override;
    // The number of inputs, which should be even.
    int GetOutputCount(GDataPipe* pipe, GDataFilterSource* source) override;
    bool LabelOutputs(GDataPipe* pipe, GDataFilterSource* source) override;
};
