// GDataSet: construction, children and their names, look-ups, data operations, drops, copies
// and undo, and the message handler. The DataSet element and the options are in
// GDataSetStream.cpp.
#include "GSource/Data/GDataSet.h"

#include <algorithm>
#include <string>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNamedColors.h"
#include "GSource/Core/GNumberedNameChooser.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GSystemUtilities.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GColumnDataWorld.h"
#include "GSource/Data/GDataBrowserState.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GFunctionModel.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GDataSet";
constexpr int kMarkerStyleCount = 15;

GDataWorld* DataWorld()
{
    // Null when the object found is no GDataWorld, so each caller checks the answer before using
    // it.
    return dynamic_cast<GDataWorld*>(GetObjectPtrFromID(GFixedObjectID::kDataWorld));
}

}  // namespace

// ---- Construction ----

GDataSet::GDataSet() { Initialize(); }

GDataSet::GDataSet(GStdObject* source) : GStdUndoObject(source)
{
    // Gives the fields their values first, since CopyFrom returns early when the source is no data
    // set.
    Initialize();
    GDataSet::CopyFrom(source);
}

GDataSet::GDataSet(int type, GStdObject* parent) : GStdUndoObject(type, parent) { Initialize(); }

GDataSet::~GDataSet()
{
    // Done while the object is still a GDataSet: in a base class destructor, virtual calls would
    // no longer reach this class's GetUndoDataDeleter.
    ClearUndoList();
    ClearRedoList();
    DeleteAllChildren();
}

void GDataSet::Initialize()
{
    m_Name.clear();
    m_Comments.clear();
    m_SourceName.clear();
    // A new set is dated now; CopyFrom overwrites this with the source's time, so a copy keeps the
    // earlier date.
    m_CreationTime = GetDateTimeString();
    m_bShowInDataBrowser = true;
    m_bHistogram = false;
    m_bFFT = false;
    IncrementBroadcastingCounter();
}

// ---- Fields ----

void GDataSet::SetName(std::string name)
{
    // Stored before the broadcast, so that a listener asking for the name gets the new one. The
    // name is taken as it is, even if empty or already in use.
    m_Name = std::move(name);
    Broadcast(GDataMsg::kObjectNameChanged, this);
}

bool GDataSet::IsNormalDataSet() const { return m_bShowInDataBrowser && !m_bHistogram && !m_bFFT; }

// ---- Children ----

GColumn* GDataSet::NewColumn(const std::string& name)
{
    GColumn* column = GColumn::FromObject(AllocateObject(GObjectTypeCode::kDataColumn, this));
    if (column == nullptr)
        return nullptr;
    column->SetName(name, true);
    // The short name comes from the name as asked for; AddColumn may still number the full name
    // when it is taken.
    column->SetShortName(GData::DefaultShortNameOf(name));
    AddColumn(column, true);
    return column;
}

GColumn* GDataSet::NewDefaultColumn()
{
    return NewColumn(ResourceStringRef(GStringID::kDefaultColumnName));
}

GStdObject* GDataSet::AdoptChild(GStdObject* child)
{
    LinkChild(child);
    if (m_bAddingMany && child->GetType() == GObjectTypeCode::kDataColumn)
        NoteNewestColumn(GColumn::FromObject(child));
    return child;
}

void GDataSet::AdoptColumn(GColumn* column)
{
    LinkChild(column);
    NoteNewestColumn(column);
}

void GDataSet::LinkChild(GStdObject* child)
{
    // From here the set owns the child: its destructor deletes the children, so a child must not
    // be linked to a second parent.
    child->SetParent(this);
    m_Children.push_back(child);
}

int GDataSet::GetIndexInDataWorld()
{
    // While adding many no set comes or goes: the place found for the first column holds.
    if (m_bAddingMany && m_IndexInDataWorld)
        return *m_IndexInDataWorld;
    const int index = FindIndexInDataWorld();
    if (m_bAddingMany)
        m_IndexInDataWorld = index;
    return index;
}

