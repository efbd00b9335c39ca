// Folding the options record of one more object into the record of those before it: an option
// on which they disagree loses its set flag (shown undecided; applying leaves each object's
// own), a list that differs is also emptied, and the values stay the first object's. Values
// compare exactly. A few entries are carried unmerged: the first object's value stands for all.
#pragma once

struct GCartesianGraphOptions;
struct GCurveFitOptions;
struct GFFTGraphOptions;
struct GHistogramGraphOptions;
struct GIntegralOptions;
struct GLegendOptions;
struct GOvalAndRectOptions;
struct GPointsTangentOptions;
struct GStatisticsOptions;
struct GTableOptions;
struct GTextStyleOptions;

// The cartesian x part's offered column names and the y part's copy of the x column name are
// carried unmerged.
void FoldOptions(GCartesianGraphOptions& record, const GCartesianGraphOptions& other);
// The bin start is carried, decided.
void FoldOptions(GHistogramGraphOptions& record, const GHistogramGraphOptions& other);
void FoldOptions(GFFTGraphOptions& record, const GFFTGraphOptions& other);
// The colour and its transparency share one set flag; the rectangle flag is carried.
void FoldOptions(GOvalAndRectOptions& record, const GOvalAndRectOptions& other);
void FoldOptions(GTableOptions& record, const GTableOptions& other);
void FoldOptions(GTextStyleOptions& record, const GTextStyleOptions& other);
void FoldOptions(GPointsTangentOptions& record, const GPointsTangentOptions& other);
void FoldOptions(GLegendOptions& record, const GLegendOptions& other);
// The uncertainty stays unavailable only while every box so far has it unavailable.
void FoldOptions(GCurveFitOptions& record, const GCurveFitOptions& other);
// The colour is carried, decided.
void FoldOptions(GStatisticsOptions& record, const GStatisticsOptions& other);
void FoldOptions(GIntegralOptions& record, const GIntegralOptions& other);
