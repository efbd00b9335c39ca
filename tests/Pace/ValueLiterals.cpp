/*
 * Turns bracketed text into engine values and back, so that tests can write and compare values as
 * strings. Literal chooses between matrix, vector and real by the opening brackets and leaves the
 * elements to Numbers and Number; Show writes the same notation. The empty matrix is spelled M[],
 * since [] reads as an empty vector.
 */
#include "ValueLiterals.h"

#include "Pace/PACENaN.h"
#include "Pace/PACENumberText.h"

#include <cstdlib>
#include <stdexcept>

namespace PaceTest {

namespace {

std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Splits at commas outside brackets.
std::vector<std::string> SplitTopLevel(const std::string& text)
{
    std::vector<std::string> parts;
    // The depth keeps the commas inside a row from splitting it: "[1, 2], [3, 4]" gives the two
    // parts "[1, 2]" and "[3, 4]".
    int depth = 0;
    std::string current;
    for (char c : text) {
        if (c == '[')
            ++depth;
        else if (c == ']')
            --depth;
        if (c == ',' && depth == 0) {
            parts.push_back(Trim(current));
            current.clear();
        } else {
            current += c;
        }
    }
    // Blank text gives no parts at all, but after a comma an empty last part is kept: "1," gives
    // "1" and "", and Number throws on the second.
    if (!Trim(current).empty() || !parts.empty())
        parts.push_back(Trim(current));
    return parts;
}

double Number(const std::string& text)
{
    if (text == "NaN")
        return PACE::GetNaN();
    if (text == "inf")
        return 1.0 / 0.0;
    if (text == "-inf")
        return -1.0 / 0.0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "2x" leaves end at the x and is
    // refused instead of being read as 2.
    if (end == text.c_str() || *end != '\0')
        throw std::invalid_argument("not a number literal: " + text);
    return value;
}

std::vector<double> Numbers(const std::string& inside)
{
    std::vector<double> values;
    for (const std::string& part : SplitTopLevel(inside))
        values.push_back(Number(part));
    return values;
}

// Drops the first and last character without checking that they are brackets; the text must have
// at least two.
std::string Inside(const std::string& text) { return text.substr(1, text.size() - 2); }

std::string ShowVector(const std::vector<double>& values)
{
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i ? ", " : "") + PACE::FormatNumber(values[i]);
    return text + "]";
}

}  // namespace

PACE::PACEValueData Literal(const std::string& raw)
{
    const std::string text = Trim(raw);
    if (text == "M[]")
        return PACE::PACEValueData::Matrix({});
    if (text.size() >= 2 && text.front() == '[') {
        const std::string inside = Trim(Inside(text));
        // "[[]]" also comes this way and makes a matrix of one row without elements, which Show
        // writes as "[[]]" and not as "M[]".
        if (!inside.empty() && inside.front() == '[') {
            PACE::RealMatrix rows;
            for (const std::string& row : SplitTopLevel(inside))
                rows.push_back(Numbers(Inside(row)));
            return PACE::PACEValueData::Matrix(rows);
        }
        return PACE::PACEValueData::Vector(Numbers(inside));
    }
    return PACE::PACEValueData::Real(Number(text));
}

std::vector<PACE::PACEValueData> Literals(const std::string& text)
{
    std::vector<PACE::PACEValueData> values;
    for (const std::string& part : SplitTopLevel(text))
        values.push_back(Literal(part));
    return values;
}

std::string Show(const PACE::PACEValueData& data)
{
    if (data.kind == PACE::kKind_Vector)
        return ShowVector(data.vector);
    if (data.kind == PACE::kKind_Matrix) {
        if (data.matrix.empty())
            return "M[]";
        std::string text = "[";
        for (std::size_t i = 0; i < data.matrix.size(); ++i)
            text += (i ? ", " : "") + ShowVector(data.matrix[i]);
        return text + "]";
    }
    if (data.kind == PACE::kKind_Real)
        return PACE::FormatNumber(data.real);
    return "kind " + std::to_string(data.kind);
}

}  // namespace PaceTest
