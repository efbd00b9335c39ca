#include "GSource/Data/GExportedText.h"

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string_view>

#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "Resources/StringIDs.h"

namespace {

// One exported data set: its columns' headings and its data lines.
struct Block {
    std::vector<std::string> names;
    std::vector<std::string> shortNames;
    std::vector<std::string> units;
    std::vector<std::string> lines;
};

std::vector<std::string> TabFields(const std::string& line)
{
    const std::vector<std::string_view> fields = SplitAtTabs(line);
    return std::vector<std::string>(fields.begin(), fields.end());
}

// The headings of a field list, as many as the block's columns.
std::vector<std::string> Fitted(std::vector<std::string> fields, std::size_t count)
{
    fields.resize(count);
    return fields;
}

// The blocks of the text, or none when its first line is not the export's header.
std::vector<Block> ReadBlocks(const std::string& text, const std::string& header)
{
    std::vector<Block> blocks;
    std::istringstream stream(text);
    std::string line;
    if (!ReadTextLine(stream, line) || line != header)
        return blocks;
    // Each block: the header (read), the document and date, the set's name, the names, short
    // names and units, an empty line, then the data lines up to the next header.
    for (bool more = true; more;) {
        std::string heading[6];
        for (std::string& part : heading)
            ReadTextLine(stream, part);
        Block block;
        block.names = TabFields(heading[2]);
        block.shortNames = Fitted(TabFields(heading[3]), block.names.size());
        block.units = Fitted(TabFields(heading[4]), block.names.size());
        // A text edited by hand may lack the empty line: what stands there is data, as the
        // import reads it.
        if (!heading[5].empty())
            block.lines.push_back(heading[5]);
        more = false;
        while (ReadTextLine(stream, line)) {
            if (line == header) {
                more = true;
                break;
            }
            block.lines.push_back(line);
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

}  // namespace

std::optional<GExportedText> GExportedText::Read(const std::string& text)
{
    const std::vector<Block> blocks = ReadBlocks(text, LoadResourceString(GStringID::kExportHeader));
    if (blocks.empty())
        return std::nullopt;
    GExportedText exported;
    std::size_t lines = 0;
    for (const Block& block : blocks) {
        exported.names.insert(exported.names.end(), block.names.begin(), block.names.end());
        exported.shortNames.insert(exported.shortNames.end(), block.shortNames.begin(),
                                   block.shortNames.end());
        exported.units.insert(exported.units.end(), block.units.begin(), block.units.end());
        lines = std::max(lines, block.lines.size());
    }
    for (std::size_t row = 0; row < lines; ++row) {
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            const Block& block = blocks[b];
            if (b > 0)
                exported.rows += '\t';
            if (row < block.lines.size()) {
                exported.rows += block.lines[row];
                continue;
            }
            // A shorter block's missing row: a blank for each of its columns.
            for (std::size_t column = 0; column < block.names.size(); ++column)
                exported.rows += column == 0 ? " " : "\t ";
        }
        exported.rows += '\n';
    }
    return exported;
}
