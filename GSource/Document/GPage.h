// GPage: one page of the document (type 38). Its children are its top-level page objects in
// drawing order (first drawn first, at the back). It owns the page's settings (title, colours,
// graph paper, page information), knows the object that receives edit commands first (its
// current sub-target), answers the page messages and their enabling, and takes part in undo
// with whole-page snapshots. Selection is kept by the objects themselves: the selection is the
// top-level objects whose flag is set, in list order.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GSource/Core/GDeletionWatch.h"
#include "GSource/Core/GDoublePoint.h"
#include "GSource/Core/GDoubleRect.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GObjectRef.h"
#include "GSource/Core/GPopupMenuItem.h"
#include "GSource/Core/GRGBColor.h"
#include "GSource/Core/GRect.h"
#include "GSource/Core/GRepaintable.h"
#include "GSource/Core/GStdUndoObject.h"
#include "GSource/Document/GPageOptions.h"
#include "Platform/Canvas.h"
#include "Platform/Clipboard.h"

class GTextViewStream;
class GUIObject;
struct GMouseEvent;
using GUIObjectList = std::list<GUIObject*>;

class GPage : public GStdUndoObject, public GRepaintable {
public:
    // Where the first new object of a page goes, in inches.
    static constexpr double kFirstObjectPosition = 1.0;

    // An unfilled snapshot copy (Clone).
    GPage();
    GPage(int32_t type, GStdObject* parent);
    // A copy of the source's settings (not its bounds or objects).
    explicit GPage(GPage* source);
    ~GPage() override;

    // ---- Base-object operations ----
    // The settings and the sub-target of another page; bounds and objects stay.
    void CopyFrom(GStdObject* source) override;
    GStdObject* Clone() override;
    // The settings, then clones of this page's objects in place of the target's.
    void CopyInto(GStdObject* target) override;
    // The settings of the snapshot; the objects made to follow the snapshot's.
    int32_t CopyDataFrom(GStdObject* snapshot) override;
    int32_t Message(int32_t message, void* data) override;
    // The page itself for its own identifier, else the descendant with it; -2 when none.
    int32_t MessageByID(int32_t targetID, int32_t message, void* data) override;
    bool IsEnabledForMessage(int32_t message) override;
    bool CanAcceptDrop(int32_t dropKind, int32_t x, int32_t y) override;
    // Kind 2 (items: std::vector<GObjectRef>*, the point in view pixels): a new table of the
    // dropped columns at the point; every other kind answers false.
    bool Drop(int32_t dropKind, void* items, int32_t x, int32_t y) override;
    bool OSInitialize() override { return true; }
    GUndoObject::Deleter GetUndoDataDeleter() override;

    // ---- Undo part: whole-page snapshots of kind 1 ----
    int32_t GetUndoKind(int32_t message) override;
    GUndoObject MakeUndoRecord(int32_t kind) override;
    void RestoreUndoRecord(GUndoObject record) override;
    // Frees a kind-1 record's page snapshot.
    static void DeletePageSnapshot(GUndoObject* record);

    // ---- Object lists ----
    GUIObjectList GetObjects() const;
    std::vector<GUIObject*> GetObjectsVector() const;
    int32_t GetNumSelectedObjects() const;
    int32_t GetNumSelectedUnlockedObjects() const;
    int32_t GetNumSelectedLockedObjects() const;
    // Objects of the type, each object and its descendants counted (group members too).
    int32_t CountObjectsOfType(int32_t type) const;
    int32_t CountSelectedObjectsOfType(int32_t type) const;
    // Type 0 takes every type.
    std::vector<int32_t> GetObjectIDsOfType(int32_t type) const;
    std::vector<int32_t> GetSelectedObjectIDsOfType(int32_t type) const;
    GUIObjectList GetSelectedObjects() const;
    GUIObjectList GetSelectedUnlockedObjects() const;
    GUIObjectList GetUnlockedObjects() const;
    GUIObjectList GetSelectedObjectsWithDescendants() const;
    GUIObjectList GetSelectedUnlockedObjectsWithDescendants() const;
    // Each selected object of the type, then its descendants of the type.
    GUIObjectList GetSelectedObjectsOfType(int32_t type) const;
    GUIObjectList GetSelectedObjectsOfTypes(const std::vector<int32_t>& types) const;
    // Cartesian, FFT and histogram graphs anywhere on the page.
    GUIObjectList GetAllGraphs() const;
    // The selected graphs; a selected group contributes every graph in it when allInGroup is
    // set, else the graph it names as its sub-target (every graph in it when it names none).
    GUIObjectList GetSelectedGraphs(bool allInGroup) const;
    GUIObject* GetFirstSelectedTable() const;
    // The object's ancestor that is a direct child of the page (the object itself when it is).
    GUIObject* GetTopLevelObject(GUIObject* object) const;
    // The union of the top-level objects' bounds; empty without objects.
    GDoubleRect GetObjectsBoundsUnion() const;
    static GDoubleRect GetObjectsBoundsUnion(const GUIObjectList& objects);
    bool HasObjects() const;
    // Asks each object of the list for the identifiers it refers to outside the page; each
    // identifier once.
    static std::vector<int32_t> CollectNonPageRefs(const GUIObjectList& objects, bool ownedData);

