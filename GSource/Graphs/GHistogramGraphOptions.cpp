/*
 * Fills in the starting options of a histogram graph, which are three colours on top of the struct
 * initializers.
 */
#include "GSource/Graphs/GHistogramGraphOptions.h"

#include "GSource/Drawing/GDrawing.h"

namespace {

constexpr int kLightGray = 42;
constexpr int kDarkGray = 44;
constexpr int kBlack = 46;

}  // namespace

GHistogramGraphOptions GHistogramGraphOptions::GetDefaults()
{
    GHistogramGraphOptions record;
    record.graph.titleColor = GDrawing::GetNamedColor(kBlack);
    record.graph.majorTickColor = GDrawing::GetNamedColor(kDarkGray);
    record.graph.minorTickColor = GDrawing::GetNamedColor(kLightGray);
    // With this flag off, applying the defaults leaves a graph's own column list alone.
    record.counts.columnsSet = false;
    return record;
}