int GDataSet::FindIndexInDataWorld() const
{
    GDataWorld* world = DataWorld();
    if (!AssertCheck(world != nullptr, kSourceName, __LINE__))
        return 0;
    // A set that is not yet among the world's children gets their count, the place it would take
    // if appended: with three sets there, the answer is 3.
    int index = 0;
    for (GStdObject* child : world->GetChildren()) {
        if (child->GetID() == GetID())
            break;
        ++index;
    }
    return index;
}

void GDataSet::AddColumn(GColumn* column, bool assignColor)
{
    if (column == nullptr) {
        AssertCheck(false, kSourceName, __LINE__);
        return;
    }
    // The name is settled before the column is linked. Once a child, the column would find its own
    // name taken and be numbered without need.
    column->SetName(MakeUniqueDataObjectName(column->GetName()), true);
    AdoptColumn(column);
    if (!assignColor)
        return;
    // The column is linked by now, so the count includes it and one is taken off for an index from
    // 0. Marker styles repeat after the last: the sixteenth column has index 15, and 15 % 15 gives
    // style 0 again.
    const int columnIndex = CountColumns() - 1;
    column->SetColor(GNamedColors::GetDefaultTraceColor(GetIndexInDataWorld(), columnIndex));
    column->SetPointProtectorStyle(columnIndex % kMarkerStyleCount);
}

GFunctionModel* GDataSet::NewFunctionModel(const std::string& name)
{
    GStdObject* made = AllocateObject(GObjectTypeCode::kFunctionModel, this);
    auto* model = dynamic_cast<GFunctionModel*>(made);
    if (!AssertCheck(model != nullptr, kSourceName, __LINE__)) {
        // An object of another class is not yet linked to the set, so it is deleted here; for null
        // the delete does nothing.
        delete made;
        return nullptr;
    }
    const std::string unique = MakeUniqueDataObjectName(name);
    model->SetName(unique, true);
    // The short name ends before the first blank: "mx+b 3" gives "mx+b". Without a blank, find
    // answers npos and the whole name is taken.
    model->SetShortName(unique.substr(0, unique.find(' ')));
    AddDataObject(model);
    return model;
}

void GDataSet::AddFunctionModel(GFunctionModel* model, bool assignColor)
{
    if (!AssertCheck(model != nullptr, kSourceName, __LINE__))
        return;
    model->SetName(UniqueNameForModel(*model), true);
    model->SetShortName(MakeUniqueDataObjectName(model->GetShortTypeName()));
    AdoptChild(model);
    if (assignColor) {
        // Models are counted apart from columns, so the first model of a set has index 0 just as
        // its first column has, and both ask for the same default colour.
        const int modelIndex = CountChildrenOfType(GObjectTypeCode::kFunctionModel) - 1;
        model->SetColor(GNamedColors::GetDefaultTraceColor(GetIndexInDataWorld(), modelIndex));
    }
}

void GDataSet::AddDataObject(GData* object)
{
    if (!AssertCheck(object != nullptr, kSourceName, __LINE__))
        return;
    object->SetName(MakeUniqueDataObjectName(object->GetName()), true);
    object->SetBroadcastingCounter(GetBroadcastingCounter());
    AdoptChild(object);
}

// A model named after its formula ("mx+b", "mx+b 3") whose name is taken gets the formula's
// next free numbered form, not a number after its number ("mx+b 3 2"): reading renames a model
// whose name is no numbered form of its formula, so such a name would change at every
// save and open.
std::string GDataSet::UniqueNameForModel(const GFunctionModel& model)
{
    const std::string name = model.GetName();
    const std::string unique = MakeUniqueDataObjectName(name);
    const std::string formula = model.GetModelString();
    // The ordinary answer stands when the name was free, when the model has no formula, or when
    // its name is not a numbered form of that formula. Otherwise the choice starts again from the
    // bare formula.
    if (unique == name || formula.empty() || !GNumberedNameChooser::IsNumberedFormOf(name, formula))
        return unique;
    return MakeUniqueDataObjectName(formula);
}

