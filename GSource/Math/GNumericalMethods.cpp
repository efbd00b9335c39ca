/*
 * Fits a model's parameters by damped least squares. A fit starts with a setup call of
 * MarquardtStep, which stores the fitted count and chi-square in static variables that the later
 * calls read. Each later call damps a copy of the curvature, solves it with GaussJordanSolve, and
 * has MarquardtCoefficients judge the trial parameters. MarquardtCoefficients feeds the data to
 * the model in chunks and sums them with AddPoints. The closing call with lambda 0 inverts the
 * undamped curvature and spreads it with SpreadCovariance.
 */
#include "GSource/Math/GNumericalMethods.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "GSource/Math/GFitModel.h"

namespace {

constexpr double kInitialLambda = 0.001;
constexpr double kAcceptFactor = 0.1;
constexpr double kRejectFactor = 10.0;

// The fit in progress: the fitted-parameter count and the chi-square of the current parameters.
int s_nFitted = 0;
double s_PreviousChisq = 0.0;

// Work arrays of the routines below, grown to the largest size met and then reused, so that a
// fit allocates nothing once its first step has run.
// Points the model is asked for at once, and the values and derivatives it gives for them.
constexpr int kChunkPoints = 64;
std::vector<double> s_ModelValues;
std::vector<double> s_Derivatives;
std::vector<int> s_FittedParameters;
std::vector<int> s_PivotCount, s_PivotRow, s_PivotColumn;

// Positions of the fitted parameters in a, in order.
const std::vector<int>& FittedParameters(const int* ia, int ma)
{
    // The returned list is this static vector, so the next call overwrites it. With ia = {1, 0, 1}
    // it holds 0 and 2.
    s_FittedParameters.clear();
    for (int l = 0; l < ma; ++l)
        if (ia[l] != 0)
            s_FittedParameters.push_back(l);
    return s_FittedParameters;
}

// A vector of at least n entries, each set to value.
template <typename T>
T* Scratch(std::vector<T>& buffer, size_t n, T value)
{
    // The buffer does not shrink, and entries past n keep their old values. The returned pointer
    // holds until a later call has to grow the same buffer.
    if (buffer.size() < n)
        buffer.resize(n);
    std::fill(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n), value);
    return buffer.data();
}

int CountFitted(const int* ia, int ma)
{
    int count = 0;
    for (int j = 0; j < ma; ++j)
        if (ia[j] != 0)
            ++count;
    return count;
}

// Exchanges the values and not the row pointers, so the caller's pointer array keeps its order.
void SwapRows(double** a, int r1, int r2, int columns)
{
    for (int k = 0; k < columns; ++k)
        SwapValues(a[r1][k], a[r2][k]);
}

void SwapColumns(double** a, int c1, int c2, int rows)
{
    for (int k = 0; k < rows; ++k)
        SwapValues(a[k][c1], a[k][c2]);
}

void FillFittedBlock(double** m, int mfit, double value)
{
    for (int j = 0; j < mfit; ++j)
        for (int k = 0; k < mfit; ++k)
            m[j][k] = value;
}

// The points of one chunk: their model values and derivative rows, data and deviations.
struct ChunkPoints {
    // The points the model completed, which can be fewer than it was asked for.
    int count;
    const double* derivatives;
    // The stride from one point's derivatives to the next. It follows ma and not the fitted count,
    // because a row has a place for held parameters too.
    size_t rows;
    const double* models;
    const double* y;
    const double* sig;
};

// Adds the chunk's points to alpha's lower triangle, beta and the chi-square, point by point.
// Row j of the lower triangle belongs to the j-th fitted parameter.
void AddPoints(const ChunkPoints& chunk, const int* fitted, int mfit, double** alpha, double* beta,
               double* chisq)
{
    for (int p = 0; p < chunk.count; ++p) {
        const double* dyda = chunk.derivatives + static_cast<size_t>(p) * chunk.rows;
        // For y = 5, model 3, sig = 2 and one derivative of 4, sig2i is 0.25 and dy is 2. Then wt
        // is 1, so alpha gains 4, beta gains 2 and the chi-square gains 1.
        const double sig2i = 1.0 / (chunk.sig[p] * chunk.sig[p]);
        const double dy = chunk.y[p] - chunk.models[p];
        for (int j = 0; j < mfit; ++j) {
            const double wt = dyda[fitted[j]] * sig2i;
            double* row = alpha[j];
            for (int k = 0; k <= j; ++k)
                row[k] += wt * dyda[fitted[k]];
            beta[j] += dy * wt;
        }
        *chisq += dy * dy * sig2i;
    }
}

