// Feeds arbitrary bytes to the element reader of a text box. Besides crashes it checks that what
// a text box writes of what it read reads back to the same text, and that its text survives a
// second round unchanged, whatever characters it holds.
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/PageObjects/GUIText.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

struct ReadBack {
    std::string written;
    std::string text;
};

// Reads the text's elements into a new text box and writes it again, without the ID element's
// line, which a new object replaces with its own, and without the begin tag.
ReadBack ReadAndWrite(const std::string& input)
{
    GUIText object;
    std::istringstream in(input);
    GFileIO reader(&in);
    object.ReadFromXMBL(reader);
    FlushAsyncMessages();

    GFileIO resetDepth;
    std::ostringstream out;
    object.WriteToXMBL(out);
    std::string written = out.str();
    const std::size_t from = written.find("<ID>");
    const std::size_t to = written.find('\n', from);
    if (from != std::string::npos && to != std::string::npos)
        written.erase(from, to + 1 - from);
    const std::size_t open = written.find('\n');
    return {open != std::string::npos ? written.substr(open + 1) : written, object.GetText()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const ReadBack once = ReadAndWrite(bytes + "\n</PageText>\n");
    const ReadBack twice = ReadAndWrite(once.written);
    Require(once.written == twice.written);
    Require(once.text == twice.text);
    return 0;
}
