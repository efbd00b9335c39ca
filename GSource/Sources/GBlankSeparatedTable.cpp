#include "GSource/Sources/GBlankSeparatedTable.h"

#include <algorithm>
#include <map>
#include <span>

#include "GSource/Core/GWholeNumberText.h"
#include "GSource/Sources/GTextImportNumber.h"
#include "GSource/Sources/GTextRecordReader.h"

namespace {

// How far into the text the lines that tell the table begin: a text without a data line so
// far is no table of numbers, and a long one is not read to its end to find out.
constexpr std::size_t kBytesLookedAt = 65536;
constexpr std::string_view kOtherSeparators = ",;";
// How many fields of a line tell whether it holds mostly numbers: a line of thousands of fields
// is not read whole for it.
constexpr std::size_t kFieldsLookedAt = 64;

// The value that most entries count, the larger one of a tie when preferLarger is set, else the
// smaller one; 0 for none.
std::size_t MostCommon(const std::map<std::size_t, std::size_t>& counts, bool preferLarger)
{
    std::size_t value = 0;
    std::size_t most = 0;
    for (const auto& [candidate, count] : counts) {
        if (count > most || (count == most && preferLarger)) {
            value = candidate;
            most = count;
        }
    }
    return value;
}

}  // namespace

std::optional<GTextFieldRule> GBlankSeparatedTable::FindRule(std::string_view text)
{
    return GBlankSeparatedTable(text).Find();
}

bool GBlankSeparatedTable::IsNumberField(std::string_view field)
{
    double value = 0.0;
    return GTextRecordReader::IsQuoted(field)
               ? ParseImportNumber(GTextRecordReader::FieldText(field), &value)
               : ParseImportNumber(field, &value);
}

bool GBlankSeparatedTable::HoldsMostlyNumbers(const std::vector<std::string_view>& fields)
{
    std::size_t numbers = 0;
    std::size_t texts = 0;
    const std::size_t looked = std::min(fields.size(), kFieldsLookedAt);
    for (std::string_view field : std::span(fields.data(), looked)) {
        if (IsNumberField(field))
            ++numbers;
        else if (!WithoutNumberBlanks(field).empty())
            ++texts;
    }
    return numbers >= 1 && numbers >= texts;
}

std::optional<GTextFieldRule> GBlankSeparatedTable::Find()
{
    GTextRecordReader reader(m_Text, GTextFieldRule::Blanks());
    std::vector<std::string_view> fields;
    while (reader.NextRecord(fields)) {
        // The rule reads a comment line as one field; lines of blanks are no records.
        if (fields.empty() || GTextFieldRule::IsCommentLine(fields.front()))
            continue;
        const std::size_t start = LineStart(fields.front());
        if (start >= kBytesLookedAt)
            break;
        if (!TakeLine(start, fields))
            return std::nullopt;
    }
    if (!MarkDataLines())
        return std::nullopt;
    // The data lines written with blanks alone against those whose tabs separate fields that
    // hold blanks.
    std::size_t blankLines = 0;
    std::size_t tabLines = 0;
    for (const Line& line : m_Lines) {
        blankLines += line.dataLine && line.separators == Separators::kBlanks ? 1 : 0;
        tabLines += line.dataLine && line.separators == Separators::kTabs ? 1 : 0;
    }
    if (blankLines == 0 || tabLines >= blankLines)
        return std::nullopt;
    return RuleFor(FirstLineOfLongestRun());
}

bool GBlankSeparatedTable::TakeLine(std::size_t start, const std::vector<std::string_view>& fields)
{
    const std::string_view& last = fields.back();
    const std::size_t end = static_cast<std::size_t>(last.data() - m_Text.data()) + last.size();
    const std::string_view text = m_Text.substr(start, end - start);
    if (ShowsOtherSeparators(text, fields))
        return false;
    Line& line = m_Lines.emplace_back();
    line.start = start;
    line.width = fields.size();
    const std::size_t looked = std::min(fields.size(), kFieldsLookedAt);
    while (line.leadingTexts < looked && !IsNumberField(fields[line.leadingTexts]))
        ++line.leadingTexts;
    line.holdsNumber = line.leadingTexts < looked;
    line.mostlyNumbers = HoldsMostlyNumbers(fields);
    line.endsWithNumber = IsNumberField(last);
    line.separators = SeparatorsOf(text);
    return true;
}

GBlankSeparatedTable::Separators GBlankSeparatedTable::SeparatorsOf(std::string_view line)
{
    if (line.find('\t') == std::string_view::npos)
        return Separators::kBlanks;
    // Tabs between fields that hold blanks separate those fields; a line whose tabs stand
    // where blanks could stand tells nothing.
    const std::vector<std::string_view> tabFields = SplitQuotedFields(line, "\t");
    const bool blanksInFields =
        std::any_of(tabFields.begin(), tabFields.end(), [](std::string_view field) {
            return !GTextRecordReader::IsQuoted(field) &&
                   WithoutNumberBlanks(field).find(' ') != std::string_view::npos;
        });
    return blanksInFields ? Separators::kTabs : Separators::kEither;
}