std::string GDataSet::MakeUniqueDataObjectName(std::string name)
{
    if (name.empty())
        name = LoadResourceString(GStringID::kDefaultDataObjectName);
    // A candidate is taken when FindDataObjectByName would find it: a child's name, or a
    // column's name with its units. Noting them all once keeps reading many alike-named
    // columns from taking a scan of the set for every number tried.
    const std::string& separator = ResourceStringRef(GStringID::kNameSeparator);
    // An empty separator would be found in every name, so it is ruled out first. The name is moved
    // only after the search in it is done; a name that holds the separator loses each occurrence.
    const std::string wanted = separator.empty() || name.find(separator) == std::string::npos
                                   ? std::move(name)
                                   : ReplaceAll(name, separator, "");
    // While many are added, the taken names are kept between calls and only the children new since
    // the last call are noted. Otherwise they are collected afresh below for this one name.
    if (m_pNamesWhileReading) {
        NoteNamesOfNewChildren();
        return m_pNamesWhileReading->Choose(wanted);
    }
    GNumberedNameChooser chooser(wanted);
    for (GStdObject* child : m_Children) {
        const auto* object = dynamic_cast<const GData*>(child);
        if (!AssertCheck(object != nullptr, "GSource/GColumn", __LINE__))
            continue;
        chooser.NoteTaken(object->GetName());
        if (const auto* column = dynamic_cast<const GColumn*>(object))
            chooser.NoteTaken(column->GetNameWithUnits());
    }
    return chooser.Choose();
}

void GDataSet::BeginAddingMany(bool newColumnsWithoutCells)
{
    // Must be matched by EndAddingMany. In between, names, column count, newest column and place
    // in the data world are answered from what is kept here, which holds only while children are
    // added, not removed, and no set comes or goes. The counters start at 0, so the first question
    // still takes in the children already present.
    m_pNamesWhileReading = std::make_unique<GTakenNames>();
    m_nChildrenNamesNoted = 0;
    m_bAddingMany = true;
    m_bNewColumnsWithoutCells = newColumnsWithoutCells;
    m_nChildrenCounted = 0;
    m_nColumnsCounted = 0;
    m_NewestColumn.reset();
    m_IndexInDataWorld.reset();
}

void GDataSet::EndAddingMany()
{
    // The counters of children need no reset: CountColumns and NoteNamesOfNewChildren rely on them
    // only between the two calls, and BeginAddingMany sets them to 0.
    m_pNamesWhileReading.reset();
    m_bAddingMany = false;
    m_bNewColumnsWithoutCells = false;
    m_NewestColumn.reset();
    m_IndexInDataWorld.reset();
}

GColumn* GDataSet::NewestColumnWhileAddingMany()
{
    // The optional tells "not looked for yet" from a stored null, which means that the walk found
    // no column. To be called only between BeginAddingMany and EndAddingMany, as NoteNewestColumn
    // does not keep the answer current at other times.
    if (!m_NewestColumn) {
        m_NewestColumn = GColumnDataWorld::GetNewestColumn(GObjectTypeCode::kDataColumn);
        // A set being read joins the data world only afterwards: until then the walk does
        // not see its columns.
        m_bWorldSeesOwnColumns = IsChildOfDataWorld();
    }
    return *m_NewestColumn;
}

bool GDataSet::IsChildOfDataWorld() const
{
    GDataWorld* world = DataWorld();
    if (world == nullptr)
        return false;
    const auto& sets = world->GetChildren();
    return std::find(sets.begin(), sets.end(), this) != sets.end();
}

