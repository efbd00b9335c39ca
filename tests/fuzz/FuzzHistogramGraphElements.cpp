// Feeds arbitrary bytes to the element reader of a histogram graph (its own elements and the
// graph base's). Besides crashes it checks that what a graph writes of what it read reads back
// to the same text, and that the bin size it keeps can always divide.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "GSource/Graphs/GUIGraphHistogram.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

std::string ReadAndWrite(const std::string& text)
{
    GUIGraphHistogram graph;
    std::string written = AfterFirstLine(ReadAndWriteAgain(graph, text));
    Require(std::isfinite(graph.GetBaseStep()) && graph.GetBaseStep() > 0.0);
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
