// GTextImportSource: the layout readers. Each walks the loaded text and describes the tables
// it finds: names, columns and where the data lines lie. Non-UTF-8 bytes of names, units and
// texts are read as Windows-1252.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "GSource/Core/GFileNames.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Sources/GTextImportSource.h"
#include "GSource/Sources/GTextLineReader.h"
#include "GSource/Sources/GTextRecordReader.h"
#include "Resources/StringIDs.h"

namespace {

constexpr std::string_view kTableSection = "Display: TABLE";
constexpr std::string_view kDataLine = "Data";
constexpr std::string_view kTableEnd = "EndTable";
constexpr std::string_view kTabs = "\t\r\n";
// Names, units and the fields counted for widths may be quoted.
constexpr std::string_view kQuotedTabs = "\t";
constexpr std::string_view kQuotedTabsAndCommas = "\t,";

bool Holds(std::string_view line, std::string_view text)
{
    return !text.empty() && line.find(text) != std::string_view::npos;
}

std::string Text(std::string_view bytes) { return ToValidUtf8(std::string(bytes)); }

// A name or unit field's text, without its quotes when it is quoted.
std::string FieldText(std::string_view field)
{
    return ToValidUtf8(GTextRecordReader::FieldText(field));
}

// The fields of a data line as its cells are read: every separator ends a field.
std::size_t CountDataFields(std::string_view line, const GTextFieldRule& rule)
{
    GTextRecordReader reader(line, rule);
    std::vector<std::string_view> fields;
    reader.NextRecord(fields);
    return fields.size();
}

// The first count fields as texts (each read by toText), empty texts where the line has fewer.
std::vector<std::string> Texts(const std::vector<std::string_view>& fields, std::size_t count,
                               std::string (*toText)(std::string_view) = Text)
{
    std::vector<std::string> texts(count);
    for (std::size_t i = 0; i < count && i < fields.size(); ++i)
        texts[i] = toText(fields[i]);
    return texts;
}

// A count read from a field: its leading whole number, 0 when it is none or below 0.
long Count(const std::vector<std::string_view>& fields, std::size_t index)
{
    if (index >= fields.size())
        return 0;
    return std::max(TextToLong(std::string(fields[index]), 10), 0L);
}

// The first character of a UTF-8 text.
std::string FirstCharacter(const std::string& text)
{
    if (text.empty())
        return text;
    std::size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        ++length;
    return text.substr(0, length);
}

}  // namespace

bool GTextImportSource::ReadExportFormat()
{
    const std::string header = LoadResourceString(GStringID::kExportHeader);
    GTextLineReader reader(FileText());
    std::string_view blockHeader = reader.NextLine();
    while (!blockHeader.empty()) {
        // The lines after the header are read as written: an empty name or units line is a
        // line of its own, not a reason to take the next line in its place.
        std::string_view lines[5];  // document and date, set name, names, short names, units
        int present = 0;
        for (std::string_view& line : lines) {
            if (reader.NextPhysicalLine(line))
                ++present;
            else
                line = {};
        }
        // A header without a names line describes no table.
        if (present < 3)
            break;
        GTextImportBlock table;
        table.m_Name = Text(lines[1]);
        const std::vector<std::string_view> names = SplitAtTabs(lines[2]);
        table.m_nColumnCount = static_cast<int32_t>(names.size());
        table.m_ColumnNames = Texts(names, names.size());
        table.m_ShortNames = Texts(SplitAtTabs(lines[3]), names.size());
        table.m_Units = Texts(SplitAtTabs(lines[4]), names.size());
        table.m_nDataStart = reader.Position();
        table.m_nDataEnd = table.m_nDataStart;
        blockHeader = {};
        for (std::string_view line = reader.NextLine(); !line.empty(); line = reader.NextLine()) {
            if (Holds(line, header)) {
                blockHeader = line;
                break;
            }
            table.m_nDataEnd = reader.Position();
        }
        m_Tables.push_back(std::move(table));
    }
    return true;
}

bool GTextImportSource::HoldsCountedBlocks() const
{
    GTextLineReader reader(FileText());
    const std::vector<std::string_view> counts = SplitFieldRuns(reader.NextLine(), kTabs);
    if (counts.size() < 2 || !IsAllDigits(std::string(counts[1])) || Count(counts, 1) < 1)
        return false;
    reader.NextLine();              // names
    reader.NextLine();              // units
    if (reader.NextLine().empty())  // the first block's name
        return false;
    const std::vector<std::string_view> header = SplitFieldRuns(reader.NextLine(), kTabs);
    return header.size() >= 2 && IsAllDigits(std::string(header[0])) &&
           IsAllDigits(std::string(header[1])) && Count(header, 0) >= 1;
}