void GDataSet::NoteNewestColumn(GColumn* column)
{
    // Before the first walk there is nothing to update, since that walk will meet the columns
    // already linked. When the set is outside the data world, its columns are left out, just as a
    // new walk would leave them out.
    if (!m_bAddingMany || !m_NewestColumn || !m_bWorldSeesOwnColumns || column == nullptr ||
        column->GetType() != GObjectTypeCode::kDataColumn)
        return;
    // As the walk compares them: unsigned, the first of equal identifiers kept.
    const auto id = static_cast<uint32_t>(column->GetID());
    // Read as unsigned, a negative identifier ranks above the positive ones: -2 compares as
    // 4294967294.
    if ((*m_NewestColumn == nullptr || id > static_cast<uint32_t>((*m_NewestColumn)->GetID())))
        m_NewestColumn = column;
}

int GDataSet::CountColumns()
{
    if (!m_bAddingMany)
        return CountChildrenOfType(GObjectTypeCode::kDataColumn);
    // Children are only added meanwhile; should one have gone, all are counted afresh.
    if (m_Children.size() < m_nChildrenCounted) {
        m_nChildrenCounted = 0;
        m_nColumnsCounted = 0;
    }
    // New children stand at the end, so the walk goes backwards over just those: with 100 counted
    // and 102 present it takes two steps. Counting all of them for each added column would make
    // the work grow with the square of their number.
    auto newest = m_Children.rbegin();
    for (std::size_t n = m_Children.size() - m_nChildrenCounted; n > 0; --n, ++newest) {
        if (*newest != nullptr && (*newest)->GetType() == GObjectTypeCode::kDataColumn)
            ++m_nColumnsCounted;
    }
    m_nChildrenCounted = m_Children.size();
    return m_nColumnsCounted;
}

void GDataSet::NoteNamesOfNewChildren()
{
    // Children are only added while reading; should one have gone, all are noted afresh.
    if (m_Children.size() < m_nChildrenNamesNoted) {
        // The name of a child that has gone must become free again, so the store is begun anew
        // instead of being added to.
        m_pNamesWhileReading = std::make_unique<GTakenNames>();
        m_nChildrenNamesNoted = 0;
    }
    // Goes backwards over the children added since the last call, as CountColumns does.
    auto newest = m_Children.rbegin();
    for (std::size_t n = m_Children.size() - m_nChildrenNamesNoted; n > 0; --n, ++newest) {
        // Nearly every child is a column: one cast tells it.
        const GColumn* column = GColumn::FromObject(*newest);
        const auto* object = column != nullptr ? column : dynamic_cast<const GData*>(*newest);
        if (!AssertCheck(object != nullptr, "GSource/GColumn", __LINE__))
            continue;
        m_pNamesWhileReading->Note(object->GetName());
        // Without units a column's name with units is its name, noted already.
        if (column != nullptr && !column->GetUnits().empty())
            m_pNamesWhileReading->Note(column->GetNameWithUnits());
    }
    // Children that failed the check above count as noted too, so they are not reported again at
    // the next call.
    m_nChildrenNamesNoted = m_Children.size();
}

void GDataSet::DeleteDataObjectByName(const std::string& name)
{
    // Takes out the first object whose plain name, without units, is exactly this one. A later
    // object of the same name stays, and a name that is not found changes nothing.
    for (auto it = m_Children.begin(); it != m_Children.end(); ++it) {
        auto* object = dynamic_cast<GData*>(*it);
        if (object == nullptr || object->GetName() != name)
            continue;
        object->Message(GTempMsg::kAboutToBeDeleted, nullptr);
        // The notice may have changed the list; take the object out wherever it now stands.
        m_Children.remove(object);
        // The loop has to end here: the removal has made its iterator invalid.
        delete object;
        return;
    }
}

