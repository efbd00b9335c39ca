// The makers of the document's object types, the page and each page-object kind (the class of
// a kind is named in its row of GSource/Core/GPageObjectKindTable.inc): for each type a default
// maker, a copy maker and a maker from a type and a parent.
#pragma once

#include <cstdint>

class GStdObject;

struct GPageObjectMakers {
    GStdObject* (*m_pMakeDefault)() = nullptr;
    // Null when the given object is not of the class.
    GStdObject* (*m_pMakeCopy)(GStdObject* given) = nullptr;
    GStdObject* (*m_pMakeWithParent)(int32_t type, GStdObject* parent) = nullptr;
};

// The makers of the type; all null for a type that is neither the page nor a page-object kind.
GPageObjectMakers GetPageObjectMakers(int32_t type);