    // ---- Selection ----
    // Every top-level object gets Select or Deselect, each followed by a refresh.
    void SelectAllObjects(bool select);
    // Selects the unselected objects lying inside the rectangle (shared edges count).
    void SelectObjectsInRect(const GDoubleRect& rect);
    void SelectSubordinatesOfSelection();
    // Removes every object whose owner is not in the list.
    static void DropOrphanSubordinates(GUIObjectList& objects);

    // ---- Sub-target ----
    GObjectRef GetCurrentSubTarget() const { return m_CurrentSubTarget; }
    // Stores it unless the identifier is unchanged, refreshing the old and the new target;
    // 1 when unchanged.
    int32_t SetCurrentSubTarget(GObjectRef subTarget);
    bool IsSubTargetID(int32_t id) const { return m_CurrentSubTarget.m_nID == id; }

    // ---- Settings ----
    std::string GetTitle() const { return m_Title; }
    void SetTitle(const std::string& title) { m_Title = title; }
    GRGBColor GetPageColor() const { return m_PageColor; }
    void SetPageColor(const GRGBColor& color) { m_PageColor = color; }
    bool GetDisplayPageInfo() const { return m_bDisplayPageInfo; }
    void SetDisplayPageInfo(bool display) { m_bDisplayPageInfo = display; }
    std::string GetPageInfo() const { return m_PageInfo; }
    void SetPageInfo(const std::string& info) { m_PageInfo = info; }
    bool GetGraphPaper() const { return m_bGraphPaper; }
    void SetGraphPaper(bool on) { m_bGraphPaper = on; }
    double GetGraphPaperSpacing() const { return m_GraphPaperSpacing; }
    void SetGraphPaperSpacing(double inches) { m_GraphPaperSpacing = inches; }
    GRGBColor GetGraphPaperLineColor() const { return m_GraphPaperLineColor; }
    void SetGraphPaperLineColor(const GRGBColor& color) { m_GraphPaperLineColor = color; }
    bool IsPageInfoPending() const { return m_bPageInfoPending; }
    void SetPageInfoPending(bool pending) { m_bPageInfoPending = pending; }
    // The settings with page number 0.
    GPageOptions GetPageOptions() const;
    // Every field but the page number.
    void SetPageOptions(const GPageOptions& options);
    static GPageOptions GetDefaultPageOptions();
    bool IsActive() const { return m_bActive; }
    void SetActive(bool active) { m_bActive = active; }
    GDoubleRect GetBounds() const { return m_Bounds; }
    void SetBounds(const GDoubleRect& bounds) { m_Bounds = bounds; }
    // Takes the bounds when they differ from the present ones.
    void SetPageBounds(const GDoubleRect& bounds);
    // The canvas the page and its objects draw into; set only while the page paints, prints
    // or draws its clipboard picture.
    Platform::Canvas* GetCDC() const { return m_pCDC; }
    void SetCDC(Platform::Canvas* canvas) { m_pCDC = canvas; }
    bool IsDrawingForScreen() const { return m_bDrawingForScreen; }
    void SetDrawingForScreen(bool forScreen) { m_bDrawingForScreen = forScreen; }
    bool IsRestoring() const { return m_bRestoring; }
    // Repaints the whole view.
    void Invalidate() override;
    void ActivateUndo();
    GDoublePoint GetNewObjectPosition() const { return m_NewObjectPosition; }
    void SetNewObjectPosition(const GDoublePoint& position) { m_NewObjectPosition = position; }
    // Each coordinate grows by 0.03 inch, restarting at 1.1 where it plus 4 inches would pass
    // the page's right or bottom edge; answers the new position.
    GDoublePoint AdvanceNewObjectPosition();

