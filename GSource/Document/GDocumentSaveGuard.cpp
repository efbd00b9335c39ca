#include "GSource/Document/GDocumentSaveGuard.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GPageObjectKind.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataFilterSource.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataSourceInfo.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GDocumentFileCheck.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIGraph.h"
#include "GSource/Graphs/GUIHelper.h"
#include "Resources/StringIDs.h"

namespace {

// Rounds of mending before a save gives up: each one drops what the one before left naming it.
constexpr int kMostRounds = 8;

// What the document writes now.
std::string WrittenText()
{
    std::ostringstream out;
    SendMessageToBrain(GTempMsg::kWriteToXMBLStream, &out);
    return std::move(out).str();
}

bool IsSourceTag(int tag)
{
    return tag == GXMBLTag::kDataFilterSource || tag == GXMBLTag::kCalcColumnSource;
}

// The page the object stands on, however deep in groups; null for none.
GPage* PageOf(GStdObject* object)
{
    for (GStdObject* at = object; at != nullptr; at = at->GetParent()) {
        if (auto* page = dynamic_cast<GPage*>(at))
            return page;
    }
    return nullptr;
}

void ReportRefused(const std::string& fileName, int line)
{
    // The line goes in first, so that a file name holding the placeholders stays as it is.
    const std::string message =
        ReplaceAll(LoadResourceString(GStringID::kSaveRefusedDamaged), "%d", std::to_string(line));
    MessageBoxOK(ReplaceAll(message, "%s", fileName));
}

}  // namespace

std::optional<std::string> GDocumentSaveGuard::TextThatOpens(const std::string& fileName)
{
    GDocumentSaveGuard guard;
    // Each round that goes on drops at least one object or listener entry; a round more comes
    // only for what the objects dropped leave (the boxes of a dropped graph, say), so a few
    // rounds do.
    for (int round = 0;; ++round) {
        std::istringstream in(WrittenText());
        const GDocumentFileCheck check = GDocumentFileCheck::Of(in);
        if (check.kind == GDocumentFileCheck::Kind::kWhole) {
            guard.ReportDropped();
            return std::move(in).str();
        }
        const bool mended =
            round < kMostRounds && check.kind == GDocumentFileCheck::Kind::kDamaged &&
            !check.dangling.empty() && CanMend(check.dangling) && guard.Mend(check.dangling);
        if (!mended) {
            guard.ReportDropped();
            ReportRefused(fileName, std::max(check.damageLine, 1));
            return std::nullopt;
        }
    }
}

bool GDocumentSaveGuard::CanMend(const Dangling& dangling)
{
    // Data objects keep the user's numbers: none is dropped to make a file open.
    return std::all_of(dangling.begin(), dangling.end(), [](const auto& reference) {
        return reference.holderID != 0 &&
               (reference.listener || IsPageObjectElementTag(reference.holderTag) ||
                IsSourceTag(reference.holderTag));
    });
}

bool GDocumentSaveGuard::Mend(const Dangling& dangling)
{
    GApplicationBrain* brain = GetApplicationBrain();
    if (brain == nullptr)
        return false;
    // One step for all that a save drops, so that Undo gives it back as it was.
    if (!m_bUndoRecorded) {
        if (!brain->RecordUndoCheckpoint(GCoreMsg::kEditDelete, false, true, true, true, true))
            return false;
        m_bUndoRecorded = true;
    }
    bool changed = false;
    for (const auto& reference : dangling) {
        GStdObject* holder = GetObjectPtrFromID(reference.holderID);
        if (holder == nullptr)
            continue;  // gone with an object dropped before it
        if (reference.listener) {
            changed = changed || holder->HasListener(reference.id);
            holder->RemoveListener(reference.id);
        } else if (IsSourceTag(reference.holderTag))
            changed = DropSource(reference.holderID) || changed;
        else
            changed = DropPageObject(reference.holderID) || changed;
    }
    return changed;
}

bool GDocumentSaveGuard::DropPageObject(int32_t id)
{
    auto* object = dynamic_cast<GUIObject*>(GetDocumentObjectPtr(id));
    GPage* page = PageOf(object);
    GDocument* document = GetApplicationBrain()->GetDocument();
    if (object == nullptr || page == nullptr || document == nullptr)
        return false;
    const int kind =
        dynamic_cast<GUIHelper*>(object) != nullptr  ? GStringID::kSaveRemovedAnalysisBox
        : dynamic_cast<GUIGraph*>(object) != nullptr ? GStringID::kSaveRemovedGraph
                                                     : GStringID::kSaveRemovedPageObject;
    std::string dropped = ReplaceAll(LoadResourceString(kind), "%d",
                                     std::to_string(document->GetPageNumber(page->GetID())));
    // The graph of a box forgets it as it does when the box is closed.
    if (object->HasOwner()) {
        if (GStdObject* graph = GetDocumentObjectPtr(object->GetSubordinateToID()))
            graph->Message(GGraphMsg::kHelperObjectClosed, &id);
    }
    // Only what is gone is named, and counts as a change for another round.
    if (!page->DeleteChild(id))
        return false;
    page->Invalidate();
    m_Dropped.push_back(std::move(dropped));
    return true;
}

bool GDocumentSaveGuard::DropSource(int32_t id)
{
    auto* source = dynamic_cast<GDataFilterSource*>(GetSourceObjectPtr(id));
    GDataWorld* world = GetApplicationBrain()->GetDataWorld();
    if (source == nullptr || world == nullptr)
        return false;
    // The columns it filled keep their values, as columns of their own.
    std::string outputs;
    for (int output : source->GetAllOutputIDs()) {
        GColumn* column = world->GetColumn(output);
        if (column == nullptr || column->GetDataSourceID() != id)
            continue;
        outputs += (outputs.empty() ? "" : ", ") + column->GetQualifiedName();
        column->SetDataSourceInfo(GDataSourceInfo());
    }
    // Named by what it filled: its columns, else its data set.
    if (outputs.empty()) {
        if (const GDataSet* set = world->GetDataSet(source->GetOutputDataSetID()))
            outputs = set->GetName();
    }
    std::string dropped =
        outputs.empty()
            ? LoadResourceString(GStringID::kSaveRemovedUnnamedCalculation)
            : ReplaceAll(LoadResourceString(GStringID::kSaveRemovedCalculation), "%s", outputs);
    // Only what is gone is named, and counts as a change for another round.
    int32_t sourceID = id;
    GStdObject* server = GetObjectPtrFromID(GFixedObjectID::kSourceServer);
    if (server == nullptr || server->Message(GCoreMsg::kDeleteChildObject, &sourceID) != 1)
        return false;
    m_Dropped.push_back(std::move(dropped));
    return true;
}

void GDocumentSaveGuard::ReportDropped() const
{
    if (m_Dropped.empty())
        return;
    std::string list;
    for (const std::string& each : m_Dropped)
        list += (list.empty() ? "" : ", ") + each;
    MessageBoxOK(
        ReplaceAll(LoadResourceString(GStringID::kSaveRemovedDanglingObjects), "%s", list));
}
