// Feeds arbitrary bytes to the element reader of a cartesian graph. Besides crashes it checks
// that what a graph writes of what it read reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "GSource/Graphs/GUIGraphCartesian.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

std::string ReadAndWrite(const std::string& text)
{
    GUIGraphCartesian graph;
    return AfterFirstLine(ReadAndWriteAgain(graph, text));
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
