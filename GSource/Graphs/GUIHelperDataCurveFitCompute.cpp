// GUIHelperDataCurveFit: the fit itself. Which points are fitted, the linear regression, the
// Levenberg-Marquardt driver with its stop rules, the search for starting coefficients, the
// sine pre-fit, the error of a manual fit and the coefficient uncertainties.
#include <algorithm>
#include <cmath>
#include <limits>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GRandom.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Graphs/GCurveFitStorage.h"
#include "GSource/Graphs/GUIGraph.h"
#include "GSource/Graphs/GUIHelperDataCurveFit.h"
#include "GSource/Math/GAngleUnitScope.h"
#include "GSource/Math/GFFT.h"
#include "GSource/Math/GLinearRegression.h"
#include "GSource/Math/GNumericalMethods.h"
#include "Resources/StringIDs.h"

namespace {

constexpr double kExactFit = 1e-26;  // a chi-square this small is a perfect fit
// Two fit errors this close, relative to their size, are one error rounded two ways.
constexpr double kSameError = 1e-9;
constexpr double kNoChiSquare = 1e30;  // the chi-square before the first step
// The final loop has converged after this many accepted steps in a row that each cut the
// chi-square by less than this share of it, or once lambda exceeds its limit (no step in any
// direction lowers the chi-square any more).
constexpr int kSmallCutsToConverge = 5;
constexpr double kSmallCut = 1e-14;
constexpr double kLambdaLimit = 1e20;
// The guess search: candidates, the sample they are tried on, and each trial's stop rules.
constexpr int kRandomCandidates = 200;
constexpr std::size_t kSampleSize = 200;
constexpr int kTrialSteps = 15;
constexpr double kTrialGain = 0.98;
constexpr int kTrialStall = 7;
constexpr int kSineSteps = 30;
constexpr double kSineStartChiSquare = 1e6;
constexpr double kLowestFrequency = 1e-6;
constexpr double kDefaultFrequency = 1e-4;
constexpr double kLargeX = 10.0;
constexpr double kPi = 3.14159265358979323846;

bool DocumentUsesRadians()
{
    GApplicationBrain* brain = GetApplicationBrain();
    GDocument* document = brain != nullptr ? brain->GetDocument() : nullptr;
    return document == nullptr || document->GetRadians();
}

// The model's fit flags, one per coefficient (a missing flag fits its coefficient).
std::vector<int> FitFlagsFor(const GFunctionModel& model, std::size_t count)
{
    std::vector<int> flags = model.GetFitFlags();
    flags.resize(count, 1);
    return flags;
}

}  // namespace

// ---- Compute ----

void GUIHelperDataCurveFit::Compute()
{
    RequestWaitCursor();
    m_bFitValid = false;
    if (m_nFunctionID == 0)
        return;
    GFunctionModel* model = GetFunctionModel();
    GUIGraph* graph = GetOwnerGraph();
    if (model == nullptr || graph == nullptr || !model->IsModelReady())
        return;
    model->SetFitErrorCode(GFunctionModel::kFitNoError);
    std::vector<double> x;
    std::vector<double> y;
    CollectFitData(graph, x, y);
    ResetBadCoefficients();
    const bool marquardt = m_nFitMethod == kAutomaticFit && !IsLinearFit();
    if (m_nFitMethod == kAutomaticFit)
        m_bFitValid = IsLinearFit() ? FitLinear(x, y) : FitMarquardt(x, y);
    else if (m_nFitMethod == kManualFit)
        m_bFitValid = ComputeManualError(x, y);
    if (!marquardt)
        m_bErrorOfAutomaticFit = false;
    SetTextLines(BuildResultLines());
    if (m_nColumnID != 0)
        FillFittedColumn();
    RebuildContent(true);
    Broadcast(GTempMsg::kObjectChanged, this);
}

