// Feeds arbitrary bytes to the element reader of an FFT graph (its own elements, the
// histogram's and the graph base's). Besides crashes it checks that what a graph writes of what
// it read reads back to the same text, base column name and peak flag included.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Graphs/GUIGraphFFT.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

struct ReadBack {
    std::string text;
    std::string baseName;
    bool showPeak = false;
};

// Reads the text's elements into a new graph and writes it again, without its enclosing begin
// tag (the reader starts inside the element) and without the ID element's line, which a new
// object replaces with its own.
ReadBack ReadAndWrite(const std::string& text)
{
    GUIGraphFFT graph;
    std::istringstream in(text);
    GFileIO reader(&in);
    graph.ReadFromXMBL(reader);
    FlushAsyncMessages();

    GFileIO resetDepth;
    std::ostringstream out;
    graph.WriteToXMBL(out);
    std::string written = out.str();
    written.erase(0, written.find('\n') + 1);
    const std::size_t from = written.find("<ID>");
    const std::size_t to = written.find('\n', from);
    if (from != std::string::npos && to != std::string::npos)
        written.erase(from, to + 1 - from);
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
