#include "GSource/Sources/GBlankSeparatedTable.h"

#include <algorithm>
#include <span>

#include "GSource/Core/GWholeNumberText.h"
#include "GSource/Sources/GTextFieldRule.h"
#include "GSource/Sources/GTextImportNumber.h"
#include "GSource/Sources/GTextRecordReader.h"

namespace {

// How far into the text a line holding mostly numbers must begin: a text without one so far is
// no table of numbers, and is not read to its end to find out.
constexpr std::size_t kBytesLookedForData = 65536;
constexpr std::string_view kOtherSeparators = "\t,;";
// How many fields of a line tell whether it holds mostly numbers: a line of thousands of fields
// is not read whole for it.
constexpr std::size_t kFieldsLookedAt = 64;

}  // namespace

std::optional<std::size_t> GBlankSeparatedTable::FindSplitStart(std::string_view text)
{
    return GBlankSeparatedTable(text).Find();
}

bool GBlankSeparatedTable::HoldsMostlyNumbers(const std::vector<std::string_view>& fields)
{
    std::size_t numbers = 0;
    std::size_t texts = 0;
    const std::size_t looked = std::min(fields.size(), kFieldsLookedAt);
    for (std::string_view field : std::span(fields.data(), looked)) {
        double value = 0.0;
        if (GTextRecordReader::IsQuoted(field)
                ? ParseImportNumber(GTextRecordReader::FieldText(field), &value)
                : ParseImportNumber(field, &value))
            ++numbers;
        else if (!WithoutNumberBlanks(field).empty())
            ++texts;
    }
    return numbers >= 1 && numbers >= texts;
}

std::optional<std::size_t> GBlankSeparatedTable::Find()
{
    GTextRecordReader reader(m_Text, GTextFieldRule::Blanks());
    std::vector<std::string_view> fields;
    while (reader.NextRecord(fields)) {
        // The rule reads a comment line as one field; lines of blanks are no records.
        if (fields.empty() || GTextFieldRule::IsCommentLine(fields.front()))
            continue;
        if (!TakeLine(LineStart(fields.front()), fields))
            return std::nullopt;
        if (!m_bSawData && reader.Position() > kBytesLookedForData)
            return std::nullopt;
    }
    if (!m_bInRun)
        return std::nullopt;
    return m_nSplitFrom;
}

bool GBlankSeparatedTable::TakeLine(std::size_t start, const std::vector<std::string_view>& fields)
{
    if (ShowsOtherSeparators(start, fields))
        return false;
    const std::size_t width = fields.size();
    if (!m_bInRun || width != m_nRunWidth) {
        // A run begins at a line of two fields or more that holds mostly numbers.
        m_bInRun = width >= 2 && HoldsMostlyNumbers(fields);
        if (m_bInRun) {
            m_bSawData = true;
            m_nRunWidth = width;
            const bool namesAbove = m_nPreviousWidth != 0 && m_nPreviousWidth <= width;
            m_nSplitFrom = namesAbove ? m_nPreviousStart : start;
        }
    }
    m_nPreviousStart = start;
    m_nPreviousWidth = width;
    return true;
}

bool GBlankSeparatedTable::ShowsOtherSeparators(std::size_t start,
                                                const std::vector<std::string_view>& fields) const
{
    const bool holdsOther = std::any_of(fields.begin(), fields.end(), [](std::string_view field) {
        return !GTextRecordReader::IsQuoted(field) &&
               field.find_first_of(kOtherSeparators) != std::string_view::npos;
    });
    if (!holdsOther)
        return false;
    const std::string_view& last = fields.back();
    const std::size_t end = static_cast<std::size_t>(last.data() - m_Text.data()) + last.size();
    return HoldsMostlyNumbers(SplitQuotedFields(m_Text.substr(start, end - start), " \t,;"));
}

std::size_t GBlankSeparatedTable::LineStart(std::string_view field) const
{
    const std::size_t at = static_cast<std::size_t>(field.data() - m_Text.data());
    if (at == 0)
        return 0;
    const std::size_t lineEnd = m_Text.find_last_of("\r\n", at - 1);
    return lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
}
