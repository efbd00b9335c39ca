// GCalcColumnPipeFitter: the fitter every calculated-column source installs. A pipe has as
// many outputs as the source computes per pipe; they take the source's name, short name and
// units (numbered ".1", ".2" ... when there is more than one).
#pragma once

#include "GSource/Data/GDataPipeFitter.h"

class GCalcColumnPipeFitter : public GDataPipeFitter {
public:
    int32_t GetFitterKind() override;
    // The source's outputs per pipe; 0 for a source that is not a calculated-column source.
    int GetOutputCount(GDataPipe* pipe, GDataFilterSource* source) override;
    // False, and nothing changed, for a source that is not a calculated-column source.
    bool LabelOutputs(GDataPipe* pipe, GDataFilterSource* source) override;
    // The 1 and 0 of a comparison whole; none for other expressions.
    std::optional<GShownPrecision> ComputedDisplay(const GDataPipe& pipe, GDataFilterSource* source,
                                                   std::size_t output) override;
};