int GDataSet::AddNewSimilarColumns(std::vector<int>* ids, bool recordUndo)
{
    // Answers -1 for a null list or when recording undo answers 2, and 0 when nothing was copied,
    // with the list left as it was. It answers 1 when copies were made, and the list then holds
    // their identifiers instead of the dropped ones.
    if (ids == nullptr)
        return -1;
    std::vector<int> copies;
    bool undoRecorded = false;
    for (int id : *ids) {
        auto* dropped = dynamic_cast<GData*>(GetDataObjectPtr(id));
        // Passed over are identifiers that lead to no data object, objects that are already
        // children of this set, and objects filled by a data source.
        if (dropped == nullptr || dropped->GetParent() == this || dropped->HasDataSource())
            continue;
        // Undo is recorded once, just before the first copy. A call in which each object is passed
        // over therefore leaves no undo step, and giving up on answer 2 leaves the set unchanged.
        if (recordUndo && !undoRecorded) {
            undoRecorded = true;
            const int32_t answer = RecordUndo(GViewMsg::kDragAndDrop);
            if (answer == 1)
                RecordUndoStep(GViewMsg::kDragAndDrop, GetType(), GetID());
            if (answer == 2)
                return -1;
            SendMessageToID(GFixedObjectID::kDataBrowser, GUndoMsg::kAppendToCurrentUndo, nullptr);
        }
        GData* copy = nullptr;
        if (dropped->GetType() == GObjectTypeCode::kDataColumn)
            copy = NewColumn(dropped->GetName());
        else if (dropped->GetType() == GObjectTypeCode::kFunctionModel)
            copy = NewFunctionModel(dropped->GetName());
        if (!AssertCheck(copy != nullptr, kSourceName, __LINE__))
            continue;
        // The unique name is kept aside and set again after CopyOptionsFrom, so that it holds
        // whatever that call brings over from the dropped object.
        const std::string uniqueName = copy->GetName();
        copy->CopyOptionsFrom(dropped);
        copy->SetName(uniqueName, true);
        copies.push_back(copy->GetID());
    }
    if (copies.empty())
        return 0;
    *ids = copies;
    return 1;
}

// ---- Look-ups ----

GData* GDataSet::FindDataObjectByName(const std::string& name)
{
    return FindDataObjectNamed(m_Children, name);
}

GColumn* GDataSet::FindColumnByName(const std::string& name)
{
    // Also null when the name found belongs to a function model.
    return dynamic_cast<GColumn*>(FindDataObjectByName(name));
}

GData* GDataSet::GetDataObject(int id) { return dynamic_cast<GData*>(FindDescendantByID(id)); }

GColumn* GDataSet::GetColumn(int id) { return dynamic_cast<GColumn*>(FindDescendantByID(id)); }

std::string GDataSet::GetDataObjectName(int id)
{
    // An unknown identifier gives an empty name, which the caller cannot tell from an object whose
    // name is empty.
    const GData* object = GetDataObject(id);
    return object != nullptr ? object->GetName() : std::string();
}

std::vector<std::string> GDataSet::GetColumnNames() const
{
    std::vector<std::string> names;
    for (GStdObject* child : m_Children) {
        if (const auto* column = dynamic_cast<GColumn*>(child))
            names.push_back(column->GetName());
    }
    return names;
}

std::vector<int> GDataSet::GetColumnIDs() const
{
    // Has the same filter and order as GetColumnNames, so entry n of both lists is the same column
    // as long as the children do not change between the calls.
    std::vector<int> ids;
    for (GStdObject* child : m_Children) {
        if (dynamic_cast<GColumn*>(child) != nullptr)
            ids.push_back(child->GetID());
    }
    return ids;
}

bool GDataSet::IsEmpty() const
{
    // A child that is no column, such as a function model, is enough to make the set count as not
    // empty, whatever it holds. A set without children, or with blank columns alone, is empty.
    for (GStdObject* child : m_Children) {
        const auto* column = dynamic_cast<GColumn*>(child);
        if (column == nullptr || column->CountNonEmptyValidCells() > 0)
            return false;
    }
    return true;
}

// ---- Data operations ----

