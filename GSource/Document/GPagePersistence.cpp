// GPage: the Page element of the document stream, the page-object fragment that Copy, Cut and
// Duplicate write and Paste reads, and the page's debug dump.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GDamagedFragmentMessage.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GFragmentStop.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GOutOfMemory.h"
#include "GSource/Core/GPageObjectKind.h"
#include "GSource/Core/GRGBColor.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GTextViewStream.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GCalcColumnCycles.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GCalcExpressionLine.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GData.h"
#include "GSource/Data/GDataCommandRollback.h"
#include "GSource/Data/GDataFilterSource.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GDocumentFragmentCheck.h"
#include "GSource/Document/GPage.h"
#include "GSource/PageObjects/GUIFitFunctionHolder.h"
#include "GSource/PageObjects/GUIObject.h"
#include "GSource/Sources/GSourceServer.h"
#include "Resources/StringIDs.h"

namespace {

using GFragmentStop::kEndOfDataWorld;
using GFragmentStop::kEndOfModels;
using GFragmentStop::kEndOfObjects;
using GFragmentStop::kEndOfSources;

const char* const kSourceName = "GSource/GPagePersistence";
constexpr int32_t kFragmentKind = 6;

// The elements a page reads as objects: those of the page-object kinds, old and new, and the
// examine element of older documents, which is passed over whole like a kind no longer made.
bool IsObjectTag(int32_t tag)
{
    return IsPageObjectElementTag(tag) || tag == GXMBLTag::kPageExamine;
}

// The elements of the page's own settings.
bool IsPageSettingTag(int32_t tag)
{
    switch (tag) {
    case GXMBLTag::kPageTitle:
    case GXMBLTag::kPageColor:
    case GXMBLTag::kPageDisplayPageInfo:
    case GXMBLTag::kPagePageInfo:
    case GXMBLTag::kPageGraphPaper:
    case GXMBLTag::kPageGraphPaperLineColor:
    case GXMBLTag::kPageGraphPaperLineSpacing: return true;
    default: return false;
    }
}

std::string FlagText(bool flag) { return flag ? "1 " : "0 "; }

bool ReadFlag(GFileIO& reader) { return LeadingIntegerClamped(reader.ReadContents()) == 1; }

void WriteStop(std::ostream& out, const char* text)
{
    GFileIO::WriteLeaf(out, GXMBLTag::kStop, text);
}

void SetWriteOnOfSubtree(GStdObject* object, bool writeOn)
{
    object->Message(GCoreMsg::kSetWriteOn, &writeOn);
    for (GStdObject* child : object->GetChildren())
        SetWriteOnOfSubtree(child, writeOn);
}

// Marks what of the data set the listed IDs ask for; true when the set is to be written.
bool MarkListedContents(GDataSet* set, const std::vector<int32_t>& ids)
{
    bool listed = false;
    for (int32_t id : ids) {
        if (id == set->GetID()) {
            SetWriteOnOfSubtree(set, true);
            return true;
        }
        for (GStdObject* child : set->GetChildren()) {
            if (child->GetID() == id) {
                child->SetWriteOn(true);
                set->SetWriteOn(true);
                listed = true;
            }
        }
    }
    return listed;
}

// Links a filter source again to the data it reads and writes after its IDs were renumbered.
void RelinkFilterSource(GDataFilterSource* source)
{
    for (int id : source->GetAllInputIDs()) {
        if (GStdObject* input = GetObjectPtrFromID(id))
            input->AddListener(source->GetID());
    }
    for (int id : source->GetAllOutputIDs()) {
        if (auto* output = dynamic_cast<GData*>(GetObjectPtrFromID(id))) {
            output->SetDataSourceInfo(source->GetDataSourceInfo());
            source->AddListener(id);
        }
    }
}

// Adds what the listed sources read and the sources that fill what they read, until nothing
// new turns up: pasted into another document, each source finds its inputs in the fragment,
// which the document it was copied from held without their being shown.
void AddWhatSourcesRead(std::vector<int32_t>& ids)
{
    const auto add = [&ids](int32_t id) {
        if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    };
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (const auto* source = dynamic_cast<GDataFilterSource*>(GetSourceObjectPtr(ids[i]))) {
            for (int input : source->GetAllInputIDs())
                add(input);
        } else if (const auto* data = dynamic_cast<GData*>(GetDataObjectPtr(ids[i]))) {
            add(data->GetDataSourceID());
        }
    }
}