// The same for kFitted fitted parameters, the sums held in local variables over the chunk:
// the same additions in the same order, without a store and reload per point.
template <int kFitted>
void AddPoints(const ChunkPoints& chunk, const int* fittedParameters, double** alpha, double* beta,
               double* chisq)
{
    int fitted[kFitted];
    double a[kFitted][kFitted];
    double b[kFitted];
    // The sums continue from earlier chunks, so they are loaded here and not started at zero.
    for (int j = 0; j < kFitted; ++j) {
        fitted[j] = fittedParameters[j];
        for (int k = 0; k <= j; ++k)
            a[j][k] = alpha[j][k];
        b[j] = beta[j];
    }
    double sum = *chisq;
    for (int p = 0; p < chunk.count; ++p) {
        const double* dyda = chunk.derivatives + static_cast<size_t>(p) * chunk.rows;
        const double sig2i = 1.0 / (chunk.sig[p] * chunk.sig[p]);
        const double dy = chunk.y[p] - chunk.models[p];
#pragma GCC unroll 6
        for (int j = 0; j < kFitted; ++j) {
            const double wt = dyda[fitted[j]] * sig2i;
#pragma GCC unroll 6
            for (int k = 0; k <= j; ++k)
                a[j][k] += wt * dyda[fitted[k]];
            b[j] += dy * wt;
        }
        sum += dy * dy * sig2i;
    }
    // Writes back the lower triangle alone, since the upper part of the local a is not set.
    for (int j = 0; j < kFitted; ++j) {
        for (int k = 0; k <= j; ++k)
            alpha[j][k] = a[j][k];
        beta[j] = b[j];
    }
    *chisq = sum;
}

}  // namespace

void SwapValues(double& p, double& q)
{
    const double t = p;
    p = q;
    q = t;
}

int MarquardtCoefficients(const double* x, const double* y, const double* sig, int ndata,
                          const double* a, const int* ia, int ma, double** alpha, double* beta,
                          double* chisq, GFitModel* model)
{
    // The model is asked for a chunk of points at a time; the sums still run point by point.
    const auto rows = static_cast<size_t>(std::max(ma, 1));
    // At least one row is kept even when ndata is 0, and 64 rows at most: 10 points need 10 rows,
    // 200 points need 64.
    const auto chunkPoints = static_cast<size_t>(std::clamp(ndata, 1, kChunkPoints));
    double* models = Scratch(s_ModelValues, chunkPoints, 0.0);
    double* derivatives = Scratch(s_Derivatives, chunkPoints * rows, 0.0);
    const std::vector<int>& fitted = FittedParameters(ia, ma);
    const int mfit = static_cast<int>(fitted.size());
    for (int j = 0; j < mfit; ++j) {
        for (int k = 0; k <= j; ++k)
            alpha[j][k] = 0.0;
        beta[j] = 0.0;
    }
    *chisq = 0.0;
    for (int first = 0; first < ndata; first += kChunkPoints) {
        // 150 points run as 64, 64 and 22. Since the last chunk alone can be short, a chunk with
        // first > 0 follows a full one, and the row copied below was part of it.
        const int points = std::min(ndata - first, kChunkPoints);
        // The first row starts as the last one of the chunk before ended.
        if (first > 0)
            std::copy_n(derivatives + (kChunkPoints - 1) * rows, rows, derivatives);
        const int done = model->EvaluateWithDerivativesAt(x + first, points, a, models, derivatives,
                                                          static_cast<int>(rows));
        const ChunkPoints chunk{done, derivatives, rows, models, y + first, sig + first};
        // Counts 1 to 6 use the fixed-size version; 0 and anything above 6 take the general loop.
        switch (mfit) {
        case 1: AddPoints<1>(chunk, fitted.data(), alpha, beta, chisq); break;
        case 2: AddPoints<2>(chunk, fitted.data(), alpha, beta, chisq); break;
        case 3: AddPoints<3>(chunk, fitted.data(), alpha, beta, chisq); break;
        case 4: AddPoints<4>(chunk, fitted.data(), alpha, beta, chisq); break;
        case 5: AddPoints<5>(chunk, fitted.data(), alpha, beta, chisq); break;
        case 6: AddPoints<6>(chunk, fitted.data(), alpha, beta, chisq); break;
        default: AddPoints(chunk, fitted.data(), mfit, alpha, beta, chisq); break;
        }
        // The completed points have been added by now, but the sums are partial and the upper
        // triangle is not filled, so alpha is no usable curvature after a 0.
        if (done < points)
            return 0;
    }
    // Mirrors the lower triangle, because the elimination searches and swaps over the full matrix.
    for (int j = 1; j < mfit; ++j)
        for (int k = 0; k < j; ++k)
            alpha[k][j] = alpha[j][k];
    return 1;
}

