#include "GSource/Data/GExportedText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <sstream>
#include <string_view>

#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GWholeNumberText.h"
#include "GSource/Core/GWrittenNumber.h"
#include "Resources/StringIDs.h"

namespace {

// One exported data set: its columns' headings and its data lines.
struct Block {
    std::string setName;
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
        block.setName = heading[1];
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

// The exact text of the number; nothing when a cell would not hold it as written.
std::optional<std::string> ExactText(double number)
{
    const std::string text = ExactNumberText(number);
    double back = 0.0;
    if (!ParseCellNumber(text, &back) || back != number)
        return std::nullopt;
    return text;
}

// The copy's exact number for a field that shows it in fewer figures: only when the number,
// rounded to the figures the field shows, reads as the field, so that a number that does not
// belong to the field is never taken for it.
std::optional<std::string> ExactTextFor(std::string_view field, double exact)
{
    double shown = 0.0;
    if (!std::isfinite(exact) || !ParseCellNumber(field, &shown) || shown == exact)
        return std::nullopt;
    const int figures = WrittenSignificantFigures(field);
    constexpr int kMostFigures = 17;
    if (figures == 0 || figures > kMostFigures)
        return std::nullopt;
    std::array<char, 64> buffer{};
    const char* end = std::to_chars(buffer.data(), buffer.data() + 40, exact,
                                    std::chars_format::scientific, figures - 1)
                          .ptr;
    double rounded = 0.0;
    const auto read = std::from_chars(buffer.data(), end, rounded);
    if (read.ec != std::errc() || read.ptr != end || rounded != shown)
        return std::nullopt;
    return ExactText(exact);
}

// The block's data lines with the copied set's exact numbers. The copy's columns are matched to
// the block's by name, in order: a column the fragment leaves out (a loose computed column)
// keeps the text's figures.
void TakeExactNumbers(Block& block, const GCopiedDataSet& copied)
{
    std::vector<const GCopiedColumn*> exact(block.names.size(), nullptr);
    std::size_t next = 0;
    for (std::size_t i = 0; i < block.names.size() && next < copied.columns.size(); ++i) {
        if (block.names[i] == copied.columns[next].name)
            exact[i] = &copied.columns[next++];
    }
    for (std::size_t row = 0; row < block.lines.size(); ++row) {
        const std::vector<std::string_view> fields = SplitAtTabs(block.lines[row]);
        std::string line;
        bool changed = false;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            std::optional<std::string> text;
            const GCopiedColumn* column = i < exact.size() ? exact[i] : nullptr;
            if (column != nullptr && row < column->numbers.size() && column->numbers[row])
                text = ExactTextFor(fields[i], *column->numbers[row]);
            if (i > 0)
                line += '\t';
            line += text ? std::string_view(*text) : fields[i];
            changed = changed || text.has_value();
        }
        if (changed)
            block.lines[row] = std::move(line);
    }
}

// Each block takes the numbers of the copied set of its name, the sets taken in order; sets
// without columns wrote no block.
void TakeExactNumbers(std::vector<Block>& blocks, const std::vector<GCopiedDataSet>& copied)
{
    std::size_t next = 0;
    for (Block& block : blocks) {
        for (std::size_t j = next; j < copied.size(); ++j) {
            if (!copied[j].columns.empty() && copied[j].name == block.setName) {
                TakeExactNumbers(block, copied[j]);
                next = j + 1;
                break;
            }
        }
    }
}

}  // namespace

std::optional<GExportedText> GExportedText::Read(const std::string& text) { return Read(text, {}); }

std::optional<GExportedText> GExportedText::Read(const std::string& text,
                                                 const std::vector<GCopiedDataSet>& copied)
{
    std::vector<Block> blocks = ReadBlocks(text, LoadResourceString(GStringID::kExportHeader));
    if (blocks.empty())
        return std::nullopt;
    if (!copied.empty())
        TakeExactNumbers(blocks, copied);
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