// The size the cells of the listed columns and of the columns of the listed data sets take in
// a fragment, were each a line of the size most numbers take.
std::size_t EstimatedCellTextSize(const std::vector<int32_t>& ids)
{
    constexpr std::size_t kTypicalLineSize = 24;
    auto* world = dynamic_cast<GDataWorld*>(GetObjectPtrFromID(GFixedObjectID::kDataWorld));
    if (world == nullptr || ids.empty())
        return 0;
    const auto listed = [&ids](const GStdObject* object) {
        return std::find(ids.begin(), ids.end(), object->GetID()) != ids.end();
    };
    std::size_t cells = 0;
    for (GStdObject* set : world->GetChildren()) {
        const bool wholeSet = listed(set);
        for (GStdObject* data : set->GetChildren()) {
            const auto* column = dynamic_cast<const GColumn*>(data);
            if (column != nullptr && (wholeSet || listed(column)))
                cells += static_cast<std::size_t>(column->GetCellCount());
        }
    }
    return cells * kTypicalLineSize;
}

// An empty string with room for the fragment of the objects: their data sections as the
// estimate has them and room for the objects themselves. Room not written is never touched;
// room that cannot be had leaves the text to grow as it is written.
std::string RoomForFragment(const GUIObjectList& objects, bool forThisDocument)
{
    constexpr std::size_t kObjectTextRoom = std::size_t{1} << 16;
    const std::size_t owned = EstimatedCellTextSize(GPage::CollectNonPageRefs(objects, true));
    std::size_t size = kObjectTextRoom + owned;
    if (!forThisDocument) {
        // The second sections hold what the objects own and what they use besides.
        std::vector<int32_t> used = GPage::CollectNonPageRefs(objects, false);
        AddWhatSourcesRead(used);
        size += owned + EstimatedCellTextSize(used);
    }
    std::string room;
    try {
        room.reserve(size);
    } catch (const std::bad_alloc&) {}
    return room;
}

void CollectUntagged(GStdObject* manager, GStdObjectList* collected)
{
    GStdObjectList found;
    manager->SendToUntaggedSubtree(GCoreMsg::kGetUntaggedObjects, &found);
    for (GStdObject* object : found) {
        if (std::find(collected->begin(), collected->end(), object) == collected->end())
            collected->push_back(object);
    }
}

// Passes over the elements of one section, up to and with its Stop.
void SkipPastStop(GFileIO& reader)
{
    for (;;) {
        const int tag = reader.ReadTag();
        if (tag == -1 || tag == -3)
            return;
        reader.ReadContentsInPieces([](std::string_view) {});
        if (tag == GXMBLTag::kStop)
            return;
    }
}

}  // namespace

// ---- Tags ----

int32_t GPage::GetObjectTypeOfTag(int32_t tag)
{
    const GPageObjectKind* kind = FindPageObjectKindOfTag(tag);
    return kind != nullptr ? kind->type : 0;
}

int32_t GPage::GetTagOfObjectType(int32_t type)
{
    const GPageObjectKind* kind = FindPageObjectKindOfType(type);
    return kind != nullptr ? kind->tag : 0;
}

// ---- The Page element ----