int MarquardtStep(const double* x, const double* y, const double* sig, int ndata, double* a,
                  const int* ia, int ma, double** covar, double** alpha, double* chisq,
                  GFitModel* model, double* lambda, double* atry, double* beta, double* da,
                  double** oneda)
{
    if (*lambda < 0.0) {
        s_nFitted = CountFitted(ia, ma);
        *lambda = kInitialLambda;
        if (MarquardtCoefficients(x, y, sig, ndata, a, ia, ma, alpha, beta, chisq, model) == 0)
            return 0;
        s_PreviousChisq = *chisq;
        // Copies held parameters as well. Later steps write just the fitted places of atry, yet
        // the model reads all of it and an accepted step copies all of it back to a.
        for (int j = 0; j < ma; ++j)
            atry[j] = a[j];
        return 1;  // the first step is the next call's, with the lambda set here
    }
    // The count comes from the setup call, so the flags in ia must stay the same for the whole
    // fit.
    const int mfit = s_nFitted;
    for (int j = 0; j < mfit; ++j) {
        for (int k = 0; k < mfit; ++k)
            covar[j][k] = alpha[j][k];
        // A diagonal entry of 4 with lambda 0.001 becomes 4.004. With lambda 0 it stays 4, so the
        // solve then inverts the curvature itself.
        covar[j][j] = alpha[j][j] * (1.0 + *lambda);
        // The solver overwrites its right-hand side, and beta must outlive a rejected step.
        oneda[j][0] = beta[j];
    }
    const bool solved = GaussJordanSolve(covar, mfit, oneda, 0);
    if (*lambda == 0.0) {
        if (!solved)
            FillFittedBlock(covar, mfit, std::numeric_limits<double>::quiet_NaN());
        // After this alpha is no longer packed by fitted parameter, so further steps need a new
        // setup call.
        SpreadCovariance(covar, ma, ia, mfit);
        SpreadCovariance(alpha, ma, ia, mfit);
        return 1;
    }
    if (!solved) {
        *lambda *= kRejectFactor;
        *chisq = s_PreviousChisq;
        return 1;
    }
    for (int j = 0; j < mfit; ++j)
        da[j] = oneda[j][0];
    // j moves on at fitted places only: with ia = {1, 0, 1}, da[0] goes to parameter 0 and da[1]
    // to parameter 2.
    for (int j = 0, l = 0; l < ma; ++l)
        if (ia[l] != 0)
            atry[l] = a[l] + da[j++];
    // covar and da receive the trial's curvature and gradient, which leaves alpha and beta at the
    // last accepted parameters in case the trial is rejected. da can be reused because atry
    // already includes the step.
    if (MarquardtCoefficients(x, y, sig, ndata, atry, ia, ma, covar, da, chisq, model) == 0)
        return 0;
    // An equal chi-square counts as a rejection. From 0.001, lambda goes to 0.0001 on acceptance
    // and to 0.01 on rejection.
    if (std::isfinite(*chisq) && *chisq < s_PreviousChisq) {
        *lambda *= kAcceptFactor;
        s_PreviousChisq = *chisq;
        for (int j = 0; j < mfit; ++j) {
            for (int k = 0; k < mfit; ++k)
                alpha[j][k] = covar[j][k];
            beta[j] = da[j];
        }
        for (int l = 0; l < ma; ++l)
            a[l] = atry[l];
    } else {
        *lambda *= kRejectFactor;
        *chisq = s_PreviousChisq;
    }
    // A rejected step answers 1 as well; the caller can tell it by the raised lambda.
    return 1;
}

