// A look through the whole text of a file chosen to be opened, before anything in the program
// changes: whether it is a document whose elements all close where they should and whose cell
// lines are all such as a save writes, a damaged one (and where the damage starts), or
// something else, such as a text file to import.
#pragma once

#include <sstream>
#include <vector>

#include "GSource/Core/GFileIO.h"
#include "GSource/Document/GDocumentElementCheck.h"

struct GDocumentFileCheck {
    enum class Kind {
        kWhole,         // one Document element holding at least one page, nothing after it
        kDamaged,       // a document that cannot be read whole
        kNotADocument,  // no document or page element anywhere, or a document without a page
    };

    Kind kind = Kind::kNotADocument;
    int damageLine = 0;  // from 1, for kDamaged
    // The numbers of the rows of the cell values, converted on the way (NaN for a row that is
    // not a bare number), for the reader that reads the same stream next
    // (GFileIO::SetReadAheadNumbers).
    GFileIO::ReadAheadNumbers cellNumbers;
    // For kDamaged: the references that name no object of the document (or one of another
    // kind), when the rest of the document was looked through whole up to them.
    std::vector<GDocumentElementCheck::DanglingReference> dangling;

    // Reads the stream from its start to its end; its text is also looked through in place.
    static GDocumentFileCheck Of(std::istringstream& in);
};
