// Feeds arbitrary bytes to the element readers of a rectangle and of a group (whose member
// elements make no members without a program to make them). Besides crashes it checks that
// what a rectangle writes of what it read reads back to the same text.
#include "GSource/PageObjects/GUIGroup.h"
#include "GSource/PageObjects/GUIRect.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Reads the text's elements into a new rectangle and writes it again, without the ID
// element's line, which a new object replaces with its own, and without the begin tag.
std::string ReadAndWrite(const std::string& text)
{
    GUIRect object;
    ReadElements(object, text);
    return AfterFirstLine(WrittenWithoutID(object));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string once = ReadAndWrite(bytes + "\n</PageRectangle>\n");
    const std::string twice = ReadAndWrite(once);
    Require(once == twice);
    GUIGroup group;
    ReadElements(group, bytes + "\n</PageGroup>\n");
    return 0;
}
