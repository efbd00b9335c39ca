// The options record of histogram graphs: a graph part, then the bin axis and the counts axis.
// Every value has a set flag before it; applying the record changes only the values whose flag is
// on, so one record can edit several objects that disagree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GSource/Core/GRGBColor.h"

struct GHistogramGraphPart {
    bool titleSet = true;
    std::string title;
    bool titleColorSet = true;
    GRGBColor titleColor;
    bool showLegendSet = true;
    bool showLegend = false;
    bool majorTickStyleSet = true;
    int32_t majorTickStyle = 0;
    bool majorTickColorSet = true;
    GRGBColor majorTickColor;
    bool minorTickStyleSet = true;
    int32_t minorTickStyle = 0;
    bool minorTickColorSet = true;
    GRGBColor minorTickColor;
    bool addNewDataSet = true;
    bool addNewData = false;

    bool operator==(const GHistogramGraphPart&) const = default;
};

struct GHistogramBinAxisPart {
    bool binSizeSet = true;
    double binSize = 1.0;
    bool binStartSet = true;
    double binStart = 0.5;
    bool scalingSet = true;
    int32_t scaling = 0;
    bool minimumSet = true;
    double minimum = 0.0;
    bool maximumSet = true;
    double maximum = 100.0;
    bool labelSet = true;
    std::string label;

    bool operator==(const GHistogramBinAxisPart&) const = default;
};

struct GHistogramCountsAxisPart {
    bool stackColumnsSet = true;
    bool stackColumns = false;
    bool columnsSet = true;
    std::vector<int32_t> columns;
    bool scalingSet = true;
    int32_t scaling = 1;
    bool minimumSet = true;
    int32_t minimum = 0;
    bool maximumSet = true;
    int32_t maximum = 100;
    bool labelSet = true;
    std::string label;

    bool operator==(const GHistogramCountsAxisPart&) const = default;
};

struct GHistogramGraphOptions {
    GHistogramGraphPart graph;
    GHistogramBinAxisPart bin;
    GHistogramCountsAxisPart counts;

    // Every value set except the column list: black title, dark gray major and light gray
    // minor grid colours, bins of 1 from 0.5, the counts axis from 0.
    static GHistogramGraphOptions GetDefaults();
    // Takes the other record's graph part only.
    void CopyGraphPart(const GHistogramGraphOptions& other) { graph = other.graph; }

    bool operator==(const GHistogramGraphOptions&) const = default;
};
