// The options record of FFT graphs. Every value has a set flag before it; applying the record
// changes only the values whose flag is on, so one record can edit several objects that disagree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GSource/Core/GRGBColor.h"

struct GFFTGraphOptions {
    bool titleSet = true;
    std::string title;
    bool titleColorSet = true;
    GRGBColor titleColor;
    bool showLegendSet = true;
    bool showLegend = false;
    bool showPeakFrequencySet = true;
    bool showPeakFrequency = false;
    bool majorTickStyleSet = true;
    int32_t majorTickStyle = 0;
    bool majorTickColorSet = true;
    GRGBColor majorTickColor;
    bool minorTickStyleSet = true;
    int32_t minorTickStyle = 0;
    bool minorTickColorSet = true;
    GRGBColor minorTickColor;
    bool baseColumnNameSet = true;
    std::string baseColumnName;
    bool dataColumnIDsSet = true;
    std::vector<int32_t> dataColumnIDs;
    bool frequencyLabelSet = true;
    std::string frequencyLabel;
    bool frequencyScalingSet = true;
    int32_t frequencyScaling = 0;
    bool frequencyMinimumSet = true;
    double frequencyMinimum = -10.0;
    bool frequencyMaximumSet = true;
    double frequencyMaximum = 10.0;
    bool magnitudeLabelSet = true;
    std::string magnitudeLabel;
    bool magnitudeScalingSet = true;
    int32_t magnitudeScaling = 0;
    bool magnitudeMinimumSet = true;
    double magnitudeMinimum = -10.0;
    bool magnitudeMaximumSet = true;
    double magnitudeMaximum = 10.0;

    // Black title, dark gray major and light gray minor ticks, and "Time" as the base column name
    // when some data set has a column of that name. Needs the data world.
    static GFFTGraphOptions GetDefaults();

    bool operator==(const GFFTGraphOptions&) const = default;
};
