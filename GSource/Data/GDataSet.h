// GDataSet: a named group of data objects that belong together, such as one run of an
// experiment: its columns and curve-fit function models (type 34, a child of the data world).
// It creates its columns and models, keeps their names unique, gives new columns their trace
// colour and marker, copies columns dropped onto it from other sets, takes part in undo as a
// whole-set snapshot or, for a rename in the data browser, as a name only, and writes and
// reads its DataSet element.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GSource/Core/GStdUndoObject.h"
#include "GSource/Core/GTakenNames.h"
#include "GSource/Data/GDataSetOptions.h"

class GColumn;
class GData;
class GFunctionModel;

class GDataSet : public GStdUndoObject {
public:
    // Undo record kinds: the whole set (children included), or its name only.
    static constexpr int32_t kUndoWholeSet = 1;
    static constexpr int32_t kUndoName = 7;
    // The only drop kind a data set accepts: items are a vector of GObjectRef.
    static constexpr int32_t kDropObjectRefs = 2;
    static constexpr int32_t kDropCursor = 18;

    GDataSet();
    // Then CopyFrom the given object (fields only, no children).
    explicit GDataSet(GStdObject* source);
    // A live set with its type (34) and parent; the data world and the readers use this one.
    GDataSet(int type, GStdObject* parent);
    // Empties its own undo and redo lists, then deletes its children.
    ~GDataSet() override;

    // ---- Copies and undo ----
    // Copies the name (announced), comments, creation time, source name and the three flags.
    void CopyFrom(GStdObject* source) override;
    GStdObject* Clone() override;
    // The snapshot copy: fields and clones of the cloneable children.
    void CopyInto(GStdObject* target) override;
    // Takes the snapshot's fields and makes the children follow the snapshot's.
    int32_t CopyDataFrom(GStdObject* snapshot) override;
    int32_t GetUndoKind(int32_t message) override;
    GUndoObject MakeUndoRecord(int32_t kind) override;
    void RestoreUndoRecord(GUndoObject record) override;
    GUndoObject::Deleter GetUndoDataDeleter() override;
    static void DeleteUndoData(GUndoObject* record);

    int32_t Message(int32_t message, void* data) override;
    void DebugTrace() override;

    // ---- Drag and drop from the data browser ----
    bool CanAcceptDrop(int32_t dropKind, int32_t x, int32_t y) override;
    // Copies the dropped columns and models (of dropped sets: all their children) into this
    // set as new, empty objects with the same settings; one undo step on the data world.
    bool Drop(int32_t dropKind, void* items, int32_t x, int32_t y) override;
    int32_t GetDropCursor(int32_t x, int32_t y, bool canDrop) override;

    // ---- Document stream ----
    void WriteToXMBL(std::ostream& out) override;
    // The set as a set of plain columns holding its values writes it: neither a histogram's
    // nor an FFT's, its objects filled by no source and heard by nothing (GData::
    // WritePlainValuesToXMBL). The set itself is only read.
    void WritePlainValuesToXMBL(std::ostream& out);
    bool ReadElement(GFileIO& reader, int32_t tag) override;
    void ReadFromXMBL(GFileIO& reader) override;

    // ---- Fields ----
    std::string GetName() const { return m_Name; }
    // Stores the name and announces it (GDataMsg::kObjectNameChanged) every time, even when it
    // is unchanged; uniqueness among the sets is the caller's business.
    void SetName(std::string name);
    std::string GetComments() const { return m_Comments; }
    void SetComments(std::string comments) { m_Comments = std::move(comments); }
    std::string GetCreationTime() const { return m_CreationTime; }
    void SetCreationTime(std::string time) { m_CreationTime = std::move(time); }
    std::string GetSourceName() const { return m_SourceName; }
    void SetSourceName(std::string name) { m_SourceName = std::move(name); }
    bool GetShowInDataBrowser() const { return m_bShowInDataBrowser; }
    void SetShowInDataBrowser(bool show) { m_bShowInDataBrowser = show; }
    bool IsHistogram() const { return m_bHistogram; }
    void SetHistogram(bool on) { m_bHistogram = on; }
    bool IsFFT() const { return m_bFFT; }
    void SetFFT(bool on) { m_bFFT = on; }
    // Shown in the data browser and neither a histogram nor an FFT set.
    bool IsNormalDataSet() const;

