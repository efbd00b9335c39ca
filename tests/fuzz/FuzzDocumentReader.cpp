// Feeds arbitrary bytes to the document reader as Open does: the bytes as a whole file read
// through the brain when they hold a Document element, else inside one, into a document whose
// pages, data and sources were cleared. Whatever the bytes, reading must end cleanly and what
// was read must write. For a sample of the inputs, a text that Open would open (its look
// through finds it whole) must write a document that reads back to the same text (the time of
// saving aside); Open refuses a damaged one, so nobody can save it again.
#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GStdObject.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GDocumentFileCheck.h"
#include "GSource/Math/GMathEngine.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

// The text without the lines of the elements that change at every save.
std::string WithoutSavingTime(std::string text)
{
    for (const char* tag : {"<ModifiedDateTime>"}) {
        const std::size_t from = text.find(tag);
        if (from == std::string::npos)
            continue;
        const std::size_t to = text.find('\n', from);
        text.erase(from, to == std::string::npos ? std::string::npos : to + 1 - from);
    }
    return text;
}

// Whether Open's look through the text finds a whole document, which it then reads.
bool OpenWouldRead(const std::string& text)
{
    std::istringstream in(text);
    return GDocumentFileCheck::Of(in).kind == GDocumentFileCheck::Kind::kWhole;
}

// One program state for every run: building one takes longer than reading most inputs. Each
// read empties it first, as Open does.
GApplicationBrain& Brain()
{
    static GApplicationBrain* brain = new GApplicationAssembly(nullptr);
    return *brain;
}

// Reads the text into the emptied program state as Open does and answers what the document
// writes.
std::string ReadAndWrite(const std::string& text)
{
    GApplicationBrain& brain = Brain();
    ReadDocumentAsOpenDoes(brain, text);
    GDocument* document = brain.GetDocument();
    if (document->GetNumChildren() == 0)
        return std::string();  // no page: not a document
    GFileIO resetDepth;
    std::ostringstream out;
    document->WriteToXMBL(out);
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // One reading a run: bytes without a Document element of their own would be refused at
    // once as a whole file, so they are read as the inside of one.
    const std::string text = bytes.find("<Document>") != std::string::npos
                                 ? bytes
                                 : "<Document>\n" + bytes + "\n</Document>\n";
    const std::string once = ReadAndWrite(text);
    if (once.empty() || !OpenWouldRead(text) || !ChecksReadingAgain(bytes))
        return 0;
    const std::string twice = ReadAndWrite(once);
    Require(WithoutSavingTime(once) == WithoutSavingTime(twice));
    return 0;
}
