// Feeds arbitrary bytes to the element reader of an FFT graph (its own elements, the
// histogram's and the graph base's). Besides crashes it checks that what a graph writes of what
// it read reads back to the same text, base column name and peak flag included.
#include <cstddef>
#include <cstdint>
#include <string>

#include "GSource/Graphs/GUIGraphFFT.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

struct ReadBack {
    std::string text;
    std::string baseName;
    bool showPeak = false;
};

ReadBack ReadAndWrite(const std::string& text)
{
    GUIGraphFFT graph;
    const std::string written = AfterFirstLine(ReadAndWriteAgain(graph, text));
    return {written, graph.GetBaseColumnName(), graph.GetShowPeakFrequency()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const ReadBack once = ReadAndWrite(bytes + "\n</PageGraphFFT>\n");
    const ReadBack twice = ReadAndWrite(once.text);
    Require(once.text == twice.text);
    Require(once.baseName == twice.baseName);
    Require(once.showPeak == twice.showPeak);
    return 0;
}
