// Where a calculated-column source's expression stands in a document or fragment text, so that
// a source found not to compute what its expression says can be named by its line, as other
// damage is. Looked for only once such a source was found: it reads the text again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GSource/Core/GIDRemapPair.h"

class GCalcExpressionLine {
public:
    // The line (from 1) to name for the source that reading the text made: that of the
    // CalcExpression of the CalcColumnSource element that gave the source its identifier (the
    // first such element, or with `lastCopy` the last: a text may hold a source more than once),
    // or of that element's begin tag when it has none; 1 when no element is found.
    // `renumbered` holds the pairs GStdObject recorded while reading the text.
    static int Of(const std::string& text, int32_t sourceID,
                  const std::vector<GIDRemapPair>& renumbered, bool lastCopy = false);

private:
    // The line as above, 0 when no such element; `sourceID` is the identifier in the text.
    static int Find(const std::string& text, int32_t sourceID, bool lastCopy);
    // The identifier that the text gave an object which reading renumbered; the identifier
    // itself for one not renumbered.
    static int32_t IdentifierAsRead(int32_t id, const std::vector<GIDRemapPair>& renumbered);
};
