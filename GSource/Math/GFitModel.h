// GFitModel: what the Levenberg-Marquardt fit needs of the model it fits: y and dy/dc at a run of
// points for trial coefficients c. The curve-fit function model implements it; the fit knows
// nothing else of the model.
#pragma once

class GFitModel {
public:
    virtual ~GFitModel() = default;
    // y[i] at x[i] for the n points, and dy/dc of point i at dyda + i * stride, each row starting
    // as the one before it ends, as one array reused point after point would. Answers how many
    // points were done before one made the fit stop (n when none did).
    virtual int EvaluateWithDerivativesAt(const double* x, int n, const double* c, double* y,
                                          double* dyda, int stride) = 0;
};
