// One step of a cartesian graph's zoom history: the limits before the zoom (left x min, top
// y min, right x max, bottom y max) and the selection rectangle the graph had then, all zero
// when it had none.
#pragma once

#include "GSource/Core/GDoubleRect.h"

struct GZoomRecord {
    GDoubleRect m_Limits;
    GDoubleRect m_Selection;

    bool operator==(const GZoomRecord&) const = default;
};