void GUIHelperDataCurveFit::CollectFitData(GUIGraph* graph, std::vector<double>& x,
                                           std::vector<double>& y) const
{
    if (graph == nullptr)
        return;
    x.clear();
    y.clear();
    GApplicationBrain* brain = GetApplicationBrain();
    GDataWorld* world = brain != nullptr ? brain->GetDataWorld() : nullptr;
    if (world == nullptr)
        return;
    const int32_t base = graph->GetBaseColumnForTrace(m_nTraceColumnID);
    const GXYPoints points =
        world->GetXYPointsInXRange(base, m_nTraceColumnID, m_dRangeMin, m_dRangeMax);
    const GFunctionModel* model = GetFunctionModel();
    const int32_t skip = model != nullptr ? model->GetInvalidDataFlags() : 0;
    for (const GXYPoint& p : points) {
        if ((skip & GFunctionModel::kSkipZeroX) != 0 && p.first == 0.0)
            continue;
        if ((skip & GFunctionModel::kSkipNegativeX) != 0 && p.first < 0.0)
            continue;
        x.push_back(p.first);
        y.push_back(p.second);
    }
}

void GUIHelperDataCurveFit::ResetBadCoefficients()
{
    if (GFunctionModel* model = GetFunctionModel())
        model->ReplaceNonFiniteCoefficients();
}

// ---- Linear and manual ----

bool GUIHelperDataCurveFit::FitLinear(const std::vector<double>& x, const std::vector<double>& y)
{
    GFunctionModel* model = GetFunctionModel();
    if (model == nullptr)
        return false;
    if (x.size() < 2) {
        model->SetFitErrorCode(GFunctionModel::kFitTooFewPoints);
        return false;
    }
    double slope = 0.0;
    double intercept = 0.0;
    const int result = LinearFitXY(x, y, &slope, &intercept, &m_dCorrelation, &m_dStdDevSlope,
                                   &m_dStdDevIntercept);
    // Points that share one x have no line through them: nothing to draw or show.
    if (result == GStringID::kVerticalLineMessage) {
        model->SetFitErrorCode(GFunctionModel::kFitDivideByZero);
        return false;
    }
    model->SetCoefficients({slope, intercept});
    return true;
}

bool GUIHelperDataCurveFit::ComputeManualError(const std::vector<double>& x,
                                               const std::vector<double>& y)
{
    m_dFitError = 0.0;
    GFunctionModel* model = GetFunctionModel();
    if (model == nullptr)
        return false;
    const std::size_t n = x.size();
    if (n < 2) {
        model->SetFitErrorCode(GFunctionModel::kFitTooFewPoints);
        return false;
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double f = model->Evaluate(x[i]);
        if (f == std::numeric_limits<double>::infinity())
            continue;
        sum += (y[i] - f) * (y[i] - f);
    }
    const std::size_t k = static_cast<std::size_t>(model->GetNumCoefficients());
    m_dFitError = k < n ? std::sqrt(sum / static_cast<double>(n - k)) : std::sqrt(sum);
    return true;
}

// ---- Levenberg-Marquardt ----

void GUIHelperDataCurveFit::AllocateFitStorage(int n, int ma)
{
    FreeFitStorage();
    m_pFitStorage = std::make_unique<GCurveFitStorage>(n, ma);
}

void GUIHelperDataCurveFit::FreeFitStorage() { m_pFitStorage.reset(); }

