// GUIGraphFFT: the graph of the spectra of data columns (type 40). This form holds whether the
// graph's legend shows each spectrum's peak frequency.
#pragma once

#include "GSource/Graphs/GUIGraph.h"

struct GFFTGraphOptions;

class GUIGraphFFT : public GUIGraph {
public:
    GUIGraphFFT() = default;
    GUIGraphFFT(int32_t type, GStdObject* parent) : GUIGraph(type, parent) {}
    explicit GUIGraphFFT(GStdObject* source) : GUIGraph(source) {}

    // The options dialog's check: an empty base column or an empty column list asks whether to
    // go on (the base question, answered Yes, skips the column one). 0 accepted, 1 the user
    // declined an empty base column, 2 an empty column list.
    static int32_t ValidateOptions(const GFFTGraphOptions& options);

    bool GetShowPeakFrequency() const { return m_bShowPeakFrequency; }
    void SetShowPeakFrequency(bool show) { m_bShowPeakFrequency = show; }

private:
    bool m_bShowPeakFrequency = false;
};
