// GUIObject: the abstract base of every object a page holds (graphs, result boxes, text boxes,
// tables, rectangles, ovals, groups). It keeps the object's rectangle on the page in inches,
// its selection, focus and in-place-edit state, background, locked and add-new-data flags, and
// the link to an owner for result boxes that ride on a graph (subordinate objects). It works
// out hit codes, cursors and handle resizing within the page, writes and reads its part of the
// document stream, and defines the operations through which the page draws, invalidates, edits
// and mouses every kind. Operations named OS... do the drawing and other window work; their
// bodies are in GUIObject_OS.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "GSource/Core/GDoublePoint.h"
#include "GSource/Core/GDoubleRect.h"
#include "GSource/Core/GPopupMenuItem.h"
#include "GSource/Core/GRGBColor.h"
#include "GSource/Core/GRect.h"
#include "GSource/Core/GStdUndoObject.h"
#include "Platform/Canvas.h"

class GFontSpec;
class GPage;
struct GMouseEvent;

class GUIObject;
using GUIObjectList = std::list<GUIObject*>;

class GUIObject : public GStdUndoObject {
public:
    // The smallest width and height of an object, in inches.
    static constexpr double kMinimumSize = 0.1;
    // A new object's width and height, in inches.
    static constexpr double kDefaultWidth = 2.0;
    static constexpr double kDefaultHeight = 3.5;

    // An unfilled snapshot copy.
    GUIObject();
    GUIObject(int32_t type, GStdObject* parent);
    // The undoable base's copy of the source, then this object's own fields from it.
    explicit GUIObject(GStdObject* source);
    ~GUIObject() override;

    // ---- Base-object operations ----
    // The undoable base part; the page-object fields only from another page object.
    void CopyFrom(GStdObject* source) override;
    // A new object of this type from the object factory, filled by CopyInto; null (with an
    // assertion) when the factory makes none or something that is not a page object.
    GStdObject* Clone() override;
    // The undoable base part (CopyIntoBase), then the kind's own state through CopyFrom.
    void CopyInto(GStdObject* target) override;
    // RestoreFrom with nothing of the kind's own to do.
    int32_t CopyDataFrom(GStdObject* snapshot) override;
    // See the message list in GUIObject.cpp; every other message goes to the undoable base.
    int32_t Message(int32_t message, void* data) override;
    void DebugTrace() override;
    bool IsOSInitialized() override { return m_pOSData != nullptr; }
    bool OSInitialize() override;
    // The base object's elements, then Bounds, SubordinateToID, SubordinateOffset,
    // BackgroundTransparent, BackgroundColor, AddNewData and Locked.
    void WriteToXMBL(std::ostream& out) override;
    bool ReadElement(GFileIO& reader, int32_t tag) override;

    // ---- Geometry ----
    virtual void OffsetBy(double dx, double dy);
    // Normalised, widened about its centre to the minimum size, stored; listeners are told.
    virtual void SetBoundsChecked(GDoubleRect bounds);
    // As SetBoundsChecked, but kept smaller than the minimum size where given so: the cells of
    // a page too crowded to arrange its objects at that size.
    virtual void SetBoundsBelowMinimum(GDoubleRect bounds);
    // One step of a mouse drag by the hit code: 1 moves, 2 to 9 resize by that handle; the
    // result stays on the current page.
    virtual void ResizeByHandle(int32_t code, GDoublePoint delta);
    // 1 a full update, 2 after a reposition; the kinds interpret the value.
    virtual void UpdateOSData(int32_t what);
    virtual void UpdateFromOSData(int32_t what);
    // (width, height) in inches.
    virtual GDoublePoint GetMinimumSize();
    // The least size at which the object still shows what it holds: Auto Arrange and the
    // placement of a new object give it at least this where the page has room. The minimum
    // size, unless the kind needs more.
    virtual GDoublePoint GetLeastUsableSize() { return GetMinimumSize(); }
    virtual GDoublePoint GetPreferredSize();
    virtual bool IsDeletedOnClearAllData();

