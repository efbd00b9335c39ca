// The window-side record of an FFT graph. It is the histogram's record: the FFT graph draws
// with the histogram's layout fields and leaves its editor fields unused (nothing of an FFT
// graph is edited in place), so the base class's code can read either graph's record.
#pragma once

#include "GSource/Graphs/GHistogramOSData.h"

using GFFTOSData = GHistogramOSData;
