// Feeds arbitrary bytes to Paste into a document the program made (a data set of two columns
// plotted on a graph with a statistics box): as a page-object fragment or as the data browser's
// fragment, from this document or from another, as the input chooses. Whatever the bytes,
// the paste must end cleanly, and the document saved afterwards must open whole: paste takes
// nothing that Open would refuse.
#include "GSource/Application/GApplicationAssembly.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GDocumentFileCheck.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kThisDocument = "this document";

void FillColumn(GDataSet* set, const char* name, const std::vector<double>& values)
{
    GColumn* column = set->NewColumn(name);
    Require(column != nullptr);
    for (double value : values)
        column->AppendValue(value, 1);
}

// The document: "Run 1" with Time and Height, a graph of Height against Time with a
// statistics box, and a table.
void MakeDocument(GApplicationBrain& brain)
{
    brain.GetDocument()->SetFileIDString(kThisDocument);
    std::string name = "Run 1";
    GDataSet* set = brain.GetDataWorld()->AddNewDataSet(name);
    Require(set != nullptr);
    FillColumn(set, "Time", {0.0, 0.5, 1.0, 1.5});
    FillColumn(set, "Height", {1.0, 3.5, 2.0, 7.25});
    GPage* page = brain.GetCurrentPage();
    const int32_t graphID = page->Message(GGraphMsg::kNewGraphCartesian, nullptr);
    page->Message(GPageMsg::kCreateNewTable, nullptr);
    DeliverQueuedMessages();
    if (auto* graph = dynamic_cast<GUIGraphCartesian*>(page->FindDescendantByID(graphID))) {
        const std::vector<int32_t> ids = {set->GetID()};
        graph->AddDataObjects(&ids, true);
        DeliverQueuedMessages();
        graph->Message(GGraphMsg::kNewStatistics, nullptr);
        DeliverQueuedMessages();
    }
    ClearDeferredMessages();
}

std::string Saved(GApplicationBrain& brain)
{
    GFileIO resetDepth;
    std::ostringstream out;
    brain.GetDocument()->WriteToXMBL(out);
    return out.str();
}

bool OpensWhole(const std::string& text)
{
    std::istringstream in(text);
    return GDocumentFileCheck::Of(in).kind == GDocumentFileCheck::Kind::kWhole;
}

// One program state for every run: building one took longer than the pastes themselves.
GApplicationBrain& Brain()
{
    static GApplicationBrain* brain = new GApplicationAssembly(nullptr);
    return *brain;
}

// The made document, kept from run to run while the runs leave it as it was. Most inputs are
// refused whole and change nothing, and making the document anew through the program's
// commands each run cost a quarter of a run.
class MadeDocument {
public:
    // Empties the program state as Open does and makes the document anew through the
    // program's commands, unless the last run left it as it was made. Like an opened
    // document, it has no history.
    void Prepare(GApplicationBrain& brain)
    {
        if (m_bIntact)
            return;
        ReadDocumentAsOpenDoes(brain, "<Document>\n<Page>\n</Page>\n</Document>\n");
        brain.GetDocument()->SetCurrentPage(0, false);
        MakeDocument(brain);
        SendMessageToBrain(GUndoMsg::kEmptyUndoAndRedoStacks, nullptr);
        m_Saved = Saved(brain);
        m_bIntact = true;
    }

    // Takes what the document saves after a run: it stays for the next run only when the run
    // recorded no step to undo and the document saves as it did when it was made.
    void AfterRun(const std::string& saved)
    {
        m_bIntact = GetUndoStackSize() == 0 && GetRedoStackSize() == 0 && !HasAsyncMessages() &&
                    saved == m_Saved;
    }

private:
    bool m_bIntact = false;
    std::string m_Saved;
};

// Whether the text opens whole; the text last found whole is not checked again, since most
// runs save the document they were given.
bool OpensWholeAgain(const std::string& text)
{
    static std::string lastWhole;
    if (text == lastWhole)
        return true;
    if (!OpensWhole(text))
        return false;
    lastWhole = text;
    return true;
}

// How a run pastes: bytes that end the page objects' section paste as page objects, others as
// the data browser's fragment; the length chooses the origin, so that the fuzzer's mutations
// reach both.
struct PasteKind {
    bool asPageObjects;
    const char* from;
};

PasteKind KindOfPaste(const std::string& bytes)
{
    return {bytes.find("<Stop>End of GUIObjects</Stop>") != std::string::npos,
            bytes.size() % 2 == 0 ? kThisDocument : "another document"};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    GApplicationBrain& brain = Brain();
    // One paste a run: reading the made document again for each kind of paste cost more than
    // the pastes themselves.
    const PasteKind kind = KindOfPaste(bytes);
    static MadeDocument made;
    made.Prepare(brain);
    std::string fragment = "<FileIDString>" + std::string(kind.from) + "</FileIDString>\n" + bytes;
    if (kind.asPageObjects)
        brain.GetCurrentPage()->PasteData(6, &fragment);
    else
        brain.GetDataWorld()->PasteFromXMBL(fragment, GDataMsg::kDataBrowserPaste);
    DeliverQueuedMessages();
    ClearDeferredMessages();
    const std::string saved = Saved(brain);
    Require(OpensWholeAgain(saved));
    made.AfterRun(saved);
    return 0;
}