void GPage::WriteToXMBL(std::ostream& out)
{
    if (!GetWriteOn())
        return;
    RequestWaitCursor();
    GFileIO::WriteBeginTag(out, GXMBLTag::kPage, true);
    GStdUndoObject::WriteToXMBL(out);
    GFileIO::WriteTextLeaf(out, GXMBLTag::kPageTitle, m_Title);
    GFileIO::WriteLeaf(out, GXMBLTag::kPageColor, ColorToString(m_PageColor));
    GFileIO::WriteLeaf(out, GXMBLTag::kPageDisplayPageInfo, FlagText(m_bDisplayPageInfo));
    GFileIO::WriteTextLeaf(out, GXMBLTag::kPagePageInfo, m_PageInfo);
    GFileIO::WriteLeaf(out, GXMBLTag::kPageGraphPaper, FlagText(m_bGraphPaper));
    GFileIO::WriteLeaf(out, GXMBLTag::kPageGraphPaperLineSpacing,
                       DoubleToDocumentText(m_GraphPaperSpacing) + " ");
    GFileIO::WriteLeaf(out, GXMBLTag::kPageGraphPaperLineColor,
                       ColorToString(m_GraphPaperLineColor));
    SendMessageToChildren(GTempMsg::kWriteToXMBLStream, &out, true);
    GFileIO::WriteEndTag(out, GXMBLTag::kPage, true);
}

bool GPage::ReadElement(GFileIO& reader, int32_t tag)
{
    if (!IsPageSettingTag(tag) && !IsObjectTag(tag))
        return GStdUndoObject::ReadElement(reader, tag);
    DecrementBroadcastingCounter();
    switch (tag) {
    case GXMBLTag::kPageTitle: SetTitle(reader.ReadTextContents()); break;
    case GXMBLTag::kPageColor: SetPageColor(StringToColor(reader.ReadContents())); break;
    case GXMBLTag::kPageDisplayPageInfo: SetDisplayPageInfo(ReadFlag(reader)); break;
    case GXMBLTag::kPagePageInfo:
        SetPageInfo(NormalizeLineEndings(reader.ReadTextContents()));
        break;
    case GXMBLTag::kPageGraphPaper: SetGraphPaper(ReadFlag(reader)); break;
    case GXMBLTag::kPageGraphPaperLineColor:
        SetGraphPaperLineColor(StringToColor(reader.ReadContents()));
        break;
    case GXMBLTag::kPageGraphPaperLineSpacing: {
        // Only a finite spacing above 0 draws graph paper; anything else keeps the present one.
        double spacing = 0.0;
        if (ReadDocumentNumberText(reader.ReadContents(), &spacing) && std::isfinite(spacing) &&
            spacing > 0.0)
            SetGraphPaperSpacing(spacing);
        break;
    }
    default:
        if (IsObjectTag(tag))
            ReadObjectElement(reader, tag);
        break;
    }
    IncrementBroadcastingCounter();
    return true;
}

void GPage::ReadObjectElement(GFileIO& reader, int32_t tag)
{
    const int32_t type = GetObjectTypeOfTag(tag);
    GStdObject* made = type != 0 ? AllocateObject(type, this) : nullptr;
    auto* object = dynamic_cast<GUIObject*>(made);
    if (!AssertCheck(object != nullptr, kSourceName, __LINE__)) {
        // An element of a kind no longer made: skipped whole, the rest of the page is read.
        delete made;
        reader.SkipTag(tag);
        return;
    }
    object->SetParent(this);
    object->ReadFromXMBL(reader);
    object->UpdateOSData(1);
    AddChild(object);
    if (FindDescendantByID(object->GetID()) != object) {
        // Its identifier is taken on this page (renumbering was off): it cannot be kept, and
        // what is read is damaged.
        AssertCheck(false, kSourceName, __LINE__);
        reader.ReportDamage();
        delete object;
        return;
    }
    PostAsyncMessage(object->GetID(), GGraphMsg::kUpdateHelperDataCalculation);
}

// ---- The fragment ----

