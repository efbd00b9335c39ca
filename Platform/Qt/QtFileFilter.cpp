/*
 * Translates a filter string of descriptions and patterns separated by bars into Qt name filters,
 * one for each pair. "Text files (*.txt)|*.txt|" gives "Text files (*.txt *.TXT)": the brackets in
 * the description are dropped and rebuilt from the patterns really used.
 */
#include "Platform/Qt/QtFileFilter.h"

#include <algorithm>
#include <cctype>

namespace Platform {
namespace {

// Empty parts are kept, so n separators give n + 1 parts and the pairs stay aligned.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string WithCase(std::string text, int (*convert)(int))
{
    // The cast to unsigned char matters: a negative char is undefined input for tolower and
    // toupper.
    for (char& c : text)
        c = static_cast<char>(convert(static_cast<unsigned char>(c)));
    return text;
}

void AddOnce(std::vector<std::string>& list, const std::string& item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

std::string QtPatternsOf(const std::string& patterns)
{
    std::vector<std::string> used;
    for (const std::string& raw : Split(patterns, ';')) {
        const std::string pattern = Trimmed(raw);
        if (pattern.empty())
            continue;
        // Qt would take "*.*" literally and hide names without a dot, so it becomes "*".
        if (pattern == "*.*" || pattern == "*") {
            AddOnce(used, "*");
            continue;
        }
        // Covers file systems that tell case apart: "*.Txt" yields "*.Txt *.txt *.TXT", while
        // "*.txt" yields two patterns, as duplicates are skipped.
        AddOnce(used, pattern);
        AddOnce(used, WithCase(pattern, ::tolower));
        AddOnce(used, WithCase(pattern, ::toupper));
    }
    std::string joined;
    for (const std::string& pattern : used)
        joined += (joined.empty() ? "" : " ") + pattern;
    return joined;
}

std::string DescriptionWithoutPatterns(const std::string& description)
{
    std::string text = Trimmed(description);
    if (!text.empty() && text.back() == ')') {
        const auto open = text.rfind('(');
        if (open != std::string::npos)
            text = Trimmed(text.substr(0, open));
    }
    return text;
}

}  // namespace

std::vector<std::string> ToQtNameFilters(const std::string& filter)
{
    std::vector<std::string> result;
    const std::vector<std::string> parts = Split(filter, '|');
    // A last part without a partner is ignored, and an empty description ends the list, as in a
    // string closed by two bars.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty())
            break;
        const std::string patterns = QtPatternsOf(parts[i + 1]);
        result.push_back(DescriptionWithoutPatterns(parts[i]) + " (" +
                         (patterns.empty() ? "*" : patterns) + ")");
    }
    return result;
}

}  // namespace Platform
