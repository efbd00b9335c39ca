// Feeds arbitrary bytes to the reader of a Page element (title, colours, page information,
// graph paper and the object elements). Whatever the bytes, reading must end cleanly, the
// spacing read must stay a finite number above 0, and what the page writes of what it read
// must read back to the same text.
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Document/GPage.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

// The text's Page element read into a new page and written again, without the ID element,
// which a page with an unusable identifier replaces by a new one.
std::string ReadAndWrite(const std::string& text)
{
    GPage page;
    std::istringstream in(text);
    GFileIO reader(&in);
    if (reader.ReadTag() == GXMBLTag::kPage)
        page.ReadFromXMBL(reader);
    DeliverQueuedMessages();
    Require(std::isfinite(page.GetGraphPaperSpacing()) && page.GetGraphPaperSpacing() > 0.0);
    return WrittenWithoutID(page);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string once = ReadAndWrite(bytes);
    const std::string twice = ReadAndWrite(once);
    Require(once == twice);
    return 0;
}
