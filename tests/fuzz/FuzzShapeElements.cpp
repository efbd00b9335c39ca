// Feeds arbitrary bytes to the element readers of a rectangle and of a group (whose member
// elements make no members without a program to make them). Besides crashes it checks that
// what a rectangle writes of what it read reads back to the same text.
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/PageObjects/GUIGroup.h"
#include "GSource/PageObjects/GUIRect.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Reads the text's elements into a new rectangle and writes it again, without the ID
// element's line, which a new object replaces with its own.
std::string ReadAndWrite(const std::string& text)
{
    GUIRect object;
    std::istringstream in(text);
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
    return open != std::string::npos ? written.substr(open + 1) : written;
}

void ReadGroup(const std::string& text)
{
    GUIGroup group;
    std::istringstream in(text);
    GFileIO reader(&in);
    group.ReadFromXMBL(reader);
    FlushAsyncMessages();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string once = ReadAndWrite(bytes + "\n</PageRectangle>\n");
    const std::string twice = ReadAndWrite(once);
    Require(once == twice);
    ReadGroup(bytes + "\n</PageGroup>\n");
    return 0;
}