    // ---- Showing, drawing, page information ----
    void Show();
    void Hide();
    // Draws each listed object with its handles (every top-level object for none).
    void DrawObjects(const GUIObjectList* objects = nullptr);
    // Draws, back to front, only the top-level objects whose drawing (handles included) can
    // reach into the screen rectangle: the others cannot change a pixel of it.
    void DrawObjectsMeeting(const Platform::CanvasRect& area);
    void DrawSelectedObjects();
    // At the first draw of a page whose information is to be shown: shows it, posted to the
    // page when async, else at once.
    void ShowPageInfoOnce(bool async);
    // The page-information dialog on a copy of the text; the text is stored only on OK.
    void ShowPageInfoDialog();
    // After Undo (redo false) or Redo, marks the objects of the page snapshot just moved to
    // the other list as removed snapshots.
    void AfterUndoRedo(bool redo);

    // ---- Document stream (GPagePersistence.cpp) ----
    // The Page element with the settings and each object's element; nothing when the page's
    // WriteOn flag is clear.
    void WriteToXMBL(std::ostream& out) override;
    // The page's settings, the object elements (each made, read and appended) and, through
    // the base, ID, BroadcastTo and the end tag.
    bool ReadElement(GFileIO& reader, int32_t tag) override;
    void DebugTrace() override;
    // The object type an element tag of the page makes; 0 for none.
    static int32_t GetObjectTypeOfTag(int32_t tag);
    // The element tag an object type writes; 0 for none.
    static int32_t GetTagOfObjectType(int32_t type);
    // The fragment of the objects: FileIDString, their elements, their curve-fit models and
    // the two data sections, each part ended by its Stop element. A fragment for this document
    // alone (a duplicate) leaves the second sections empty: only a paste into another document
    // reads them, and they hold the cells of every column the objects show.
    static void WriteObjectsFragment(const GUIObjectList& objects, std::string* text,
                                     bool forThisDocument = false);
    // The listed data sets and the sets of the listed data objects, then the listed sources.
    static void WriteFragmentDataSections(std::ostream& out, const std::vector<int32_t>& ids);
    // Kind 6 (data: const std::string* fragment) reads the objects into the page and their
    // data into the data world and the source server; false for anything else.
    bool PasteData(int32_t kind, void* data) override;
    // The part of PasteData after its undo checkpoint, reading the fragment from the stream's
    // start, with the cell numbers its check converted (GDocumentFragmentCheck::cellNumbers;
    // may be null); may throw std::bad_alloc. The line of the damage (the caller takes the
    // paste back) for a fragment whose calculated column does not compute what its expression
    // says; 0 otherwise.
    int PasteFragmentText(GTextViewStream& in, GFileIO::ReadAheadNumbers* cellNumbers);
    // Copies of the selection, pasted onto this page.
    void DuplicateSelection();

