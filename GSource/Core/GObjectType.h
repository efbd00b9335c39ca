// Object type codes: the kind of a model object. The code is fixed when the object is built;
// it selects the factory that makes objects of the kind and the container whose sub-tree
// holds them. Type codes and document-stream tag numbers are different numberings.
#pragma once

#include <cstdint>

using GObjectType = int32_t;

namespace GObjectTypeCode {
// The codes of the objects that are no page objects: one row each in GObjectTypeTable.inc, which
// gives both the constant (kNone, kAppBrain, ...) and its place in kCodesOfOtherObjects, so that
// no code can be added without the list that keeps page-object kinds off them.
#define TABULIX_OBJECT_TYPE(name, code) inline constexpr GObjectType k##name = code;
#include "GSource/Core/GObjectTypeTable.inc"
#undef TABULIX_OBJECT_TYPE

// The codes above, which no kind of page object may take.
inline constexpr GObjectType kCodesOfOtherObjects[] = {
#define TABULIX_OBJECT_TYPE(name, code) code,
#include "GSource/Core/GObjectTypeTable.inc"
#undef TABULIX_OBJECT_TYPE
};

// The kinds of page objects: one row each in GPageObjectKindTable.inc.
#define TABULIX_PAGE_OBJECT_KIND(kind, type, tag, tagName, typeName, kindClass, creation, options) \
    inline constexpr GObjectType kPage##kind = type;
#define TABULIX_RETIRED_PAGE_OBJECT_KIND(kind, tag, tagName)
#include "GSource/Core/GPageObjectKindTable.inc"
#undef TABULIX_PAGE_OBJECT_KIND
#undef TABULIX_RETIRED_PAGE_OBJECT_KIND
}  // namespace GObjectTypeCode

// Whether objects of the type are graphs (cartesian, FFT or histogram).
inline constexpr bool IsGraphObjectType(GObjectType type)
{
    return type == GObjectTypeCode::kPageGraphCartesian || type == GObjectTypeCode::kPageGraphFFT ||
           type == GObjectTypeCode::kPageGraphHistogram;
}
