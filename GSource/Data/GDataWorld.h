// GDataWorld: the single owner of all experimental data (type 4, fixed identifier 2), a
// manager of the brain. Its children are the data sets, in list order: the first normal data
// set is the template of New Data Set, a set's position picks the row of default trace
// colours of its new columns, and the last child is the set a creation has just added.
//
// It answers the Data menu and the data browser's commands, makes data objects for the object
// factory, keeps the data for undo (whole snapshots, or one table cell), and offers look-ups,
// name lists and data access to graphs, tables, tools, dialogs and the calculator.
//
// Its operations are spread over several files: GDataWorld.cpp (the object, its messages, undo
// and the factory), GDataWorldCreate.cpp (new data sets and columns), GDataWorldDelete.cpp
// (deleting, sorting, clearing), GDataWorldExport.cpp (the text export), GDataWorldEdit.cpp
// (editing and renaming), GDataWorldLookup.cpp (look-ups and name lists),
// GDataWorldColumnNameIndex.cpp (the kept index of the column names),
// GDataWorldAccess.cpp (points, row ranges, bounds), GDataWorldFragments.cpp (the clipboard
// fragments: copy, duplicate and paste) and GDataWorld_OS.cpp (the fragments' clipboard format).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "GSource/Core/GObjectRef.h"
#include "GSource/Core/GRGBColor.h"
#include "GSource/Core/GStdUndoObject.h"
#include "GSource/Data/GCell.h"
#include "GSource/Data/GCellRowsUndoRecord.h"
#include "GSource/Data/GDataBoundsCache.h"
#include "GSource/Data/GManualColumnDialogData.h"
#include "GSource/Data/GTracePair.h"

class GColumn;
class GColumnNameIndex;
class GData;
class GDataSet;
class GFunctionModel;
struct GAllocateStdObjectRequest;
struct GColumnOptions;

// The undo data of one table-cell edit: the cell as it was and the column's length.
struct GCellUndoRecord {
    int32_t m_nColumnID = 0;
    int32_t m_nRow = -1;  // -1: the table had no current cell
    GCell m_Cell;         // an empty number cell when the row lay past the end
    int32_t m_nCellCount = 0;
};

// A point of a pair of columns, x first.
using GXYPoint = std::pair<double, double>;
using GXYPoints = std::vector<GXYPoint>;
// First and last row, both included; (-1, -1) when there is none.
using GRowRange = std::pair<int32_t, int32_t>;
// A column's name as the calculator quotes it, with the column it names.
struct GColumnNameAndID {
    std::string m_Name;
    int32_t m_nID = 0;
};

class GDataWorld : public GStdUndoObject {
public:
    // Undo record kinds: a whole snapshot, one table cell, or some rows of columns
    // (GCellRowsUndoRecord).
    static constexpr int32_t kUndoSnapshot = 1;
    static constexpr int32_t kUndoTableCell = 10;
    static constexpr int32_t kUndoCellRows = 11;

    // Type 4 with the brain as parent; broadcasting on. Clone makes its snapshots with it too.
    GDataWorld();
    // A copy of the source; broadcasting on.
    explicit GDataWorld(GStdObject* source);
    ~GDataWorld() override;

    // Clears its own undo and redo lists, then deletes every data set.
    void DeleteAllData();

    // ---- Copies and undo ----
    void CopyFrom(GStdObject* source) override;
    GStdObject* Clone() override;
    // The undoable copy, then the target's children become clones of the data sets; how much
    // of each set a clone carries follows each object's clone-all-data flag.
    void CopyInto(GStdObject* target) override;
    // The data sets follow the snapshot's (RestoreChildren), broadcasting is enabled again on
    // them and the data browser is refreshed keeping its state.
    int32_t CopyDataFrom(GStdObject* snapshot) override;
    int32_t GetUndoKind(int32_t message) override;
    GUndoObject MakeUndoRecord(int32_t kind) override;
    GUndoObject MakeRedoRecord(GUndoObject source) override;
    void RestoreUndoRecord(GUndoObject record) override;
    GUndoObject::Deleter GetUndoDataDeleter() override;
    static void DeleteUndoData(GUndoObject* record);

    // Undo and Redo stay with the data world; the data commands are answered here; any other
    // message goes to the undoable base first and, when that answers 0, to the data sets in
    // order until one answers non-zero.
    int32_t Message(int32_t message, void* data) override;

