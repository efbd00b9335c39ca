// Feeds arbitrary bytes to Paste as a page-object fragment from the clipboard, once as a
// fragment of this document and once as one from another document. Whatever the bytes, the
// paste must end cleanly; the fragment written of what was pasted must paste again with as
// many objects.
#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Pastes the text into a new program state's current page; answers the fragment of what was
// pasted and the number of objects pasted.
std::string PasteAndCopy(const std::string& text, bool foreign, std::size_t* pasted)
{
    GApplicationBrain brain(nullptr);
    GDocument* document = brain.GetDocument();
    document->SetFileIDString(foreign ? "another" : "this");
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
    for (bool foreign : {false, true}) {
        std::size_t pasted = 0;
        const std::string copy =
            PasteAndCopy("<FileIDString>this</FileIDString>\n" + bytes, foreign, &pasted);
        std::size_t again = 0;
        PasteAndCopy(copy, false, &again);
        Require(again == pasted);
    }
    return 0;
}