void GPage::WriteObjectsFragment(const GUIObjectList& objects, std::string* text,
                                 bool forThisDocument)
{
    if (!AssertCheck(text != nullptr, kSourceName, __LINE__))
        return;
    GFileIO resetDepth;
    // The text is written into room asked for at once (the stream writes into the whole
    // capacity of the string it is given), so that a fragment holding many cells is not
    // copied as it grows.
    std::ostringstream out(RoomForFragment(objects, forThisDocument));
    auto* document = dynamic_cast<GDocument*>(GetObjectPtrFromID(GFixedObjectID::kDocument));
    GFileIO::WriteTextLeaf(out, GXMBLTag::kFileIDString,
                           document != nullptr ? document->GetFileIDString() : std::string());
    for (GUIObject* object : objects)
        object->Message(GTempMsg::kWriteToXMBLStream, &out);
    WriteStop(out, kEndOfObjects);
    std::vector<int32_t> models;
    for (GUIObject* object : objects) {
        const auto* box = dynamic_cast<const GUIFitFunctionHolder*>(object);
        if (object->GetType() != GObjectTypeCode::kPageHelperDataCurveFit || box == nullptr)
            continue;
        if (GStdObject* model = GetDataObjectPtr(box->GetFunctionID())) {
            model->WriteToXMBL(out);
            models.push_back(model->GetID());
        }
    }
    WriteStop(out, kEndOfModels);
    // A fit's model travels in the section above only: written again with the data (its graph
    // plots it), a paste would make a second copy in a set of its own, and the box would fit
    // with the one its own set does not hold.
    const auto notAModel = [&models](int32_t id) {
        return std::find(models.begin(), models.end(), id) == models.end();
    };
    std::vector<int32_t> owned;
    for (int32_t id : CollectNonPageRefs(objects, true))
        if (notAModel(id))
            owned.push_back(id);
    WriteFragmentDataSections(out, owned);
    if (forThisDocument) {
        WriteFragmentDataSections(out, {});
        *text = std::move(out).str();
        return;
    }
    std::vector<int32_t> all = owned;
    std::vector<int32_t> used;
    for (int32_t id : CollectNonPageRefs(objects, false))
        if (notAModel(id))
            used.push_back(id);
    AddWhatSourcesRead(used);
    for (int32_t id : used)
        if (notAModel(id))
            all.push_back(id);
    WriteFragmentDataSections(out, all);
    // The stream's text is moved out, not copied: a paste into another document holds cells.
    *text = std::move(out).str();
}

void GPage::WriteFragmentDataSections(std::ostream& out, const std::vector<int32_t>& ids)
{
    auto* world = dynamic_cast<GDataWorld*>(GetObjectPtrFromID(GFixedObjectID::kDataWorld));
    if (world != nullptr) {
        for (GStdObject* child : world->GetChildren()) {
            auto* set = dynamic_cast<GDataSet*>(child);
            if (set == nullptr)
                continue;
            SetWriteOnOfSubtree(set, false);
            if (MarkListedContents(set, ids))
                set->WriteToXMBL(out);
            SetWriteOnOfSubtree(set, true);
        }
    }
    WriteStop(out, kEndOfDataWorld);
    if (GStdObject* server = GetObjectPtrFromID(GFixedObjectID::kSourceServer)) {
        for (GStdObject* source : server->GetChildren()) {
            const auto times = std::count(ids.begin(), ids.end(), source->GetID());
            for (auto i = 0; i < times; ++i)
                source->WriteToXMBL(out);
        }
    }
    WriteStop(out, kEndOfSources);
}

// ---- Paste and duplicate ----

bool GPage::PasteData(int32_t kind, void* data)
{
    if (kind != kFragmentKind || data == nullptr)
        return false;
    return PasteFragment(*static_cast<const std::string*>(data), false);
}

