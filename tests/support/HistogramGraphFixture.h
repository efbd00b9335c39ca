// A fixture for histogram graphs: the real data world, source server and math engine of the
// data-world fixture, a page of 10 by 7.5 inches on a screen of 100 pixels per inch with its
// origin at (0, 0), and helpers
// that make graphs the way the Graph menu does and read their bins and counts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "GSource/Graphs/GUIGraphHistogram.h"
#include "tests/support/DataWorldBuilder.h"

class GColumn;
class GDataSet;

class HistogramGraphFixture : public DataWorldFixture {
protected:
    void SetUp() override;

    // A new histogram graph on the current page, through the page's creation road.
    GUIGraphHistogram* NewGraph();
    // The values of a column, NaN for rows without a number.
    static std::vector<double> Values(const GColumn* column);
    // The bins and the counts of the graph's k-th trace pair.
    static std::vector<double> Bins(const GUIGraphHistogram* graph, std::size_t k = 0);
    static std::vector<double> Counts(const GUIGraphHistogram* graph, std::size_t k = 0);
    // The number of histogram data sets in the data world and of sources in the server.
    int CountHistogramSets() const;
    int CountSources() const;
    // Saves the document to a file in the temporary folder, opens it again, removes the file and
    // answers the reopened page's first histogram graph (an FFT graph being one). `change`, when
    // given, changes the saved text before it is opened (as an older program wrote it, say).
    GUIGraphHistogram* SaveAndReopen(const std::function<void(std::string&)>& change = {});
    // File > Save under the path, then File > Open of it, as the File menu sends them: answers
    // whether it opened, and the first message shown meanwhile (empty when none).
    bool SaveAndOpenThroughTheFileMenu(const std::string& path, std::string* shown);
};
