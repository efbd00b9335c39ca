// The one scanner of quoted names: on texts with stray, doubled and unclosed quotes it finds the
// parts a quote-by-quote reading finds, and the expression checks' list of quoted names is made
// of those parts.
#include "GSource/Math/GQuotedSpan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "GSource/Math/GExpressionChecks.h"

namespace {

// The parts as a reading that walks the text quote by quote finds them: each quote found opens
// a part unless one is open, which it closes; a part left open with something after its quote
// runs to the end.
std::vector<GQuotedSpan> QuotedSpanReference(const std::string& text)
{
    std::vector<GQuotedSpan> spans;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('"', at);
        if (open == std::string::npos || open + 1 >= text.size())
            break;
        const std::size_t close = text.find('"', open + 1);
        if (close == std::string::npos) {
            spans.push_back({open, text.size() - open, false});
            break;
        }
        spans.push_back({open, close - open + 1, true});
        at = close + 1;
    }
    return spans;
}

std::string RandomQuotedText(std::mt19937& random)
{
    static const char kLetters[] = {'"', '"', 'a', 'B', ' ', '*', '\\'};
    std::uniform_int_distribution<std::size_t> length(0, 12);
    std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 1);
    std::string text(length(random), ' ');
    for (char& c : text)
        c = kLetters[letter(random)];
    return text;
}

TEST(GQuotedSpan, FindsThePartsAQuoteByQuoteReadingFinds)
{
    for (const std::string text : {"", "\"", "a\"", "\"\"", "\"a", "\"a\"*\"", "2*\"H\"+\"T"})
        EXPECT_EQ(FindQuotedSpans(text), QuotedSpanReference(text)) << text;
    std::mt19937 random(125);
    for (int round = 0; round < 5000; ++round) {
        const std::string text = RandomQuotedText(random);
        ASSERT_EQ(FindQuotedSpans(text), QuotedSpanReference(text)) << text;
    }
}

TEST(GQuotedSpan, TheQuotedNamesOfTheChecksAreItsPartsClosed)
{
    EXPECT_EQ(ExtractQuotedNames("2*\"Height\"+\"Ti"),
              (std::vector<std::string>{"\"Height\"", "\"Ti\""}));
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        const std::string text = RandomQuotedText(random);
        std::vector<std::string> expected;
        for (const GQuotedSpan& span : QuotedSpanReference(text))
            expected.push_back(text.substr(span.offset, span.length) + (span.closed ? "" : "\""));
        ASSERT_EQ(ExtractQuotedNames(text), expected) << text;
    }
}

}  // namespace
