// GDataFragmentDocument: what the data world needs of the document when data sets are copied and
// pasted in the data browser: the document's FileIDString, which tells its own fragments from
// others, and the look through a pasted fragment's whole text before anything changes (the
// document knows every element a fragment may hold). The document implements it; the data world
// finds it through the object tree and never needs the document's class.
#pragma once

#include <string>

class GDataFragmentDocument {
public:
    virtual ~GDataFragmentDocument() = default;
    // Empty unless the document has one.
    virtual std::string GetFileIDString() const;
    // Looks through a data-browser fragment; when it is damaged, tells the user from which of
    // its lines and answers true (nothing is to be pasted). A document that cannot look
    // through fragments refuses every one.
    virtual bool RefusesDataFragment(const std::string& text) const;
};