bool GUIHelperDataCurveFit::FitMarquardt(const std::vector<double>& x, const std::vector<double>& y)
{
    GFunctionModel* model = GetFunctionModel();
    if (model == nullptr)
        return false;
    const int n = static_cast<int>(x.size());
    if (n <= 1) {
        model->SetFitErrorCode(GFunctionModel::kFitTooFewPoints);
        return false;
    }
    // The trigonometric models take the document's angle unit from here, not once per point.
    const GAngleUnitScope angleUnit;
    std::vector<double> a = model->GetCoefficients();
    const int ma = static_cast<int>(a.size());
    const std::vector<int> ia = FitFlagsFor(*model, a.size());
    // Coefficients that already are the fit of these points (a fit computed again after Undo
    // or on opening the document) are kept to the last bit: a new guess search would start
    // from other random candidates and end a few units in the last place away.
    const bool alreadyFitted = IsConvergedFit(x, y, a, ia);
    // Coefficients where the last fit of these points stopped short of converging stay, with
    // their error and uncertainties, and so does what the box says of them.
    if (!alreadyFitted && IsWhereTheLastFitStopped(x, y, a, ia)) {
        model->SetFitErrorCode(GFunctionModel::kFitNotConverging);
        return false;
    }
    if (!alreadyFitted)
        FindStartingGuesses(x, y, a);
    // A failed trial of the search leaves its code on the model; the final fit starts clean.
    model->SetFitErrorCode(GFunctionModel::kFitNoError);

    AllocateFitStorage(n, ma);
    double chisq = kNoChiSquare;
    bool failed = false;
    bool converged = true;
    if (alreadyFitted) {
        // Only the chi-square and the curvature at the kept coefficients, for the error and
        // the uncertainties below.
        double lambda = -1.0;
        GCurveFitStorage& s = *m_pFitStorage;
        failed = MarquardtStep(x.data(), y.data(), s.Sig(), n, a.data(), ia.data(), ma, s.Covar(),
                               s.Alpha(), &chisq, model, &lambda, s.ATry(), s.Beta(), s.Da(),
                               s.OneDa()) == 0;
    } else {
        converged = IterateMarquardt(x, y, a, ia, chisq, failed);
        // A sine's phase is brought within half a turn, and the fit finished from there: the
        // folded phase is off by the rounding of the turns taken away, and coefficients that
        // are not a converged fit would be fitted anew, a few units in the last place away,
        // after Undo or on opening the document.
        // A fit that did not converge is folded only: fitting it on from there changes nothing
        // of what the user is told.
        if (!failed && FoldSinePhase(a) && converged)
            converged = IterateMarquardt(x, y, a, ia, chisq, failed);
    }
    model->SetCoefficients(a);
    const double share = n > ma ? 1.0 / static_cast<double>(n - ma) : 1.0;
    m_dFitError = std::sqrt(chisq * share);
    if (!failed) {
        GCurveFitStorage& s = *m_pFitStorage;
        double lambda = 0.0;
        MarquardtStep(x.data(), y.data(), s.Sig(), n, a.data(), ia.data(), ma, s.Covar(), s.Alpha(),
                      &chisq, model, &lambda, s.ATry(), s.Beta(), s.Da(), s.OneDa());
        // Scaled by the residual per degree of freedom of the coefficients actually fitted.
        const int fitted = static_cast<int>(
            std::count_if(ia.begin(), ia.end(), [](int flag) { return flag != 0; }));
        const double scale =
            n - fitted > 0 ? std::sqrt(chisq / static_cast<double>(n - fitted)) : 1.0;
        std::vector<double> uncertainties(a.size(), 0.0);
        for (int i = 0; i < ma; ++i)
            if (ia[static_cast<std::size_t>(i)] != 0)
                uncertainties[static_cast<std::size_t>(i)] =
                    std::sqrt(std::abs(s.Covar()[i][i])) * scale;
        model->SetUncertainties(uncertainties);
    }
    FreeFitStorage();
    // After a failed step the error is not that of the coefficients reached: a fit again
    // searches anew.
    m_bErrorOfAutomaticFit = !failed;
    if (failed)
        return false;
    if (!converged) {
        model->SetFitErrorCode(GFunctionModel::kFitNotConverging);
        return false;
    }
    return true;
}

bool GUIHelperDataCurveFit::IterateMarquardt(const std::vector<double>& x,
                                             const std::vector<double>& y, std::vector<double>& a,
                                             const std::vector<int>& ia, double& chisq,
                                             bool& failed)
{
    const FitLoopEnd end = RunFinalLoop(x, y, a, ia, chisq, false);
    failed = end == FitLoopEnd::kFailedStep;
    return end == FitLoopEnd::kConverged;
}

