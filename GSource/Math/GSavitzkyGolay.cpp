#include "GSource/Math/GSavitzkyGolay.h"

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Math/GLUDecomposition.h"

#include <algorithm>
#include <cmath>

namespace {

bool AcceptedParameters(const double* c, int np, int nl, int nr, int ld, int m)
{
    return c != nullptr && nl >= 0 && nr >= 0 && np >= nl + nr + 1 && ld >= 0 && ld <= m &&
           m >= 0 && m <= kSavitzkyGolayMaxOrder && nl + nr >= m;
}

}  // namespace

void SavitzkyGolayCoefficients(double* c, int np, int nl, int nr, int ld, int m)
{
    if (!AssertCheck(AcceptedParameters(c, np, nl, nr, ld, m), __FILE__, __LINE__))
        return;

    // Normal equations of the least-squares polynomial over the offsets -nl .. nr.
    GLUMatrix a{};
    for (int ipj = 0; ipj <= 2 * m; ++ipj) {
        double sum = ipj == 0 ? 1.0 : 0.0;
        for (int k = 1; k <= nr; ++k)
            sum += std::pow(static_cast<double>(k), ipj);
        for (int k = 1; k <= nl; ++k)
            sum += std::pow(static_cast<double>(-k), ipj);
        const int mm = std::min(ipj, 2 * m - ipj);
        for (int imj = -mm; imj <= mm; imj += 2)
            a[1 + (ipj + imj) / 2][1 + (ipj - imj) / 2] = sum;
    }

    GLUIndex indx{};
    int d = 1;
    LUDecompose(a, m + 1, indx, d);

    GLUVector b{};
    b[ld + 1] = 1.0;
    LUBackSubstitute(a, m + 1, indx, b);

    // The weight of offset k is the polynomial with the solved coefficients at t = k. Written
    // straight into c in ascending offset order, so no work array limits the window size.
    for (int k = -nl; k <= nr; ++k) {
        double sum = b[1];
        double power = 1.0;
        for (int p = 1; p <= m; ++p) {
            power *= k;
            sum += b[p + 1] * power;
        }
        c[k + nl] = sum;
    }
}

namespace {

// Sum of weights * y over the window rows first..first + weights.size() - 1, where a
// non-finite y is skipped and does not use up a weight.
double ApplyWindow(const std::vector<double>& weights, const std::vector<double>& y, int first)
{
    // A window without a missing value (the usual case) needs no skipping; the sum is formed in
    // the same order either way.
    const double* values = y.data() + first;
    double plain = 0.0;
    bool allFinite = true;
    for (size_t r = 0; r < weights.size(); ++r) {
        plain += weights[r] * values[r];
        allFinite &= std::isfinite(values[r]);
    }
    if (allFinite)
        return plain;

    double value = 0.0;
    size_t next = 0;
    for (size_t r = 0; r < weights.size(); ++r) {
        const double v = y[first + r];
        if (!std::isfinite(v))
            continue;
        value += weights[next++] * v;
    }
    return value;
}

}  // namespace

std::vector<double> SavitzkyGolayFilter(const std::vector<double>& x, const std::vector<double>& y,
                                        int points, int m, int d)
{
    const int g = static_cast<int>(std::min(x.size(), y.size()));
    if (m >= g || points <= 1 || m < 0 || m > kSavitzkyGolayMaxOrder || d < 0 || d > m)
        return {};

    double h = 0.0;
    bool spacingFound = false;
    for (int i = 1; i < g && !spacingFound; ++i) {
        h = std::fabs(x[i] - x[i - 1]);
        spacingFound = std::isfinite(h);
    }
    if (!spacingFound)
        return {};

    int L = std::min(points, g);
    if (L % 2 == 0)
        --L;
    L = std::max(L, m);
    if (L % 2 == 0)
        ++L;
    const int half = (L - 1) / 2;

    std::vector<double> weights(L);
    std::vector<double> out(g);
    auto rowValue = [&](int i, int nl, int nr) {
        SavitzkyGolayCoefficients(weights.data(), L, nl, nr, d, m);
        return ApplyWindow(weights, y, i - nl);
    };

    for (int i = 0; i < half && i < g; ++i)
        out[i] = rowValue(i, i, 2 * half - i);

    SavitzkyGolayCoefficients(weights.data(), L, half, half, d, m);
    for (int i = half; i < g - half; ++i)
        out[i] = ApplyWindow(weights, y, i - half);

    for (int i = std::max(g - half, half); i < g; ++i) {
        const int t = g - i - 1;
        out[i] = rowValue(i, 2 * half - t, t);
    }

    if (d == 1) {
        for (double& v : out)
            v /= h;
    } else if (d == 2) {
        for (double& v : out)
            v /= 0.5 * h * h;
    }
    return out;
}
