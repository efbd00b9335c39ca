// The element names of the tagged-text document stream. A tag is identified by its index in
// one fixed table of names; the index is what readers and writers pass around, the name is what
// stands between the brackets in the stream. Tag ids are not object type codes. The tags are
// listed in GXMBLTagTable.inc, those of the page-object kinds in GPageObjectKindTable.inc.
#pragma once

#include <string>

#include "GSource/Core/GXMBLForm.h"

namespace GXMBLTag {

enum : int {
#define TABULIX_XMBL_TAG(constant, number, name, form) constant = number,
#define TABULIX_PAGE_OBJECT_KIND(kind, type, tag, tagName, typeName, kindClass, creation, options) \
    kPage##kind = tag,
#define TABULIX_RETIRED_PAGE_OBJECT_KIND(kind, tag, tagName) kPage##kind = tag,
#include "GSource/Core/GPageObjectKindTable.inc"
#include "GSource/Core/GXMBLTagTable.inc"
#undef TABULIX_XMBL_TAG
#undef TABULIX_PAGE_OBJECT_KIND
#undef TABULIX_RETIRED_PAGE_OBJECT_KIND
};

// Number of names in the table; valid tag ids are 0 to kTagCount - 1 (GXMBLTag.cpp checks that
// the two tables number the tags from 0 without a gap or a number used twice).
inline constexpr int kTagCount = 0
#define TABULIX_XMBL_TAG(constant, number, name, form) +1
#define TABULIX_PAGE_OBJECT_KIND(kind, type, tag, tagName, typeName, kindClass, creation, options) \
    +1
#define TABULIX_RETIRED_PAGE_OBJECT_KIND(kind, tag, tagName) +1
#include "GSource/Core/GPageObjectKindTable.inc"
#include "GSource/Core/GXMBLTagTable.inc"
#undef TABULIX_XMBL_TAG
#undef TABULIX_PAGE_OBJECT_KIND
#undef TABULIX_RETIRED_PAGE_OBJECT_KIND
    ;

}  // namespace GXMBLTag

// The name of a tag id as it is written between the brackets; the empty text for an id outside
// the table.
const std::string& GetXMBLTagName(int tag);

// The id of a name, compared exactly and case-sensitively; -2 when the table has no such name.
int FindXMBLTag(const std::string& name);

// How the value of a tag's element is written; a page-object kind's element is a block.
// kDamage for an id outside the table.
GXMBLForm GetXMBLTagForm(int tag);
