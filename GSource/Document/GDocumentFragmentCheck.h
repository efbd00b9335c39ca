// A look through the whole text of a fragment about to be pasted (page objects, or data sets
// with their sources), before anything in the program changes: the elements a fragment of its
// kind holds, in their order, each closing where it should, each value and cell line as a save
// writes it, and every reference naming an object of the kind it needs among those pasted with
// it, or, for a fragment copied from this document, among this document's objects. Anything
// else, a document's settings or a page included, is damage: the fragment is refused whole.
#pragma once

#include <string>

#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GTextViewStream.h"

struct GDocumentFragmentCheck {
    enum class Kind {
        kPageObjects,  // Copy of page objects: objects, fit models, the data they own and use
        kDataWorld,    // Copy in the data browser: data sets, then calculated-column sources
    };

    bool damaged = false;
    int damageLine = 0;  // from 1, when damaged
    // For a whole fragment read from a stream, the numbers of the rows of the cell values a
    // paste reads, converted on the way (NaN for a row that is not a bare number), for the
    // reader that reads the same stream next (GFileIO::SetReadAheadNumbers).
    GFileIO::ReadAheadNumbers cellNumbers;

    // The fragment against the document's FileIDString (which tells the document's own
    // fragments from others) and the objects the document now holds.
    static GDocumentFragmentCheck Of(const std::string& text, Kind kind,
                                     const std::string& documentFileID);
    // The same, read from the stream's start to where the fragment ends; its text is also
    // looked through in place, and `cellNumbers` refer to it.
    static GDocumentFragmentCheck Of(GTextViewStream& in, Kind kind,
                                     const std::string& documentFileID);

    // Looks through the fragment; when it is damaged, tells the user from which of its lines
    // and answers true (nothing is to be pasted).
    static bool Refuses(const std::string& text, Kind kind, const std::string& documentFileID);
};
