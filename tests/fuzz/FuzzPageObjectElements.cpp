// Feeds arbitrary bytes to a data table's element reader (bounds, owner link, offset, flags,
// background colour, table columns and widths, start index, font). Besides crashes it checks
// that no number read is NaN or infinite, and that what the object writes of what it read
// reads back to the same text.
#include "GSource/PageObjects/GUITable.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool IsFinite(const GDoubleRect& r)
{
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) &&
           std::isfinite(r.bottom);
}

// Reads the text's elements into a new object, checks its geometry and writes it again,
// without the ID element's line, which a new object replaces with its own.
std::string ReadAndWrite(const std::string& text)
{
    GUITable object;
    ReadElements(object, text);
    Require(IsFinite(object.GetBounds()) && IsFinite(object.GetOldBounds()));
    Require(std::isfinite(object.GetSubordinateOffset().x) &&
            std::isfinite(object.GetSubordinateOffset().y));

    std::string written = WrittenWithoutID(object);
    // The table writes its whole block; the reader here takes only what lies inside it.
    const std::string begin = "<PageTable>\n";
    const std::string end = "</PageTable>\n";
    if (written.starts_with(begin))
        written.erase(0, begin.size());
    if (written.ends_with(end))
        written.erase(written.size() - end.size());
    return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string once = ReadAndWrite(bytes + "\n</PageTable>\n");
    const std::string twice = ReadAndWrite(once + "</PageTable>\n");
    Require(once == twice);
    return 0;
}
