// GUIHelperData: the base of the result boxes that compute over an x range of one trace of
// their graph (curve and linear fit, integral, statistics). This form holds the trace column
// and the base column it is paired with on the graph.
#pragma once

#include <cstdint>

#include "GSource/Graphs/GUIHelper.h"

class GUIHelperData : public GUIHelper {
public:
    int32_t GetTraceColumnID() const { return m_nTraceColumnID; }
    void SetTraceColumnID(int32_t id) { m_nTraceColumnID = id; }
    int32_t GetBaseColumnID() const { return m_nBaseColumnID; }
    void SetBaseColumnID(int32_t id) { m_nBaseColumnID = id; }

protected:
    GUIHelperData() = default;
    GUIHelperData(int32_t type, GStdObject* parent) : GUIHelper(type, parent) {}
    explicit GUIHelperData(GStdObject* source) : GUIHelper(source) {}

    int32_t m_nTraceColumnID = 0;
    int32_t m_nBaseColumnID = 0;
};