    // ---- Children ----
    // A new column named so (made unique), short name its first three characters, with the
    // default colour and marker of its place; null when the factory made none.
    GColumn* NewColumn(const std::string& name);
    // A new column named "Column".
    GColumn* NewDefaultColumn();
    // Adopts a column under a unique form of its name; with assignColor it takes the default
    // trace colour of its place and the marker of its index.
    void AddColumn(GColumn* column, bool assignColor);
    // A new model named uniquely after the name, short name the name up to its first blank.
    GFunctionModel* NewFunctionModel(const std::string& name);
    // Adopts a model (the document reader passes assignColor false); its short name becomes
    // the unique form of its short type name.
    void AddFunctionModel(GFunctionModel* model, bool assignColor);
    // Adopts any data object under a unique form of its name, without touching its colour.
    void AddDataObject(GData* object);
    // Copies the data objects of other sets named by the identifiers into this set (without
    // their cells); on success the identifiers are replaced by those of the copies and the
    // answer is 1; 0 when nothing was eligible; -1 without identifiers or when the user
    // cancelled the undo recording.
    int AddNewSimilarColumns(std::vector<int>* ids, bool recordUndo);
    void DeleteDataObjectByName(const std::string& name);
    // The name itself when free, else the name, a blank and the first free number from 2;
    // colons are removed and an empty name becomes "DataObject".
    std::string MakeUniqueDataObjectName(std::string name);
    // Between these, while many data objects are added one after another and no object of the
    // data world is removed, renamed or renumbered, the children's names, the number of columns
    // and the data world's newest column are kept noted, so that each new column gets its unique
    // name, its colour and its settings at a cost that does not grow with their number (an
    // import's columns). A caller that fills every new column with its own cells right away
    // asks for newColumnsWithoutCells: the columns are then made without their first empty cell.
    void BeginAddingMany(bool newColumnsWithoutCells = false);
    void EndAddingMany();
    bool IsAddingMany() const { return m_bAddingMany; }
    bool NewColumnsComeWithoutCells() const { return m_bNewColumnsWithoutCells; }
    // While adding many: the data world's column of type DataColumn with the highest
    // identifier, as GColumnDataWorld::GetNewestColumn finds it.
    GColumn* NewestColumnWhileAddingMany();

    // ---- Look-ups ----
    // The first child whose name, or (for a column) whose name with units, equals the text.
    GData* FindDataObjectByName(const std::string& name);
    GColumn* FindColumnByName(const std::string& name);
    GData* GetDataObject(int id);
    GColumn* GetColumn(int id);
    std::string GetDataObjectName(int id);
    std::vector<std::string> GetColumnNames() const;
    std::vector<int> GetColumnIDs() const;
    // True when every child is a column without a valid non-empty cell.
    bool IsEmpty() const;

    // ---- Data operations ----
    // Every column loses its cells and gets one empty cell; models are left alone.
    void ClearAllData();
    // Reorders the cells of every column without a data source, then each announces it.
    void ApplyRowOrder(const std::vector<int>& order);

    // ---- Options ----
    GDataSetOptions GetOptions();
    void SetOptions(GDataSetOptions options);
    // The check of the dialog's OK: 0 accept, 1 rejected, 2 declined by the user.
    static int ValidateOptions(GDataSetOptions options);
    // Runs the Data Set Options dialog; true and the edited record on OK.
    static bool OSEditOptions(GDataSetOptions* options);

private:
    void WriteSetToXMBL(std::ostream& out, bool asPlainValues);
    std::string UniqueNameForModel(const GFunctionModel& model);
    void Initialize();
    // This set's position among the data world's children (0 for the first); while adding
    // many, looked up once.
    int GetIndexInDataWorld();
    int FindIndexInDataWorld() const;
    // Makes this set the child's parent and appends it; a column also counts for the newest.
    GStdObject* AdoptChild(GStdObject* child);
    void AdoptColumn(GColumn* column);
    void LinkChild(GStdObject* child);
    void ReadColumnElement(GFileIO& reader);
    void ReadFunctionModelElement(GFileIO& reader);
    // While a set is read its children's names are kept noted, so that each of many alike
    // named columns gets its unique name without a look at all the others.
    void NoteNamesOfNewChildren();
    // The children of type DataColumn; while adding many, counted only among the new children.
    int CountColumns();
    // While adding many, an adopted column newer than the noted newest one takes its place
    // when the data world's walk would see it.
    void NoteNewestColumn(GColumn* column);
    bool IsChildOfDataWorld() const;

    std::string m_Name;
    std::unique_ptr<GTakenNames> m_pNamesWhileReading;
    std::size_t m_nChildrenNamesNoted = 0;
    // While adding many: the columns among the first m_nChildrenCounted children, and the
    // data world's newest column once it has been looked up.
    bool m_bAddingMany = false;
    bool m_bNewColumnsWithoutCells = false;
    std::size_t m_nChildrenCounted = 0;
    int m_nColumnsCounted = 0;
    std::optional<GColumn*> m_NewestColumn;
    std::optional<int> m_IndexInDataWorld;
    bool m_bWorldSeesOwnColumns = false;
    std::string m_Comments;
    std::string m_CreationTime;
    std::string m_SourceName;
    bool m_bShowInDataBrowser = true;
    bool m_bHistogram = false;
    bool m_bFFT = false;
};
