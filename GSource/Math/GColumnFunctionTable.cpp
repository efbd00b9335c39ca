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

std::vector<GColumnFunctionRow> MakeRows()
{
    using namespace PACE;
    constexpr int kOwnWord = 0;  // the engine's own word: no signature of ours
    // name, help, arguments, default x, tree kind, signature, routine, hidden
    return {
        {GStringID::kSmoothAve, GStringID::kSmoothAveHelp, 1, false, 25, kSignature_VectorToVector,
         VectorToVector{CalcSmoothAve}, false},
        {GStringID::kSmoothSG, GStringID::kSmoothSGHelp, 2, true, 26,
         kSignature_VectorVectorToVector, VectorVectorToVector{CalcSmoothSG}, false},
        {GStringID::kDerivative, GStringID::kDerivativeHelp, 2, true, 27,
         kSignature_VectorVectorToVector, VectorVectorToVector{CalcDerivative}, false},
        {GStringID::kDerivativeSG, GStringID::kDerivativeSGHelp, 2, true, 28,
         kSignature_VectorVectorToVector, VectorVectorToVector{CalcDerivativeSG}, false},
        {GStringID::kSecondDerivative, GStringID::kSecondDerivativeHelp, 2, true, 29,
         kSignature_VectorVectorToVector, VectorVectorToVector{CalcSecondDerivative}, false},
        {GStringID::kSecondDerivativeSG, GStringID::kSecondDerivativeSGHelp, 2, true, 30,
         kSignature_VectorVectorToVector, VectorVectorToVector{CalcSecondDerivativeSG}, false},
        {GStringID::kDerivativeTimeShift, GStringID::kDerivativeTimeShiftHelp, 2, true, 31,
         kSignature_VectorVectorToVector, VectorVectorToVector{CalcDerivativeTimeShift}, false},
        {GStringID::kSin, GStringID::kSinHelp, 1, false, kTreeSin, kSignature_RealToReal,
         RealToReal{CalcSin}, false},
        {GStringID::kCos, GStringID::kCosHelp, 1, false, kTreeCos, kSignature_RealToReal,
         RealToReal{CalcCos}, false},
        {GStringID::kTan, GStringID::kTanHelp, 1, false, kTreeTan, kSignature_RealToReal,
         RealToReal{CalcTan}, false},
        {GStringID::kAsin, GStringID::kAsinHelp, 1, false, kTreeAsin, kSignature_RealToReal,
         RealToReal{CalcAsin}, false},
        {GStringID::kAcos, GStringID::kAcosHelp, 1, false, kTreeAcos, kSignature_RealToReal,
         RealToReal{CalcAcos}, false},
        {GStringID::kAtan, GStringID::kAtanHelp, 1, false, kTreeAtan, kSignature_RealToReal,
         RealToReal{CalcAtan}, false},
        {GStringID::kHistogramWord, GStringID::kHistogramHelp, 3, false, 32,
         kSignature_RealRealVectorToMatrix, RealRealVectorToMatrix{HistogramMatrix}, true},
        {GStringID::kFFTWord, GStringID::kFFTHelp, 2, false, 33, kSignature_VectorVectorToMatrix,
         VectorVectorToMatrix{FFTMatrix}, true},
        {GStringID::kDelta, GStringID::kDeltaHelp, 1, false, 34, kSignature_VectorToVector,
         VectorToVector{CalcDelta}, false},
        {GStringID::kNoise, GStringID::kNoiseHelp, 2, false, 35, kSignature_RealVectorToVector,
         RealVectorToVector{CalcNoise}, false},
        {GStringID::kNumRows, GStringID::kNumRowsHelp, 1, false, kTreeUnset,
         kSignature_VectorToReal, VectorToReal{CalcNumRows}, false},
        {GStringID::kRound, GStringID::kRoundHelp, 1, false, 18, kSignature_VectorToVector,
         VectorToVector{CalcRound}, false},
        {GStringID::kCeiling, GStringID::kCeilingHelp, 1, false, 16, kSignature_VectorToVector,
         VectorToVector{CalcCeiling}, false},
        {GStringID::kSum, GStringID::kSumHelp, 1, false, 19, kSignature_VectorToVector,
         VectorToVector{CalcSum}, false},
        // The engine's own words.
        {GStringID::kSqrt, GStringID::kSqrtHelp, 1, false, 15, kOwnWord, {}, false},
        {GStringID::kAbs, GStringID::kAbsHelp, 1, false, 14, kOwnWord, {}, false},
        {GStringID::kLnFunction, GStringID::kLnHelp, 1, false, kTreeLn, kOwnWord, {}, false},
        {GStringID::kExpFunction, GStringID::kExpHelp, 1, false, kTreeExp, kOwnWord, {}, false},
        {GStringID::kLogFunction, GStringID::kLogHelp, 1, false, kTreeLog, kOwnWord, {}, false},
        {GStringID::kFloor, GStringID::kFloorHelp, 1, false, 17, kOwnWord, {}, false},
        {GStringID::kMean, GStringID::kMeanHelp, 1, false, 20, kOwnWord, {}, false},
        {GStringID::kMedian, GStringID::kMedianHelp, 1, false, 21, kOwnWord, {}, false},
        {GStringID::kStddev, GStringID::kStddevHelp, 1, false, 22, kOwnWord, {}, false},
        {GStringID::kMin, GStringID::kMinHelp, 1, false, 23, kOwnWord, {}, false},
        {GStringID::kMax, GStringID::kMaxHelp, 1, false, 24, kOwnWord, {}, false},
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
