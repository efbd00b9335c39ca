#include "GSource/Math/GColumnFunctionTable.h"

#include "GSource/Core/GResourceStrings.h"
#include "GSource/Math/GColumnFunctions.h"
#include "GSource/Math/GTreeNode.h"
#include "Pace/PACEErrors.h"
#include "Pace/PACEException.h"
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
    // Bins beyond the limit would cost seconds and memory for a graph that shows none of them
    // apart: the evaluation fails with the reason, and the columns keep what they held.
    if (HasTooManyHistogramBins(binSize, binStart, x)) {
        PACE::Exception refused(PACE::kError_Calculation);
        refused.message = LoadResourceString(GStringID::kTooManyBins);
        throw refused;
    }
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
        {20763, 20796, 1, false, 25, kSignature_VectorToVector, VectorToVector{CalcSmoothAve},
         false},
        {20764, 20797, 2, true, 26, kSignature_VectorVectorToVector,
         VectorVectorToVector{CalcSmoothSG}, false},
        {20765, 20798, 2, true, 27, kSignature_VectorVectorToVector,
         VectorVectorToVector{CalcDerivative}, false},
        {20766, 20799, 2, true, 28, kSignature_VectorVectorToVector,
         VectorVectorToVector{CalcDerivativeSG}, false},
        {20767, 20800, 2, true, 29, kSignature_VectorVectorToVector,
         VectorVectorToVector{CalcSecondDerivative}, false},
        {20768, 20801, 2, true, 30, kSignature_VectorVectorToVector,
         VectorVectorToVector{CalcSecondDerivativeSG}, false},
        {20769, 20802, 2, true, 31, kSignature_VectorVectorToVector,
         VectorVectorToVector{CalcDerivativeTimeShift}, false},
        {20743, 20776, 1, false, kTreeSin, kSignature_RealToReal, RealToReal{CalcSin}, false},
        {20744, 20777, 1, false, kTreeCos, kSignature_RealToReal, RealToReal{CalcCos}, false},
        {20745, 20778, 1, false, kTreeTan, kSignature_RealToReal, RealToReal{CalcTan}, false},
        {20746, 20779, 1, false, kTreeAsin, kSignature_RealToReal, RealToReal{CalcAsin}, false},
        {20747, 20780, 1, false, kTreeAcos, kSignature_RealToReal, RealToReal{CalcAcos}, false},
        {20748, 20781, 1, false, kTreeAtan, kSignature_RealToReal, RealToReal{CalcAtan}, false},
        {20770, 20803, 3, false, 32, kSignature_RealRealVectorToMatrix,
         RealRealVectorToMatrix{HistogramMatrix}, true},
        {20771, 20804, 2, false, 33, kSignature_VectorVectorToMatrix,
         VectorVectorToMatrix{FFTMatrix}, true},
        {20772, 20805, 1, false, 34, kSignature_VectorToVector, VectorToVector{CalcDelta}, false},
        {20773, 20806, 2, false, 35, kSignature_RealVectorToVector, RealVectorToVector{CalcNoise},
         false},
        {20774, 20807, 1, false, kTreeUnset, kSignature_VectorToReal, VectorToReal{CalcNumRows},
         false},
        {20756, 20789, 1, false, 18, kSignature_VectorToVector, VectorToVector{CalcRound}, false},
        {20754, 20787, 1, false, 16, kSignature_VectorToVector, VectorToVector{CalcCeiling}, false},
        {20757, 20790, 1, false, 19, kSignature_VectorToVector, VectorToVector{CalcSum}, false},
        // The engine's own words.
        {20749, 20782, 1, false, 15, kOwnWord, {}, false},
        {20750, 20783, 1, false, 14, kOwnWord, {}, false},
        {20751, 20784, 1, false, kTreeLn, kOwnWord, {}, false},
        {20752, 20785, 1, false, kTreeExp, kOwnWord, {}, false},
        {20753, 20786, 1, false, kTreeLog, kOwnWord, {}, false},
        {20755, 20788, 1, false, 17, kOwnWord, {}, false},
        {20758, 20791, 1, false, 20, kOwnWord, {}, false},
        {20759, 20792, 1, false, 21, kOwnWord, {}, false},
        {20760, 20793, 1, false, 22, kOwnWord, {}, false},
        {20761, 20794, 1, false, 23, kOwnWord, {}, false},
        {20762, 20795, 1, false, 24, kOwnWord, {}, false},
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