    // ---- Drawing ----
    virtual void DrawWithHandles();
    virtual void DrawSelectionHandles();
    virtual void Draw();
    virtual void Invalidate();
    // Repaints what a change of the selection changes. The handles are drawn over the object,
    // so a kind that keeps a picture of its drawing keeps it; the base invalidates.
    virtual void InvalidateSelection();
    // What lies behind the object shows through it.
    virtual bool IsBackgroundTransparent() const;
    // The object covers its whole bounds rectangle (not an oval).
    virtual bool FillsBounds() const;
    // How many screen pixels of the object's drawing lie past its bounds (a wide edge's outer
    // half): a repaint or invalidation of the object reaches that far. 0 in the base.
    virtual int32_t GetEdgeOverflow() const;

    // ---- Mouse ----
    // A GHitCode for the event's point (screen pixels).
    virtual int32_t HitTest(const GMouseEvent* event);
    // The cursor type for a hit code; the event may be null.
    virtual int32_t GetCursorType(int32_t code, const GMouseEvent* event);
    virtual bool HitTestInterior(const GMouseEvent* event);
    virtual bool WantsMouseMoves();
    virtual void EditOptions(int32_t x, int32_t y);
    // The object an interior click or move is meant for.
    virtual GUIObject* GetTargetAt(const GMouseEvent* event);

    // ---- Editing and subordinates ----
    virtual void OSBeginEdit(const std::string& initialText);
    virtual void OSEndEdit(bool keep);
    virtual bool CanResize();
    virtual bool HasOwner();
    virtual void OptionsChanged();
    // Forgets an owner that no longer exists.
    virtual void ValidateReferences();

    // ---- Window half (GUIObject_OS.cpp) ----
    virtual int32_t OSMouse(int32_t message, GMouseEvent* event);
    virtual void OSKeyEvent(int32_t key);
    // The popup menu resource for a context click; 0 for none.
    virtual int32_t OSGetContextMenu(const GMouseEvent* event);
    // The entries a context click shows: the menu registered under OSGetContextMenu's answer
    // (none for an identifier without one). A kind whose menu lists its own columns answers
    // its entries itself.
    virtual std::vector<GPopupMenuItem> OSGetContextMenuItems(const GMouseEvent* event);
    virtual void OSUpdateOSData(int32_t what);
    virtual void OSUpdateFromOSData(int32_t what);
    // The inverted frame and eight handles; screen drawing only, never inside a group.
    virtual void OSDrawSelectionHandles();
    // The raised frame of graphs and tables, filled with the colour.
    virtual void OSDrawFrame(const GDoubleRect& bounds, const GRGBColor& color);
    // The sunken frame of the data table, filled with the colour.
    virtual void OSDrawFrame2(const GDoubleRect& bounds, const GRGBColor& color);
    virtual void OSDraw();
    // A handle square centred on the point, with the caller's pen and drawing mode.
    virtual void OSDrawHandle(int32_t x, int32_t y);
    // Repaints the object's area, its result boxes' and the handles' margin.
    virtual void OSInvalidate();
    virtual void OSSetBounds(const GDoubleRect& bounds);
    virtual void OSDestroy();
    virtual void OSHiliteForDrop(int32_t x, int32_t y);
    virtual void OSRemoveDropHilite();

    virtual void Initialize();
    // At the current page's next-object position, 2.0 by 3.5 inches; zero without a page.
    virtual void SetDefaultBounds();

    // ---- Fields ----
    GDoubleRect GetBounds() const { return m_Bounds; }
    // A plain store: no checks, no notice.
    void SetBounds(const GDoubleRect& bounds) { m_Bounds = bounds; }
    GDoubleRect GetOldBounds() const { return m_OldBounds; }
    void SetOldBounds(const GDoubleRect& bounds) { m_OldBounds = bounds; }
    bool ContainsPoint(double x, double y) const { return m_Bounds.ContainsPoint(x, y); }
    bool IsSelected() const { return m_bSelected; }
    // A change invalidates the object and selects or deselects its subordinates with it.
    void SetSelected(bool selected);
    bool IsFocused() const { return m_bFocused; }
    // Taking the focus first takes it from every other object of the current page.
    void SetFocused(bool focused);
    bool IsEditActive() const { return m_bEditActive; }
    void SetEditActive(bool active) { m_bEditActive = active; }
    // Closes any other open editor of the current page and opens this object's.
    void ActivateEdit(const std::string& initialText);
    void DeactivateEdit(bool keep);
    bool IsLocked() const { return m_bLocked; }
    void SetLocked(bool locked) { m_bLocked = locked; }
    bool GetAddNewData() const { return m_bAddNewData; }
    void SetAddNewData(bool add) { m_bAddNewData = add; }
    GRGBColor GetBackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(const GRGBColor& color) { m_BackgroundColor = color; }
    void SetBackgroundTransparent(bool transparent) { m_bBackgroundTransparent = transparent; }
    void* GetOSData() const { return m_pOSData; }
    void SetOSData(void* data) { m_pOSData = data; }
    int32_t GetSubordinateToID() const { return m_nSubordinateToID; }
    void SetSubordinateToID(int32_t id) { m_nSubordinateToID = id; }
    GDoublePoint GetSubordinateOffset() const { return m_SubordinateOffset; }
    void SetSubordinateOffset(const GDoublePoint& offset) { m_SubordinateOffset = offset; }

