// Feeds arbitrary bytes to the element reader of a text box. Besides crashes it checks that what
// a text box writes of what it read reads back to the same text, and that its text survives a
// second round unchanged, whatever characters it holds.
#include "GSource/PageObjects/GUIText.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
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
    ReadElements(object, input);
    return {AfterFirstLine(WrittenWithoutID(object)), object.GetText()};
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
