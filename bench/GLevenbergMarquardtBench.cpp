// Curve fits of NIST StRD problems from both certified starts: our Levenberg-Marquardt step
// driven the way the curve fits drive it, and MINPACK's lmder (cminpack) on the same model,
// data and start, timed one after the other in every iteration of the same benchmark.
// The benchmark's time is ours per fit; the counters give lmder's time per fit, the ratio, the
// steps each took (our MarquardtStep calls, lmder's Jacobian evaluations), the time per step
// against lmder's time per Jacobian evaluation, and the significant digits each shares with
// the certified parameters.
#include <cminpack.h>

#include "bench/support/BenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GSource/Data/GFunctionModel.h"
#include "Pace/PACEEngine.h"
#include "bench/support/Seconds.h"
#include "tests/GSource/Math/LevenbergMarquardtFit.h"
#include "tests/GSource/Math/NistDataset.h"
#include "tests/support/TestFolders.h"

namespace {

using Values = std::vector<double>;

// The model value at x and its gradient by the parameters b, for lmder.
using ModelWithGradient = std::function<double(double x, const double* b, double* gradient)>;

// One problem: the custom text (or a built-in type), how its coefficients map to the
// certified parameters, and the same model written out for lmder.
struct Problem {
    std::string name;
    std::string text;  // empty: built-in type
    int type = 1000;
    std::function<Values(const Values&)> toCoefficients;  // empty: the parameters themselves
    std::function<Values(const Values&)> toParameters;
    std::vector<int> flags;  // empty: all fitted
    ModelWithGradient model;
};

const double kRoot2 = std::sqrt(2.0);

std::vector<Problem> Problems()
{
    return {
        {"Misra1a",
         "b1*(1-exp(-b2*x))",
         1000,
         {},
         {},
         {},
         [](double x, const double* b, double* g) {
             const double e = std::exp(-b[1] * x);
             g[0] = 1.0 - e;
             g[1] = b[0] * x * e;
             return b[0] * (1.0 - e);
         }},
        {"Chwirut1",
         "exp(-b1*x)/(b2+b3*x)",
         1000,
         {},
         {},
         {},
         [](double x, const double* b, double* g) {
             const double e = std::exp(-b[0] * x);
             const double d = b[1] + b[2] * x;
             g[0] = -x * e / d;
             g[1] = -e / (d * d);
             g[2] = -x * e / (d * d);
             return e / d;
         }},
        {"MGH09",
         "b1*(x^2+x*b2)/(x^2+x*b3+b4)",
         1000,
         {},
         {},
         {},
         [](double x, const double* b, double* g) {
             const double n = x * x + x * b[1];
             const double d = x * x + x * b[2] + b[3];
             g[0] = n / d;
             g[1] = b[0] * x / d;
             g[2] = -b[0] * n * x / (d * d);
             g[3] = -b[0] * n / (d * d);
             return b[0] * n / d;
         }},
        // Each coefficient may appear once in a custom text, so Eckerle4 is the built-in
        // Gaussian A*exp(-(x-B)^2/C^2)+D with D held at 0.
        {"Eckerle4",
         "",
         16,
         [](const Values& b) {
             return Values{b[0] / b[1], b[2], kRoot2 * b[1], 0.0};
         },
         [](const Values& c) {
             return Values{c[0] * c[2] / kRoot2, c[2] / kRoot2, c[1]};
         },
         {1, 1, 1, 0},
         [](double x, const double* b, double* g) {
             const double u = (x - b[2]) / b[1];
             const double e = std::exp(-0.5 * u * u);
             g[0] = e / b[1];
             g[1] = b[0] / (b[1] * b[1]) * e * (u * u - 1.0);
             g[2] = b[0] / b[1] * e * u / b[1];
             return b[0] / b[1] * e;
         }},
        {"Rat43",
         "b1/((1+exp(b2-b3*x))^(1/b4))",
         1000,
         {},
         {},
         {},
         [](double x, const double* b, double* g) {
             const double e = std::exp(b[1] - b[2] * x);
             const double p = 1.0 + e;
             const double f = std::pow(p, -1.0 / b[3]);
             const double inner = b[0] * (-1.0 / b[3]) * f / p * e;
             g[0] = f;
             g[1] = inner;
             g[2] = -x * inner;
             g[3] = b[0] * f * std::log(p) / (b[3] * b[3]);
             return b[0] * f;
         }},
        {"Bennett5",
         "b1*(b2+x)^(-1/b3)",
         1000,
         {},
         {},
         {},
         [](double x, const double* b, double* g) {
             const double q = b[1] + x;
             const double f = std::pow(q, -1.0 / b[2]);
             g[0] = f;
             g[1] = b[0] * (-1.0 / b[2]) * f / q;
             g[2] = b[0] * f * std::log(q) / (b[2] * b[2]);
             return b[0] * f;
         }},
    };
}

// Significant digits two values share, at most 15.
double SharedDigits(double value, double certified)
{
    if (value == certified)
        return 15.0;
    const double digits = -std::log10(std::abs(value - certified) / std::abs(certified));
    return std::isnan(digits) ? 0.0 : std::min(15.0, digits);
}

double LeastSharedDigits(const Values& parameters, const Values& certified)
{
    double least = 15.0;
    for (size_t i = 0; i < certified.size() && i < parameters.size(); ++i)
        least = std::min(least, SharedDigits(parameters[i], certified[i]));
    return parameters.size() < certified.size() ? 0.0 : least;
}

// Our fit: a function model of the problem and the fitting arrays at the start.
struct OurFit {
    const Problem& problem;
    const NistDataset& data;
    GFunctionModel model;
    Values coefficients;
    std::vector<int> flags;
    Values parameters;
    int steps = 0;

