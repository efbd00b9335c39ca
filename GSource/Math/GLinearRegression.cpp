#include "GSource/Math/GLinearRegression.h"

#include <algorithm>
#include <cmath>

namespace {

void Store(double* out, double value)
{
    if (out != nullptr)
        *out = value;
}

bool AllXEqual(const std::vector<GDoublePoint>& points)
{
    return std::all_of(points.begin(), points.end(),
                       [&](const GDoublePoint& point) { return point.x == points.front().x; });
}

int FitTwoPoints(const GDoublePoint& p0, const GDoublePoint& p1, double* slope, double* intercept,
                 double* correlation, double* slopeError, double* interceptError)
{
    if (p0.x == p1.x)
        return kVerticalLineMessage;
    double m = (p1.y - p0.y) / (p1.x - p0.x);
    Store(slope, m);
    Store(intercept, p0.y - m * p0.x);
    Store(correlation, 1.0);
    Store(slopeError, 0.0);
    Store(interceptError, 0.0);
    return 0;
}

double Correlation(const std::vector<GDoublePoint>& points, double sumX, double sumY)
{
    double n = static_cast<double>(points.size());
    double meanX = sumX / n;
    double meanY = sumY / n;
    double sxy = 0;
    double syy = 0;
    double sxx = 0;
    for (const GDoublePoint& p : points) {
        sxy += (p.y - meanY) * (p.x - meanX);
        syy += (p.y - meanY) * (p.y - meanY);
        sxx += (p.x - meanX) * (p.x - meanX);
    }
    return sxx * syy != 0 ? sxy / std::sqrt(sxx * syy) : 0.0;
}

// The sums of the least-squares line. Where non-finite values are skipped, each sum leaves out
// the points whose values it would read that are not finite.
struct LineSums {
    double n = 0;
    double sx = 0;
    double sy = 0;
    double sxx = 0;
    double sxy = 0;

    double Determinant() const { return n * sxx - sx * sx; }
    double Slope(double d) const { return (n * sxy - sx * sy) / d; }
    double Intercept(double d) const { return (sxx * sy - sx * sxy) / d; }
};

LineSums SumsOf(const std::vector<GDoublePoint>& points, bool skipNonFinite)
{
    LineSums sums;
    sums.n = static_cast<double>(points.size());
    for (const GDoublePoint& p : points) {
        bool xCounts = !skipNonFinite || std::isfinite(p.x);
        bool yCounts = !skipNonFinite || std::isfinite(p.y);
        if (xCounts) {
            sums.sx += p.x;
            sums.sxx += p.x * p.x;
        }
        if (yCounts)
            sums.sy += p.y;
        if (xCounts && yCounts)
            sums.sxy += p.x * p.y;
    }
    return sums;
}

// The standard errors of slope and intercept, from sums that leave out non-finite values.
void StandardErrors(const std::vector<GDoublePoint>& points, double* slopeError,
                    double* interceptError)
{
    const LineSums sums = SumsOf(points, true);
    double d = sums.Determinant();
    if (d == 0) {
        Store(slopeError, 0.0);
        Store(interceptError, 0.0);
        return;
    }
    double m = sums.Slope(d);
    double b = sums.Intercept(d);
    double residuals = 0;
    for (const GDoublePoint& p : points) {
        if (std::isfinite(p.x) && std::isfinite(p.y))
            residuals += (p.y - b - m * p.x) * (p.y - b - m * p.x);
    }
    double n = sums.n;
    double s2 = residuals / (n - 2);
    Store(slopeError, std::sqrt(n * s2 / d));
    Store(interceptError, std::sqrt(sums.sxx * s2 / d));
}

}  // namespace

int LinearRegression(const std::vector<GDoublePoint>& points, double* slope, double* intercept,
                     double* correlation, double* slopeError, double* interceptError)
{
    Store(slope, 0.0);
    Store(intercept, 0.0);
    Store(correlation, 0.0);
    if (points.size() < 2)
        return kNotEnoughPointsMessage;
    if (points.size() == 2)
        return FitTwoPoints(points[0], points[1], slope, intercept, correlation, slopeError,
                            interceptError);

    // Equal x values can leave a rounding residue in the determinant; they are a vertical line.
    if (AllXEqual(points))
        return kVerticalLineMessage;
    const LineSums sums = SumsOf(points, false);
    double d = sums.Determinant();
    if (d == 0 || std::isnan(d))
        return kVerticalLineMessage;
    Store(slope, sums.Slope(d));
    Store(intercept, sums.Intercept(d));

    if (correlation == nullptr && slopeError == nullptr && interceptError == nullptr)
        return 0;
    Store(correlation, Correlation(points, sums.sx, sums.sy));
    if (slopeError == nullptr && interceptError == nullptr)
        return 0;
    StandardErrors(points, slopeError, interceptError);
    return 0;
}

int LinearFitXY(const std::vector<double>& x, const std::vector<double>& y, double* slope,
                double* intercept, double* correlation, double* slopeError, double* interceptError)
{
    std::size_t count = std::min(x.size(), y.size());
    std::vector<GDoublePoint> points;
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        points.emplace_back(x[i], y[i]);
    return LinearRegression(points, slope, intercept, correlation, slopeError, interceptError);
}
