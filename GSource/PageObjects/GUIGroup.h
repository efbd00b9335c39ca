// GUIGroup: a page object whose children are other page objects, its members, owned by it in
// back-to-front order. The group moves, resizes, selects, locks, writes and undoes them as one
// object, its rectangle the union of theirs; resizing scales their rectangles in proportion.
// Members still draw, hit-test and answer the mouse themselves: the group hands them mouse,
// drop, option and context-menu requests at the point. The sub-target is the member (at any
// depth) the user last clicked inside the group; graph commands act on it.
#pragma once

#include <cstdint>

#include "GSource/Core/GObjectRef.h"
#include "GSource/PageObjects/GUIGroupMembers.h"
#include "GSource/PageObjects/GUIObject.h"

class GUIGroup : public GUIObject, public GUIGroupMembers {
public:
    // An unfilled snapshot copy.
    GUIGroup();
    // The base fields only; no members.
    explicit GUIGroup(GStdObject* source);
    GUIGroup(int32_t type, GStdObject* parent);
    ~GUIGroup() override;

    void CopyFrom(GStdObject* source) override;
    void CopyInto(GStdObject* target) override;
    int32_t CopyDataFrom(GStdObject* snapshot) override;
    int32_t Message(int32_t message, void* data) override;
    // Routes the message to the descendant with the identifier; -2 when there is none.
    int32_t MessageByID(int32_t targetID, int32_t message, void* data) override;
    bool CanAcceptDrop(int32_t dropKind, int32_t x, int32_t y) override;
    bool Drop(int32_t dropKind, void* items, int32_t x, int32_t y) override;
    int32_t GetDropCursor(int32_t x, int32_t y, bool canDrop) override;
    void DebugTrace() override;
    bool OSInitialize() override { return true; }
    void WriteToXMBL(std::ostream& out) override;
    bool ReadElement(GFileIO& reader, int32_t tag) override;
    void OffsetBy(double dx, double dy) override;
    GDoublePoint GetMinimumSize() override;
    void SetBoundsChecked(GDoubleRect bounds) override;
    // The members keep their own minimum sizes, so the group keeps its own as well.
    void SetBoundsBelowMinimum(GDoubleRect bounds) override { SetBoundsChecked(bounds); }
    bool IsBackgroundTransparent() const override { return true; }
    // The widest overflow of the members.
    int32_t GetEdgeOverflow() const override;
    bool WantsMouseMoves() override { return true; }
    int32_t HitTest(const GMouseEvent* event) override;
    int32_t GetCursorType(int32_t code, const GMouseEvent* event) override;
    void EditOptions(int32_t x, int32_t y) override;
    GUIObject* GetTargetAt(const GMouseEvent* event) override;
    void OSUpdateOSData(int32_t) override {}
    void OSUpdateFromOSData(int32_t) override {}
    int32_t OSMouse(int32_t message, GMouseEvent* event) override;
    int32_t OSGetContextMenu(const GMouseEvent* event) override;
    // The entries of the member under the point, else of the group.
    std::vector<GPopupMenuItem> OSGetContextMenuItems(const GMouseEvent* event) override;
    void OSDrawSelectionHandles() override;
    void OSDraw() override;
    void OSDestroy() override {}
    void Initialize() override;

    // ---- Members ----
    void GroupObjects(const GUIObjectList& objects) override;
    GUIObjectList Ungroup() override;
    // Deselects the members, makes the group their parent and fits the bounds to them.
    void AdoptMembers();
    // Bounds and old bounds become the union of the members' bounds.
    void FitBoundsToMembers();
    // The members that are page objects, back to front.
    GUIObjectList GetMembers() const;
    // How many groups deep the group goes, itself included: 1 when no member is a group.
    int GetNestingDepth() const;
    // The deepest nesting the Group command makes: the document reader opens 64 groups within
    // groups on a page (GFileIO::kMaxElementDepth leaves room for them and their members'
    // elements), so a page that saves always opens again.
    static constexpr int kMaxNestingDepth = 64;
    // How many groups enclose the group, itself included: 1 for a group on a page.
    int GetDepthAmongGroups() const;
    GUIObjectList GetGraphMembers() const;

    int32_t GetSubTargetID() const { return m_nSubTargetID; }
    // Enclosing groups name the same innermost member.
    void SetSubTargetID(int32_t id);
    // Screen pixels: the front-most member containing the point (a nested group answers with
    // its own member there); the group's own identifier when none does.
    int32_t GetMemberIDAt(int32_t x, int32_t y);
    // The front-most direct member containing the pixel point; (0, 0) when none.
    GObjectRef GetMemberRefAt(int32_t x, int32_t y);

    // Fits the members to the new bounds from the old bounds they were last fitted to.
    void LayoutMembers();
    // A member rectangle mapped from the old bounds to the new; edges on the old bounds land
    // exactly on the new ones.
    GDoubleRect MapMemberRect(const GDoubleRect& member) const;

private:
    // The front-most member whose bounds hold the event's point and that hits no handle of
    // its own there, with its hit code; null when none.
    GUIObject* FindMemberHitAt(const GMouseEvent* event, int32_t* code);
    // The member (at any depth) with the identifier GetMemberIDAt answers; null on the group.
    GUIObject* MemberAt(int32_t x, int32_t y);
    int32_t MessageToMembers(int32_t message, void* data);
    void AddReadMember(GFileIO& reader, int32_t type);

    int32_t m_nSubTargetID = 0;
};