    // ---- Clone-all-data bracket around commands that add or delete data objects ----
    // Every object's flag goes to false, then the given objects' back to true, so that an undo
    // snapshot keeps the cells of those objects only.
    void SetCloneAllDataOnly(const std::vector<int32_t>* ids);
    // Every object's flag back to true.
    void ResetCloneAllData();
    // The bracket as a scope: the flags are set when it is made and reset when it goes, on
    // every way out of the command. A flag left false would make every later snapshot leave
    // cells out, and a later undo would restore columns without their data.
    class CloneAllDataBracket {
    public:
        CloneAllDataBracket(GDataWorld* world, const std::vector<int32_t>* keep);
        ~CloneAllDataBracket();
        CloneAllDataBracket(const CloneAllDataBracket&) = delete;
        CloneAllDataBracket& operator=(const CloneAllDataBracket&) = delete;

    private:
        GDataWorld* m_pWorld;
    };

    // ---- Undo of a Clear or Delete of some rows ----
    // While it lives, the data world's undo record is the cells of the planned rows
    // (GCellRowsUndoRecord) instead of a snapshot: the command changes nothing else of it.
    class CellRowsBracket {
    public:
        // No plan leaves the snapshot as it is.
        CellRowsBracket(GDataWorld* world, const GCellRowsUndoRecord::Plan* plan);
        ~CellRowsBracket();
        CellRowsBracket(const CellRowsBracket&) = delete;
        CellRowsBracket& operator=(const CellRowsBracket&) = delete;

    private:
        GDataWorld* m_pWorld;
    };
    // The cells the data world's undo and redo records hold: those of each record of rows,
    // and every cell of each column a snapshot keeps whole.
    std::size_t CountCellsHeldForUndo();

    // The object factory for the types 34, 36 and 37: 1 made, -1 otherwise.
    int32_t AllocateStdObject(GAllocateStdObjectRequest* request);

    // ---- Creating data sets and columns ----
    // "Data Set" for an empty name; colons removed; " 2", " 3" ... appended while taken.
    std::string MakeUniqueDataSetName(std::string wanted);
    // A new empty set under the unique form of the name, appended; no undo, no notice.
    GDataSet* AddNewDataSet(std::string& name);
    // A set read from a stream or a fragment: its name made unique, then appended.
    GDataSet* AdoptDataSet(GDataSet* set);
    GDataSet* NewEmptyNamedDataSet();
    int32_t NewEmptyDataSet();
    // The default set of a new document: columns X and Y. Answers its identifier.
    int32_t NewDefaultDataSet();
    // New Data Set: an undo step, a new set (from the template or the default columns), the
    // notices to the browser, tables and graphs. Null when nothing was created.
    GDataSet* CreateNewDataSet();
    // Makes sure the hidden set of curve-fit models exists; with a name, adds a model to it.
    void AddFunctionToDataWorld(const std::string* name);
    // New Manual Column on the given data sets (null: those selected in the data browser).
    void NewManualColumn(const std::vector<int32_t>* dataSetIDs);
    GManualColumnDialogData GetNewColumnDialogData();
    // New Calculated Column: the source server makes a source (with the undo checkpoint), the
    // source runs its dialog and fills its columns; a cancelled dialog takes the source away.
    void NewCalculatedColumn();
    // Colour and marker of a new column by the position of the first chosen data set.
    void SetDefaultColumnAppearance(GColumnOptions* options, const std::vector<int>& dataSetIDs);
    // A new column in the named data set; null when no set has the name.
    GColumn* NewColumnInDataSet(const std::string& dataSetName, const std::string& columnName);

    // ---- Clipboard fragments ----
    // The selection as a document-stream fragment: the FileIDString, the selected data sets,
    // one nameless data set holding copies of the loose hand-made data objects, the end
    // marker, then the calculated-column sources of the selected sets. 0, or -1 after a memory
    // failure (the output then holds what was written).
    int32_t WriteSelectionToXMBL(const std::vector<GObjectRef>& selection, std::string* out);
    // The fragment and the text export on the clipboard: -1 without a selection or when the
    // fragment did not reach the clipboard, 0 otherwise (also for an empty selection).
    int32_t CopyToClipboard(const std::vector<GObjectRef>* selection);
    // The text export of the selection as plain text: 0, or -1 when the put failed.
    int32_t CopySelectionAsText(const std::vector<GObjectRef>& selection, bool emptyFirst);
    // Reads a fragment back as new data sets and sources (the message names the undo step);
    // 1 after a paste, 0 when nothing was pasted.
    int32_t PasteFromXMBL(const std::string& fragment, int32_t message);
    // The part of PasteFromXMBL after its undo checkpoint; may throw std::bad_alloc. 0, with
    // the line of the damage, for a fragment whose calculated column does not compute what
    // its expression says (the caller takes the paste back).
    int32_t ReadPastedFragment(const std::string& fragment, int* damageLine);
    // The fragment on the clipboard pasted; -1 when the clipboard gave none.
    int32_t PasteFromClipboard();
    // The clipboard half: the private format of the fragments.
    static bool OSClipboardHasData();
    static bool OSPutOnClipboard(const std::string& text, bool emptyFirst);
    static bool OSGetFromClipboard(std::string* out);

