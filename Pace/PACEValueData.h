#pragma once

#include <vector>

namespace PACE {

using RealVector = std::vector<double>;
using RealMatrix = std::vector<std::vector<double>>;  // a list of rows

// Kinds of value a record or a mixed value holds; they agree with the value type codes 0-2.
enum ValueKind {
    kKind_Real = 0,
    kKind_Vector = 1,
    kKind_Matrix = 2
};

// The engine's exchange record: every value that leaves the engine, or crosses between
// its parts, travels in one. Only the field named by `kind` is meaningful.
struct PACEValueData {
    double real = 0.0;
    RealVector vector;
    RealMatrix matrix;
    int kind = kKind_Real;

    static PACEValueData Real(double x)
    {
        PACEValueData data;
        data.real = x;
        return data;
    }
    static PACEValueData Vector(RealVector v)
    {
        PACEValueData data;
        data.vector = std::move(v);
        data.kind = kKind_Vector;
        return data;
    }
    static PACEValueData Matrix(RealMatrix m)
    {
        PACEValueData data;
        data.matrix = std::move(m);
        data.kind = kKind_Matrix;
        return data;
    }
};

}  // namespace PACE
