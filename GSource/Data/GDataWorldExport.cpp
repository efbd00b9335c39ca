// GDataWorld: the text export. Each exported data set with columns is one block:
//   "Quorvane Format 2"
//   the document's display name, a blank and the date and time
//   the data set's name
//   the column names, the short names and the units, one line each
//   an empty line
//   one line per row, up to the longest column
// Fields are separated by single tabs; an empty or missing cell is written as one blank.
// Every line ends with a newline; the data lines go out in blocks of about a megabyte and the
// stream is flushed at the end. The text importer recognises the layout by its first line.
#include <cerrno>
#include <cstddef>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>

#include "GSource/Core/GException.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GSystemUtilities.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "Resources/StringIDs.h"

namespace {

// The fields of one line, each followed by a tab, the last by the line's end.
template <typename Field>
void WriteLine(std::ostream& out, const std::vector<GColumn*>& columns, Field field)
{
    for (std::size_t i = 0; i < columns.size(); ++i) {
        out << field(columns[i]);
        if (i + 1 < columns.size())
            out << '\t';
        else
            out << std::endl;
    }
}

}  // namespace

void GDataWorld::ExportText(std::ostream& out, const std::vector<GObjectRef>* refs)
{
    std::vector<GObjectRef> every;
    if (refs == nullptr) {
        for (GDataSet* set : DataSets(false))
            every.push_back(set->GetTypeAndID());
        refs = &every;
    }
    for (const GObjectRef& ref : *refs) {
        // The reference's type is not looked at: its identifier must name a data set.
        const GDataSet* set = GetDataSet(ref.m_nID);
        if (set == nullptr)
            continue;
        std::vector<GObjectRef> columns;
        for (int id : GetColumnIDs(set->GetID()))
            columns.push_back(GObjectRef{GObjectTypeCode::kDataColumn, id});
        if (columns.empty())
            continue;
        std::string displayName;
        SendMessageToID(GFixedObjectID::kDocument, GDocMsg::kGetFilePath, &displayName);
        out << LoadResourceString(GStringID::kExportHeader) << std::endl;
        out << displayName << ' ' << GetDateTimeString() << std::endl;
        out << set->GetName() << std::endl;
        ExportColumnsText(out, &columns);
    }
}

void GDataWorld::ExportColumnsText(std::ostream& out, const std::vector<GObjectRef>* refs)
{
    std::vector<int> ids;
    if (refs != nullptr) {
        for (const GObjectRef& ref : *refs)
            ids.push_back(ref.m_nID);
    } else {
        ids = GetAllColumnIDs();
    }
    std::vector<GColumn*> columns;
    int rows = 0;
    for (int id : ids) {
        if (GColumn* column = GetColumn(id)) {
            columns.push_back(column);
            rows = std::max(rows, column->GetCellCount());
        }
    }
    // A column of numbers alone (a measured or calculated column) is written from its values
    // where they lie, sparing each cell the look-ups of its kind and status.
    std::vector<std::span<const double>> numbers;
    for (const GColumn* column : columns) {
        const bool numbersAlone = column->HoldsValidNumbersOnly() && !column->IsTreatAsText();
        numbers.push_back(numbersAlone ? column->GetRawValues() : std::span<const double>());
    }
    WriteLine(out, columns, [](const GColumn* column) { return column->GetName(); });
    WriteLine(out, columns, [](const GColumn* column) { return column->GetShortName(); });
    WriteLine(out, columns, [](const GColumn* column) { return column->GetUnits(); });
    out << std::endl;
    // Each cell's text is appended to the block as it is made: a string and a flush for every
    // cell and line took most of the time of a large export.
    constexpr std::size_t kBlockSize = 1 << 20;
    std::string block;
    block.reserve(kBlockSize + 256);
    for (int row = 0; row < rows; ++row) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const std::size_t fieldStart = block.size();
            if (static_cast<std::size_t>(row) < numbers[i].size())
                AppendNumberText(numbers[i][static_cast<std::size_t>(row)],
                                 columns[i]->GetPrecision(), kNumberFormatGeneral, block);
            else
                columns[i]->AppendCellString(row, true, block);
            if (block.size() == fieldStart)
                block += ' ';
            block += i + 1 < columns.size() ? '\t' : '\n';
        }
        if (block.size() >= kBlockSize) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
            block.clear();
        }
    }
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
    out.flush();
}

bool GDataWorld::ExportTextToFile(std::ostream& out)
{
    errno = 0;
    ExportText(out, nullptr);
    out.flush();
    if (out.good())
        return true;
    // A write the stream refused (a full disk, a file that cannot be written) loses the text;
    // the user hears why instead of being told that the export worked.
    const int reason = errno != 0 ? errno : EIO;
    ReportException(std::runtime_error(std::generic_category().message(reason)));
    return false;
}