    // ---- Deleting, sorting and clearing ----
    // Deletes the data sets and data objects by the deletion rules: at least one normal data
    // set stays, and histogram and FFT sets and their columns go only with their graphs.
    void DeleteIDs(const std::vector<int32_t>* ids);
    // Whether DeleteIDs would delete anything of them, rather than refuse each one.
    bool DeletesAnyOf(const std::vector<int32_t>& ids);
    void DeleteObjects(const std::vector<GObjectRef>* refs);
    // The first normal data set of the name, with its children.
    void DeleteDataSetByName(const std::string& name);
    void DeleteDataObject(const std::string& dataSetName, const std::string& objectName);
    void DeleteDataObjectByQualifiedName(const std::string& qualifiedName);
    // When the only normal data set is empty, every data set goes (before a paste or an
    // import brings data sets of its own).
    void DeleteSingletonEmptyDataSet();
    // Keeps the first normal data set with one empty cell per column; later normal sets go.
    void ClearAllData();
    // Sorts the data set by the column chosen in the sort dialog.
    void SortDataSet(const int32_t* dataSetID);
    void MoveColumn(const std::string& columnName, const std::string& fromSetName,
                    const std::string& toSetName);

    // ---- Text export ----
    // One block per data set named by the references (null: every data set) that has columns.
    void ExportText(std::ostream& out, const std::vector<GObjectRef>* refs);
    // The names, short names, units, an empty line and the rows of the columns named by the
    // references (null: every column of every data set).
    void ExportColumnsText(std::ostream& out, const std::vector<GObjectRef>* refs);

    // ---- Editing columns and data sets ----
    void EditColumn(const int32_t* columnID);
    void EditColumns(const std::vector<int32_t>* columnIDs);
    void EditManualColumns(const std::vector<int32_t>* columnIDs);
    void EditCalculatedColumns(const std::vector<int32_t>* columnIDs);
    void EditColumnOptions(const std::vector<int32_t>* columnIDs);
    // The undo checkpoint of a manual column edit (the page, the data world, the sources and
    // the browser); the snapshots keep the columns' cells only when `cellsChange`. False when
    // the user cancelled the change.
    bool RecordColumnEditCheckpoint(bool cellsChange);
    void EditDataSet(const int32_t* dataSetID);
    // A rename typed in the data browser; false, after a message for a bad or taken name, when
    // nothing was renamed.
    bool ChangeObjectName(std::string name, GStdObject* object);

    // ---- Look-ups by identifier ----
    // The object with the identifier in the data world's tree, else anywhere; null when none.
    GStdObject* FindObjectByID(int id);
    GDataSet* GetDataSet(int id);
    GColumn* GetColumn(int id);
    GData* GetDataObject(int id);
    GFunctionModel* GetFunctionModel(int id);
    GDataSet* GetDataSetOfObject(int id);
    std::string GetColumnName(int id);
    std::string GetColumnShortName(int id);
    std::string GetColumnUnits(int id);
    GRGBColor GetColumnColor(int id);
    std::string GetObjectNameByTypeAndID(int type, int id);
    bool ColumnsHaveSameUnits(int firstID, int secondID);

    // ---- Look-ups by name ----
    GDataSet* FindDataSetByName(const std::string& name);
    int GetDataSetIDByName(const std::string& name);
    GData* FindDataObject(const std::string& dataSetName, const std::string& objectName);
    GData* FindDataObjectByQualifiedName(const std::string& qualifiedName);
    GColumn* FindColumn(const std::string& dataSetName, const std::string& columnName);
    GColumn* FindColumnByQualifiedName(const std::string& qualifiedName);
    GFunctionModel* FindFunctionModel(const std::string& dataSetName, const std::string& name);
    GFunctionModel* FindFunctionModelByQualifiedName(const std::string& qualifiedName);
    int GetIDByName(const std::string& text);

