/*
 * Creates histogram graphs by message and reads them back through their trace pairs, where the
 * base column holds the bins and the trace object the counts. Two helpers take the document
 * through a file: one calls the document directly and can alter the saved text in between, the
 * other sends the File menu's messages and reports the box shown.
 */
#include "tests/support/HistogramGraphFixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GSource/Core/GFileRef.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/support/DocumentStreamSupport.h"

void HistogramGraphFixture::SetUp()
{
    // The base fixture goes first, since the brain and its page are used below.
    DataWorldFixture::SetUp();
    GDrawing::SetScreenScale(100.0);
    GDrawing::SetScreenOrigin(0, 0);
    Brain()->GetCurrentPage()->SetBounds(GDoubleRect(0.0, 0.0, 10.0, 7.5));
}

GUIGraphHistogram* HistogramGraphFixture::NewGraph()
{
    GPage* page = Brain()->GetCurrentPage();
    // The message answers the new object's id, not a pointer, so the graph is looked up on the
    // page; an object of another class gives null.
    const int32_t id = page->Message(GGraphMsg::kNewGraphHistogram, nullptr);
    return dynamic_cast<GUIGraphHistogram*>(page->FindDescendantByID(id));
}

std::vector<double> HistogramGraphFixture::Values(const GColumn* column)
{
    // A null column reads as empty, so Bins and Counts can pass on a failed cast unchecked.
    return column != nullptr ? column->GetValuesOrNaN() : std::vector<double>{};
}

std::vector<double> HistogramGraphFixture::Bins(const GUIGraphHistogram* graph, std::size_t k)
{
    const std::vector<GTracePair> traces = graph->GetTraces();
    // k counts from 0, and one past the last pair gives an empty result.
    if (k >= traces.size())
        return {};
    return Values(dynamic_cast<GColumn*>(GetDataObjectPtr(traces[k].m_nBaseColumnID)));
}

std::vector<double> HistogramGraphFixture::Counts(const GUIGraphHistogram* graph, std::size_t k)
{
    const std::vector<GTracePair> traces = graph->GetTraces();
    if (k >= traces.size())
        return {};
    return Values(dynamic_cast<GColumn*>(GetDataObjectPtr(traces[k].m_nTraceObjectID)));
}

int HistogramGraphFixture::CountHistogramSets() const
{
    int count = 0;
    for (GStdObject* child : World()->GetChildren()) {
        const auto* set = dynamic_cast<GDataSet*>(child);
        count += set != nullptr && set->IsHistogram() ? 1 : 0;
    }
    return count;
}

int HistogramGraphFixture::CountSources() const
{
    return Brain()->GetSourceServer()->GetNumChildren();
}

GUIGraphHistogram*
HistogramGraphFixture::SaveAndReopen(const std::function<void(std::string&)>& change)
{
    // The process id keeps test processes that run at the same time from sharing a file.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("tabulix-histogram-" + std::to_string(::getpid()) + ".qz3");
    GDocument* document = Brain()->GetDocument();
    document->GetFileRef().AssignPath(path.string());
    // EXPECT records a failure and carries on, so the file is still removed below.
    EXPECT_TRUE(document->Save());
    if (change) {
        std::string text = ReadWholeFile(path.string());
        change(text);
        // The temporary stream closes at the end of this statement, which flushes the text before
        // Open reads it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    GFileRef ref;
    ref.AssignPath(path.string());
    EXPECT_TRUE(document->Open(&ref, false));
    std::filesystem::remove(path);
    for (GUIObject* object : Brain()->GetCurrentPage()->GetObjects()) {
        if (auto* graph = dynamic_cast<GUIGraphHistogram*>(object))
            return graph;
    }
    return nullptr;
}

// The file is left in place for the caller to remove, and `shown` must not be null.
bool HistogramGraphFixture::SaveAndOpenThroughTheFileMenu(const std::string& path,
                                                          std::string* shown)
{
    GDocument* document = Brain()->GetDocument();
    document->GetFileRef().AssignPath(path);
    document->SetUserFileName(path);
    SendMessageToBrain(GDocMsg::kFileSave, nullptr);
    // Counted after the save, so its boxes are left out: with 2 shown by then, texts[2] is the
    // first from opening.
    const std::size_t before = m_Fakes.m_Boxes.ShownTexts().size();
    GFileRef ref;
    ref.AssignPath(path);
    const bool opened = SendMessageToBrain(GDocMsg::kFileOpen, &ref) == 0;
    // Posted messages run before the boxes are read, so a box they show counts too.
    DeliverPosted();
    const std::vector<std::string> texts = m_Fakes.m_Boxes.ShownTexts();
    shown->clear();
    if (texts.size() > before)
        *shown = texts[before];
    return opened;
}
