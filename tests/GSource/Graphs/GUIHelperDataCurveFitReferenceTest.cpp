// Whole fits of the NIST StRD nonlinear-regression problems through the fit box: the file's
// points as the trace, the range over every x, the automatic method from each certified start,
// the random sequence started afresh. Every certified parameter must come out to 6 significant
// digits, its standard deviation to 3 and the fit error to the certified residual standard
// deviation; exponential terms are compared in the order of their rates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/GSource/Graphs/CurveFitBoxFixture.h"
#include "tests/GSource/Math/NistDataset.h"
#include "tests/support/SharedDigits.h"
#include "tests/support/TestFolders.h"

namespace {

using Values = std::vector<double>;

struct ReferenceFit {
    std::string name;
    std::string text;  // a custom model naming its coefficients b1, b2, ...; empty: type 13
    // The exponential terms' (amplitude, rate) parameter indices, ordered by rate before
    // comparing.
    std::vector<std::pair<int, int>> terms;
    double parameterDigits = 6.0;
    bool residualIsNoise = false;    // only the parameters are compared
    double residualSumDigits = 0.0;  // also the residual sum to this many digits
};

void PrintTo(const ReferenceFit& c, std::ostream* out) { *out << c.name; }

std::vector<ReferenceFit> Cases()
{
    const std::vector<std::pair<int, int>> lanczos = {{0, 1}, {2, 3}, {4, 5}};
    const std::string lanczosText = "b1*exp(-b2*x)+b3*exp(-b4*x)+b5*exp(-b6*x)";
    return {
        {"Misra1a", "b1*(1-exp(-b2*x))", {}},
        {"Misra1b", "b1*(1-(1+b2*x/2)^(-2))", {}},
        {"Misra1c", "b1*(1-(1+2*b2*x)^(-0.5))", {}},
        {"Chwirut1", "exp(-b1*x)/(b2+b3*x)", {}},
        {"Chwirut2", "exp(-b1*x)/(b2+b3*x)", {}},
        {"DanWood", "b1*x^b2", {}},
        {"Kirby2", "(b1+b2*x+b3*x^2)/(1+b4*x+b5*x^2)", {}},
        {"MGH09", "b1*(x^2+x*b2)/(x^2+x*b3+b4)", {}},
        {"MGH10", "b1*exp(b2/(x+b3))", {}},
        {"MGH17", "b1+b2*exp(-b4*x)+b3*exp(-b5*x)", {{1, 3}, {2, 4}}},
        {"Lanczos1", lanczosText, lanczos, 6.0, true},
        {"Lanczos2", lanczosText, lanczos},
        // Its chi-square is flat to rounding near the minimum.
        {"Lanczos3", lanczosText, lanczos, 5.0, false, 10.0},
        {"Bennett5", "b1*(b2+x)^(-1/b3)", {}},
        {"Rat42", "b1/(1+exp(b2-b3*x))", {}},
        {"Rat43", "b1/((1+exp(b2-b3*x))^(1/b4))", {}},
        {"BoxBOD", "b1*(1-exp(-b2*x))", {}},
        // The inverse exponential A(1 - exp(-Cx)) + B with B held at 0.
        {"Misra1a", "", {}},
        {"BoxBOD", "", {}},
    };
}

// Parameters and deviations with the exponential terms in the order of their rates.
void OrderTerms(const std::vector<std::pair<int, int>>& terms, Values& p, Values& d)
{
    std::vector<std::pair<int, int>> sorted = terms;
    std::sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) {
        return p[static_cast<std::size_t>(a.second)] < p[static_cast<std::size_t>(b.second)];
    });
    const Values p0 = p;
    const Values d0 = d;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        for (int k : {0, 1}) {
            const auto to = static_cast<std::size_t>(k == 0 ? terms[i].first : terms[i].second);
            const auto from = static_cast<std::size_t>(k == 0 ? sorted[i].first : sorted[i].second);
            p[to] = p0[from];
            d[to] = d0[from];
        }
    }
}

}  // namespace

