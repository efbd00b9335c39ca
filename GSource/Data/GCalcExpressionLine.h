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
    // The line (from 1) of the CalcExpression of the first CalcColumnSource element of the
    // source, or of that element's begin tag when it has none; 0 when no such element. The
    // source is named by its identifier now: one that reading renumbered (one of the pairs
    // GStdObject recorded while reading) is looked for under the identifier the text gives it.
    static int Find(const std::string& text, int32_t sourceID,
                    const std::vector<GIDRemapPair>& renumbered);
};