    OurFit(const Problem& p, const NistDataset& d, const Values& start) : problem(p), data(d)
    {
        if (p.type == 1000) {
            model.SetCustomModel(p.text);
        } else {
            std::vector<std::string> names;
            model.SetModelType(p.type, 1, 1.0, names);
        }
        coefficients = p.toCoefficients ? p.toCoefficients(start) : start;
        flags = p.flags.empty() ? std::vector<int>(coefficients.size(), 1) : p.flags;
    }

    void Run()
    {
        LevenbergMarquardtFit fit(data.x, data.y, coefficients, flags);
        fit.Run(model);
        steps = fit.m_Steps;
        parameters = problem.toParameters ? problem.toParameters(fit.m_A) : fit.m_A;
    }
};

// lmder on the same model: residuals model - y and their Jacobian, column by column.
struct LmderFit {
    const Problem& problem;
    const NistDataset& data;
    Values start, parameters;
    int njev = 0;

    static int Residuals(void* p, int m, int n, const double* b, double* fvec, double* fjac,
                         int ldfjac, int iflag)
    {
        const auto* fit = static_cast<const LmderFit*>(p);
        double gradient[8];
        for (int i = 0; i < m; ++i) {
            const auto row = static_cast<size_t>(i);
            const double value = fit->problem.model(fit->data.x[row], b, gradient);
            if (iflag == 1)
                fvec[i] = value - fit->data.y[row];
            else
                for (int j = 0; j < n; ++j)
                    fjac[i + j * ldfjac] = gradient[j];
        }
        return 0;
    }

    void Run()
    {
        const int m = static_cast<int>(data.x.size());
        const int n = static_cast<int>(start.size());
        Values fvec(static_cast<size_t>(m)), fjac(static_cast<size_t>(m) * n), diag(n), qtf(n),
            wa1(n), wa2(n), wa3(n), wa4(static_cast<size_t>(m));
        std::vector<int> ipvt(static_cast<size_t>(n));
        parameters = start;
        int nfev = 0;
        lmder(Residuals, this, m, n, parameters.data(), fvec.data(), fjac.data(), m, 1e-15, 1e-15,
              0.0, 5000, diag.data(), 1, 100.0, 0, &nfev, &njev, ipvt.data(), qtf.data(),
              wa1.data(), wa2.data(), wa3.data(), wa4.data());
    }
};

void BM_FitBesideLmder(benchmark::State& state, const Problem& problem, int startNumber)
{
    PACE::Engine engine;  // parses custom models
    const NistDataset data =
        NistDataset::Read(TestDataFolder() + "/nist-strd/" + problem.name + ".dat");
    if (data.x.empty()) {
        state.SkipWithError("the data set could not be read");
        return;
    }
    const Values& start = startNumber == 1 ? data.start1 : data.start2;
    OurFit ours(problem, data, start);
    LmderFit theirs{problem, data, start, {}, 0};
    double ourSeconds = 0.0;
    double theirSeconds = 0.0;
    for (auto _ : state) {
        auto from = std::chrono::steady_clock::now();
        ours.Run();
        const double our = SecondsSince(from);
        benchmark::DoNotOptimize(ours.parameters.data());
        from = std::chrono::steady_clock::now();
        theirs.Run();
        theirSeconds += SecondsSince(from);
        benchmark::DoNotOptimize(theirs.parameters.data());
        ourSeconds += our;
        state.SetIterationTime(our);
    }
    const double fits = static_cast<double>(state.iterations());
    const double ourStep = ourSeconds / fits / std::max(ours.steps, 1);
    const double theirStep = theirSeconds / fits / std::max(theirs.njev, 1);
    state.counters["lmder_ms"] = 1e3 * theirSeconds / fits;
    state.counters["ratio"] = ourSeconds / theirSeconds;
    state.counters["steps"] = ours.steps;
    state.counters["lmder_jacobians"] = theirs.njev;
    state.counters["step_us"] = 1e6 * ourStep;
    state.counters["lmder_jacobian_us"] = 1e6 * theirStep;
    state.counters["step_ratio"] = ourStep / theirStep;
    state.counters["digits"] = LeastSharedDigits(ours.parameters, data.certified);
    state.counters["lmder_digits"] = LeastSharedDigits(theirs.parameters, data.certified);
}

const bool kRegistered = [] {
    static const std::vector<Problem> problems = Problems();
    for (const Problem& problem : problems)
        for (int start : {1, 2})
            benchmark::RegisterBenchmark(
                ("BM_FitBesideLmder/" + problem.name + "/start" + std::to_string(start)).c_str(),
                [&problem, start](benchmark::State& state) {
                    BM_FitBesideLmder(state, problem, start);
                })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

TABULIX_BENCHMARK_MAIN()
