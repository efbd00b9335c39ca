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
    // The line (from 1) of the CalcExpression of the CalcColumnSource element holding the
    // identifier (the first such element, or with `lastCopy` the last: a text may hold a source
    // more than once), or of that element's begin tag when it has none; 0 when no such element.
    static int Find(const std::string& text, int32_t sourceID, bool lastCopy = false);
    // The identifier that the text gave an object which reading renumbered (one of the pairs
    // GStdObject recorded while reading); the identifier itself for one not renumbered.
    static int32_t IdentifierAsRead(int32_t id, const std::vector<GIDRemapPair>& renumbered);
};