    // ---- Identifier lists ----
    // The base object's form (the world's own children of a type) stays available.
    using GStdObject::GetChildIDsOfType;
    // The children of a type (0: every type) of the data set with the identifier.
    std::vector<int> GetChildIDsOfType(int dataSetID, int type);
    std::vector<int> GetColumnIDs(int dataSetID);
    std::vector<int> GetFunctionModelIDs(int dataSetID);
    std::vector<int> GetAllColumnIDs();
    std::vector<int> GetAllFunctionModelIDs();
    // The column of each data set found under the name by FindColumnByName, in the order of the
    // data sets. While the column-name index is held (below) the answers come from a table made
    // at the first call, as the walk would give them.
    std::vector<int> FindColumnIDsByName(const std::string& name);
    // The data set's first child answering to the name, as GDataSet::FindDataObjectByName
    // gives it; from the same table while the column-name index is held.
    GData* FindDataObjectInSetByName(GDataSet* set, const std::string& name);
    std::vector<int> GetDataObjectIDsByName(const std::string& name);
    std::vector<int> FindDataObjectIDsByName(const std::string& name);
    // The data sets that FindDataObjectIDsByName finds an object of the name in, in order.
    std::vector<int> FindDataSetIDsHoldingName(const std::string& name);
    std::vector<int> GetNormalDataSetIDs();
    std::vector<int> GetUniquelyNamedDataObjectIDs();
    std::vector<GObjectRef> GetNormalDataObjectRefs();
    std::vector<GObjectRef> GetDataObjectRefsByName(const std::string& name);
    // The columns of the shown data sets with the name that GetColumnNames lists for each,
    // over one walk: the first column of each name, in the order of GetColumnNames.
    std::vector<GColumnNameAndID> GetColumnNamesAndIDs(bool withUnits);
    // GetColumnNamesAndIDs(false) as a table, indexed for the expression checks. It is kept and
    // made again only when the columns listed, their order, names or identifiers have changed
    // since (every calculated column's check asks for it while a document opens or a paste is
    // read); each call still looks at every listed column's name and identifier once, unless
    // the index is held (below).
    std::shared_ptr<const GColumnNameIndex> GetColumnNameIndex();
    // While at least one hold lives (GColumnNameIndexHold), the index is looked over at the
    // first call only and then answered as it is: for a pass that changes no column, data set
    // or name (the checks of every calculated column after an open or a paste), where a look at
    // every listed column per check costs the square of the columns. The same holds the answers
    // of FindColumnIDsByName.
    void HoldColumnNameIndex();
    void ReleaseColumnNameIndex();

    // ---- Tests ----
    bool IsDataObjectNameAmbiguous(const std::string& name);
    bool ColumnNameExists(const std::string& name);
    bool DataSetOfObjectHasColumn(int objectID, const std::string& name);
    int CountNormalDataSets();

    // ---- Name lists ----
    std::vector<std::string> GetColumnNames(bool withUnits);
    std::vector<std::string> GetNormalColumnNames(bool withUnits);
    std::vector<std::string> GetDataSetNames();
    std::vector<std::string> GetNormalDataSetNames();
    std::vector<std::string> GetNormalDataSetNamesWithColumns();