bool GaussJordanSolve(double** a, int n, double** b, int m)
{
    const size_t entries = static_cast<size_t>(std::max(n, 0)) + 1;
    int* pivotCount = Scratch(s_PivotCount, entries, 0);
    int* pivotRow = Scratch(s_PivotRow, entries, 0);
    int* pivotColumn = Scratch(s_PivotColumn, entries, 0);
    for (int i = 0; i < n; ++i) {
        double largest = 0.0;
        int row = -1;
        int col = -1;
        for (int j = 0; j < n; ++j) {
            if (pivotCount[j] == 1)
                continue;
            for (int k = 0; k < n; ++k) {
                // With >= an all-zero remainder still yields a candidate, whose zero pivot is
                // refused below. A NaN fails the comparison and is passed over.
                if (pivotCount[k] == 0 && std::abs(a[j][k]) >= largest) {
                    largest = std::abs(a[j][k]);
                    row = j;
                    col = k;
                }
            }
        }
        if (col < 0)
            return false;  // nothing but NaN left
        // Marks the row as used along with the column, since the swap below brings the pivot onto
        // the diagonal.
        ++pivotCount[col];
        if (row != col) {
            // Swapping a and b alike only reorders the equations, so the solutions are unaffected;
            // the inverse gets its columns permuted, which the last loop undoes.
            SwapRows(a, row, col, n);
            SwapRows(b, row, col, m + 1);
        }
        pivotRow[i] = row;
        pivotColumn[i] = col;
        const double pivot = a[col][col];
        if (pivot == 0.0 || !std::isfinite(pivot))
            return false;
        const double pivinv = 1.0 / pivot;
        // Putting 1 here before scaling lets the inverse grow in place of the eliminated column:
        // for a = 4 and b = 8 alone, a becomes 0.25 and b becomes 2.
        a[col][col] = 1.0;
        for (int l = 0; l < n; ++l)
            a[col][l] *= pivinv;
        for (int l = 0; l <= m; ++l)
            b[col][l] *= pivinv;
        for (int ll = 0; ll < n; ++ll) {
            if (ll == col)
                continue;
            // The factor is saved first, because its place is cleared to take an entry of the
            // inverse.
            const double dum = a[ll][col];
            a[ll][col] = 0.0;
            for (int l = 0; l < n; ++l)
                a[ll][l] -= a[col][l] * dum;
            for (int l = 0; l <= m; ++l)
                b[ll][l] -= b[col][l] * dum;
        }
    }
    // Undoes the swaps last to first. For rows {0, 2} and {4, 0} the first pivot is 4 and swaps
    // rows 0 and 1; elimination leaves 0.25 and 0.5 on the diagonal, and swapping the columns back
    // gives {0, 0.25} and {0.5, 0}.
    for (int l = n - 1; l >= 0; --l)
        if (pivotRow[l] != pivotColumn[l])
            SwapColumns(a, pivotRow[l], pivotColumn[l], n);
    return true;
}

void SpreadCovariance(double** covar, int ma, const int* ia, int mfit)
{
    // Clears these places before the swaps, which then carry the zeros to the held parameters.
    for (int i = mfit; i < ma; ++i)
        for (int j = 0; j < i; ++j)
            covar[j][i] = covar[i][j] = 0.0;
    // Runs from the end so that k stays at or below j and no block entry is displaced before its
    // move. With ia = {1, 0, 1}, index 1 trades with 2, then 0 with itself. mfit must equal the
    // number of nonzero flags.
    int k = mfit - 1;
    for (int j = ma - 1; j >= 0; --j) {
        if (ia[j] == 0)
            continue;
        SwapColumns(covar, k, j, ma);
        SwapRows(covar, k, j, ma);
        --k;
    }
}
