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

}  // namespace PACE
