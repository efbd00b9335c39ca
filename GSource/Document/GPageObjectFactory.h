// The makers of the document's object types, 38 (the page) to 52 (the text box): for each
// type a default maker, a copy maker and a maker from a type and a parent. A type whose class
// is not part of the program has no makers.
#pragma once

#include <cstdint>

class GStdObject;

struct GPageObjectMakers {
    GStdObject* (*m_pMakeDefault)() = nullptr;
    // Null when the given object is not of the class.
    GStdObject* (*m_pMakeCopy)(GStdObject* given) = nullptr;
    GStdObject* (*m_pMakeWithParent)(int32_t type, GStdObject* parent) = nullptr;
};

// The makers of the type; all null outside 38 to 52 and for a type without a class.
GPageObjectMakers GetPageObjectMakers(int32_t type);