bool GPage::PasteFragment(std::string_view text, bool existingCellsStay)
{
    if (text.empty())
        return false;
    auto* document = dynamic_cast<GDocument*>(GetObjectPtrFromID(GFixedObjectID::kDocument));
    GStdObject* world = GetObjectPtrFromID(GFixedObjectID::kDataWorld);
    GStdObject* server = GetObjectPtrFromID(GFixedObjectID::kSourceServer);
    GApplicationBrain* brain = GetApplicationBrain();
    if (!AssertCheck(document != nullptr && world != nullptr && server != nullptr &&
                         brain != nullptr,
                     kSourceName, __LINE__))
        return false;
    GDataCommandRollback half;
    half.Begin(this);
    try {
        // The check and the read go through one stream over the text where it lies; the read
        // takes the cell numbers the check converted.
        GTextViewStream in(text);
        GDocumentFragmentCheck check = GDocumentFragmentCheck::Of(
            in, GDocumentFragmentCheck::Kind::kPageObjects, document->GetFileIDString());
        // A damaged fragment pastes nothing, not even an undo step.
        if (check.damaged) {
            ReportDamagedFragment(check.damageLine);
            return false;
        }
        if (!RecordPasteCheckpoint(existingCellsStay))
            return false;
        if (const int damageLine = PasteFragmentText(in, &check.cellNumbers); damageLine != 0) {
            half.Undo();
            Invalidate();
            ReportDamagedFragment(damageLine);
            return false;
        }
        // Columns that read each other stay empty: the user hears which, as on Open.
        ReportCalculatedColumnCycles();
    } catch (const std::bad_alloc&) {
        half.Undo();
        Invalidate();
        ReportNotEnoughMemory(GStringID::kNoMemoryToPaste);
    }
    return true;
}

bool GPage::RecordPasteCheckpoint(bool existingCellsStay)
{
    auto* world = dynamic_cast<GDataWorld*>(GetObjectPtrFromID(GFixedObjectID::kDataWorld));
    GApplicationBrain* brain = GetApplicationBrain();
    if (world == nullptr || brain == nullptr)
        return false;
    // The columns made by the paste are not in the snapshot, and undo removes them whole.
    std::optional<GDataWorld::CloneAllDataBracket> settingsOnly;
    if (existingCellsStay)
        settingsOnly.emplace(world, nullptr);
    return brain->RecordUndoCheckpoint(GViewMsg::kPaste, false, true, true, true, true);
}

int GPage::PasteFragmentText(GTextViewStream& in, GFileIO::ReadAheadNumbers* cellNumbers)
{
    auto* document = dynamic_cast<GDocument*>(GetObjectPtrFromID(GFixedObjectID::kDocument));
    in.clear();
    in.seekg(0);
    auto reader = std::make_unique<GFileIO>(&in);
    bool foreign = false;
    if (reader->ReadTag() == GXMBLTag::kFileIDString) {
        foreign = reader->ReadTextContents() != document->GetFileIDString();
    } else {
        // Without its FileIDString the fragment counts as this document's own.
        in.clear();
        in.seekg(0);
        reader = std::make_unique<GFileIO>(&in);
    }
    reader->SetReadAheadNumbers(cellNumbers);
    if (foreign)
        SendMessageToID(GFixedObjectID::kDataWorld, GDataMsg::kDeleteSingletonEmptyDataSet,
                        nullptr);
    return ReadFragment(*reader, in.view(), foreign);
}

