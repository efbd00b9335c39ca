// Feeds arbitrary bytes to the element reader of a cartesian graph. Besides crashes it checks
// that what a graph writes of what it read reads back to the same text.
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

// Reads the text's elements into a new graph and writes it again, without the element's
// opening line and the ID element's line, which a new object replaces with its own.
std::string ReadAndWrite(const std::string& text)
{
    GUIGraphCartesian graph;
    std::istringstream in(text);
    GFileIO reader(&in);
    graph.ReadFromXMBL(reader);
    FlushAsyncMessages();

    GFileIO resetDepth;
    std::ostringstream out;
    graph.WriteToXMBL(out);
    std::string written = out.str();
    const std::size_t from = written.find("<ID>");
    const std::size_t to = written.find('\n', from);
    if (from != std::string::npos && to != std::string::npos)
        written.erase(from, to + 1 - from);
    const std::size_t open = written.find('\n');
    return open != std::string::npos ? written.substr(open + 1) : written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string once = ReadAndWrite(bytes + "\n</PageGraphCartesian>\n");
    const std::string twice = ReadAndWrite(once);
    Require(once == twice);
    return 0;
}
