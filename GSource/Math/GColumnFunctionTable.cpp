#include "GSource/Math/GColumnFunctionTable.h"

#include "GSource/Core/GResourceStrings.h"
#include "GSource/Math/GColumnFunctions.h"
#include "GSource/Math/GTreeNode.h"
#include "Pace/PACEErrors.h"
#include "Pace/PACEException.h"
#include "Resources/StringIDs.h"

#include <algorithm>
#include <optional>

namespace {

// The engine holds a matrix as a list of rows of any length; the two-column routines answer
// compact rows of two, copied here into the engine's form.
PACE::RealMatrix ToRealMatrix(const GColumnRows& rows)
{
    PACE::RealMatrix matrix;
    matrix.reserve(rows.size());
    for (const GColumnRow& row : rows)
        matrix.emplace_back(row.begin(), row.end());
    return matrix;
}

PACE::RealMatrix HistogramMatrix(double binSize, double binStart, const PACE::RealVector& x)
{
    // Bins beyond the limit would cost seconds and memory for a graph that shows none of them
    // apart: the evaluation fails with the reason, and the columns keep what they held.
    const std::optional<GColumnRows> rows = CalcHistogramWithinBinLimit(binSize, binStart, x);
    if (!rows) {
        PACE::Exception refused(PACE::kError_Calculation);
        refused.message = LoadResourceString(GStringID::kTooManyBins);
        throw refused;
    }
    return ToRealMatrix(*rows);
}

PACE::RealMatrix FFTMatrix(const PACE::RealVector& time, const PACE::RealVector& y)
{
    return ToRealMatrix(CalcFFT(time, y));
}

// A function of ours: how the engine calls it and how many arguments a call takes both follow
// from the routine's own form, so that neither can disagree with it.
template <class Handler>
GColumnFunctionRow RoutineRow(int nameID, int helpID, bool takesDefaultX, int treeKind,
                              Handler routine, bool hidden = false)
{
    static_assert(kIsColumnRoutineForm<Handler>,
                  "a column function's routine takes a column: kIsColumnRoutineForm names the forms");
    return {nameID,        helpID,   PACE::ArgumentCountOf(routine),
            takesDefaultX, treeKind, PACE::kSignatureOf<Handler>,
            routine,       hidden};
}

// A word the engine evaluates itself: it has no routine or signature of ours.
GColumnFunctionRow OwnWordRow(int nameID, int helpID, int arguments, int treeKind)
{
    return {nameID, helpID, arguments, false, treeKind, 0, {}, false};
}

std::vector<GColumnFunctionRow> MakeRows()
{
    using namespace PACE;
    // name, help, default x, tree kind, routine (hidden: left out of what a user is offered)
    return {
        RoutineRow(GStringID::kSmoothAve, GStringID::kSmoothAveHelp, false, 25, CalcSmoothAve),
        RoutineRow(GStringID::kSmoothSG, GStringID::kSmoothSGHelp, true, 26, CalcSmoothSG),
        RoutineRow(GStringID::kDerivative, GStringID::kDerivativeHelp, true, 27, CalcDerivative),
        RoutineRow(GStringID::kDerivativeSG, GStringID::kDerivativeSGHelp, true, 28,
                   CalcDerivativeSG),
        RoutineRow(GStringID::kSecondDerivative, GStringID::kSecondDerivativeHelp, true, 29,
                   CalcSecondDerivative),
        RoutineRow(GStringID::kSecondDerivativeSG, GStringID::kSecondDerivativeSGHelp, true, 30,
                   CalcSecondDerivativeSG),
        RoutineRow(GStringID::kDerivativeTimeShift, GStringID::kDerivativeTimeShiftHelp, true, 31,
                   CalcDerivativeTimeShift),
        RoutineRow(GStringID::kSin, GStringID::kSinHelp, false, kTreeSin, CalcSin),
        RoutineRow(GStringID::kCos, GStringID::kCosHelp, false, kTreeCos, CalcCos),
        RoutineRow(GStringID::kTan, GStringID::kTanHelp, false, kTreeTan, CalcTan),
        RoutineRow(GStringID::kAsin, GStringID::kAsinHelp, false, kTreeAsin, CalcAsin),
        RoutineRow(GStringID::kAcos, GStringID::kAcosHelp, false, kTreeAcos, CalcAcos),
        RoutineRow(GStringID::kAtan, GStringID::kAtanHelp, false, kTreeAtan, CalcAtan),
        RoutineRow(GStringID::kHistogramWord, GStringID::kHistogramHelp, false, 32, HistogramMatrix,
                   true),
        RoutineRow(GStringID::kFFTWord, GStringID::kFFTHelp, false, 33, FFTMatrix, true),
        RoutineRow(GStringID::kDelta, GStringID::kDeltaHelp, false, 34, CalcDelta),
        RoutineRow(GStringID::kNoise, GStringID::kNoiseHelp, false, 35, CalcNoise),
        RoutineRow(GStringID::kNumRows, GStringID::kNumRowsHelp, false, kTreeUnset, CalcNumRows),
        RoutineRow(GStringID::kRound, GStringID::kRoundHelp, false, 18, CalcRound),
        RoutineRow(GStringID::kCeiling, GStringID::kCeilingHelp, false, 16, CalcCeiling),
        RoutineRow(GStringID::kSum, GStringID::kSumHelp, false, 19, CalcSum),
        // The engine's own words.
        OwnWordRow(GStringID::kSqrt, GStringID::kSqrtHelp, 1, 15),
        OwnWordRow(GStringID::kAbs, GStringID::kAbsHelp, 1, 14),
        OwnWordRow(GStringID::kLnFunction, GStringID::kLnHelp, 1, kTreeLn),
        OwnWordRow(GStringID::kExpFunction, GStringID::kExpHelp, 1, kTreeExp),
        OwnWordRow(GStringID::kLogFunction, GStringID::kLogHelp, 1, kTreeLog),
        OwnWordRow(GStringID::kFloor, GStringID::kFloorHelp, 1, 17),
        OwnWordRow(GStringID::kMean, GStringID::kMeanHelp, 1, 20),
        OwnWordRow(GStringID::kMedian, GStringID::kMedianHelp, 1, 21),
        OwnWordRow(GStringID::kStddev, GStringID::kStddevHelp, 1, 22),
        OwnWordRow(GStringID::kMin, GStringID::kMinHelp, 1, 23),
        OwnWordRow(GStringID::kMax, GStringID::kMaxHelp, 1, 24),
    };
}

}  // namespace

const std::vector<GColumnFunctionRow>& GetColumnFunctionRows()
{
    static const std::vector<GColumnFunctionRow> rows = MakeRows();
    return rows;
}

std::vector<const GColumnFunctionRow*> GetColumnFunctionRowsByName()
{
    std::vector<const GColumnFunctionRow*> rows;
    for (const GColumnFunctionRow& row : GetColumnFunctionRows())
        rows.push_back(&row);
    std::sort(rows.begin(), rows.end(),
              [](const GColumnFunctionRow* a, const GColumnFunctionRow* b) {
                  return a->nameID < b->nameID;
              });
    return rows;
}