bool GBlankSeparatedTable::ShowsOtherSeparators(std::string_view line,
                                                const std::vector<std::string_view>& fields) const
{
    const bool holdsOther = std::any_of(fields.begin(), fields.end(), [](std::string_view field) {
        return !GTextRecordReader::IsQuoted(field) &&
               field.find_first_of(kOtherSeparators) != std::string_view::npos;
    });
    return holdsOther && HoldsMostlyNumbers(SplitQuotedFields(line, " \t,;"));
}

bool GBlankSeparatedTable::MarkDataLines()
{
    bool any = false;
    const auto sameShape = [this](std::size_t i, std::size_t j) {
        return j < m_Lines.size() && m_Lines[j].width == m_Lines[i].width &&
               m_Lines[j].endsWithNumber;
    };
    for (std::size_t i = 0; i < m_Lines.size(); ++i) {
        Line& line = m_Lines[i];
        const bool shaped = line.endsWithNumber && ((i > 0 && sameShape(i, i - 1)) ||
                                                    sameShape(i, i + 1));
        line.dataLine = line.width >= 2 && (line.mostlyNumbers || shaped);
        any = any || line.dataLine;
    }
    return any;
}

std::size_t GBlankSeparatedTable::FirstLineOfLongestRun() const
{
    std::size_t best = 0;
    std::size_t bestLength = 0;
    for (std::size_t i = 0; i < m_Lines.size();) {
        if (!m_Lines[i].dataLine) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < m_Lines.size() && m_Lines[end].dataLine)
            ++end;
        if (end - i > bestLength) {
            best = i;
            bestLength = end - i;
        }
        i = end;
    }
    return best;
}

GTextFieldRule GBlankSeparatedTable::RuleFor(std::size_t first) const
{
    // The row names are the fields before the numbers of the lines that hold as many fields
    // from their first number on as most lines do; the fewest of them, so that a name of more
    // words than others is one field ("New Hampshire" beside "Ohio").
    std::map<std::size_t, std::size_t> numberFields;
    for (std::size_t i = first; i < m_Lines.size(); ++i) {
        if (m_Lines[i].holdsNumber)
            ++numberFields[m_Lines[i].width - m_Lines[i].leadingTexts];
    }
    const std::size_t mostNumberFields = MostCommon(numberFields, true);
    std::size_t rowNameFields = 0;
    for (std::size_t i = first; i < m_Lines.size(); ++i) {
        const Line& line = m_Lines[i];
        if (line.holdsNumber && line.leadingTexts >= 1 &&
            line.width - line.leadingTexts == mostNumberFields &&
            (rowNameFields == 0 || line.leadingTexts < rowNameFields))
            rowNameFields = line.leadingTexts;
    }
    // The width of most lines, their row names one field.
    std::map<std::size_t, std::size_t> widths;
    for (std::size_t i = first; i < m_Lines.size(); ++i) {
        const Line& line = m_Lines[i];
        if (!line.holdsNumber)
            continue;
        const bool joined = rowNameFields >= 1 && line.leadingTexts > rowNameFields;
        ++widths[line.width - (joined ? line.leadingTexts - rowNameFields : 0)];
    }
    const std::size_t width = MostCommon(widths, true);

    GTextFieldRule rule = GTextFieldRule::Blanks(m_Lines[first].start);
    rule.m_nDataFrom = m_Lines[first].start;
    rule.m_nLeadingTexts = rowNameFields;
    const Line* const above = first > 0 ? &m_Lines[first - 1] : nullptr;
    if (above != nullptr && !above->holdsNumber && above->width <= width) {
        rule.m_nSplitFrom = above->start;
        rule.m_nNamesShift = width - above->width;
    }
    rule.m_SplitTitleLines = EarlierBlocksLines(first, width);
    return rule;
}

std::vector<std::size_t> GBlankSeparatedTable::EarlierBlocksLines(std::size_t first,
                                                                  std::size_t width) const
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < first;) {
        if (!m_Lines[i].dataLine) {
            ++i;
            continue;
        }
        std::size_t end = i;
        std::map<std::size_t, std::size_t> widths;
        for (; end < first && m_Lines[end].dataLine; ++end)
            ++widths[m_Lines[end].width];
        // A block of the table's kind, not a title's line of values (NIST's certified values).
        if (end - i >= 2 && MostCommon(widths, true) == width) {
            for (std::size_t j = i; j < end; ++j)
                starts.push_back(m_Lines[j].start);
        }
        i = end;
    }
    return starts;
}

std::size_t GBlankSeparatedTable::LineStart(std::string_view field) const
{
    const std::size_t at = static_cast<std::size_t>(field.data() - m_Text.data());
    if (at == 0)
        return 0;
    const std::size_t lineEnd = m_Text.find_last_of("\r\n", at - 1);
    return lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
}
