#include "GSource/Sources/GTextFieldRule.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "GSource/Sources/GBlankSeparatedTable.h"
#include "GSource/Sources/GTextRecordReader.h"

namespace {

// Enough lines other than comments to see past a title line or two, and a bound for files
// with very long lines.
constexpr std::size_t kLinesLookedAt = 10;
constexpr std::size_t kBytesLookedAt = 65536;
// The fields of a line whose commas are looked at for blanks after them.
constexpr std::size_t kFieldsWithCommasLookedAt = 4096;

struct LineSeparators {
    // Whether the line holds mostly numbers.
    bool data = false;
    bool tab = false;
    bool comma = false;
    bool semicolon = false;
    // Whether a field holds a number.
    bool holdsNumber = false;
    // By field index: 0 no comma before the field, 1 a comma and a blank, 2 a comma alone.
    std::vector<char> afterComma;
};

// By field index: whether every line that holds a number and a comma before the field has a
// blank after that comma (and at least one such line does).
std::vector<bool> BlanksAfterComma(std::span<const LineSeparators> lines)
{
    std::vector<bool> blanks;
    std::vector<bool> without;
    for (const LineSeparators& line : lines) {
        if (!line.holdsNumber)
            continue;
        blanks.resize(std::max(blanks.size(), line.afterComma.size()));
        without.resize(blanks.size());
        for (std::size_t i = 0; i < line.afterComma.size(); ++i) {
            blanks[i] = blanks[i] || line.afterComma[i] == 1;
            without[i] = without[i] || line.afterComma[i] == 2;
        }
    }
    for (std::size_t i = 0; i < blanks.size(); ++i)
        blanks[i] = blanks[i] && !without[i];
    if (std::find(blanks.begin(), blanks.end(), true) == blanks.end())
        blanks.clear();
    return blanks;
}

// Whether the field is a number written with a decimal comma (1,5; -0,25): digits on both
// sides of one comma, a sign or none before.
bool IsDecimalCommaNumber(std::string_view field)
{
    if (!field.empty() && (field.front() == '-' || field.front() == '+'))
        field.remove_prefix(1);
    const std::size_t comma = field.find(',');
    const auto digits = [](std::string_view part) {
        return !part.empty() &&
               std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return comma != std::string_view::npos && digits(field.substr(0, comma)) &&
           digits(field.substr(comma + 1));
}

// Whether the text is a table whose fields are separated by blanks and whose numbers are
// written with decimal commas ("1,5  2,5"): a line of two fields or more, split at blanks,
// whose fields are numbers, at least one of them with a decimal comma, and no tab or semicolon
// in the lines before it. Its commas are no
// separators: split at them, its fields would join numbers of two columns ("5  2").
bool HoldsBlankSeparatedDecimalCommas(std::string_view text)
{
    GTextRecordReader reader(text.substr(0, kBytesLookedAt), GTextFieldRule::Blanks());
    std::vector<std::string_view> fields;
    for (std::size_t lines = 0; lines < kLinesLookedAt && reader.NextRecord(fields);) {
        if (fields.empty() || GTextFieldRule::IsCommentLine(fields.front()))
            continue;
        ++lines;
        // Tabs or semicolons separate the fields of a text that holds them.
        const std::string_view line(
            fields.front().data(),
            static_cast<std::size_t>(fields.back().data() - fields.front().data()) +
                fields.back().size());
        if (line.find_first_of("\t;") != std::string_view::npos)
            return false;
        if (fields.size() < 2)
            continue;
        const bool numbers = std::all_of(fields.begin(), fields.end(), [](std::string_view f) {
            return IsDecimalCommaNumber(f) || GBlankSeparatedTable::IsWrittenAsNumber(f);
        });
        if (numbers && std::any_of(fields.begin(), fields.end(), IsDecimalCommaNumber))
            return true;
    }
    return false;
}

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

GTextFieldRule GTextFieldRule::Blanks(std::size_t splitFrom)
{
    GTextFieldRule rule;
    // A tab among the blanks is a blank.
    rule.m_Separators = " \t";
    rule.m_bRunsAsOne = true;
    rule.m_bCommentLinesWhole = true;
    rule.m_bTrailingComments = true;
    rule.m_nSplitFrom = splitFrom;
    return rule;
}

bool GTextFieldRule::IsCommentLine(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(" \t");
    return first != std::string_view::npos &&
           kCommentMarks.find(line[first]) != std::string_view::npos;
}

GTextFieldRule GTextFieldRule::ChooseForPlainColumns(std::string_view text)
{
    if (std::optional<GTextFieldRule> blanks = GBlankSeparatedTable::FindRule(text))
        return *std::move(blanks);
    // Decimal commas between blanks are no separators: each field stays whole, a text.
    if (HoldsBlankSeparatedDecimalCommas(text))
        return Blanks();
    // The lines are split at every candidate separator the way the reader splits them, so a
    // quote inside a field (an inch mark) opens nothing, and a quoted field hides what it holds.
    GTextFieldRule candidates;
    candidates.m_Separators = "\t,;";
    GTextRecordReader reader(text.substr(0, kBytesLookedAt), candidates);
    std::vector<std::string_view> fields;
    std::vector<LineSeparators> lines;
    while (lines.size() < kLinesLookedAt && reader.NextRecord(fields)) {
        // A comment says nothing of how the data is separated.
        if (IsCommentLine(fields.front()))
            continue;
        LineSeparators& line = lines.emplace_back();
        line.data = GBlankSeparatedTable::HoldsMostlyNumbers(fields);
        // Each field but the last ends at the separator after it. The blanks after commas are
        // told by field as the tabs-and-commas rule numbers the fields, which they serve: a
        // semicolon inside a field separates nothing there.
        std::size_t commaField = 0;
        for (std::size_t i = 0; i + 1 < fields.size(); ++i) {
            const char separator = fields[i].data()[fields[i].size()];
            line.tab = line.tab || separator == '\t';
            line.comma = line.comma || separator == ',';
            line.semicolon = line.semicolon || separator == ';';
            if (separator != '\t' && separator != ',')
                continue;
            ++commaField;
            if (separator == ',' && commaField < kFieldsWithCommasLookedAt) {
                line.afterComma.resize(commaField + 1);
                line.afterComma[commaField] = fields[i + 1].starts_with(' ') ? 1 : 2;
            }
        }
        line.holdsNumber = std::any_of(fields.begin(), fields.end(), [](std::string_view field) {
            return GBlankSeparatedTable::IsNumberField(field);
        });
    }
    // The data lines and the names line above them decide; the title lines above those do not.
    const auto firstData = std::find_if(lines.begin(), lines.end(),
                                        [](const LineSeparators& line) { return line.data; });
    const auto from =
        firstData == lines.end() || firstData == lines.begin() ? lines.begin() : firstData - 1;
    bool tabs = false;
    bool semicolons = false;
    bool commasWithoutTab = false;
    bool commasWithoutSemicolon = false;
    for (auto line = from; line != lines.end(); ++line) {
        tabs = tabs || line->tab;
        semicolons = semicolons || line->semicolon;
        commasWithoutTab = commasWithoutTab || (line->comma && !line->tab);
        commasWithoutSemicolon = commasWithoutSemicolon || (line->comma && !line->semicolon);
    }
    if (tabs && !commasWithoutTab)
        return TabsWithDecimalCommas();
    if (!tabs && semicolons && !commasWithoutSemicolon)
        return SemicolonsWithDecimalCommas();
    GTextFieldRule rule = TabsAndCommas();
    rule.m_BlanksAfterComma = BlanksAfterComma({from, lines.end()});
    return rule;
}
