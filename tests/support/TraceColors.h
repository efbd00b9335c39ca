// The colours tests give traces, so that a drawn pixel or a legend entry tells which it is.
#pragma once

#include "GSource/Core/GRGBColor.h"

inline const GRGBColor kRed{0xFFFF, 0, 0};
inline const GRGBColor kGreen{0, 0x8000, 0};
inline const GRGBColor kBlue{0, 0, 0xFFFF};
