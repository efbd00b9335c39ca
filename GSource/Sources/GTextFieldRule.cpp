#include "GSource/Sources/GTextFieldRule.h"

#include <algorithm>
#include <vector>

#include "GSource/Sources/GTextImportNumber.h"
#include "GSource/Sources/GTextLineReader.h"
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

GTextFieldRule GTextFieldRule::Blanks()
{
    GTextFieldRule rule;
    rule.m_Separators = " ";
    rule.m_bRunsAsOne = true;
    rule.m_bQuotes = false;
    return rule;
}

bool GTextFieldRule::IsBlankSeparatedNumbers(std::string_view text)
{
    if (text.find_first_of("\t,;") != std::string_view::npos)
        return false;
    GTextLineReader lines(text);
    std::size_t width = 0;
    for (std::string_view line = lines.NextLine(); !line.empty(); line = lines.NextLine()) {
        std::size_t fields = 0;
        for (std::size_t at = line.find_first_not_of(' '); at != std::string_view::npos;
             at = line.find_first_not_of(' ', at)) {
            const std::size_t end = std::min(line.find(' ', at), line.size());
            double value = 0.0;
            if (!ParseImportNumber(line.substr(at, end - at), &value))
                return false;
            ++fields;
            at = end;
        }
        if (width == 0)
            width = fields;
        if (fields != width || width < 2)
            return false;
    }
    return width != 0;
}

GTextFieldRule GTextFieldRule::ChooseForPlainColumns(std::string_view text)
{
    // Any other text without tabs, commas or semicolons stays one field a line: its blanks may
    // as well be inside names or texts.
    if (IsBlankSeparatedNumbers(text))
        return Blanks();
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
