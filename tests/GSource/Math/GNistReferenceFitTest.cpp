// Fits of the NIST StRD nonlinear-regression problems that the function models can express,
// from both of their starts, through the Levenberg-Marquardt step and the way the curve fits
// drive it. Each result must share 6 significant digits with every certified parameter and 3
// with every certified standard deviation; the few start pairs the step does not bring to the
// certified minimum are listed with the chi-square they end at.
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GSource/Math/GExpressionChecks.h"
#include "tests/GSource/Math/CurveFitFixture.h"
#include "tests/GSource/Math/LevenbergMarquardtFit.h"
#include "tests/GSource/Math/NistDataset.h"
#include "tests/support/TestFolders.h"

namespace {

using Values = std::vector<double>;

// How one problem is fitted: a built-in type or a custom text, the model's coefficients for
// certified-parameter values, its fit flags, and the certified parameters for coefficients.
struct ReferenceCase {
    std::string name;
    int type;          // 1000 for a custom text
    std::string text;  // custom texts name their coefficients b1, b2, ...
    std::function<Values(const Values&)> toCoefficients;  // empty: the parameters themselves
    std::function<Values(const Values&)> toParameters;
    std::vector<int> flags;  // empty: all fitted
    bool parametersOnly = false;
};

// A start pair the step does not take to the certified minimum, and where it ends.
struct KnownMiss {
    int start;
    double chisq;
};

const std::map<std::string, std::vector<KnownMiss>> kKnownMisses = {
    {"BoxBOD built-in", {{1, 9789.0498257160034}}},
    {"BoxBOD", {{1, 9789.0498257160034}}},
    {"Eckerle4 built-in", {{1, 0.49854321310126265}}},
    {"MGH10", {{1, 901115870.45240378}}},
    {"MGH17", {{1, 2.7644565892525379}}},
    {"Rat43", {{1, 101052.53709709218}}},
};

// gtest prints a case by its name.
void PrintTo(const ReferenceCase& c, std::ostream* out) { *out << c.name; }

std::vector<ReferenceCase> Cases()
{
    const double root2 = std::sqrt(2.0);
    auto exponential = [](const std::string& name) {
        return ReferenceCase{name,
                             13,
                             "",
                             [](const Values& b) {
                                 return Values{b[0], 0.0, b[1]};
                             },
                             [](const Values& c) {
                                 return Values{c[0], c[2]};
                             },
                             {1, 0, 1}};
    };
    auto custom = [](const std::string& name, const std::string& text,
                     bool parametersOnly = false) {
        return ReferenceCase{name, 1000, text, {}, {}, {}, parametersOnly};
    };
    return {
        {"DanWood", 4, "", {}, {}, {}},
        exponential("Misra1a"),
        exponential("BoxBOD"),
        {"Eckerle4",
         16,
         "",
         [=](const Values& b) {
             return Values{b[0] / b[1], b[2], root2 * b[1], 0.0};
         },
         [=](const Values& c) {
             return Values{c[0] * c[2] / root2, c[2] / root2, c[1]};
         },
         {1, 1, 1, 0}},
        custom("Chwirut1", "exp(-b1*x)/(b2+b3*x)"),
        custom("Chwirut2", "exp(-b1*x)/(b2+b3*x)"),
        custom("Misra1a", "b1*(1-exp(-b2*x))"),
        custom("Misra1b", "b1*(1-(1+b2*x/2)^(-2))"),
        custom("Misra1c", "b1*(1-(1+2*b2*x)^(-0.5))"),
        {"Misra1d",
         1000,
         "A*x/(C+x)",
         [](const Values& b) {
             return Values{b[0], 1.0 / b[1]};
         },
         [](const Values& c) {
             return Values{c[0], 1.0 / c[1]};
         },
         {}},
        custom("MGH09", "b1*(x^2+x*b2)/(x^2+x*b3+b4)"),
        custom("MGH10", "b1*exp(b2/(x+b3))"),
        custom("MGH17", "b1+b2*exp(-x*b4)+b3*exp(-x*b5)"),
        custom("Rat42", "b1/(1+exp(b2-b3*x))"),
        custom("Rat43", "b1/((1+exp(b2-b3*x))^(1/b4))"),
        custom("Roszman1", "b1-b2*x-atan(b3/(x-b4))/3.141592653589793"),
        custom("Kirby2", "(b1+b2*x+b3*x^2)/(1+b4*x+b5*x^2)"),
        custom("Lanczos2", "b1*exp(-b2*x)+b3*exp(-b4*x)+b5*exp(-b6*x)"),
        custom("Lanczos3", "b1*exp(-b2*x)+b3*exp(-b4*x)+b5*exp(-b6*x)"),
        custom("Bennett5", "b1*(b2+x)^(-1/b3)"),
        custom("BoxBOD", "b1*(1-exp(-b2*x))"),
        // Its residuals are rounding noise, so only the parameters are certified usefully.
        custom("Lanczos1", "b1*exp(-b2*x)+b3*exp(-b4*x)+b5*exp(-b6*x)", true),
    };
}

// Significant digits two values share (the log relative error), at most 15.
double SharedDigits(double value, double certified)
{
    if (value == certified)
        return 15.0;
    return std::min(15.0, -std::log10(std::abs(value - certified) / std::abs(certified)));
}

struct FitResult {
    bool completed = false;
    double chisq = 0.0;
    Values parameters, deviations;
};

class GNistReferenceFitTest : public CurveFitFixture,
                              public ::testing::WithParamInterface<ReferenceCase> {
protected:
    // The model of the case with its coefficients ordered as the certified parameters.
    GFunctionModel* MakeModel(const ReferenceCase& c, std::vector<int>& order)
    {
        GFunctionModel* model = m_Build.Set("Fits")->NewFunctionModel("Fit");
        if (c.type == 1000) {
            EXPECT_EQ(ValidateCustomCurveFit(c.text), "") << c.text;
            model->SetCustomModel(c.text);
        } else {
            std::vector<std::string> names;
            model->SetModelType(c.type, 1, 1.0, names);
        }
        // Custom texts name coefficients b1 ... in their own order of appearance.
        for (const std::string& name : model->GetParameterNames())
            order.push_back(name.size() > 1 && name[0] == 'b' ? std::stoi(name.substr(1)) - 1
                                                              : static_cast<int>(order.size()));
        return model;
    }

    FitResult Fit(const ReferenceCase& c, const NistDataset& data, const Values& start)
    {
        std::vector<int> order;
        GFunctionModel* model = MakeModel(c, order);
        Values coefficients(order.size());
        if (c.toCoefficients) {
            coefficients = c.toCoefficients(start);
        } else {
            for (size_t i = 0; i < order.size(); ++i)
                coefficients[i] = start[static_cast<size_t>(order[i])];
        }
        std::vector<int> flags =
            c.flags.empty() ? std::vector<int>(coefficients.size(), 1) : c.flags;
        LevenbergMarquardtFit fit(data.x, data.y, coefficients, flags);
        FitResult result;
        result.completed = fit.Run(*model);
        result.chisq = fit.m_Chisq;
        auto parameters = [&](const Values& a) {
            if (c.toParameters)
                return c.toParameters(a);
            Values b(a.size());
            for (size_t i = 0; i < a.size(); ++i)
                b[static_cast<size_t>(order[i])] = a[i];
            return b;
        };
        result.parameters = parameters(fit.m_A);
        // Deviations of derived parameters by the delta method.
        for (size_t j = 0; j < result.parameters.size(); ++j) {
            Values gradient(fit.m_A.size(), 0.0);
            for (size_t i = 0; i < fit.m_A.size(); ++i) {
                const double h = 1e-7 * std::max(std::abs(fit.m_A[i]), 1e-12);
                Values up = fit.m_A, down = fit.m_A;
                up[i] += h;
                down[i] -= h;
                gradient[i] = (parameters(up)[j] - parameters(down)[j]) / (2 * h);
            }
            double variance = 0.0;
            for (size_t i = 0; i < gradient.size(); ++i)
                for (size_t k = 0; k < gradient.size(); ++k)
                    variance += gradient[i] * fit.Covariance(i, k) * gradient[k];
            result.deviations.push_back(std::sqrt(variance));
        }
        return result;
    }
};

TEST_P(GNistReferenceFitTest, ReachesTheCertifiedValuesFromBothStarts)
{
    const ReferenceCase& c = GetParam();
    const NistDataset data = NistDataset::Read(TestDataFolder() + "/nist-strd/" + c.name + ".dat");
    ASSERT_FALSE(data.x.empty()) << c.name;
    ASSERT_EQ(data.certified.size(), data.start1.size());
    const auto misses = kKnownMisses.find(c.name + (c.type == 1000 ? "" : " built-in"));
    for (int start : {1, 2}) {
        const FitResult result = Fit(c, data, start == 1 ? data.start1 : data.start2);
        ASSERT_TRUE(result.completed) << c.name << " start " << start;
        double leastParameterDigits = 15.0;
        for (size_t i = 0; i < data.certified.size(); ++i)
            leastParameterDigits = std::min(leastParameterDigits,
                                            SharedDigits(result.parameters[i], data.certified[i]));
        const KnownMiss* miss = nullptr;
        if (misses != kKnownMisses.end())
            for (const KnownMiss& m : misses->second)
                if (m.start == start)
                    miss = &m;
        if (miss != nullptr) {
            EXPECT_LT(leastParameterDigits, 6.0) << c.name << " start " << start << " now fits";
            EXPECT_GE(SharedDigits(result.chisq, miss->chisq), 3.0)
                << c.name << " start " << start << " ends at " << result.chisq;
            continue;
        }
        for (size_t i = 0; i < data.certified.size(); ++i) {
            EXPECT_GE(SharedDigits(result.parameters[i], data.certified[i]), 6.0)
                << c.name << " start " << start << " b" << i + 1 << " = " << result.parameters[i]
                << " (chisq " << result.chisq << ")";
            if (!c.parametersOnly) {
                EXPECT_GE(SharedDigits(result.deviations[i], data.deviations[i]), 3.0)
                    << c.name << " start " << start << " deviation of b" << i + 1 << " = "
                    << result.deviations[i];
            }
        }
        if (!c.parametersOnly) {
            EXPECT_GE(SharedDigits(result.chisq, data.residualSumOfSquares), 6.0)
                << c.name << " start " << start;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Nist, GNistReferenceFitTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ReferenceCase>& info) {
                             return info.param.name + (info.param.type == 1000 ? "" : "BuiltIn");
                         });

}  // namespace