GUIHelperDataCurveFit::FitLoopEnd
GUIHelperDataCurveFit::RunFinalLoop(const std::vector<double>& x, const std::vector<double>& y,
                                    std::vector<double>& a, const std::vector<int>& ia,
                                    double& chisq, bool untilRealCut)
{
    GFunctionModel* model = GetFunctionModel();
    GCurveFitStorage& s = *m_pFitStorage;
    const int n = static_cast<int>(x.size());
    const int ma = static_cast<int>(a.size());
    const int limit = std::min(m_nFitStepLimit, kMaxFitSteps);
    const int resetMode = model->GetLambdaResetMode();
    double lambda = -1.0;
    int smallCuts = 0;
    chisq = kNoChiSquare;
    for (int step = 0; step < limit;) {
        const bool first = lambda < 0.0;
        const double before = chisq;
        if (MarquardtStep(x.data(), y.data(), s.Sig(), n, a.data(), ia.data(), ma, s.Covar(),
                          s.Alpha(), &chisq, model, &lambda, s.ATry(), s.Beta(), s.Da(),
                          s.OneDa()) == 0)
            return FitLoopEnd::kFailedStep;
        ++step;
        if (chisq <= kExactFit)
            return FitLoopEnd::kConverged;
        if (!first && chisq < before) {
            if (before - chisq < kSmallCut * before) {
                if (++smallCuts >= kSmallCutsToConverge)
                    return FitLoopEnd::kConverged;
            } else if (untilRealCut) {
                return FitLoopEnd::kRealCut;
            } else {
                smallCuts = 0;
            }
        }
        // No step in any direction lowers the chi-square any more: the end, but a fit only
        // where there is a chi-square (coefficients whose chi-square overflows, and that no
        // step brought down, are none).
        if (lambda > kLambdaLimit)
            return std::isfinite(chisq) ? FitLoopEnd::kConverged : FitLoopEnd::kStepLimit;
        if (resetMode != 0)
            ResetLambdaIfStuck(resetMode, step, limit, lambda);
    }
    return FitLoopEnd::kStepLimit;
}

bool GUIHelperDataCurveFit::IsConvergedFit(const std::vector<double>& x,
                                           const std::vector<double>& y,
                                           const std::vector<double>& a, const std::vector<int>& ia)
{
    GFunctionModel* model = GetFunctionModel();
    const int n = static_cast<int>(x.size());
    const int ma = static_cast<int>(a.size());
    if (model == nullptr || n <= 1 || ma == 0)
        return false;
    // The final loop, from the coefficients as they stand: they are a fit when it stops there
    // without one step that lowers the chi-square by more than rounding. New coefficients fail
    // at the first real step, after a step or two.
    AllocateFitStorage(n, ma);
    std::vector<double> trial = a;
    double chisq = kNoChiSquare;
    const bool fitted = RunFinalLoop(x, y, trial, ia, chisq, true) == FitLoopEnd::kConverged;
    FreeFitStorage();
    model->SetFitErrorCode(GFunctionModel::kFitNoError);
    return fitted;
}

bool GUIHelperDataCurveFit::IsWhereTheLastFitStopped(const std::vector<double>& x,
                                                     const std::vector<double>& y,
                                                     const std::vector<double>& a,
                                                     const std::vector<int>& ia)
{
    GFunctionModel* model = GetFunctionModel();
    const int n = static_cast<int>(x.size());
    const int ma = static_cast<int>(a.size());
    if (!m_bErrorOfAutomaticFit || model == nullptr || n <= 1 || ma == 0 ||
        !std::isfinite(m_dFitError))
        return false;
    // The error of these coefficients on these points, as the fit computes it.
    AllocateFitStorage(n, ma);
    GCurveFitStorage& s = *m_pFitStorage;
    std::vector<double> trial = a;
    double chisq = kNoChiSquare;
    double lambda = -1.0;
    const bool evaluated = MarquardtStep(x.data(), y.data(), s.Sig(), n, trial.data(), ia.data(),
                                         ma, s.Covar(), s.Alpha(), &chisq, model, &lambda, s.ATry(),
                                         s.Beta(), s.Da(), s.OneDa()) != 0;
    FreeFitStorage();
    model->SetFitErrorCode(GFunctionModel::kFitNoError);
    if (!evaluated)
        return false;
    const double share = n > ma ? 1.0 / static_cast<double>(n - ma) : 1.0;
    const double error = std::sqrt(chisq * share);
    // Equal but for the rounding of a sine's phase brought within half a turn after the fit;
    // other points, or other coefficients, give another error.
    return std::abs(error - m_dFitError) <= kSameError * m_dFitError;
}

