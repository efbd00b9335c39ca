// Feeds arbitrary bytes to the element reader of a histogram graph (its own elements and the
// graph base's). Besides crashes it checks that what a graph writes of what it read reads back
// to the same text, and that the bin size it keeps can always divide.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Graphs/GUIGraphHistogram.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Reads the text's elements into a new graph and writes it again, without its enclosing begin
// tag (the reader starts inside the element) and without the ID element's line, which a new
// object replaces with its own.
std::string ReadAndWrite(const std::string& text)
{
    GUIGraphHistogram graph;
    std::istringstream in(text);
    GFileIO reader(&in);
    graph.ReadFromXMBL(reader);
    FlushAsyncMessages();
    Require(std::isfinite(graph.GetBaseStep()) && graph.GetBaseStep() > 0.0);

    GFileIO resetDepth;
    std::ostringstream out;
    graph.WriteToXMBL(out);
    std::string written = out.str();
    written.erase(0, written.find('\n') + 1);
    const std::size_t from = written.find("<ID>");
    const std::size_t to = written.find('\n', from);
    if (from != std::string::npos && to != std::string::npos)
        written.erase(from, to + 1 - from);
    return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string once = ReadAndWrite(bytes + "\n</PageGraphHistogram>\n");
    const std::string twice = ReadAndWrite(once);
    Require(once == twice);
    return 0;
}
