// GUIGraphFFT: the graph of the spectra of data columns (type 40). This form holds whether the
// graph's legend shows each spectrum's peak frequency.
#pragma once

#include "GSource/Graphs/GUIGraph.h"

class GUIGraphFFT : public GUIGraph {
public:
    GUIGraphFFT() = default;
    GUIGraphFFT(int32_t type, GStdObject* parent) : GUIGraph(type, parent) {}
    explicit GUIGraphFFT(GStdObject* source) : GUIGraph(source) {}

    bool GetShowPeakFrequency() const { return m_bShowPeakFrequency; }
    void SetShowPeakFrequency(bool show) { m_bShowPeakFrequency = show; }

private:
    bool m_bShowPeakFrequency = false;
};
