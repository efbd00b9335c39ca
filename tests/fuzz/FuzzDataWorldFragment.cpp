// Feeds arbitrary bytes to the paste of a data-world clipboard fragment, as another program
// or a damaged clipboard could hand them over: a FileIDString, data sets read by the document,
// the end marker, then calculated-column sources. Whatever the bytes, the paste must end
// cleanly; and, for a sample of the inputs, what was pasted, copied again and pasted into an
// empty data world, must copy to the same fragment.
#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Math/GMathEngine.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// One brain for the whole run, with the document, data world and source server a paste needs.
GApplicationBrain& Brain()
{
    static GApplicationBrain* brain = [] {
        auto* made = new GApplicationAssembly(nullptr);
        made->GetDocument()->SetFileIDString("Fuzz Document");
        return made;
    }();
    return *brain;
}

// The text pasted into an empty data world, and every data set then copied as a fragment.
std::string PasteAndCopy(const std::string& text)
{
    EmptyDataAndHistory(Brain());
    GDataWorld* world = Brain().GetDataWorld();
    world->PasteFromXMBL(text, GDataMsg::kDataBrowserPaste);
    FlushAsyncMessages();
    std::vector<GObjectRef> everything;
    for (GStdObject* set : world->GetChildren())
        everything.push_back(set->GetTypeAndID());
    std::string fragment;
    world->WriteSelectionToXMBL(everything, &fragment);
    return fragment;
}

// The text without its ID elements: what is pasted again may be given other identifiers.
std::string WithoutIDs(std::string text)
{
    for (std::size_t from = text.find("<ID>"); from != std::string::npos;
         from = text.find("<ID>", from)) {
        const std::size_t to = text.find("</ID>", from);
        if (to == std::string::npos)
            break;
        text.erase(from, to + 5 - from);
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // One paste a run: bytes that do not begin a fragment of their own are read as the inside
    // of a data set of one.
    const std::string text = bytes.find("<FileIDString>") != std::string::npos
                                 ? bytes
                                 : "<FileIDString>Fuzz Document</FileIDString>\n<DataSet>\n" +
                                       bytes +
                                       "</DataSet>\n<Stop>End of DataSets and Columns</Stop>\n";
    // The first paste may still normalise what it read; from the first copy on, the fragment
    // must stay the same.
    const std::string once = PasteAndCopy(text);
    if (!ChecksReadingAgain(bytes))
        return 0;
    const std::string twice = PasteAndCopy(once);
    const std::string thrice = PasteAndCopy(twice);
    Require(WithoutIDs(twice) == WithoutIDs(thrice));
    return 0;
}
