// GCurveFitStorage: the matrices and vectors one Levenberg-Marquardt fit works in, sized for n
// points and ma coefficients: curvature and covariance (ma x ma), the point deviations (all 1,
// every point weighs the same) and the step's work vectors. The matrices are also offered as
// row-pointer arrays, the form the step routine takes.
#pragma once

#include <vector>

class GCurveFitStorage {
public:
    GCurveFitStorage(int n, int ma);
    GCurveFitStorage(const GCurveFitStorage&) = delete;
    GCurveFitStorage& operator=(const GCurveFitStorage&) = delete;

    int GetPointCount() const { return m_nPoints; }
    int GetCoefficientCount() const { return m_nCoefficients; }

    double** Alpha() { return m_AlphaRows.data(); }
    double** Covar() { return m_CovarRows.data(); }
    double** OneDa() { return m_OneDaRows.data(); }
    const double* Sig() const { return m_Sig.data(); }
    double* ATry() { return m_ATry.data(); }
    double* Beta() { return m_Beta.data(); }
    double* Da() { return m_Da.data(); }

private:
    static void MakeRows(std::vector<double>& cells, std::vector<double*>& rows, int count,
                         int width);

    int m_nPoints;
    int m_nCoefficients;
    std::vector<double> m_Alpha, m_Covar, m_OneDa;
    std::vector<double*> m_AlphaRows, m_CovarRows, m_OneDaRows;
    std::vector<double> m_Sig, m_ATry, m_Beta, m_Da;
};
