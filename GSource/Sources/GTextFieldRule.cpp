#include "GSource/Sources/GTextFieldRule.h"

#include <algorithm>

namespace {

// Enough lines to see past a title line or two, and a bound for files with very long lines.
constexpr int kLinesLookedAt = 10;
constexpr std::size_t kBytesLookedAt = 65536;

struct LineSeparators {
    bool tab = false;
    bool comma = false;
    bool semicolon = false;
};

}  // namespace

GTextFieldRule GTextFieldRule::TabsAndCommas() { return GTextFieldRule{}; }

GTextFieldRule GTextFieldRule::Exported(char displayDecimalPoint)
{
    GTextFieldRule rule;
    rule.m_Separators = "\t";
    rule.m_bRunsAsOne = false;
    rule.m_bQuotes = false;
    rule.m_OtherDecimalPoint = displayDecimalPoint == '.' ? 0 : displayDecimalPoint;
    rule.m_bBlankIsEmpty = true;
    return rule;
}

GTextFieldRule GTextFieldRule::TabsWithDecimalCommas()
{
    GTextFieldRule rule;
    rule.m_Separators = "\t";
    rule.m_OtherDecimalPoint = ',';
    return rule;
}

GTextFieldRule GTextFieldRule::SemicolonsWithDecimalCommas()
{
    GTextFieldRule rule;
    rule.m_Separators = ";";
    rule.m_OtherDecimalPoint = ',';
    return rule;
}

GTextFieldRule GTextFieldRule::ChooseForPlainColumns(std::string_view text)
{
    bool tabs = false;
    bool semicolons = false;
    bool commasWithoutTab = false;
    bool commasWithoutSemicolon = false;
    const auto endLine = [&](LineSeparators& line) {
        tabs = tabs || line.tab;
        semicolons = semicolons || line.semicolon;
        commasWithoutTab = commasWithoutTab || (line.comma && !line.tab);
        commasWithoutSemicolon = commasWithoutSemicolon || (line.comma && !line.semicolon);
        line = LineSeparators{};
    };
    LineSeparators line;
    bool quoted = false;
    bool lineHasText = false;
    int lines = 0;
    const std::size_t length = std::min(text.size(), kBytesLookedAt);
    for (std::size_t i = 0; i < length && lines < kLinesLookedAt; ++i) {
        const char c = text[i];
        if (c == '"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == '\r' || c == '\n') {
            if (lineHasText)
                ++lines;
            lineHasText = false;
            endLine(line);
            continue;
        } else if (c == '\t')
            line.tab = true;
        else if (c == ',')
            line.comma = true;
        else if (c == ';')
            line.semicolon = true;
        lineHasText = true;
    }
    endLine(line);
    if (tabs && !commasWithoutTab)
        return TabsWithDecimalCommas();
    if (!tabs && semicolons && !commasWithoutSemicolon)
        return SemicolonsWithDecimalCommas();
    return TabsAndCommas();
}
