#include "GSource/Math/GColumnFunctionTable.h"

#include "GSource/Math/GColumnFunctions.h"
#include "GSource/Math/GTreeNode.h"
#include "Resources/StringIDs.h"

#include <algorithm>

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
    return ToRealMatrix(CalcHistogram(binSize, binStart, x));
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
        {GStringID::kSmoothAve, GStringID::kSmoothAveXSmooth, 1, false, kTreeSmoothAve,
         kSignature_VectorToVector, VectorToVector{CalcSmoothAve}, false},
        {GStringID::kSmoothSG, GStringID::kSmoothSGYX, 2, true, kTreeSmoothSG,
         kSignature_VectorVectorToVector, VectorVectorToVector{CalcSmoothSG}, false},
        {GStringID::kDerivative, GStringID::kDerivativeYX, 2, true, kTreeDerivative,
         kSignature_VectorVectorToVector, VectorVectorToVector{CalcDerivative}, false},
        {GStringID::kDerivativeSG, GStringID::kDerivativeSGYX, 2, true, kTreeDerivativeSG,
         kSignature_VectorVectorToVector, VectorVectorToVector{CalcDerivativeSG}, false},
        {GStringID::kSecondDerivative, GStringID::kSecondDerivativeYX, 2, true,
         kTreeSecondDerivative, kSignature_VectorVectorToVector,
         VectorVectorToVector{CalcSecondDerivative}, false},
        {GStringID::kSecondDerivativeSG, GStringID::kSecondDerivativeSGYX, 2, true,
         kTreeSecondDerivativeSG, kSignature_VectorVectorToVector,
         VectorVectorToVector{CalcSecondDerivativeSG}, false},
        {GStringID::kDerivativeTimeShift, GStringID::kDerivativeTimeShiftYX, 2, true,
         kTreeDerivativeTimeShift, kSignature_VectorVectorToVector,
         VectorVectorToVector{CalcDerivativeTimeShift}, false},
        {GStringID::kSin, GStringID::kSinXSine, 1, false, kTreeSin, kSignature_RealToReal,
         RealToReal{CalcSin}, false},
        {GStringID::kCos, GStringID::kCosXCosine, 1, false, kTreeCos, kSignature_RealToReal,
         RealToReal{CalcCos}, false},
        {GStringID::kTan, GStringID::kTanXTangent, 1, false, kTreeTan, kSignature_RealToReal,
         RealToReal{CalcTan}, false},
        {GStringID::kAsin, GStringID::kAsinXArcsine, 1, false, kTreeAsin, kSignature_RealToReal,
         RealToReal{CalcAsin}, false},
        {GStringID::kAcos, GStringID::kAcosXArccosine, 1, false, kTreeAcos, kSignature_RealToReal,
         RealToReal{CalcAcos}, false},
        {GStringID::kAtan, GStringID::kAtanXArctangent, 1, false, kTreeAtan, kSignature_RealToReal,
         RealToReal{CalcAtan}, false},
        {GStringID::kHistogramWord, GStringID::kHistogramXBinSizeXBinStart, 3, false,
         kTreeHistogram, kSignature_RealRealVectorToMatrix, RealRealVectorToMatrix{HistogramMatrix},
         true},
        {GStringID::kFFTWord, GStringID::kFFTTimeY, 2, false, kTreeFFT,
         kSignature_VectorVectorToMatrix, VectorVectorToMatrix{FFTMatrix}, true},
        {GStringID::kDelta, GStringID::kDeltaXDifference, 1, false, kTreeDelta,
         kSignature_VectorToVector, VectorToVector{CalcDelta}, false},
        {GStringID::kNoise, GStringID::kNoiseXX, 2, false, kTreeNoise,
         kSignature_RealVectorToVector, RealVectorToVector{CalcNoise}, false},
        {GStringID::kNumRows, GStringID::kNumRowsXNumber, 1, false, kTreeUnset,
         kSignature_VectorToReal, VectorToReal{CalcNumRows}, false},
        {GStringID::kRound, GStringID::kRoundXRound, 1, false, kTreeRound,
         kSignature_VectorToVector, VectorToVector{CalcRound}, false},
        {GStringID::kCeiling, GStringID::kCeilingXCeiling, 1, false, kTreeCeiling,
         kSignature_VectorToVector, VectorToVector{CalcCeiling}, false},
        {GStringID::kSum, GStringID::kSumXRunning, 1, false, kTreeSum, kSignature_VectorToVector,
         VectorToVector{CalcSum}, false},
        // The engine's own words.
        {GStringID::kSqrt, GStringID::kSqrtXSquare, 1, false, kTreeSqrt, kOwnWord, {}, false},
        {GStringID::kAbs, GStringID::kAbsXAbsolute, 1, false, kTreeAbs, kOwnWord, {}, false},
        {GStringID::kLn2, GStringID::kLnXNatural, 1, false, kTreeLn, kOwnWord, {}, false},
        {GStringID::kExp2, GStringID::kExpXExponential, 1, false, kTreeExp, kOwnWord, {}, false},
        {GStringID::kLog2, GStringID::kLogXLog, 1, false, kTreeLog, kOwnWord, {}, false},
        {GStringID::kFloor, GStringID::kFloorXFloor, 1, false, kTreeFloor, kOwnWord, {}, false},
        {GStringID::kMean, GStringID::kMeanXMean, 1, false, kTreeMean, kOwnWord, {}, false},
        {GStringID::kMedian, GStringID::kMedianXMedian, 1, false, kTreeMedian, kOwnWord, {}, false},
        {GStringID::kStddev,
         GStringID::kStddevXStandard,
         1,
         false,
         kTreeStdDev,
         kOwnWord,
         {},
         false},
        {GStringID::kMin, GStringID::kMinXMinimum, 1, false, kTreeMin, kOwnWord, {}, false},
        {GStringID::kMax, GStringID::kMaxXMaximum, 1, false, kTreeMax, kOwnWord, {}, false},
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
