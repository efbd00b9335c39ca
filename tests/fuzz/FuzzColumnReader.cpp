// Feeds arbitrary bytes to a column's element reader, mostly as the lines of its cells. Besides
// crashes it checks that what a column writes of what it read reads back to the same text: a
// second round trip changes nothing.
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumn.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

// Reads the text into a new column the way a data set does and writes the column again.
std::string ReadAndWrite(const std::string& text)
{
    GColumn column;
    column.DecrementBroadcastingCounter();
    column.DeleteAllCells();
    std::istringstream in(text);
    GFileIO reader(&in);
    if (reader.ReadTag() == GXMBLTag::kDataColumn)
        column.ReadFromXMBL(reader);
    if (column.GetCellCount() == 0)
        column.AppendEmptyCell();
    FlushAsyncMessages();

    GFileIO resetDepth;
    std::ostringstream out;
    column.WriteToXMBL(out);
    return out.str();
}

// The element without its ID, which a new column always replaces with its own.
std::string WithoutID(const std::string& element)
{
    const std::size_t from = element.find("<ID>");
    const std::size_t to = element.find("</ID>");
    if (from == std::string::npos || to == std::string::npos)
        return element;
    return element.substr(0, from) + element.substr(to);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string asCells =
        "<DataColumn>\n  <ColumnCells>\n" + bytes + "</ColumnCells>\n</DataColumn>\n";

    for (const std::string& text : {bytes, asCells}) {
        const std::string once = ReadAndWrite(text);
        const std::string twice = ReadAndWrite(once);
        Require(WithoutID(once) == WithoutID(twice));
    }
    return 0;
}