    // ---- Arrangement (GPageArrangement.cpp) ----
    // Alignment and even spacing (6064 to 6076) of the selection's aligned class.
    void AlignSelectedObjects(int32_t message);
    // Move to Front, Forward, to Back, Backward (6019 to 6022); owners keep their result boxes
    // directly behind them.
    void ChangeLayering(int32_t message);
    void LockSelectedObjects(bool lock);
    // The objects, taken out of the page, as the members of a new group appended to the page;
    // null for an empty list, a refused checkpoint or a group that could not be made (the
    // objects then stay where they were).
    GUIObject* GroupObjects(const GUIObjectList& objects);
    // The Group command on the selection: the new group is selected.
    void GroupSelection();
    void UngroupSelected();
    // Dissolves the group: its members are appended to the page in member order.
    void UngroupObject(GUIObject* group);
    void SelectNextOrPrevious(bool next);
    GUIObject* GetNextObjectToSelect() const;
    GUIObject* GetPreviousObjectToSelect() const;
    void FitObjectsToPage();
    // Scales the objects, as one, onto the rectangle; nothing for an empty list.
    void FitObjectsIntoRect(const GDoubleRect& rect, const GUIObjectList& objects);
    // For a page laid out on another page (a document from another screen or paper): when
    // the objects do not all lie on this page, the previous page and its objects are scaled
    // as one, keeping their proportions, onto this page from its top-left corner. Objects laid
    // out on this page, or lying on it, are never touched. Answers 1.
    int32_t SizeObjectsToNewScreen(const GDoubleRect* previous);
    void AutoArrange();
    // The paper's printable page in inches, in the document's orientation; the page's bounds
    // when there is no printer.
    GDoubleRect ArrangementArea() const;
    // Cell k (from 1) of n in the region, inset by 0.08 inch: rows (two columns for 4, 6 and
    // 8), or for GetColumnCell columns (two rows for 4, 6 and 8).
    static GDoubleRect GetRowCell(const GDoubleRect& region, int32_t n, int32_t k);
    static GDoubleRect GetColumnCell(const GDoubleRect& region, int32_t n, int32_t k);
    // Moves each untagged object lying exactly on an earlier one by 0.25 inch steps (back
    // where forward would leave the page), its untagged result boxes with it.
    void ResetIdenticalBounds();
    // Just-pasted objects that still reach past the page's edges are moved back onto it.
    void KeepPastedObjectsOnPage();
    // The new object of the creation message, selected and front-most; its identifier, -1
    // when cancelled or not made.
    int32_t CreateNewObject(int32_t message);
    // Deletes the selected unlocked top-level objects.
    void DeleteSelectedObjects();
    // A table and a cartesian graph side by side filling the page, showing the data set (none
    // for 0); the table is selected and editing its first cell (GPageDefaultObjects.cpp).
    void NewDefaultUIObjects(int32_t dataSetID);

    // ---- Edit commands (GPageEditCommands.cpp) ----
    // The page's own handling of the edit commands and key events.
    int32_t DoEditCommand(int32_t message, void* data);
    // Copies the selection and deletes the unlocked objects copied; -1 when the copy failed.
    int32_t Cut();
    // 0 for a null or empty list, else CopyObjectsToClipboard.
    int32_t CopyObjects(GUIObjectList* objects);
    // The fragment and a picture on the clipboard: 1 done, 0 empty list, -1 failed (reported).
    int32_t CopyObjectsToClipboard(GUIObjectList* objects);
    // 1 when page objects on the clipboard were pasted, else 0.
    int32_t Paste();
    // Deletes the selected unlocked objects after the undo checkpoint of the running cut or
    // delete; nothing when the user cancels it.
    void DeleteSelection(bool cut);
    // Select All: the one selected object's own when it takes it, else every object.
    int32_t SelectAll();
    // The tables with a cell selection, of the selected tables when any table is selected.
    std::vector<int32_t> GetTablesForStrikeThrough() const;
    // Deletes every top-level object that goes with the data it shows.
    void DeleteObjectsForClearAllData();

    // ---- Graph commands (GPageGraphCommands.cpp) ----
    // The graph tools and key events sent to the target graphs (the selected ones, else the
    // first graph, else all); undoable except key events and Curve Fit. Answers the send's.
    int32_t HandleGraphCommand(int32_t message, void* data);
    // An on-or-off toggle turned into its On or Off message by the first target graph's
    // state; any other message unchanged.
    int32_t ResolveToggleMessage(int32_t message);
    static bool IsGraphCommand(int32_t message);

    // ---- Mouse road (GPageMouse.cpp) ----
    // The view's mouse messages; answers 0.
    int32_t OSMouse(int32_t message, GMouseEvent* event);
    // The front-most object whose hit test answers, with its hit code (0 and null for none).
    GUIObject* FindObjectAt(const GMouseEvent* event, int32_t* hit);
    // One step of the drag to the point (screen pixels) for the listed objects.
    void MoveOrResizeDragged(int32_t x, int32_t y, const GUIObjectList& objects);
    // Result boxes dragged without their graph keep their new offset; then every box
    // follows its owner.
    void RepositionSubordinatesAfterDrag(const GUIObjectList& objects);
    // An object under the point is selected and answers its menu, on empty page the page's
    // menu answers: left on the event for the view to show.
    void ChooseContextMenu(GMouseEvent* event);
    // The page's context menu: its entries and command IDs.
    static std::vector<GPopupMenuItem> GetPageContextMenu();