class GUIHelperDataCurveFitReferenceTest : public CurveFitBoxFixture,
                                           public ::testing::WithParamInterface<ReferenceFit> {};

TEST_P(GUIHelperDataCurveFitReferenceTest, TheWholeFitReachesTheCertifiedValues)
{
    const ReferenceFit& c = GetParam();
    const NistDataset data = NistDataset::Read(TestDataFolder() + "/nist-strd/" + c.name + ".dat");
    ASSERT_FALSE(data.x.empty());
    std::vector<Cell> x(data.x.begin(), data.x.end());
    std::vector<Cell> y(data.y.begin(), data.y.end());
    SetData(x, y);
    const auto [low, high] = std::minmax_element(data.x.begin(), data.x.end());
    const std::size_t n = data.x.size();
    const std::size_t p = data.certified.size();
    for (int start : {1, 2}) {
        SCOPED_TRACE("start " + std::to_string(start));
        const Values& b = start == 1 ? data.start1 : data.start2;
        // Which certified parameter each coefficient is (-1: held).
        std::vector<int> order;
        GFunctionModel* model = NewModel([&](GFunctionModel* m) {
            if (c.text.empty()) {
                std::vector<std::string> names;
                m->SetModelType(GFunctionModel::kInverseExponent, 1, 1.0, names);
                m->SetCoefficients({b[0], 0.0, b[1]});
                m->SetFitFlags({1, 0, 1});
                order = {0, -1, 1};
                return;
            }
            m->SetCustomModel(c.text);
            Values a;
            for (const std::string& name : m->GetParameterNames()) {
                order.push_back(std::stoi(name.substr(1)) - 1);
                a.push_back(b[static_cast<std::size_t>(order.back())]);
            }
            m->SetCoefficients(a);
        });
        ASSERT_NE(model, nullptr);
        GUIHelperDataCurveFit* box =
            NewFitBox(model, GUIHelperDataCurveFit::kAutomaticFit, *low, *high);
        ASSERT_TRUE(box->IsFitValid()) << model->GetFitErrorCode();
        const Values a = model->GetCoefficients();
        const Values u = model->GetUncertainties();
        Values parameters(p);
        Values deviations(p);
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (order[i] < 0) {
                EXPECT_EQ(a[i], 0.0);  // held
                EXPECT_EQ(u[i], 0.0);
                continue;
            }
            parameters[static_cast<std::size_t>(order[i])] = a[i];
            deviations[static_cast<std::size_t>(order[i])] = u[i];
        }
        OrderTerms(c.terms, parameters, deviations);
        for (std::size_t i = 0; i < p; ++i) {
            EXPECT_GE(SharedDigits(parameters[i], data.certified[i]), c.parameterDigits)
                << "b" << i + 1 << " = " << parameters[i];
            if (!c.residualIsNoise) {
                EXPECT_GE(SharedDigits(deviations[i], data.deviations[i]), 3.0)
                    << "deviation of b" << i + 1 << " = " << deviations[i];
            }
        }
        if (c.residualIsNoise)
            continue;
        // The fit error divides by the points less every coefficient of the model, held ones
        // too.
        const double dof = static_cast<double>(n - a.size());
        EXPECT_GE(SharedDigits(box->GetFitError(), std::sqrt(data.residualSumOfSquares / dof)), 6.0)
            << box->GetFitError();
        if (c.residualSumDigits > 0.0) {
            const double sum = box->GetFitError() * box->GetFitError() * dof;
            EXPECT_GE(SharedDigits(sum, data.residualSumOfSquares), c.residualSumDigits) << sum;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Nist, GUIHelperDataCurveFitReferenceTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ReferenceFit>& info) {
                             return info.param.name + (info.param.text.empty() ? "Type13" : "");
                         });