    // ---- Data access for graphs, tables and tools ----
    // The points of the rows where both columns hold a usable cell (a valid finite number, or
    // a valid text in a text column, placed at its row number + 1), in row order; the rows
    // are appended to the list when one is given.
    GXYPoints GetXYPoints(int xID, int yID, std::vector<int32_t>* rows);
    // At most `most` of those points, from `firstRow` on, in place of what the lists the
    // caller keeps held; answers the row to go on from. A trace of millions of points is drawn
    // a part at a time through lists that stay small and in the cache.
    int FillXYPointsFrom(int xID, int yID, int firstRow, std::size_t most, GXYPoints* points,
                         std::vector<int32_t>* rows);
    // The first run of usable rows whose x lies between a and b (ends included, either order).
    GRowRange GetRowRangeInXRange(int xID, int yID, double a, double b);
    GXYPoints GetXYPointsInXRange(int xID, int yID, double a, double b);
    // How many rows in that range are left out because a cell of the pair holds a text where a
    // number belongs (an x that is a text is counted when it lies within the range's rows).
    int CountTextRowsInXRange(int xID, int yID, double a, double b);
    // The values of the pair at the row nearest x; row -1 when that row is struck through.
    bool GetValueAtX(const GTracePair* pair, double x, double out[2], int* row);
    // The bounds of the points of every column pair, widened by the error bars when asked. A
    // pair's bounds are kept until its cells or settings change (GDataBoundsCache).
    bool GetDataBounds(std::vector<GTracePair> pairs, double xRange[2], double yRange[2],
                       bool withXErrors, bool withYErrors);
    std::vector<GTracePair> KeepValidTracePairs(std::vector<GTracePair> pairs);
    std::vector<int32_t> RemoveMissingIDs(std::vector<int32_t> ids);
    // The cell of the data table being edited on the current page; row -1 and column 0 when
    // there is none.
    void GetCurrentTableCell(int* row, int* columnID);

private:
    // The loose objects of a selection: the objects of the pairs that are not data sets whose
    // parent set is not itself selected.
    // The first normal data set, whose columns New Data Set copies; null when none.
    GDataSet* FindTemplateDataSet();
    std::vector<int> GetLooseObjectIDs(const std::vector<GObjectRef>& selection);
    // Pasting: the pasted sources' outputs, merging sources of another document, and the
    // listeners that copies must not keep.
    void RelinkPastedSourceOutputs();
    void MergeDuplicateSources();
    void DropCopiedListeners(const std::vector<int>& newIDs);
    // The text export to a file: false, after telling the user why, when the stream failed.
    bool ExportTextToFile(std::ostream& out);
    void FillCellUndoRecord(GCellUndoRecord* record);
    // The record of rows about to change, or the one reversing the newest redo record.
    GUndoObject MakeCellRowsUndoRecord();
    void RestoreTableCell(const GCellUndoRecord& record);
    // The data sets among the children, in order (a child that is not one trips an assertion
    // when asserted).
    std::vector<GDataSet*> DataSets(bool assertEach);
    // The column names of the shown (or only the normal) data sets, each name once with its
    // first column.
    std::vector<GColumnNameAndID> CollectColumnNames(bool withUnits, bool normalOnly);
    // The columns whose names those lists take, in order, each of them: of the shown data sets,
    // or only of the normal ones.
    std::vector<GColumn*> ListedColumns(bool normalOnly);
    // Whether the kept index was made from exactly these columns' identifiers and names.
    bool ColumnNameIndexDescribes(const std::vector<GColumn*>& columns) const;
    // FindColumnIDsByName by a look along every data set's children.
    std::vector<int> WalkForColumnIDsByName(const std::string& name);
    // The answers of that walk for every name a data set's child answers to, made once per
    // hold; null when a child of the data world or of a data set is not what it should be (the
    // walk then reports each such child, as it always did).
    const std::unordered_map<std::string, std::vector<int>>* HeldColumnIDsByName();
    // Drops what a hold made, so that the next hold makes it afresh.
    void ForgetHeldAnswers();
    // One pair's bounds, kept ones when its columns have not changed since they were read.
    GPairBounds PairBounds(const GTracePair& pair, const GColumn* xColumn, const GColumn* yColumn,
                           bool withXErrors, bool withYErrors);

    GDataBoundsCache m_DataBounds;
    // The kept column-name index and the identifier and name of each column it was made from.
    std::shared_ptr<const GColumnNameIndex> m_pColumnNameIndex;
    std::vector<GColumnNameAndID> m_IndexedColumns;
    // The holds living, and whether the kept index was looked over since the first began.
    int m_nColumnNameIndexHolds = 0;
    bool m_bHeldIndexLookedOver = false;
    // The answers of FindColumnIDsByName while held; made at the first call after the hold began.
    std::unordered_map<std::string, std::vector<int>> m_HeldColumnIDsByName;
    // Each data set's first child under each name it answers to, made with it.
    std::unordered_map<const GDataSet*, std::unordered_map<std::string, GData*>>
        m_HeldFirstNamedBySet;
    bool m_bHeldColumnIDsMade = false;
    bool m_bHeldColumnIDsUsable = false;
    // The rows a Clear or Delete is about to change, while its CellRowsBracket lives.
    const GCellRowsUndoRecord::Plan* m_pCellRowsPlan = nullptr;
};
