/*
 * Pairs quotes in one pass, with open holding the pending quote's offset, or npos when none is
 * pending.
 */
#include "GSource/Math/GQuotedSpan.h"

std::vector<GQuotedSpan> FindQuotedSpans(const std::string& text)
{
    std::vector<GQuotedSpan> spans;
    std::size_t open = std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '"')
            continue;
        if (open == std::string::npos) {
            open = i;
        } else {
            // In a"bc" the span has offset 1 and length 4.
            spans.push_back({open, i - open + 1, true});
            open = std::string::npos;
        }
    }
    if (open != std::string::npos && open + 1 < text.size())
        spans.push_back({open, text.size() - open, false});
    return spans;
}