void GDataSet::ClearAllData()
{
    // Columns are collected first and announced in a second pass, so that whatever computes from
    // two of them does not read one cleared and the other still full. Function models are left
    // alone; columns with a data source are cleared but not announced here.
    std::vector<GColumn*> cleared;
    for (GStdObject* child : m_Children) {
        if (auto* column = dynamic_cast<GColumn*>(child)) {
            column->DeleteAllCells();
            // A cleared column is left with one empty cell, not with none.
            column->AppendEmptyCell();
            cleared.push_back(column);
        }
    }
    // What shows or computes from the columns takes their new cells now, as after any other
    // change of data: a graph left with the limits of data no longer there took them only when
    // the document was opened again and its calculated columns announced their values.
    for (GColumn* column : cleared)
        if (!column->HasDataSource())
            column->Broadcast(GDataMsg::kDataObjectChangedData, column);
}

void GDataSet::ApplyRowOrder(const std::vector<int>& order)
{
    std::vector<GColumn*> reordered;
    for (GStdObject* child : m_Children) {
        auto* column = dynamic_cast<GColumn*>(child);
        // A column with a source is recomputed by it in the new order of its inputs.
        if (column != nullptr && !column->HasDataSource()) {
            // The texts cached for showing numbers are let go rather than moved: the table
            // makes them again for the rows it shows, and a column of numbers alone is then
            // its values alone, moved with less memory and read where they are by the
            // calculated columns recomputed after.
            column->ClearCachedTexts();
            column->ReorderCells(order);
            reordered.push_back(column);
        }
    }
    // Announced only when each of the columns has been moved. Sent inside the loop above, the
    // notice would let a listener read two columns whose rows no longer belong together.
    for (GColumn* column : reordered)
        column->Broadcast(GDataMsg::kDataObjectChangedData, column);
}

// ---- Drag and drop ----

bool GDataSet::CanAcceptDrop(int32_t dropKind, int32_t, int32_t)
{
    return dropKind == kDropObjectRefs;
}

int32_t GDataSet::GetDropCursor(int32_t, int32_t, bool) { return kDropCursor; }

bool GDataSet::Drop(int32_t dropKind, void* items, int32_t, int32_t)
{
    AssertCheck(GetUndoState() <= GUndoState::kSnapshot, kSourceName, __LINE__);
    GDataBrowserState state;
    // The browser's state is fetched before anything changes and sent back last, after the browser
    // has been told to update. Dropped sets are added to its expanded ones in between.
    SendMessageToBrain(GDataMsg::kDataBrowserGetState, &state);
    if (dropKind != kDropObjectRefs || items == nullptr)
        return false;

    std::vector<int> ids;
    // For kDropObjectRefs the caller must pass a std::vector<GObjectRef>; the cast has no means of
    // checking it.
    for (const GObjectRef& ref : *static_cast<std::vector<GObjectRef>*>(items)) {
        GStdObject* object = GetDataObjectPtr(ref.m_nID);
        if (object == nullptr)
            continue;
        // A dropped set stands for its children: one holding columns 11 and 12 adds 11 and 12 to
        // the list, not its own identifier.
        if (object->GetType() == GObjectTypeCode::kDataSet) {
            const std::vector<int32_t> children = object->GetChildIDs();
            ids.insert(ids.end(), children.begin(), children.end());
            state.m_ExpandedDataSetIDs.push_back(object->GetID());
        } else if (object->GetType() == GObjectTypeCode::kDataColumn ||
                   object->GetType() == GObjectTypeCode::kFunctionModel) {
            ids.push_back(object->GetID());
        }
    }
    // What this set already holds is taken off the list. A set dropped on itself thus leaves the
    // list empty, and the drop answers false without touching undo.
    std::erase_if(ids, [this](int id) { return FindDescendantByID(id) != nullptr; });

    bool succeeded = false;
    if (!ids.empty()) {
        GDataWorld* world = DataWorld();
        if (AssertCheck(world != nullptr, kSourceName, __LINE__)) {
            // Undo is recorded on the data world, which is why AddNewSimilarColumns is called
            // below with false and records nothing of its own. Answer 2 gives up before any copy
            // is made; answer 1 adds an undo step.
            const int32_t answer = world->RecordUndo(GViewMsg::kDragAndDrop);
            if (answer == 2)
                return false;
            if (answer == 1)
                RecordUndoStep(GViewMsg::kDragAndDrop, world->GetType(), world->GetID());
        }
        // An answer of 0, nothing copied, counts as success too. When copies were made, the list
        // has been rewritten, and the message that follows carries the identifiers of the copies.
        succeeded = AddNewSimilarColumns(&ids, false) != -1;
        SendMessageToBrain(GDataMsg::kNewDataObjectsAdded, &ids);
    }
    if (succeeded) {
        SendMessageToBrain(GQZMsg::kUpdateDataBrowser, nullptr);
        SendMessageToBrain(GDataMsg::kDataBrowserSetState, &state);
    }
    return succeeded;
}

