#include "GSource/Sources/GBlankSeparatedTable.h"

#include <algorithm>
#include <map>
#include <span>

#include "GSource/Core/GWholeNumberText.h"
#include "GSource/Sources/GRowNameRule.h"
#include "GSource/Sources/GTableShape.h"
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

// How a missing number is written where numbers stand (R's NA, NaN and Inf, pandas' texts).
constexpr std::string_view kMissingNumbers[] = {"NA",  "<NA>", "NaN", "nan",  "-nan", "N/A",
                                                "Inf", "-Inf", "inf", "-inf", "NULL", "null"};

// The field's text, quotes and blanks around it aside.
std::string_view Unquoted(std::string_view field, std::string& copy)
{
    if (!GTextRecordReader::IsQuoted(field))
        return WithoutNumberBlanks(field);
    copy = GTextRecordReader::FieldText(field);
    return WithoutNumberBlanks(copy);
}

// Whether the text is a number written with Fortran's exponent letter D (1.5D+03, -2d-4).
bool IsFortranExponentNumber(std::string_view text)
{
    const std::size_t letter = text.find_first_of("dD");
    if (letter == std::string_view::npos || letter == 0)
        return false;
    std::string number(text);
    number[letter] = 'e';
    return IsWholeDecimalNumber(number);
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

bool GBlankSeparatedTable::IsWrittenAsNumber(std::string_view field)
{
    std::string copy;
    if (IsNumberField(field))
        return true;
    const std::string_view text = Unquoted(field, copy);
    return HasImportNumberForm(text, 0) || IsFortranExponentNumber(text);
}

bool GBlankSeparatedTable::IsWrittenAsMissing(std::string_view field)
{
    std::string copy;
    const std::string_view text = Unquoted(field, copy);
    return std::find(std::begin(kMissingNumbers), std::end(kMissingNumbers), text) !=
           std::end(kMissingNumbers);
}

bool GBlankSeparatedTable::HoldsMostlyNumbers(const std::vector<std::string_view>& fields)
{
    std::size_t numbers = 0;
    std::size_t texts = 0;
    const std::size_t looked = std::min(fields.size(), kFieldsLookedAt);
    for (std::string_view field : std::span(fields.data(), looked)) {
        if (IsWrittenAsNumber(field))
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
    std::vector<std::string> kinds;
    kinds.reserve(m_Lines.size());
    for (const Line& line : m_Lines)
        kinds.push_back(line.kinds);
    const std::optional<GTableShape> shape = GTableShape::Find(kinds);
    if (!MarkDataLines(shape) || EveryNumberLineSplitsAtOtherSeparators())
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
    if (shape)
        return RuleForShape(*shape);
    return RuleFor(FirstLineOfLongestRun());
}

bool GBlankSeparatedTable::TakeLine(std::size_t start, const std::vector<std::string_view>& fields)
{
    const std::string_view& last = fields.back();
    const std::size_t end = static_cast<std::size_t>(last.data() - m_Text.data()) + last.size();
    const std::string_view text = m_Text.substr(start, end - start);
    const bool otherSeparators = SplitsAtOtherSeparators(text, fields);
    if (otherSeparators && HoldsMostlyNumbers(SplitQuotedFields(text, " \t,;")))
        return false;
    Line& line = m_Lines.emplace_back();
    line.start = start;
    line.width = fields.size();
    line.otherSeparators = otherSeparators || EndsNumberWithOtherSeparator(fields);
    // Every count of the line comes from the one judgement of its fields that the line
    // splitter makes too.
    line.kinds = GTableShape::KindsOf(fields);
    line.keyFirst = fields.front().size() >= 2 && fields.front().back() == ':';
    const std::string_view kinds = line.kinds;
    const std::span<const char> all(kinds);
    line.leadingTexts =
        GRowNameRule::LeadingTexts(all, [](char kind) { return kind == GTableShape::kNumber; });
    line.holdsNumber = line.leadingTexts < kinds.size();
    line.mostlyNumbers = HoldsMostlyNumbers(fields);
    line.endsWithNumber = kinds.back() == GTableShape::kNumber;
    line.trailingNumbers =
        GRowNameRule::TrailingNumbers(all, [](char kind) { return kind != GTableShape::kWord; });
    line.numbersOnly = kinds.find_first_not_of(GTableShape::kNumber) == std::string_view::npos;
    line.separators = SeparatorsOf(text);
    return true;
}

GBlankSeparatedTable::Separators GBlankSeparatedTable::SeparatorsOf(std::string_view line)
{
    if (line.find('\t') == std::string_view::npos)
        return Separators::kBlanks;
    // Tabs between fields that hold blanks separate those fields; a line whose tabs stand
    // where blanks could stand tells nothing.
    // where blanks could stand tells nothing; blanks between the numbers of a field separate
    // them as the tabs do.
    const std::vector<std::string_view> tabFields = SplitQuotedFields(line, "\t");
    bool numbersLinedUp = false;
    for (std::string_view field : tabFields) {
        if (GTextRecordReader::IsQuoted(field) ||
            WithoutNumberBlanks(field).find(' ') == std::string_view::npos)
            continue;
        const std::vector<std::string_view> words = SplitQuotedFields(field, " ");
        if (!std::all_of(words.begin(), words.end(), IsWrittenAsNumber))
            return Separators::kTabs;
        numbersLinedUp = true;
    }
    return numbersLinedUp ? Separators::kBlanks : Separators::kEither;
}

bool GBlankSeparatedTable::SplitsAtOtherSeparators(std::string_view line,
                                                   const std::vector<std::string_view>& fields)
{
    const bool holdsOther = std::any_of(fields.begin(), fields.end(), [](std::string_view field) {
        return !GTextRecordReader::IsQuoted(field) &&
               field.find_first_of(kOtherSeparators) != std::string_view::npos;
    });
    if (!holdsOther)
        return false;
    // A field between commas that holds numbers lined up with blanks ("L.H.  5.7 7.9") shows
    // that blanks separate the fields, and the comma is a row name's.
    for (std::string_view field : SplitQuotedFields(line, kOtherSeparators)) {
        const std::vector<std::string_view> words = SplitQuotedFields(field, " ");
        if (std::count_if(words.begin(), words.end(), IsWrittenAsNumber) >= 2)
            return false;
    }
    return true;
}

bool GBlankSeparatedTable::EndsNumberWithOtherSeparator(const std::vector<std::string_view>& fields)
{
    // A comma or a semicolon right after a number ("3, z") ends the number's field.
    return std::any_of(fields.begin(), fields.end(), [](std::string_view field) {
        return !GTextRecordReader::IsQuoted(field) && field.size() >= 2 &&
               kOtherSeparators.find(field.back()) != std::string_view::npos &&
               IsWrittenAsNumber(field.substr(0, field.size() - 1));
    });
}

bool GBlankSeparatedTable::EveryNumberLineSplitsAtOtherSeparators() const
{
    bool any = false;
    for (const Line& line : m_Lines) {
        if (!line.holdsNumber)
            continue;
        if (!line.otherSeparators)
            return false;
        any = true;
    }
    return any;
}

bool GBlankSeparatedTable::MarkDataLines(const std::optional<GTableShape>& shape)
{
    bool any = false;
    // The rows of the shape are data lines where its columns hold mostly numbers, or where they
    // are most lines of the text (a table of more words than numbers: "Ohio 0.5 ctrl north").
    const std::size_t fitting =
        shape ? static_cast<std::size_t>(
                    std::count_if(m_Lines.begin(), m_Lines.end(),
                                  [&shape](const Line& line) { return shape->Fits(line.kinds); }))
              : 0;
    const bool rowsAreData = shape && (shape->HoldsMostlyNumbers() || fitting * 2 > m_Lines.size());
    const auto sameShape = [this](std::size_t i, std::size_t j) {
        return j < m_Lines.size() && m_Lines[j].width == m_Lines[i].width &&
               m_Lines[j].endsWithNumber;
    };
    for (std::size_t i = 0; i < m_Lines.size(); ++i) {
        Line& line = m_Lines[i];
        const bool shaped =
            line.endsWithNumber && ((i > 0 && sameShape(i, i - 1)) || sameShape(i, i + 1));
        // A row of the table's shape is a data line, however many words it holds.
        const bool fits = rowsAreData && shape->Fits(line.kinds);
        line.dataLine = line.width >= 2 && (line.mostlyNumbers || shaped || fits);
        any = any || line.dataLine;
    }
    // A short line of numbers is a row of the table it stands in or beside.
    for (Line& line : m_Lines)
        line.dataLine = line.dataLine || (any && line.numbersOnly);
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

std::size_t GBlankSeparatedTable::RowNameFields(const Line& line, std::size_t trailing)
{
    return GRowNameRule::RowNameFields(line.width, line.leadingTexts, trailing,
                                       [&line] { return line.trailingNumbers; });
}

GTextFieldRule GBlankSeparatedTable::RuleFor(std::size_t first) const
{
    // The count of numbers that most data lines end with: those after the row names.
    std::map<std::size_t, std::size_t> trailingCounts;
    for (std::size_t i = first; i < m_Lines.size(); ++i) {
        if (m_Lines[i].dataLine && m_Lines[i].leadingTexts >= 1)
            ++trailingCounts[m_Lines[i].trailingNumbers];
    }
    // Columns follow the names line: where some lines end with as many numbers as it has names,
    // that is the count; otherwise the smaller of a tie, which keeps a name's number in the name.
    const Line* const above = first > 0 ? &m_Lines[first - 1] : nullptr;
    const bool named = above != nullptr && !above->holdsNumber;
    const std::size_t trailing = named && trailingCounts.contains(above->width)
                                     ? above->width
                                     : MostCommon(trailingCounts, false);
    // The row names are the fields before the numbers of the lines that hold as many fields
    // from their first number on as most lines do; the fewest of them, so that a name of more
    // words than others is one field ("New Hampshire" beside "Ohio").
    std::map<std::size_t, std::size_t> numberFields;
    for (std::size_t i = first; i < m_Lines.size(); ++i) {
        if (m_Lines[i].holdsNumber)
            ++numberFields[m_Lines[i].width - RowNameFields(m_Lines[i], trailing)];
    }
    const std::size_t mostNumberFields = MostCommon(numberFields, true);
    std::size_t rowNameFields = 0;
    for (std::size_t i = first; i < m_Lines.size(); ++i) {
        const Line& line = m_Lines[i];
        const std::size_t names = RowNameFields(line, trailing);
        if (line.holdsNumber && names >= 1 && line.width - names == mostNumberFields &&
            (rowNameFields == 0 || names < rowNameFields))
            rowNameFields = names;
    }
    // The width of most lines, their row names one field.
    std::map<std::size_t, std::size_t> widths;
    for (std::size_t i = first; i < m_Lines.size(); ++i) {
        const Line& line = m_Lines[i];
        if (!line.holdsNumber)
            continue;
        const std::size_t names = RowNameFields(line, trailing);
        const bool joined = rowNameFields >= 1 && names > rowNameFields;
        ++widths[line.width - (joined ? names - rowNameFields : 0)];
    }
    const std::size_t width = MostCommon(widths, true);

    GTextFieldRule rule = GTextFieldRule::Blanks(m_Lines[first].start);
    rule.m_nDataFrom = m_Lines[first].start;
    rule.m_nLeadingTexts = rowNameFields;
    rule.m_nTrailingNumbers = rowNameFields >= 1 ? trailing : 0;
    rule.m_nTableWidth = width;
    if (named && above->width <= width) {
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

GTextFieldRule GBlankSeparatedTable::RuleForShape(const GTableShape& shape) const
{
    // The lines that split by the shape, and the rows of its shape among them.
    std::vector<bool> splits(m_Lines.size());
    std::vector<bool> rows(m_Lines.size());
    for (std::size_t i = 0; i < m_Lines.size(); ++i) {
        splits[i] = shape.Split(m_Lines[i].kinds) != GTableShape::kWholeLine;
        rows[i] = shape.IsRow(m_Lines[i].kinds);
    }
    // The table begins at the run of lines that split holding the most rows, at its first row;
    // the lines above it are titles, whatever numbers they hold.
    std::size_t first = 0;
    std::size_t most = 0;
    for (std::size_t i = 0; i < rows.size();) {
        if (!rows[i]) {
            ++i;
            continue;
        }
        std::size_t end = i;
        std::size_t count = 0;
        for (; end < rows.size() && splits[end]; ++end)
            count += rows[end] ? 1 : 0;
        if (count > most) {
            first = i;
            most = count;
        }
        i = end;
    }
    GTextFieldRule rule = GTextFieldRule::Blanks(m_Lines[first].start);
    rule.m_nDataFrom = m_Lines[first].start;
    rule.m_nLeadingTexts = shape.NameFields();
    const std::string& columns = shape.Columns();
    const std::size_t lastWord = columns.find_last_of(GTableShape::kWord);
    rule.m_nTrailingNumbers = shape.NameFields() == 0         ? 0
                              : lastWord == std::string::npos ? columns.size()
                                                              : columns.size() - 1 - lastWord;
    rule.m_nTableWidth = shape.Width();
    rule.m_Shape = shape;
    // Its names line: the line above it, when it holds no number, is no wider than a row and
    // is no "key: value" line ("Stored: yes" under a spectrometer's settings).
    const Line* const above = first > 0 ? &m_Lines[first - 1] : nullptr;
    const bool named = above != nullptr && !above->holdsNumber && above->width <= shape.Width() &&
                       !above->keyFirst;
    if (named) {
        rule.m_nSplitFrom = above->start;
        rule.m_nNamesShift = shape.Width() - above->width;
    }
    // Above it, the runs of two rows or more, most of them fitting the shape, are earlier
    // blocks of the table and split too.
    const std::size_t titlesEnd = named ? first - 1 : first;
    for (std::size_t i = 0; i < titlesEnd;) {
        if (!rows[i]) {
            ++i;
            continue;
        }
        std::size_t end = i;
        std::size_t fitting = 0;
        for (; end < titlesEnd && splits[end]; ++end)
            fitting += shape.Fits(m_Lines[end].kinds) ? 1 : 0;
        if (end - i >= 2 && fitting * 2 > end - i) {
            for (std::size_t j = i; j < end; ++j)
                rule.m_SplitTitleLines.push_back(m_Lines[j].start);
        }
        i = std::max(end, i + 1);
    }
    return rule;
}