    // ---- Window half: drawing, printing, clipboard, options (GPage_OS.cpp) ----
    // Draws the page into its current canvas: through a memory image on the screen (with the
    // paper around it in page-layout view), or scaled or clipped on a printer page.
    void OSDraw();
    // Fills the page with its colour and draws the graph paper.
    void OSDrawBackground();
    // The footer below the printer page rectangle when the preference is on; nothing for null.
    void OSDrawFooter(Platform::Canvas* dc);
    // Prints each listed page object with its subordinates on a sheet of its own.
    void OSPrintObjects(const std::vector<int>& ids);
    // The fragment in the private page-object format; false when the clipboard was unreachable
    // or refused it (both reported).
    bool PutPageObjectsOnClipboard(std::string fragment, bool emptyFirst);
    // The fragment's text as the clipboard holds it, up to its NUL; none when there is none.
    std::optional<Platform::SharedClipboardData> GetPageObjectsFromClipboard();
    // A picture of exactly the selected objects' union, without handles.
    bool PutSelectionPictureOnClipboard(bool emptyFirst);
    // The page-options command: dialog, checkpoint, apply; answers 1.
    int32_t EditPageOptions();
    int32_t GetDropCursor(int32_t x, int32_t y, bool canDrop) override;
    // The page object the hit search finds under the view point (FindObjectAt), or the page
    // itself.
    GStdObject* FindObjectAtPoint(int32_t x, int32_t y);
    // The screen point turned into the view's page pixels (written back), then
    // FindObjectAtPoint.
    GStdObject* FindObjectAtScreenPoint(Platform::CanvasPoint& point);

    // ---- Option routines (GPageEditOptions.cpp): one dialog for objects of one kind ----
    int32_t EditCartesianGraphOptions(GUIObjectList objects);
    int32_t EditXAxisOptions(GUIObject* graph);
    int32_t EditYAxisOptions(GUIObject* graph);
    int32_t EditHistogramGraphOptions(GUIObjectList objects);
    int32_t EditFFTGraphOptions(GUIObjectList objects);
    int32_t EditOvalOptions(GUIObjectList objects);
    int32_t EditRectangleOptions(GUIObjectList objects);
    int32_t EditShapeOptions(GUIObjectList objects, int32_t type);
    int32_t EditTableOptions(GUIObjectList objects);
    int32_t EditTextOptions(GUIObjectList objects);
    int32_t EditPointsTangentOptions(GUIObjectList objects);
    int32_t EditLegendOptions(GUIObjectList objects);
    int32_t EditCurveFitOptions(GUIObjectList objects, bool linear);
    int32_t EditStatisticsOptions(GUIObjectList objects);
    int32_t EditIntegralOptions(GUIObjectList objects);
    // The graph, axis and page-object option commands.
    static bool IsOptionCommand(int32_t message);
    // The command's routine on the object it names (data), else on the selected objects of its
    // kind; 0 when there is nothing to edit.
    int32_t RouteOptionCommand(int32_t message, void* data);
    // The routine of the object's kind on the object alone; 0 for a kind without one.
    int32_t EditObjectOptions(GUIObject* object);
    // The routine of the object's kind on the selected objects of that kind when the object is
    // among them, else on the object alone.
    int32_t EditOptionsOfSelectionWith(GUIObject* object);
    // The routine of the option command on the objects.
    int32_t RunOptionRoutine(int32_t message, GUIObjectList objects);