// ---- Copies and undo ----

void GDataSet::CopyFrom(GStdObject* source)
{
    const auto* set = dynamic_cast<GDataSet*>(source);
    if (!AssertCheck(set != nullptr, kSourceName, __LINE__))
        return;
    GStdUndoObject::CopyFrom(source);
    // Goes through SetName so that the new name is broadcast; the other fields are assigned
    // without notice.
    SetName(set->m_Name);
    m_Comments = set->m_Comments;
    m_CreationTime = set->m_CreationTime;
    m_SourceName = set->m_SourceName;
    m_bShowInDataBrowser = set->m_bShowInDataBrowser;
    m_bHistogram = set->m_bHistogram;
    m_bFFT = set->m_bFFT;
}

GStdObject* GDataSet::Clone() { return CloneAs<GDataSet>(); }

void GDataSet::CopyInto(GStdObject* target) { CopyWithChildrenInto(target); }

int32_t GDataSet::CopyDataFrom(GStdObject* snapshot)
{
    return RestoreWithChildrenFrom(
        snapshot, [] { SendMessageToBrain(GDataMsg::kDataBrowserPreserveStateUpdate, nullptr); });
}

int32_t GDataSet::GetUndoKind(int32_t message)
{
    // An edit of the name in the data browser needs only the old text. Other messages,
    // kChangeDataSetName among them, are recorded with a copy of the whole set.
    return message == GDataMsg::kDataBrowserEditDataSetName ? kUndoName : kUndoWholeSet;
}

GUndoObject GDataSet::MakeUndoRecord(int32_t kind)
{
    if (kind == kUndoName) {
        // The kind decides what the record's data points to: a std::string for kUndoName, a cloned
        // object for kUndoWholeSet. RestoreUndoRecord and DeleteUndoData cast by the same kind, so
        // a new kind has to be added in all three.
        GUndoObject record(kUndoName);
        record.SetData(new std::string(m_Name));
        return record;
    }
    GUndoObject record(kUndoWholeSet);
    record.SetData(CloneForUndoRecord());
    return record;
}

void GDataSet::RestoreUndoRecord(GUndoObject record)
{
    // A record without data changes nothing in the set, yet both notices below still go out.
    if (record.GetData() != nullptr) {
        if (record.GetKind() == kUndoName)
            SetName(*static_cast<std::string*>(record.GetData()));
        else if (record.GetKind() == kUndoWholeSet)
            CopyDataFrom(static_cast<GStdObject*>(record.GetData()));
    }
    PostRestoredFromUndo();
    PostAsyncMessage(GFixedObjectID::kDataBrowser, GQZMsg::kUpdateDataBrowser);
}

GUndoObject::Deleter GDataSet::GetUndoDataDeleter() { return &GDataSet::DeleteUndoData; }

void GDataSet::DeleteUndoData(GUndoObject* record)
{
    if (record == nullptr || record->GetData() == nullptr)
        return;
    // The data must be deleted as the type MakeUndoRecord gave it, since deleting it through an
    // unrelated type is undefined behaviour.
    if (record->GetKind() == kUndoName)
        delete static_cast<std::string*>(record->GetData());
    else
        delete static_cast<GStdObject*>(record->GetData());
}

// ---- Messages ----