bool GUIHelperDataCurveFit::FoldSinePhase(std::vector<double>& a)
{
    GFunctionModel* model = GetFunctionModel();
    if (model == nullptr || model->GetModelType() != GFunctionModel::kSine)
        return false;
    model->SetCoefficients(a);
    model->NormalizeSinePhase(DocumentUsesRadians());
    const std::vector<double> folded = model->GetCoefficients();
    if (folded == a)
        return false;
    a = folded;
    return true;
}

void GUIHelperDataCurveFit::ResetLambdaIfStuck(int mode, int iteration, int, double& lambda)
{
    if (mode == 1 && iteration % 100 == 0 && (lambda < 1e-30 || lambda > 1e30))
        lambda = 0.001;
}

// ---- Starting guesses ----

bool GUIHelperDataCurveFit::FindStartingGuesses(const std::vector<double>& x,
                                                const std::vector<double>& y,
                                                std::vector<double>& a)
{
    GFunctionModel* model = GetFunctionModel();
    if (model == nullptr || x.empty())
        return true;
    const std::size_t n = x.size();
    const int ma = static_cast<int>(a.size());
    const std::vector<int> ia = FitFlagsFor(*model, a.size());
    const double xSpan = std::abs(x.front() - x.back());
    const double ySpan = std::abs(y.front() - y.back());

    std::vector<double> sx;
    std::vector<double> sy;
    const std::size_t step = n > kSampleSize ? n / kSampleSize : 1;
    const std::size_t m = n > kSampleSize ? kSampleSize : n;
    for (std::size_t i = 0; i < m; ++i) {
        sx.push_back(x[i * step]);
        sy.push_back(y[i * step]);
    }

    // Held coefficients keep the model's values in every candidate.
    const std::vector<double> modelValues = a;
    auto keepHeld = [&](std::vector<double>& candidate) {
        for (std::size_t i = 0; i < candidate.size(); ++i)
            if (ia[i] == 0)
                candidate[i] = modelValues[i];
    };
    std::vector<std::vector<double>> candidates;
    MakeRandomCandidates(kRandomCandidates, ma, xSpan, ySpan, candidates);
    for (std::vector<double>& candidate : candidates)
        keepHeld(candidate);
    if (model->GetModelType() == GFunctionModel::kSine && ma == 4) {
        std::vector<double> sine = a;
        if (ia[0] != 0)
            sine[0] = ySpan / 2.0;
        PrefitSine(sx, sy, sine, ia);
        candidates.push_back(sine);
    }
    candidates.push_back(a);
    ScaleGuessForLargeX(sx, a);
    candidates.push_back(a);

    AllocateFitStorage(static_cast<int>(m), ma);
    double best = kNoChiSquare;
    std::vector<double> winner = a;
    bool allSucceeded = true;
    for (const std::vector<double>& candidate : candidates) {
        std::vector<double> trial = candidate;
        const double chisq = RunTrial(sx, sy, trial, ia);
        if (std::isinf(chisq))
            allSucceeded = false;
        if (best > std::abs(chisq)) {
            best = std::abs(chisq);
            winner = trial;
        }
    }
    a = winner;
    FreeFitStorage();
    return allSucceeded;
}

double GUIHelperDataCurveFit::RunTrial(const std::vector<double>& x, const std::vector<double>& y,
                                       std::vector<double>& trial, const std::vector<int>& ia)
{
    GFunctionModel* model = GetFunctionModel();
    GCurveFitStorage& s = *m_pFitStorage;
    const int n = static_cast<int>(x.size());
    const int ma = static_cast<int>(trial.size());
    double chisq = kNoChiSquare;
    double previous = kNoChiSquare;
    double lambda = -1.0;
    int stall = 0;
    for (int steps = 0; chisq > kExactFit && steps < kTrialSteps; ++steps) {
        // A failed step leaves a partial sum: the trial cannot win.
        if (MarquardtStep(x.data(), y.data(), s.Sig(), n, trial.data(), ia.data(), ma, s.Covar(),
                          s.Alpha(), &chisq, model, &lambda, s.ATry(), s.Beta(), s.Da(),
                          s.OneDa()) == 0)
            return std::numeric_limits<double>::infinity();
        if (chisq < previous) {
            stall = 0;
            if (chisq / previous > kTrialGain)
                break;
            previous = chisq;
        }
        if (++stall > kTrialStall)
            break;
    }
    return chisq;
}

