// One curve fit of NIST's Chwirut1 (214 points) as the custom model exp(-A*x)/(B+C*x) from the
// first certified start: our Levenberg-Marquardt step driven the way the curve fits drive it,
// beside MINPACK's lmder (cminpack) on the same data and model in the same run. Both results
// are checked against the certified parameters, so the two times compare equal work.
#include <cminpack.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GSource/Math/GFunctionModel.h"
#include "Pace/PACEEngine.h"
#include "tests/GSource/Math/LevenbergMarquardtFit.h"
#include "tests/GSource/Math/NistDataset.h"

namespace {

const NistDataset& Chwirut1()
{
    static const NistDataset data =
        NistDataset::Read(std::string(TABULIX_TEST_DATA_DIR) + "/nist-strd/Chwirut1.dat");
    return data;
}

// True when every parameter shares 6 significant digits with its certified value.
bool MatchesCertified(const std::vector<double>& b)
{
    const NistDataset& data = Chwirut1();
    if (data.certified.size() != b.size())
        return false;
    for (size_t i = 0; i < b.size(); ++i)
        if (std::abs(b[i] - data.certified[i]) > 1e-6 * std::abs(data.certified[i]))
            return false;
    return true;
}

void BM_MarquardtStepChwirut1(benchmark::State& state)
{
    const NistDataset& data = Chwirut1();
    PACE::Engine engine;  // parses the custom model
    GFunctionModel model;
    model.SetCustomModel("exp(-A*x)/(B+C*x)");
    std::vector<double> result;
    for (auto _ : state) {
        LevenbergMarquardtFit fit(data.x, data.y, data.start1, {1, 1, 1});
        fit.Run(model);
        result = fit.m_A;
        benchmark::DoNotOptimize(result.data());
    }
    if (!MatchesCertified(result))
        state.SkipWithError("the fit missed the certified values");
}

// Residuals model - y and their Jacobian for lmder.
int ChwirutResiduals(void* p, int m, int, const double* b, double* fvec, double* fjac, int ldfjac,
                     int iflag)
{
    const auto* data = static_cast<const NistDataset*>(p);
    for (int i = 0; i < m; ++i) {
        const double x = data->x[static_cast<size_t>(i)];
        const double e = std::exp(-b[0] * x);
        const double d = b[1] + b[2] * x;
        if (iflag == 1) {
            fvec[i] = e / d - data->y[static_cast<size_t>(i)];
        } else {
            fjac[i] = -x * e / d;
            fjac[i + ldfjac] = -e / (d * d);
            fjac[i + 2 * ldfjac] = -x * e / (d * d);
        }
    }
    return 0;
}

void BM_MinpackLmderChwirut1(benchmark::State& state)
{
    const NistDataset& data = Chwirut1();
    const int m = static_cast<int>(data.x.size());
    const int n = 3;
    std::vector<double> b, fvec(m), fjac(static_cast<size_t>(m) * n), diag(n), qtf(n), wa1(n),
        wa2(n), wa3(n), wa4(m);
    std::vector<int> ipvt(n);
    for (auto _ : state) {
        b = data.start1;
        int nfev = 0;
        int njev = 0;
        lmder(ChwirutResiduals, const_cast<NistDataset*>(&data), m, n, b.data(), fvec.data(),
              fjac.data(), m, 1e-15, 1e-15, 0.0, 5000, diag.data(), 1, 100.0, 0, &nfev, &njev,
              ipvt.data(), qtf.data(), wa1.data(), wa2.data(), wa3.data(), wa4.data());
        benchmark::DoNotOptimize(b.data());
    }
    if (!MatchesCertified(b))
        state.SkipWithError("lmder missed the certified values");
}

}  // namespace

BENCHMARK(BM_MarquardtStepChwirut1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MinpackLmderChwirut1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