    // The undo step of a command of this page that also makes data (a histogram's data set and
    // source, a fit's model, which the curve-fit dialog makes before
    // its command records): the page, the data world (without cells, which the command keeps)
    // and, when asked, the sources, in one step; false when cancelled.
    bool RecordPageAndDataUndo(int32_t message, bool sources);

private:
    // PasteData's kind 6; a paste that changes no cell that is there already (a duplicate)
    // keeps no copy of the cells for its undo. Private: only a fragment this page wrote itself
    // may say its cells stay, never one from the clipboard.
    bool PasteFragment(std::string_view text, bool existingCellsStay);
    // The paste's undo checkpoint (the document, the data world, the sources and the browser);
    // false when the user cancelled the paste.
    bool RecordPasteCheckpoint(bool existingCellsStay);
    void PlaceNewObject(GUIObject* object);
    // The first free place on the page for the object, at its size or smaller; none when the
    // page has no room for it.
    std::optional<GDoubleRect> FindRoomFor(GUIObject* object) const;
    void KeepObjectOnPage(GUIObject* object);
    void MouseButtonDown(GMouseEvent* event);
    void MouseMove(GMouseEvent* event);
    void MouseButtonUp(GMouseEvent* event);
    void MouseDoubleClick(GMouseEvent* event);
    void CloseResultBox(GUIObject* box);
    // The undo step of a move or resize at its first movement; false when cancelled.
    bool RecordDragUndo();
    void FinishDrag();
    void FinishClick(const GMouseEvent* event);
    // A click without movement inside a selected object held as a move: the object gets it.
    void FinishClickInside(GMouseEvent* event);
    // Drops the dragged objects and the events' object that were deleted since the drag began.
    void ForgetDeletedDragObjects();
    // The drag's objects and the object its events go to are forgotten.
    void ForgetDrag();
    void Initialize();
    void OSDrawScreen();
    void OSDrawPrinter();
    // The paper, its shadow and the footer around the page in page-layout view.
    void OSDrawPageLayoutPaper(Platform::Canvas* dc, const GRect& page, const GRect& client);
    // The objects scaled onto the printable page, drawn, and put back exactly.
    void PrintObjectsFitted(const GUIObjectList& objects);
    // Whether the arrangement command may go on: a refused checkpoint (page only) when the
    // command is running, or always with mustRecord, stops it.
    bool TakeArrangementCheckpoint(int32_t message, bool mustRecord);
    // The page's own record and undo step when the command is running; false when cancelled.
    bool RecordPageUndoIfRunning(int32_t message);
    // The class of the selection that alignment works on, or an empty list.
    GUIObjectList GetAlignedClass() const;
    bool IsAlignmentEnabled() const;
    // One element 52 to 69 of the Page element: the object made, read, updated and appended.
    void ReadObjectElement(GFileIO& reader, int32_t tag);
    // The pasting steps after the checkpoint, on an open reader of the text; the line of the
    // source that does not compute what its expression says, 0 when none.
    int ReadFragment(GFileIO& reader, std::string_view text, bool foreign);
    // The arrangement messages; false for any other.
    bool HandleArrangementCommand(int32_t message, void* data);
    // Takes the object out of the child list without deleting it.
    void RemoveFromList(GUIObject* object);
    GUIObjectList GetGraphCommandTargets(int32_t message) const;
    // The route of the edit commands: the sub-target object first, then the page.
    int32_t RouteEditCommand(int32_t message, void* data);
    int32_t DeselectAll();
    void ActivateTableEditor();
    void DeselectAllBut(int32_t id);
    // The strike-through command to each table GetTablesForStrikeThrough names; the last answer.
    int32_t StrikeThroughTables(void* data);
    int32_t CountDirectChildrenOfType(int32_t type) const;
    // Straight to the children, without the base handling; stops at the first non-zero answer.
    int32_t SendToObjectsUntilAnswered(int32_t message, void* data);
    // The descendant that is the sub-target; null when the page is its own sub-target.
    GUIObject* GetSubTargetObject() const;
    bool IsEnabledByPage(int32_t message, bool soFar);

    bool m_bActive = false;
    int32_t m_nMouseMode = 0;
    int32_t m_nLastMouseX = 0;
    int32_t m_nLastMouseY = 0;
    GDoubleRect m_Bounds;
    GDoublePoint m_NewObjectPosition;
    GObjectRef m_CurrentSubTarget;
    Platform::Canvas* m_pCDC = nullptr;
    std::string m_Title;
    GRGBColor m_PageColor;
    bool m_bDisplayPageInfo = false;
    std::string m_PageInfo;
    bool m_bGraphPaper = false;
    double m_GraphPaperSpacing = 0.25;
    GRGBColor m_GraphPaperLineColor;
    bool m_bDrawingForScreen = true;
    GUIObject* m_pForwardedEventsObject = nullptr;
    bool m_bMoved = false;
    bool m_bClickedSelected = false;
    int32_t m_nPressedInsideID = 0;  // the object a press inside held as a move, 0 for none
    GUIObjectList m_DragList;
    // Open while a drag holds its list: an object made meanwhile at the address of a deleted
    // dragged object (or of the events' object) is not taken for it.
    std::optional<GDeletionWatch> m_DragDeletions;
    bool m_bRestoring = false;
    bool m_bPageInfoPending = true;
};
