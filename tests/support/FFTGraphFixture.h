// A fixture for FFT graphs on the histogram graphs' fixture (the real data world, source server
// and math engine, a 10 by 7.5 inch page at 100 pixels per inch): graphs made the way the Graph
// menu does, sampled signals, and the spectra the graphs show.
#pragma once

#include <string>
#include <vector>

#include "GSource/Graphs/GUIGraphFFT.h"
#include "tests/support/HistogramGraphFixture.h"

class FFTGraphFixture : public HistogramGraphFixture {
protected:
    // A new FFT graph on the current page, through the page's creation road.
    GUIGraphFFT* NewFFTGraph();
    // n sample times 0, dt, 2 dt, ...
    static std::vector<Cell> Times(int n, double dt);
    // A sine of the frequency over those times, plus a tenth of a sine of three times it.
    static std::vector<Cell> Signal(int n, double dt, double frequency);
    // A data set holding "Time" in seconds (when dt > 0) and a signal column of that name.
    GColumn* AddRun(const std::string& set, const std::string& signal, int n, double dt,
                    double frequency);
    // The graph's source expression.
    std::string ExpressionOf(const GUIGraphFFT* graph) const;
    // The number of FFT data sets in the data world.
    int CountFFTSets() const;
    void DeleteFromPage(GUIObject* object);
};
