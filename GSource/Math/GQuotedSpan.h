// The quoted parts of an expression text, as the engine reads its parameters: a quote opens a
// part and the next quote closes it; a quote left open before the end, with something after
// it, closes at the end of the text (a quote that is the text's last character opens nothing).
// The expression checks, the rewriting of a calculated column's names and the renaming of its
// inputs all read quoted names through this one scanner, so that they agree on what is quoted.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct GQuotedSpan {
    std::size_t offset = 0;  // of the opening quote
    std::size_t length = 0;  // the quotes included; to the end of the text when left open
    bool closed = false;     // whether a closing quote ends it

    bool operator==(const GQuotedSpan&) const = default;
};

// The quoted parts of the text, in order.
std::vector<GQuotedSpan> FindQuotedSpans(const std::string& text);