int GPage::ReadFragment(GFileIO& reader, std::string_view text, bool foreign)
{
    auto* world = dynamic_cast<GDataWorld*>(GetObjectPtrFromID(GFixedObjectID::kDataWorld));
    GStdObject* document = GetObjectPtrFromID(GFixedObjectID::kDocument);
    GStdObject* server = GetObjectPtrFromID(GFixedObjectID::kSourceServer);
    ClearIDRemapping();
    ReadFromXMBL(reader);

    std::string modelsName = LoadResourceString(GStringID::kCurveFitFunctionsSetName);
    GDataSet* models = world->FindDataSetByName(modelsName);
    if (models == nullptr)
        models = world->AddNewDataSet(modelsName);
    models->SetShowInDataBrowser(false);
    models->ReadFromXMBL(reader);
    if (models->GetNumChildren() == 0)
        world->DeleteChild(models->GetID());

    Message(GViewMsg::kResetIdenticalBounds, nullptr);
    KeepPastedObjectsOnPage();
    Message(GCoreMsg::kEditDeSelectAll, nullptr);
    SendToUntaggedSubtree(GViewMsg::kSelect, nullptr);

    // The second data sections hold what the first hold and what the objects use besides.
    // Pasted where it was copied, the document already holds the rest; pasted elsewhere, the
    // second sections alone are read: reading both would leave a copy of what the objects own
    // that nothing uses.
    if (foreign) {
        SkipPastStop(reader);
        SkipPastStop(reader);
    }
    GStdObjectList collected;
    document->ReadFromXMBL(reader);
    server->ReadFromXMBL(reader);
    CollectUntagged(world, &collected);
    CollectUntagged(server, &collected);
    const std::vector<GIDRemapPair> renumbered = GetIDRemapPairs();
    ApplyIDRemapping();

    for (GStdObject* source : server->GetChildren()) {
        if (auto* filter = dynamic_cast<GDataFilterSource*>(source))
            RelinkFilterSource(filter);
    }
    std::vector<int> pastedSources;
    for (GStdObject* object : collected)
        pastedSources.push_back(object->GetID());
    // A source written more than once is read from its first copy here, its last elsewhere.
    if (const int32_t source = GCalcColumnSource::FindFirstNotAgreeing(pastedSources))
        return GCalcExpressionLine::Of(std::string(text), source, renumbered, foreign);
    std::vector<int> added;
    for (GStdObject* object : collected) {
        PostAsyncMessage(object->GetID(), GSourceMsg::kFilterData);
        added.push_back(object->GetID());
    }
    if (!added.empty())
        SendMessageToBrain(GDataMsg::kNewDataObjectsAdded, &added);
    return 0;
}

void GPage::DuplicateSelection()
{
    if (GetNumSelectedUnlockedObjects() == 0)
        return;
    SelectSubordinatesOfSelection();
    GUIObjectList selection = GetSelectedObjects();
    DropOrphanSubordinates(selection);
    std::string fragment;
    WriteObjectsFragment(selection, &fragment, true);
    // The copies show the columns the originals show and own new ones only.
    PasteFragment(fragment, true);
    Invalidate();
}

// ---- Debug dump ----

void GPage::DebugTrace()
{
    GStdUndoObject::DebugTrace();
    auto* document = dynamic_cast<GDocument*>(GetObjectPtrFromID(GFixedObjectID::kDocument));
    const int number = document != nullptr ? document->GetPageNumber(m_nID) : 0;
    std::string text = "    Bounds: " + DoubleToDocumentText(m_Bounds.left) + " " +
                       DoubleToDocumentText(m_Bounds.top) + " " +
                       DoubleToDocumentText(m_Bounds.right) + " " +
                       DoubleToDocumentText(m_Bounds.bottom) + "\n";
    text += "    Page Number: " + std::to_string(number) + "\n";
    text += "    Page color RGB: " + ColorToString(m_PageColor) + "\n";
    text +=
        "    is background graph paper: " + std::string(m_bGraphPaper ? "true" : "false") + "\n";
    if (m_bGraphPaper)
        text += "    Graph paper spacing: " + DoubleToDocumentText(m_GraphPaperSpacing) + "\n";
    if (!m_Title.empty())
        text += "    The Title of this page is: " + m_Title + "\n";
    text +=
        "    m_bDisplayPageInfo is: " + std::string(m_bDisplayPageInfo ? "true" : "false") + "\n";
    if (!m_PageInfo.empty())
        text += "    pageInfo is:" + m_PageInfo + "\n";
    text += "    Display list size: " + std::to_string(GetObjects().size()) + "\n";
    WriteDebugTrace(text);
}
