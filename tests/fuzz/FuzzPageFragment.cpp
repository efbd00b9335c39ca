// Feeds arbitrary bytes to Paste as a page-object fragment from the clipboard, as a fragment of
// this document or, for inputs of odd length, as one from another document. Whatever the
// bytes, the paste must end cleanly; for a sample of the inputs, the fragment written of what
// was pasted must paste again with as many objects.
#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GStdObject.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Math/GMathEngine.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// One program state for every run: making one costs more than most pastes. Each paste empties
// it first.
GApplicationBrain& Brain()
{
    static GApplicationBrain* brain = new GApplicationAssembly(nullptr);
    return *brain;
}

// Pastes the text into the emptied program state's current page; answers the fragment of what
// was pasted and the number of objects pasted.
std::string PasteAndCopy(const std::string& text, bool foreign, std::size_t* pasted)
{
    GApplicationBrain& brain = Brain();
    SendMessageToBrain(GUndoMsg::kEmptyUndoAndRedoStacks, nullptr);
    brain.GetCurrentPage()->DeleteAllChildren();
    EmptyDataAndHistory(brain);
    brain.GetDocument()->SetFileIDString(foreign ? "another" : "this");
    GPage* page = brain.GetCurrentPage();
    std::string fragment = text;
    page->PasteData(6, &fragment);
    DeliverQueuedMessages();
    ClearDeferredMessages();
    const GUIObjectList objects = page->GetObjects();
    *pasted = objects.size();
    std::string copy;
    GPage::WriteObjectsFragment(objects, &copy);
    return copy;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // One paste a run: the fuzzer's mutations change the length, so both origins are reached.
    const bool foreign = size % 2 == 1;
    std::size_t pasted = 0;
    const std::string copy =
        PasteAndCopy("<FileIDString>this</FileIDString>\n" + bytes, foreign, &pasted);
    if (!ChecksReadingAgain(bytes))
        return 0;
    std::size_t again = 0;
    PasteAndCopy(copy, false, &again);
    Require(again == pasted);
    return 0;
}
