// Feeds arbitrary bytes to the document reader as Open does: the bytes as a whole file read
// through the brain when they hold a Document element, else inside one, into a document whose
// pages, data and sources were cleared. Whatever the bytes, reading must end cleanly and what
// was read must write. A text that Open would open (its look through finds it whole) is read
// with the cell numbers the look through converted, as Open reads it. For a sample of those
// inputs, reading without the converted numbers must write the same, and what was written must
// read back to the same text (the time of saving aside); Open refuses a damaged one, so nobody
// can save it again.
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

// One program state for every run: building one takes longer than reading most inputs. Each
// read empties it first, as Open does.
// Its clock's calendar time stands still, as the two readings of a run that are compared take
// the time now for a data set without a creation time.
GApplicationBrain& Brain()
{
    static GApplicationBrain* brain = [] {
        static StillCalendarClock clock(Platform::GetClock());
        Platform::InstallClock(&clock);
        return new GApplicationAssembly(nullptr);
    }();
    return *brain;
}

// Reads the text into the emptied program state as Open does, with the cell numbers its look
// through converted when given, and answers what the document writes.
std::string ReadAndWrite(const std::string& text, GFileIO::ReadAheadNumbers* cellNumbers)
{
    GApplicationBrain& brain = Brain();
    ReadDocumentAsOpenDoes(brain, text, cellNumbers);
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
    // A text that Open's look through finds whole is read with the numbers it converted, as
    // Open reads it; what that writes is read again without them.
    std::istringstream in(text);
    GDocumentFileCheck check = GDocumentFileCheck::Of(in);
    const bool whole = check.kind == GDocumentFileCheck::Kind::kWhole;
    const std::string once = ReadAndWrite(text, whole ? &check.cellNumbers : nullptr);
    if (once.empty() || !whole || !ChecksReadingAgain(bytes))
        return 0;
    // The numbers converted ahead give what reading the lines gives.
    Require(WithoutSavingTime(ReadAndWrite(text, nullptr)) == WithoutSavingTime(once));
    const std::string twice = ReadAndWrite(once, nullptr);
    Require(WithoutSavingTime(once) == WithoutSavingTime(twice));
    return 0;
}
