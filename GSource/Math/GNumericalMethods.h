// Nonlinear least squares by the Levenberg-Marquardt method, for the curve fits: the fitting
// driver calls MarquardtStep once with lambda < 0, then with the lambda each call leaves, and
// finally with lambda = 0 for the covariance. Vectors count from 0; matrices are arrays of row
// pointers. The fit's state lives in static storage, so one fit runs at a time.
#pragma once

class GFitModel;

// One Levenberg-Marquardt step over ndata points (x, y, sig) for the ma parameters a, of which
// those with a nonzero flag in ia are fitted. The first call (lambda < 0) only sets up: the
// curvature, gradient and chi-square of a, and lambda = 0.001. Later calls try a step and accept it (lambda / 10) when the
// chi-square falls, else reject it (lambda * 10; a, alpha, beta and chisq as before). A
// singular damped system or a non-finite trial chi-square is a rejected step. With lambda = 0
// it leaves the covariance in covar and the curvature in alpha, spread to ma x ma (NaN at the
// fitted places of covar when the curvature is singular). atry, beta, da (ma each) and oneda
// (ma rows of one column) are the caller's work arrays. Answers 0 when the model failed at a
// point, else 1.
int MarquardtStep(const double* x, const double* y, const double* sig, int ndata, double* a,
                  const int* ia, int ma, double** covar, double** alpha, double* chisq,
                  GFitModel* model, double* lambda, double* atry, double* beta, double* da,
                  double** oneda);

// The curvature matrix alpha (fitted rows and columns), the gradient beta and the chi-square
// of the parameters a. Answers 0 when the model failed at a point, else 1.
int MarquardtCoefficients(const double* x, const double* y, const double* sig, int ndata,
                          const double* a, const int* ia, int ma, double** alpha, double* beta,
                          double* chisq, GFitModel* model);

// Gauss-Jordan elimination with full pivoting: inverts the n x n matrix a in place and
// replaces the right-hand sides b (n rows, columns 0..m) by the solutions. Of equal pivot
// candidates the last in row-then-column order is used. Answers false, and stops, at a zero
// or non-finite pivot; a and b are then partly changed.
bool GaussJordanSolve(double** a, int n, double** b, int m);

// Moves the mfit x mfit covariance of the fitted parameters to their own positions in the
// ma x ma matrix; rows and columns of held parameters get zeros off the diagonal.
void SpreadCovariance(double** covar, int ma, const int* ia, int mfit);

void SwapValues(double& p, double& q);