    // ---- Subordinate objects (result boxes riding on this object) ----
    // Makes the box subordinate to this object and puts it into this object's parent right
    // after this object's last subordinate.
    void AttachSubordinate(GUIObject* box);
    // Stops listening to the box and tags it for deletion.
    void DetachSubordinate(int32_t boxID);
    void TagSubordinatesForDeletion();
    // The listeners that are page objects subordinate to this object, in listener order.
    GUIObjectList GetSubordinateObjects();
    void SelectSubordinates(bool selected);
    void RecomputeSubordinateOffset();
    // Back to the owner's origin plus the offset, kept on the current page.
    void RepositionToOwner();
    // After this object was resized from `previous`, its result boxes keep their place relative
    // to it: each box centre stays at the same fraction of its width and height, the box inside
    // the object and, where the object has room, clear of the boxes placed before it.
    void CarrySubordinates(const GDoubleRect& previous);

    // ---- Pixels ----
    GRect GetScreenPixelBounds() const;
    GRect GetPrinterPixelBounds() const;
    GRect GetPixelBounds(bool printing) const;
    bool ContainsPixelPoint(int32_t x, int32_t y) const;
    // The screen length of 0.07 inch, at least 6 pixels.
    static int32_t GetHandleSize();
    // The canvas font of page text: the font record (the default font at the default size
    // for large text without one) at percent of its point size, as a cell height. With
    // useMapping the height goes through the drawing layer's screen or printer mapping (zoom
    // included), else through the screen's resolution without zoom. Bold from style 0,
    // italic 1, underline 2, strike-out 5.
    static Platform::CanvasFont OSCreateFont(Platform::Canvas* canvas, const GFontSpec* spec,
                                             int percent, bool useMapping);

    // ---- Relations ----
    // The first ancestor that is a page; null without one.
    GPage* GetPage() const;
    bool IsInGroup() const;
    // Codes 2 to 11.
    static bool IsHandleHitCode(int32_t code);

protected:
    // The brain's current page; null without one.
    static GPage* CurrentPage();
    // The base parts of the kinds' CopyInto and CopyDataFrom.
    void CopyIntoBase(GStdObject* target);
    int32_t CopyDataFromBase(GStdObject* snapshot);
    // A kind's restore from a snapshot: its state through CopyFrom, the base part, then what
    // the kind does after (afterBase, may be empty) before the object is redrawn. 0 without a
    // snapshot.
    int32_t RestoreFrom(GStdObject* snapshot, const std::function<void()>& afterBase);

    GDoubleRect m_Bounds;
    GDoubleRect m_OldBounds;
    GDoublePoint m_PreferredSize;
    void* m_pOSData = nullptr;
    bool m_bSelected = false;
    bool m_bFocused = false;
    bool m_bEditActive = false;
    bool m_bBackgroundTransparent = false;
    GRGBColor m_BackgroundColor;
    bool m_bAddNewData = false;
    bool m_bLocked = false;
    int32_t m_nSubordinateToID = 0;
    GDoublePoint m_SubordinateOffset;

private:
    // The owner of a subordinate object; null when it has none or the owner is gone.
    GUIObject* FindOwner() const;
    // The bounds shifted, size kept, onto the current page: left, right, top, bottom in turn.
    static GDoubleRect KeepMovedOnPage(GDoubleRect bounds);
};
