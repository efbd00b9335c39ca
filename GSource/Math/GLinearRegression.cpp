/*
 * Fits a straight line by least squares to points held either as a list or as two columns. Both
 * public functions wrap their input in a small view and pass it to FitLine, which sorts out the
 * degenerate cases, gets slope and intercept from one pass of sums, and makes the further passes
 * for correlation and standard errors only when those outputs are wanted. Results go out through
 * Store, so a null output is simply skipped.
 */
#include "GSource/Math/GLinearRegression.h"

#include "Resources/StringIDs.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

void Store(double* out, double value)
{
    if (out != nullptr)
        *out = value;
}

// The points of a fit, read where they lie: a list of points or two columns of equal use.
// The fit reads them through Size and At only, so the two-column form needs no copy.
class PointList {
public:
    explicit PointList(const std::vector<GDoublePoint>& points) : m_Points(points) {}
    std::size_t Size() const { return m_Points.size(); }
    GDoublePoint At(std::size_t i) const { return m_Points[i]; }

private:
    const std::vector<GDoublePoint>& m_Points;
};

// Holds references, so both columns must outlive the object and must not shrink while it is used.
// Columns of 5 and 3 values give 3 points; the longer one's tail is not read.
class ColumnPair {
public:
    ColumnPair(const std::vector<double>& x, const std::vector<double>& y)
        : m_X(x), m_Y(y), m_Size(std::min(x.size(), y.size()))
    {}
    std::size_t Size() const { return m_Size; }
    GDoublePoint At(std::size_t i) const { return GDoublePoint(m_X[i], m_Y[i]); }

private:
    const std::vector<double>& m_X;
    const std::vector<double>& m_Y;
    std::size_t m_Size;
};

// Needs at least one point. NaN compares unequal to everything, so two or more points with a NaN x
// answer false here and are caught by the isnan test in FitLine.
template <typename Points>
bool AllXEqual(const Points& points)
{
    const double first = points.At(0).x;
    for (std::size_t i = 1; i < points.Size(); ++i)
        if (points.At(i).x != first)
            return false;
    return true;
}

int FitTwoPoints(const GDoublePoint& p0, const GDoublePoint& p1, double* slope, double* intercept,
                 double* correlation, double* slopeError, double* interceptError)
{
    if (p0.x == p1.x)
        return GStringID::kVerticalLineMessage;
    double m = (p1.y - p0.y) / (p1.x - p0.x);
    Store(slope, m);
    Store(intercept, p0.y - m * p0.x);
    Store(correlation, 1.0);
    Store(slopeError, 0.0);
    Store(interceptError, 0.0);
    return 0;
}

// Works from deviations about the means, taking the sums FitLine already has. When y is constant
// syy is 0, and the answer is 0 instead of 0/0.
template <typename Points>
double Correlation(const Points& points, double sumX, double sumY)
{
    double n = static_cast<double>(points.Size());
    double meanX = sumX / n;
    double meanY = sumY / n;
    double sxy = 0;
    double syy = 0;
    double sxx = 0;
    for (std::size_t i = 0; i < points.Size(); ++i) {
        const GDoublePoint p = points.At(i);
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

    // For (0,1), (1,3), (2,5) the sums are n = 3, sx = 3, sy = 9, sxx = 5, sxy = 13. The
    // determinant is 15 - 9 = 6, the slope (39 - 27) / 6 = 2 and the intercept (45 - 39) / 6 = 1.
    // The caller must rule out a determinant of 0 before asking for slope or intercept.
    double Determinant() const { return n * sxx - sx * sx; }
    double Slope(double d) const { return (n * sxy - sx * sy) / d; }
    double Intercept(double d) const { return (sxx * sy - sx * sxy) / d; }
};

template <typename Points>
LineSums SumsOf(const Points& points, bool skipNonFinite)
{
    LineSums sums;
    sums.n = static_cast<double>(points.Size());
    for (std::size_t i = 0; i < points.Size(); ++i) {
        const GDoublePoint p = points.At(i);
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
template <typename Points>
void StandardErrors(const Points& points, double* slopeError, double* interceptError)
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
    for (std::size_t i = 0; i < points.Size(); ++i) {
        const GDoublePoint p = points.At(i);
        if (std::isfinite(p.x) && std::isfinite(p.y))
            residuals += (p.y - b - m * p.x) * (p.y - b - m * p.x);
    }
    double n = sums.n;
    // FitLine sends only three or more points here, so the divisor is at least 1. For (0,0),
    // (1,2), (2,1) the line is 0.5x + 0.5, the residuals sum to 1.5, s2 is 1.5 and d is 6, which
    // gives errors of about 0.866 for the slope and 1.118 for the intercept.
    double s2 = residuals / (n - 2);
    Store(slopeError, std::sqrt(n * s2 / d));
    Store(interceptError, std::sqrt(sums.sxx * s2 / d));
}

template <typename Points>
int FitLine(const Points& points, double* slope, double* intercept, double* correlation,
            double* slopeError, double* interceptError)
{
    // Zeroed first so that the failing returns below leave defined values. The two standard errors
    // are not reset: after a failure they still hold what the caller put there.
    Store(slope, 0.0);
    Store(intercept, 0.0);
    Store(correlation, 0.0);
    if (points.Size() < 2)
        return GStringID::kNotEnoughPointsMessage;
    if (points.Size() == 2)
        return FitTwoPoints(points.At(0), points.At(1), slope, intercept, correlation, slopeError,
                            interceptError);

    // Equal x values can leave a rounding residue in the determinant; they are a vertical line.
    if (AllXEqual(points))
        return GStringID::kVerticalLineMessage;
    const LineSums sums = SumsOf(points, false);
    double d = sums.Determinant();
    // A NaN or infinite x turns the determinant into NaN, which compares unequal to 0 and so needs
    // its own test.
    if (d == 0 || std::isnan(d))
        return GStringID::kVerticalLineMessage;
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

}  // namespace

int LinearRegression(const std::vector<GDoublePoint>& points, double* slope, double* intercept,
                     double* correlation, double* slopeError, double* interceptError)
{
    return FitLine(PointList(points), slope, intercept, correlation, slopeError, interceptError);
}

int LinearFitXY(const std::vector<double>& x, const std::vector<double>& y, double* slope,
                double* intercept, double* correlation, double* slopeError, double* interceptError)
{
    return FitLine(ColumnPair(x, y), slope, intercept, correlation, slopeError, interceptError);
}
