#include "GSource/Sources/GTextFieldRule.h"

#include <vector>

#include "GSource/Sources/GTextRecordReader.h"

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
    // The lines are split at every candidate separator the way the reader splits them, so a
    // quote inside a field (an inch mark) opens nothing, and a quoted field hides what it holds.
    GTextFieldRule candidates;
    candidates.m_Separators = "\t,;";
    GTextRecordReader reader(text.substr(0, kBytesLookedAt), candidates);
    std::vector<std::string_view> fields;
    for (int lines = 0; lines < kLinesLookedAt && reader.NextRecord(fields); ++lines) {
        LineSeparators line;
        // Each field but the last ends at the separator after it.
        for (std::size_t i = 0; i + 1 < fields.size(); ++i) {
            const char separator = fields[i].data()[fields[i].size()];
            line.tab = line.tab || separator == '\t';
            line.comma = line.comma || separator == ',';
            line.semicolon = line.semicolon || separator == ';';
        }
        tabs = tabs || line.tab;
        semicolons = semicolons || line.semicolon;
        commasWithoutTab = commasWithoutTab || (line.comma && !line.tab);
        commasWithoutSemicolon = commasWithoutSemicolon || (line.comma && !line.semicolon);
    }
    if (tabs && !commasWithoutTab)
        return TabsWithDecimalCommas();
    if (!tabs && semicolons && !commasWithoutSemicolon)
        return SemicolonsWithDecimalCommas();
    return TabsAndCommas();
}
