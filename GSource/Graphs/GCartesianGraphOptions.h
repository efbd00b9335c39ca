// The options record of cartesian graphs, exchanged with the options sheet, the axis dialogs
// and the page's option routines: a graph part and an axis part. Every value has a set flag
// beside it; applying a record changes only the values whose flag is on.
#pragma once

#include <cstdint>
#include <string>

#include "GSource/Core/GRGBColor.h"
#include "GSource/Graphs/GXAxisOptions.h"
#include "GSource/Graphs/GYAxisOptions.h"

struct GCartesianGraphPart {
    bool showYErrorBarsSet = true;
    bool showYErrorBars = true;
    bool showXErrorBarsSet = true;
    bool showXErrorBars = true;
    bool showPointProtectorsSet = true;
    bool showPointProtectors = true;
    bool connectLinesSet = true;
    bool connectLines = true;
    bool barGraphSet = true;
    bool barGraph = false;
    bool showPointsSet = true;
    bool showPoints = false;
    bool showTangentSet = true;
    bool showTangent = false;
    bool interpolateSet = true;
    bool interpolate = false;
    bool showCursorStatusSet = true;
    bool showCursorStatus = true;
    bool showLegendSet = true;
    bool showLegend = false;
    bool titleSet = true;
    std::string title;
    bool titleColorSet = true;
    GRGBColor titleColor;
    bool majorTickStyleSet = true;
    int32_t majorTickStyle = 1;
    bool majorTickColorSet = true;
    GRGBColor majorTickColor{0x8080, 0x8080, 0x8080};
    bool minorTickStyleSet = true;
    int32_t minorTickStyle = 3;
    bool minorTickColorSet = true;
    GRGBColor minorTickColor{0xC0C0, 0xC0C0, 0xC0C0};
    bool addNewDataSet = true;
    bool addNewData = false;

    bool operator==(const GCartesianGraphPart&) const = default;
};

struct GCartesianAxesOptions {
    GXAxisOptions x;
    GYAxisOptions y;

    bool operator==(const GCartesianAxesOptions&) const = default;
};

struct GCartesianGraphOptions {
    GCartesianGraphPart graph;
    GCartesianAxesOptions axes;

    bool operator==(const GCartesianGraphOptions&) const = default;
};