void GUIHelperDataCurveFit::MakeRandomCandidates(int count, int ma, double xSpan, double ySpan,
                                                 std::vector<std::vector<double>>& out)
{
    constexpr int kHalf = 16383;
    constexpr int kThird = 10922;
    constexpr int kTwoThirds = 21844;
    for (int c = 0; c < count; ++c) {
        std::vector<double> values(static_cast<std::size_t>(std::max(ma, 0)));
        for (double& value : values) {
            const double sign = RandomNumber() > kHalf ? 1.0 : -1.0;
            double u = static_cast<double>(RandomNumber() % kRandomNumberMax) /
                       static_cast<double>(kRandomNumberMax);
            const int which = RandomNumber();
            if (which < kThird)
                u *= xSpan;
            else if (which < kTwoThirds)
                u *= ySpan;
            value = u * sign;
        }
        out.push_back(std::move(values));
    }
}

bool GUIHelperDataCurveFit::PrefitSine(const std::vector<double>& x, const std::vector<double>& y,
                                       std::vector<double>& a, const std::vector<int>& held)
{
    GFunctionModel* model = GetFunctionModel();
    if (model == nullptr || a.size() != 4 || held.size() != 4)
        return false;
    double f = EstimateFrequency(x, y);
    if (!(f >= kLowestFrequency))
        f = kDefaultFrequency;
    if (held[1] != 0)
        a[1] = DocumentUsesRadians() ? 2.0 * kPi * f : 360.0 * f;
    const int n = static_cast<int>(x.size());
    AllocateFitStorage(n, 4);
    GCurveFitStorage& s = *m_pFitStorage;
    // Amplitude and offset, unless the model holds them; frequency and phase held.
    const std::vector<int> ia = {held[0] != 0 ? 1 : 0, 0, 0, held[3] != 0 ? 1 : 0};
    double chisq = kSineStartChiSquare;
    double lambda = -1.0;
    bool succeeded = true;
    for (int k = 0; k < kSineSteps && chisq > kExactFit; ++k) {
        if (MarquardtStep(x.data(), y.data(), s.Sig(), n, a.data(), ia.data(), 4, s.Covar(),
                          s.Alpha(), &chisq, model, &lambda, s.ATry(), s.Beta(), s.Da(),
                          s.OneDa()) == 0) {
            succeeded = false;
            break;
        }
    }
    FreeFitStorage();
    return succeeded;
}

double GUIHelperDataCurveFit::EstimateFrequency(const std::vector<double>& x,
                                                const std::vector<double>& y) const
{
    std::vector<double> frequencies;
    std::vector<double> magnitudes;
    ComputeFFT(kFFTApplyTriangularWindow | kFFTRemoveLinearTrend, x, y, static_cast<int>(x.size()),
               1, frequencies, magnitudes);
    if (frequencies.empty())
        return std::numeric_limits<double>::quiet_NaN();
    const int peak = FindPeak(magnitudes, true);
    return frequencies[static_cast<std::size_t>(peak)];
}

void GUIHelperDataCurveFit::ScaleGuessForLargeX(const std::vector<double>& x,
                                                std::vector<double>& a) const
{
    const GFunctionModel* model = GetFunctionModel();
    if (model == nullptr || x.empty())
        return;
    const double m = std::max(std::abs(x.front()), std::abs(x.back()));
    if (m <= kLargeX)
        return;
    const std::vector<int> ia = FitFlagsFor(*model, a.size());
    // A held coefficient keeps the model's value.
    auto scale = [&](std::size_t i, double value) {
        if (i < a.size() && ia[i] != 0)
            a[i] = value;
    };
    switch (model->GetModelType()) {
    case GFunctionModel::kNaturalExponent:
    case GFunctionModel::kInverseExponent:
        if (a.size() > 2)
            scale(2, a[2] / m);
        break;
    case GFunctionModel::kBase10Exponent:
        if (a.size() > 1)
            scale(1, a[1] / m);
        break;
    case GFunctionModel::kNormalizedGaussian: scale(1, m / 2.0); break;
    default: break;
    }
}
