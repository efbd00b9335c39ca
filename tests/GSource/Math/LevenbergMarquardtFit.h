// The arrays of one Levenberg-Marquardt fit, owned together, and a driver that runs it the way
// the curve fits do, for tests and benchmarks.
#pragma once

#include <cmath>
#include <vector>

#include "GSource/Math/GFitModel.h"
#include "GSource/Math/GNumericalMethods.h"

class LevenbergMarquardtFit {
public:
    LevenbergMarquardtFit(std::vector<double> x, std::vector<double> y, std::vector<double> a,
                          std::vector<int> ia)
        : m_X(std::move(x)), m_Y(std::move(y)), m_Sig(m_X.size(), 1.0), m_A(std::move(a)),
          m_Ia(std::move(ia))
    {
        const size_t ma = m_A.size();
        m_Covar.assign(ma, std::vector<double>(ma, 0.0));
        m_Alpha.assign(ma, std::vector<double>(ma, 0.0));
        m_OneDa.assign(ma, std::vector<double>(1, 0.0));
        m_ATry.assign(ma, 0.0);
        m_Beta.assign(ma, 0.0);
        m_Da.assign(ma, 0.0);
        for (size_t i = 0; i < ma; ++i) {
            m_CovarRows.push_back(m_Covar[i].data());
            m_AlphaRows.push_back(m_Alpha[i].data());
            m_OneDaRows.push_back(m_OneDa[i].data());
        }
    }

    int Step(GFitModel& model)
    {
        ++m_Steps;
        return MarquardtStep(m_X.data(), m_Y.data(), m_Sig.data(), static_cast<int>(m_X.size()),
                             m_A.data(), m_Ia.data(), static_cast<int>(m_A.size()),
                             m_CovarRows.data(), m_AlphaRows.data(), &m_Chisq, &model, &m_Lambda,
                             m_ATry.data(), m_Beta.data(), m_Da.data(), m_OneDaRows.data());
    }

    // lambda -1, then steps until lambda passes 1e20 or 30 steps in a row gain less than a
    // relative 1e-15 (at most 5000), then lambda 0. Answers false when a step failed.
    bool Run(GFitModel& model)
    {
        m_Lambda = -1.0;
        if (Step(model) == 0)
            return false;
        int idle = 0;
        for (int call = 0; call < 5000 && m_Lambda <= 1e20 && idle < 30; ++call) {
            const double before = m_Chisq;
            if (Step(model) == 0)
                return false;
            const bool gained = before > 0.0 && (before - m_Chisq) / before >= 1e-15;
            idle = gained ? 0 : idle + 1;
        }
        m_Lambda = 0.0;
        return Step(model) != 0;
    }

    int FittedCount() const
    {
        int count = 0;
        for (int flag : m_Ia)
            count += flag != 0 ? 1 : 0;
        return count;
    }

    // The covariance of the fitted parameters scaled by the residual variance.
    double Covariance(size_t i, size_t j) const
    {
        return m_Covar[i][j] * m_Chisq / (static_cast<double>(m_X.size()) - FittedCount());
    }

    std::vector<double> m_X, m_Y, m_Sig, m_A;
    std::vector<int> m_Ia;
    std::vector<std::vector<double>> m_Covar, m_Alpha, m_OneDa;
    std::vector<double*> m_CovarRows, m_AlphaRows, m_OneDaRows;
    std::vector<double> m_ATry, m_Beta, m_Da;
    double m_Chisq = 0.0;
    double m_Lambda = -1.0;
    int m_Steps = 0;  // MarquardtStep calls made
};
