// The least-squares line y = slope * x + intercept with its correlation and standard errors.
#pragma once

#include <vector>

#include "GSource/Core/GDoublePoint.h"
#include "Resources/StringIDs.h"

// Fits the points (x, y). Answers 0, GStringID::kNotEnoughPointsMessage for fewer than two
// points, or GStringID::kVerticalLineMessage when every x is the same. Slope and intercept are
// set to 0 first, the correlation too when it is asked for; the outputs asked for with null are
// left out. Two points give their line exactly, with correlation 1 and no error.
int LinearRegression(const std::vector<GDoublePoint>& points, double* slope, double* intercept,
                     double* correlation = nullptr, double* slopeError = nullptr,
                     double* interceptError = nullptr);

// LinearRegression of (x[i], y[i]) for i below the shorter length.
int LinearFitXY(const std::vector<double>& x, const std::vector<double>& y, double* slope,
                double* intercept, double* correlation = nullptr, double* slopeError = nullptr,
                double* interceptError = nullptr);
