#include "GSource/Sources/GTableShape.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "GSource/Sources/GBlankSeparatedTable.h"

namespace {

// How many of the commonest shapes of single lines are tried as the table's: enough for any
// table, few enough that a text of lines all different is judged in linear time.
constexpr std::size_t kShapesTried = 16;

// Whether two kinds may stand in the same column: alike, or one a missing number.
bool Matches(char column, char field)
{
    return column == field || column == GTableShape::kMissing || field == GTableShape::kMissing;
}

// Whether the kinds end with the columns, each field matching its column.
bool EndsWith(std::string_view kinds, std::string_view columns)
{
    if (kinds.size() < columns.size())
        return false;
    const std::string_view end = kinds.substr(kinds.size() - columns.size());
    return std::equal(columns.begin(), columns.end(), end.begin(), Matches);
}

std::size_t CountOf(std::string_view kinds, char kind)
{
    return static_cast<std::size_t>(std::count(kinds.begin(), kinds.end(), kind));
}

// The words a line begins with.
std::size_t LeadingWords(std::string_view kinds)
{
    const std::size_t first = kinds.find_first_not_of(GTableShape::kWord);
    return first == std::string_view::npos ? kinds.size() : first;
}

}  // namespace

char GTableShape::KindOf(std::string_view field)
{
    if (GBlankSeparatedTable::IsWrittenAsNumber(field))
        return kNumber;
    return GBlankSeparatedTable::IsWrittenAsMissing(field) ? kMissing : kWord;
}

std::string GTableShape::KindsOf(std::span<const std::string_view> fields)
{
    std::string kinds;
    kinds.reserve(fields.size());
    for (std::string_view field : fields)
        kinds += KindOf(field);
    return kinds;
}

