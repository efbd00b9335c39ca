#pragma once

#include "Pace/PACEValueData.h"

#include <string>
#include <variant>
#include <vector>

namespace PACE {

using ValueDataList = std::vector<PACEValueData>;

// Call signature codes: how the native handler of a verb is called and how its result
// becomes a value. The one-argument group is called through CallVerb, the argument-list
// group through CallVerbWithArguments.
enum SignatureCode {
    kSignature_RealToReal = 1000,
    kSignature_VectorToReal = 1001,
    kSignature_MatrixToReal = 1002,
    kSignature_RealRealToReal = 1003,
    kSignature_RealToVector = 1004,
    kSignature_VectorToVector = 1005,
    kSignature_MatrixToVector = 1006,
    kSignature_RealRealToVector = 1007,
    kSignature_RealVectorToVector = 1008,
    kSignature_VectorVectorToVector = 1010,
    kSignature_RealToMatrix = 1011,
    kSignature_VectorToMatrix = 1012,
    kSignature_MatrixToMatrix = 1013,
    kSignature_RealRealToMatrix = 1014,
    kSignature_RealValuesToMatrix = 1015,
    kSignature_VectorVectorToMatrix = 1016,
    kSignature_RealRealVectorToMatrix = 1017,
    kSignature_Identity = 1018,
    kSignature_RealRealToData = 1019,
    kSignature_VectorRealToData = 1020,
    kSignature_VectorVectorToData = 1021,
    kSignature_DataDataToData = 1022,
    kSignature_DataListToData = 1023
};

// Handler forms, one per signature code (their C++ types all differ), plus the forms of
// commands and array statistics.
using RealToReal = double (*)(double);
using VectorToReal = double (*)(const RealVector&);
using MatrixToReal = double (*)(const RealMatrix&);
using RealRealToReal = double (*)(double, double);
using RealToVector = RealVector (*)(double);
using VectorToVector = RealVector (*)(const RealVector&);
using MatrixToVector = RealVector (*)(const RealMatrix&);
using RealRealToVector = RealVector (*)(double, double);
using RealVectorToVector = RealVector (*)(double, const RealVector&);
using VectorVectorToVector = RealVector (*)(const RealVector&, const RealVector&);
using RealToMatrix = RealMatrix (*)(double);
using VectorToMatrix = RealMatrix (*)(const RealVector&);
using MatrixToMatrix = RealMatrix (*)(const RealMatrix&);
using RealRealToMatrix = RealMatrix (*)(double, double);
using RealVectorToMatrix = RealMatrix (*)(double, const RealVector&);
using VectorVectorToMatrix = RealMatrix (*)(const RealVector&, const RealVector&);
using RealRealVectorToMatrix = RealMatrix (*)(double, double, const RealVector&);
using RealRealToData = PACEValueData (*)(double, double);
using VectorRealToData = PACEValueData (*)(const RealVector&, double);
using VectorVectorToData = PACEValueData (*)(const RealVector&, const RealVector&);
using DataDataToData = PACEValueData (*)(const PACEValueData&, const PACEValueData&);
using DataListToData = PACEValueData (*)(const ValueDataList&);
using CommandHandler = int (*)(std::string);
using StatRealHandler = double (*)(const ValueDataList&);
using StatVectorHandler = RealVector (*)(const ValueDataList&);

// The native handler a verb carries; monostate when it has none. A handler whose form
// does not fit the verb's signature code counts as no handler.
using VerbHandler =
    std::variant<std::monostate, RealToReal, VectorToReal, MatrixToReal, RealRealToReal,
                 RealToVector, VectorToVector, MatrixToVector, RealRealToVector, RealVectorToVector,
                 VectorVectorToVector, RealToMatrix, VectorToMatrix, MatrixToMatrix,
                 RealRealToMatrix, RealVectorToMatrix, VectorVectorToMatrix, RealRealVectorToMatrix,
                 RealRealToData, VectorRealToData, VectorVectorToData, DataDataToData,
                 DataListToData, CommandHandler, StatRealHandler, StatVectorHandler>;

// The signature code that calls a handler of the form, for the forms a math verb's routine may
// take: each form is called by exactly one code, so a routine cannot be registered under a code
// that would not call it.
template <class Handler>
inline constexpr int kSignatureOf = 0;
template <>
inline constexpr int kSignatureOf<RealToReal> = kSignature_RealToReal;
template <>
inline constexpr int kSignatureOf<VectorToReal> = kSignature_VectorToReal;
template <>
inline constexpr int kSignatureOf<MatrixToReal> = kSignature_MatrixToReal;
template <>
inline constexpr int kSignatureOf<RealRealToReal> = kSignature_RealRealToReal;
template <>
inline constexpr int kSignatureOf<RealToVector> = kSignature_RealToVector;
template <>
inline constexpr int kSignatureOf<VectorToVector> = kSignature_VectorToVector;
template <>
inline constexpr int kSignatureOf<MatrixToVector> = kSignature_MatrixToVector;
template <>
inline constexpr int kSignatureOf<RealRealToVector> = kSignature_RealRealToVector;
template <>
inline constexpr int kSignatureOf<RealVectorToVector> = kSignature_RealVectorToVector;
template <>
inline constexpr int kSignatureOf<VectorVectorToVector> = kSignature_VectorVectorToVector;
template <>
inline constexpr int kSignatureOf<RealToMatrix> = kSignature_RealToMatrix;
template <>
inline constexpr int kSignatureOf<VectorToMatrix> = kSignature_VectorToMatrix;
template <>
inline constexpr int kSignatureOf<MatrixToMatrix> = kSignature_MatrixToMatrix;
template <>
inline constexpr int kSignatureOf<RealRealToMatrix> = kSignature_RealRealToMatrix;
template <>
inline constexpr int kSignatureOf<VectorVectorToMatrix> = kSignature_VectorVectorToMatrix;
template <>
inline constexpr int kSignatureOf<RealRealVectorToMatrix> = kSignature_RealRealVectorToMatrix;
template <>
inline constexpr int kSignatureOf<RealRealToData> = kSignature_RealRealToData;
template <>
inline constexpr int kSignatureOf<VectorRealToData> = kSignature_VectorRealToData;
template <>
inline constexpr int kSignatureOf<VectorVectorToData> = kSignature_VectorVectorToData;
template <>
inline constexpr int kSignatureOf<DataDataToData> = kSignature_DataDataToData;
template <>
inline constexpr int kSignatureOf<DataListToData> = kSignature_DataListToData;

// How many arguments a handler of the form takes.
template <class Result, class... Arguments>
constexpr int ArgumentCountOf(Result (*)(Arguments...))
{
    return static_cast<int>(sizeof...(Arguments));
}

}  // namespace PACE
