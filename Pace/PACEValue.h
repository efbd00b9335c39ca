#pragma once

#include "Pace/PACEValueData.h"

#include <memory>
#include <string>
#include <vector>

namespace PACE {

// Value type codes; the dictionary's GetValueType reports them.
enum ValueType {
    kValue_Real = 0,
    kValue_Vector = 1,
    kValue_Matrix = 2,
    kValue_Omni = 3,
    kValue_Base = 5
};

using IndexList = std::vector<int>;  // 0-based element positions

// Base of the four value classes: real, vector, matrix and the mixed value.
class PACEValue {
public:
    virtual ~PACEValue() = default;

    // Empties the value.
    virtual void Clear() {}
    // The elements selected by 0-based row and column lists (see each class).
    virtual void GetValueData(PACEValueData& out, const IndexList& rows,
                              const IndexList& columns) const;
    // The whole value.
    virtual void GetValueData(PACEValueData& out) const;
    // The display form: numbers with twelve significant digits, each vector element
    // followed by a blank, each matrix row ended by a line feed.
    virtual std::string GetText() const { return {}; }
    // Copies the source into this value. Real, vector and matrix copy only from a source
    // of their own type; the mixed value takes any source and changes kind.
    virtual void Assign(const PACEValue& source);

    // Writes the source into the selected elements of a vector, a matrix, or the
    // vector or matrix a mixed value holds; a real has no elements to write.
    void AssignElements(const PACEValue& source, const IndexList& rows, const IndexList& columns);

    int GetType() const { return m_type; }
    // The whole value as a record.
    PACEValueData ToData() const;

    // Factory by type code: 0 real 0, 1 empty vector, 2 empty matrix, 3 mixed real 0;
    // null for any other code.
    static std::unique_ptr<PACEValue> Create(int type);
    // A copy of the same class; a mixed value is copied as the part it holds. Null for null.
    static std::unique_ptr<PACEValue> Clone(const PACEValue* value);
    // Deletes an owned value of one of the four classes; false (and nothing deleted)
    // for null or a value of any other type.
    static bool Delete(PACEValue* value);

protected:
    PACEValue() = default;
    PACEValue(const PACEValue&) = default;
    PACEValue(PACEValue&&) = default;
    PACEValue& operator=(const PACEValue&) = default;
    PACEValue& operator=(PACEValue&&) = default;
    void SetType(int type) { m_type = type; }

private:
    int m_type = kValue_Base;
};

}  // namespace PACE
