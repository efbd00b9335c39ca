// Feeds arbitrary bytes to the source server's reader, as the DataSourceServer element of a
// document holds them: each CalcColumnSource element becomes a source, reads its element, and
// defines its engine function. Whatever the bytes, reading must end cleanly; and what the
// server writes of what it read must read back to the same text.
#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Math/GMathEngine.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

// One brain for the whole run: the server, the math engine and the data world it reads with.
GApplicationBrain& Brain()
{
    static GApplicationBrain* brain = new GApplicationAssembly(nullptr);
    return *brain;
}

// Reads the text into an empty server, as opening a document does, and writes it again.
std::string ReadAndWrite(const std::string& text)
{
    GSourceServer* server = Brain().GetSourceServer();
    server->DeleteAllSources();
    Brain().GetMathEngine()->DeleteAllFunctions();
    std::istringstream in(text);
    GFileIO reader(&in);
    GStdObject::ClearIDRemapping();
    if (reader.ReadTag() == GXMBLTag::kDataSourceServer)
        server->ReadFromXMBL(reader);
    GStdObject::ApplyIDRemapping();
    FlushAsyncMessages();
    GFileIO resetDepth;
    std::ostringstream out;
    server->WriteToXMBL(out);
    return out.str();
}

// The text without its ID elements: a source read again may be given another identifier.
std::string WithoutIDs(std::string text)
{
    for (std::size_t from = text.find("<ID>"); from != std::string::npos;
         from = text.find("<ID>", from)) {
        const std::size_t to = text.find("</ID>", from);
        if (to == std::string::npos)
            break;
        text.erase(from, to - from);
        ++from;
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string asSource = "<DataSourceServer>\n<CalcColumnSource>\n" + bytes +
                                 "</CalcColumnSource>\n</DataSourceServer>\n";
    for (const std::string& text : {bytes, asSource}) {
        const std::string written = ReadAndWrite(text);
        Require(WithoutIDs(ReadAndWrite(written)) == WithoutIDs(written));
    }
    return 0;
}
