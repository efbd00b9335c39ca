#include "GSource/Sources/GTextFileFormat.h"

#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GStreamTokenizer.h"
#include "Resources/StringIDs.h"

#include <istream>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>

namespace {

const char* const kLineDelimiters = "\n\r";

struct FieldCount {
    int fields = 0;
    int wholeNumbers = 0;
};

FieldCount CountFields(const std::string& line, const std::string& delimiters)
{
    std::istringstream stream(line);
    GStreamTokenizer tokenizer(stream, delimiters);
    FieldCount count;
    for (std::string field = tokenizer.NextToken(); !field.empty(); field = tokenizer.NextToken()) {
        ++count.fields;
        if (IsAllDigits(field))
            ++count.wholeNumbers;
    }
    return count;
}

// Whether every field of the line is a whole number, looking no further than the first field
// that is not one or than `most` fields: the counts of the fields looked at.
FieldCount CountWholeNumberFields(std::string_view line, std::string_view delimiters, int most)
{
    FieldCount count;
    std::size_t at = line.find_first_not_of(delimiters);
    while (at != std::string_view::npos && count.fields < most) {
        const std::size_t end = line.find_first_of(delimiters, at);
        ++count.fields;
        if (!IsAllDigits(std::string(line.substr(at, end - at))))
            break;
        ++count.wholeNumbers;
        at = line.find_first_not_of(delimiters, end);
    }
    return count;
}

bool LineHoldsEntry(std::string_view line, int id)
{
    const std::string text = LoadResourceString(id);
    // An empty text would be found in every line.
    return !text.empty() && line.find(text) != std::string_view::npos;
}

}  // namespace

int CountFieldsInFirstLine(std::istream& stream)
{
    const std::istream::pos_type start = stream.tellg();
    GStreamTokenizer lines(stream, kLineDelimiters);
    const std::string line = lines.NextToken();
    const int count = line.empty() ? 0 : CountFields(line, "\t,\r\n").fields;
    if (start != std::istream::pos_type(-1)) {
        stream.clear();
        stream.seekg(start);
    }
    return count;
}

namespace {

// The format the first line settles; kTextFileTwoNumberHeader when it is two whole numbers and
// the second line decides.
int FormatFromFirstLine(std::string_view first)
{
    if (LineHoldsEntry(first, GStringID::kExportHeader))
        return kTextFileExport;
    if (LineHoldsEntry(first, GStringID::kConfigurationHeader))
        return kTextFileConfiguration;

    // Only a line of exactly two whole numbers matters: a third field, or one that is not a
    // whole number, settles it, however wide the line.
    const FieldCount firstCount = CountWholeNumberFields(first, "\t,", 3);
    if (firstCount.fields != firstCount.wholeNumbers)
        return kTextFileDelimited;
    if (firstCount.fields != 2)
        return kTextFileDelimited;
    return kTextFileTwoNumberHeader;
}

int FormatFromSecondLine(std::string_view second)
{
    const FieldCount secondCount =
        CountWholeNumberFields(second, "\t,", std::numeric_limits<int>::max());
    return secondCount.fields == secondCount.wholeNumbers ? kTextFileDelimited
                                                          : kTextFileTwoNumberHeader;
}

}  // namespace

int DetectTextFileFormat(std::istream& stream)
{
    GStreamTokenizer lines(stream, kLineDelimiters);
    const int format = FormatFromFirstLine(lines.NextToken());
    return format == kTextFileTwoNumberHeader ? FormatFromSecondLine(lines.NextToken()) : format;
}

int DetectTextFileFormat(std::string_view firstLine, std::string_view secondLine)
{
    const int format = FormatFromFirstLine(firstLine);
    return format == kTextFileTwoNumberHeader ? FormatFromSecondLine(secondLine) : format;
}