bool GTextImportSource::ReadCountedBlocks()
{
    GTextLineReader reader(FileText());
    const long blocks = Count(SplitFieldRuns(reader.NextLine(), kTabs), 1);
    const std::vector<std::string_view> names = SplitQuotedFields(reader.NextLine(), kQuotedTabs);
    const std::vector<std::string_view> units = SplitQuotedFields(reader.NextLine(), kQuotedTabs);
    // The counts are the file's word: the lines it holds decide.
    for (long block = 0; block < blocks; ++block) {
        const std::string_view name = reader.NextLine();
        const std::string_view blockHeader = reader.NextLine();
        if (name.empty() || blockHeader.empty())
            break;
        const std::vector<std::string_view> counts = SplitFieldRuns(blockHeader, kTabs);
        const long columns = Count(counts, 0);
        const long rows = Count(counts, 1);
        GTextImportBlock table;
        table.m_Name = Text(name.substr(0, name.size() - 1));
        table.m_nDataStart = reader.Position();
        table.m_nDataEnd = table.m_nDataStart;
        std::size_t widest = 0;
        for (long row = 0; row < rows; ++row) {
            const std::string_view line = reader.NextLine();
            if (line.empty())
                break;
            widest = std::max(widest, CountDataFields(line, m_FieldRule));
            table.m_nDataEnd = reader.Position();
        }
        const auto count =
            static_cast<std::size_t>(std::min<long>(columns, static_cast<long>(widest)));
        table.m_nColumnCount = static_cast<int32_t>(std::min<std::size_t>(count, kMaxColumns + 1));
        // Every name and unit is kept: a line with more fields than the count widens the table.
        table.m_ColumnNames = Texts(names, names.size(), FieldText);
        table.m_ShortNames = table.m_ColumnNames;
        table.m_Units = Texts(units, units.size(), FieldText);
        m_Tables.push_back(std::move(table));
    }
    return true;
}

bool GTextImportSource::ReadConfigurationTable()
{
    GTextLineReader reader(FileText());
    std::string_view line = reader.NextLine();
    while (!line.empty() && !Holds(line, kTableSection))
        line = reader.NextLine();
    while (!line.empty() && line != kDataLine)
        line = reader.NextLine();
    if (line.empty())
        return true;
    const std::vector<std::string_view> setNames =
        SplitQuotedFields(reader.NextLine(), kQuotedTabs);
    const std::string_view namesLine = reader.NextLine();
    const std::vector<std::string_view> names = SplitQuotedFields(namesLine, kQuotedTabs);
    const std::vector<std::string_view> units = SplitQuotedFields(reader.NextLine(), kQuotedTabs);
    if (setNames.empty() || names.empty())
        return true;
    const std::size_t width = SplitQuotedFields(namesLine, kQuotedTabsAndCommas).size();
    const std::size_t perTable = width / setNames.size();
    const std::size_t dataStart = reader.Position();
    std::size_t dataEnd = dataStart;
    for (line = reader.NextLine(); !line.empty() && !Holds(line, kTableEnd);
         line = reader.NextLine())
        dataEnd = reader.Position();
    std::size_t field = 0;
    for (std::size_t j = 0; j < setNames.size(); ++j) {
        GTextImportBlock table;
        table.m_Name = FieldText(setNames[j]);
        table.m_nColumnCount =
            static_cast<int32_t>(std::min<std::size_t>(perTable, kMaxColumns + 1));
        table.m_nFieldsToSkip = static_cast<int32_t>(std::min<std::size_t>(j * perTable, 1u << 30));
        for (std::size_t c = 0; c < perTable && c <= static_cast<std::size_t>(kMaxColumns);
             ++c, ++field) {
            const std::string name = field < names.size() ? FieldText(names[field]) : std::string();
            table.m_ColumnNames.push_back(name);
            table.m_ShortNames.push_back(FirstCharacter(name));
            table.m_Units.push_back(field < units.size() ? FieldText(units[field]) : std::string());
        }
        table.m_nDataStart = dataStart;
        table.m_nDataEnd = dataEnd;
        m_Tables.push_back(std::move(table));
    }
    return true;
}

bool GTextImportSource::ReadPlainColumns()
{
    // The first record, whose quoted fields may run over line ends, gives the column count.
    GTextRecordReader reader(FileText(), m_FieldRule);
    std::vector<std::string_view> first;
    if (!reader.NextRecord(first))
        return false;
    const std::size_t columns = first.size();
    if (columns == 0)
        return false;
    GTextImportBlock table;
    // The file's name without its folders and its extension, whatever dots or commas they hold.
    std::string name = m_FileName;
    const std::size_t separator = name.find_last_of("\\/");
    if (separator != std::string::npos)
        name.erase(0, separator + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    table.m_Name = Text(name);
    table.m_nColumnCount = static_cast<int32_t>(std::min<std::size_t>(columns, kMaxColumns + 1));
    table.m_nDataStart = 0;
    table.m_nDataEnd = FileText().size();
    m_Tables.push_back(std::move(table));
    return true;
}