std::optional<GTableShape> GTableShape::Find(const std::vector<std::string>& lineKinds)
{
    // Each line's own shape: its leading words the row name, the rest its columns.
    std::map<std::pair<bool, std::string>, std::size_t> own;
    std::size_t withNumbers = 0;
    for (const std::string& kinds : lineKinds) {
        if (kinds.find(kNumber) == std::string::npos)
            continue;
        ++withNumbers;
        const std::size_t words = LeadingWords(kinds);
        ++own[{words > 0, kinds.substr(words)}];
    }
    std::vector<std::pair<std::size_t, std::pair<bool, std::string>>> commonest;
    for (const auto& [shape, count] : own)
        commonest.emplace_back(count, shape);
    std::stable_sort(commonest.begin(), commonest.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    if (commonest.size() > kShapesTried)
        commonest.resize(kShapesTried);
    // The shape whose rows make the longest run of lines (lines that split among them), then
    // the one whose run stands lower (the lines above a table are its titles), then the one
    // that the most lines fit with no number in a row name, then with numbers there ("Datsun
    // 710"). Row names holding numbers are allowed while counting runs.
    std::optional<GTableShape> best;
    std::size_t bestFits = 0;
    std::tuple<std::size_t, std::size_t, std::size_t, std::size_t> bestScore;
    for (const auto& [count, shape] : commonest) {
        const GTableShape candidate(shape.second, shape.first ? 1 : 0, true);
        std::size_t fits = 0;
        std::size_t run = 0;
        std::size_t runStart = 0;
        for (std::size_t i = 0; i < lineKinds.size();) {
            if (!candidate.IsRow(lineKinds[i])) {
                ++i;
                continue;
            }
            std::size_t end = i;
            std::size_t rows = 0;
            for (; end < lineKinds.size() && candidate.Split(lineKinds[end]) != kWholeLine; ++end)
                rows += candidate.IsRow(lineKinds[end]) ? 1 : 0;
            if (rows >= run) {
                run = rows;
                runStart = i;
            }
            i = end;
        }
        // The lines it fits, and those it fits with no number in a row name.
        const GTableShape strict(shape.second, shape.first ? 1 : 0, false);
        std::size_t strictFits = 0;
        for (const std::string& kinds : lineKinds) {
            if (kinds.find(kNumber) == std::string::npos)
                continue;
            fits += candidate.Fits(kinds) ? 1 : 0;
            strictFits += strict.Fits(kinds) ? 1 : 0;
        }
        const auto score = std::make_tuple(run, runStart, strictFits, fits);
        if (!best || score > bestScore) {
            best = candidate;
            bestFits = fits;
            bestScore = score;
        }
    }
    if (!best || bestFits < 2 || bestFits * 2 <= withNumbers)
        return std::nullopt;
    if (best->m_nNameFields == 0) {
        best->m_bNamesHoldNumbers = false;
        return best;
    }
    // The row name's fields: the fewest words before the columns among the rows that fit, so
    // that words every row has before its numbers stay fields of their own (R's CO2).
    std::size_t nameFields = 0;
    for (const std::string& kinds : lineKinds) {
        if (kinds.find(kNumber) == std::string::npos || !best->Fits(kinds))
            continue;
        const std::size_t prefix = kinds.size() - best->m_Columns.size();
        const std::size_t words = std::min(LeadingWords(kinds), prefix);
        if (nameFields == 0 || words < nameFields)
            nameFields = words;
    }
    // Row names may end with numbers where the rows end with words, or where some row names
    // are several words ("Mazda RX4" beside "Datsun 710"); among single words, numbers after
    // a row name are its row's ("c 3 4 5" beside "a 1").
    bool severalWords = false;
    for (const std::string& kinds : lineKinds) {
        if (kinds.find(kNumber) == std::string::npos || !best->Fits(kinds))
            continue;
        const std::size_t prefix = kinds.size() - best->m_Columns.size();
        severalWords = severalWords || (prefix > nameFields && LeadingWords(kinds) >= prefix);
    }
    const bool wordsLast = !best->m_Columns.empty() && best->m_Columns.back() == kWord;
    return GTableShape(best->m_Columns, std::max<std::size_t>(nameFields, 1),
                       wordsLast || severalWords);
}

bool GTableShape::IsRowName(std::string_view name) const
{
    if (name.empty() || name.front() == kNumber)
        return false;
    const std::size_t lastNumber = name.find_last_of(kNumber);
    if (lastNumber == std::string_view::npos)
        return true;
    return m_bNamesHoldNumbers || name.find(kWord, lastNumber) != std::string_view::npos;
}

std::size_t GTableShape::FitJoined(std::string_view kinds) const
{
    if (!EndsWith(kinds, m_Columns))
        return kWholeLine;
    const std::size_t prefix = kinds.size() - m_Columns.size();
    if (m_nNameFields == 0)
        return prefix == 0 ? 1 : kWholeLine;
    if (prefix < m_nNameFields)
        return kWholeLine;
    // The first fields are the row name; the name fields after it are the table's own.
    const std::size_t joined = prefix - m_nNameFields + 1;
    return IsRowName(kinds.substr(0, joined)) ? joined : kWholeLine;
}

std::size_t GTableShape::LandJoined(std::string_view kinds) const
{
    if (kinds.empty())
        return kWholeLine;
    // As wide as the table's rows, its row name as long as a fitting row's: words may stand
    // for numbers there ("Hornet 4 Drive ... 3 none", "x NA ctrl east"), as texts in their
    // columns, where most fields are of their column's kind.
    if (kinds.size() >= m_Columns.size() + m_nNameFields) {
        const std::size_t prefix = kinds.size() - m_Columns.size();
        const std::size_t joined = m_nNameFields == 0 ? 1 : prefix - m_nNameFields + 1;
        const bool named = m_nNameFields == 0
                               ? prefix == 0
                               : prefix >= m_nNameFields && IsRowName(kinds.substr(0, joined));
        const std::string_view columns = kinds.substr(prefix);
        if (named && NoNumberAmongWords(columns) && WordsForNumbers(columns) * 2 < columns.size())
            return joined;
    }
    // A footer of words ("End of data. 3 readings."): fewer numbers than words, a word last.
    if (kinds.back() == kWord && CountOf(kinds, kNumber) * 2 < kinds.size())
        return kWholeLine;
    // Otherwise the words before its first number are its row name, taken together.
    const std::size_t leading = kinds.find(kNumber);
    if (leading == std::string_view::npos)
        return kWholeLine;
    std::size_t joined = 1;
    std::string_view rest = kinds;
    if (m_nNameFields >= 1) {
        if (leading < m_nNameFields)
            return kWholeLine;
        joined = leading - m_nNameFields + 1;
        rest = kinds.substr(leading);
    }
    return NoNumberAmongWords(rest) ? joined : kWholeLine;
}

std::size_t GTableShape::WordsForNumbers(std::string_view columns) const
{
    const std::size_t compared = std::min(columns.size(), m_Columns.size());
    std::size_t words = 0;
    for (std::size_t i = 0; i < compared; ++i)
        words += m_Columns[i] == kNumber && columns[i] == kWord ? 1 : 0;
    return words;
}

bool GTableShape::NoNumberAmongWords(std::string_view columns) const
{
    // A word may be a text in a column of numbers; a number never stands among words. Past the
    // last column every field widens the table: no field moves there.
    const std::size_t compared = std::min(columns.size(), m_Columns.size());
    for (std::size_t i = 0; i < compared; ++i) {
        if (m_Columns[i] == kWord && columns[i] == kNumber)
            return false;
    }
    return true;
}

std::size_t GTableShape::Split(std::string_view kinds) const
{
    // A line of numbers alone is a row however short, as it stands.
    if (!kinds.empty() && CountOf(kinds, kNumber) == kinds.size())
        return 1;
    const std::size_t fit = FitJoined(kinds);
    return fit != kWholeLine ? fit : LandJoined(kinds);
}

bool GTableShape::IsRow(std::string_view kinds) const
{
    // In a table without row names, a line that begins with a word ("Averages: 10") is no row
    // of its shape, nor in a table with row names one that begins with a number, though each
    // splits where it stands among the rows.
    const char first = m_nNameFields >= 1 ? kNumber : kWord;
    return Split(kinds) != kWholeLine && kinds.front() != first;
}

bool GTableShape::HoldsMostlyNumbers() const
{
    return CountOf(m_Columns, kWord) * 2 < m_Columns.size();
}
