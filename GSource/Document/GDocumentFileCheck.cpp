#include "GSource/Document/GDocumentFileCheck.h"

#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GXMBLTag.h"

namespace {

// Walks the elements of the Document element whose begin tag was just read, up to its end
// tag, without recursion, so that any depth of nesting is only counted; the number of pages.
int WalkDocumentElement(GFileIO& reader)
{
    int pages = 0;
    while (reader.GetOpenElementCount() > 0) {
        const int tag = reader.ReadTag();
        if (tag == -3)
            break;
        if (tag == GXMBLTag::kPage && reader.GetOpenElementCount() == 2)
            ++pages;
    }
    return pages;
}

// Whether a file whose first element is not Document still holds a document's elements: then
// it is a document whose beginning was damaged.
bool HoldsDocumentElements(GFileIO& reader)
{
    for (int tag = reader.ReadTag(); tag != -3; tag = reader.ReadTag()) {
        if (tag == GXMBLTag::kDocument || tag == GXMBLTag::kPage)
            return true;
    }
    return false;
}

}  // namespace

GDocumentFileCheck GDocumentFileCheck::Of(std::istream& in)
{
    GFileIO reader(&in);
    GDocumentFileCheck check;
    const int first = reader.ReadTag();
    const int firstLine = reader.GetLine();
    if (first != GXMBLTag::kDocument) {
        if (HoldsDocumentElements(reader)) {
            check.kind = Kind::kDamaged;
            check.damageLine = firstLine;
        }
        return check;
    }
    const int pages = WalkDocumentElement(reader);
    reader.CheckNothingFollows();
    if (reader.IsDamaged()) {
        check.kind = Kind::kDamaged;
        check.damageLine = reader.GetDamageLine();
    } else if (pages > 0) {
        check.kind = Kind::kWhole;
    }
    return check;
}