void GDataSet::DebugTrace()
{
    GStdUndoObject::DebugTrace();
    std::string text = "    " + m_Name;
    if (!m_bShowInDataBrowser)
        text += " (Hidden)";
    if (m_bHistogram)
        text += " (Histogram)";
    if (m_bFFT)
        text += " (FFT)";
    WriteDebugTrace(text + "\n");
}

int32_t GDataSet::Message(int32_t message, void* data)
{
    // The message alone decides what data points to, so sender and case must agree on the type.
    // The cases that read data test it for null first. A case that returns here without sending
    // the message on keeps it from the children.
    switch (message) {
    case GCoreMsg::kDebugTrace:
        DebugTrace();
        SendMessageToChildren(message, data, false);
        return 0;
    case GDataMsg::kClearAllData: ClearAllData(); return 0;
    case GDataMsg::kGetDataObjectName:
    case GDataMsg::kGetDataSetName:
        // data: std::string*, receives the name
        if (data == nullptr)
            return 0;
        *static_cast<std::string*>(data) = m_Name;
        return 1;
    case GDataMsg::kChangeDataSetName:
    case GDataMsg::kDataBrowserEditDataSetName:
        // data: std::string*, the new name
        if (data == nullptr)
            return -1;
        SetName(*static_cast<std::string*>(data));
        return 0;
    case GDataMsg::kNewChildDataColumn: {
        // data: std::string*, the name, or null for the default column; answers its identifier
        GColumn* column =
            data != nullptr ? NewColumn(*static_cast<std::string*>(data)) : NewDefaultColumn();
        // MakeOutputColumn in GDataPipeFitter depends on this answer: above 0 it is the new
        // column's identifier, and 0 means that none was made.
        return column != nullptr ? column->GetID() : 0;
    }
    case GDataMsg::kAddNewSimilarColumns:
        // data: std::vector<int>*, in and out
        if (data == nullptr)
            return -1;
        return AddNewSimilarColumns(static_cast<std::vector<int>*>(data), true);
    case GDataMsg::kSetHistogramFlag:
        // data: bool*
        if (data != nullptr)
            m_bHistogram = *static_cast<bool*>(data);
        return 0;
    case GDataMsg::kSetFFTFlag:
        // data: bool*
        if (data != nullptr)
            m_bFFT = *static_cast<bool*>(data);
        return 0;
    case GDataMsg::kSetDataSourceName:
        // data: std::string*
        if (data == nullptr)
            return -1;
        m_SourceName = *static_cast<std::string*>(data);
        return 0;
    case GDataMsg::kGetDataObjectInfoString:
        // data: std::string*, receives the comments
        if (data == nullptr)
            return -1;
        *static_cast<std::string*>(data) = m_Comments;
        return 1;
    case GDataMsg::kGetObjectIDByName: {
        // data: std::string*, a name of this set or of one of its data objects
        if (data == nullptr)
            return -1;
        const std::string& name = *static_cast<std::string*>(data);
        // The set's own name is tried first, so a data object of the same name is not reached. A
        // name found nowhere answers 0, a null pointer -1.
        if (name == m_Name)
            return GetID();
        const GData* object = FindDataObjectByName(name);
        return object != nullptr ? object->GetID() : 0;
    }
    case GUndoMsg::kUndo:
    // The base class's answer is returned even when it is 0. In the default case a 0 would send
    // the message on to the children, which could then undo or redo as well.
    case GUndoMsg::kRedo: return GStdUndoObject::Message(message, data);
    case GTempMsg::kWriteToXMBLStream:
        // data: std::ostream*
        if (data != nullptr)
            WriteToXMBL(*static_cast<std::ostream*>(data));
        return 0;
    default: {
        // The base class is asked first, and an answer other than 0 ends the matter. With 0 the
        // message goes on to the children, so a message meant for data objects can be sent to
        // their set.
        const int32_t answer = GStdUndoObject::Message(message, data);
        return answer != 0 ? answer : SendMessageToChildren(message, data, false);
    }
    }
}
