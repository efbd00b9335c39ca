// GPage: the arrangement commands: alignment and even spacing, layering, lock, group and
// ungroup, select next and previous, fitting to the page or a new page size, auto arrange, the
// shift of pasted copies, and the creation and deletion of objects they rely on.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GFreePlaceFinder.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GOSWindow.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GPageObjectKind.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Document/GArrangementGrid.h"
#include "GSource/Document/GMainWindow.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/PageObjects/GTableCellAnchor.h"
#include "GSource/PageObjects/GUIGroup.h"
#include "GSource/PageObjects/GUIGroupMembers.h"
#include "GSource/PageObjects/GUIObject.h"

namespace {

const char* const kSourceName = "GSource/GPageArrangement";
constexpr double kSpacingInset = 0.08;
constexpr double kCellInset = GArrangementGrid::kCellInset;
constexpr double kFitMargin = 0.125;
constexpr double kPasteShift = 0.25;
constexpr double kIdenticalTolerance = 0.001;
constexpr double kDefaultTableFraction = 0.25;
constexpr double kMaxTableFraction = 0.3;
constexpr double kOthersSpacing = 0.16;
constexpr double kOthersBandOfWidth = 0.3;
// The others' band takes at most this fraction of the page height.
constexpr double kMostBandFraction = 0.5;
// A new object on a crowded page may be made as small as this many tenths of its kind's size.
constexpr int kSmallestNewObjectTenths = 5;

// Page bounds go through the document's six-figure numbers: pages closer than this are one.
constexpr double kSamePageTolerance = 0.01;

bool IsSamePage(const GDoubleRect& a, const GDoubleRect& b)
{
    return std::abs(a.left - b.left) < kSamePageTolerance &&
           std::abs(a.top - b.top) < kSamePageTolerance &&
           std::abs(a.right - b.right) < kSamePageTolerance &&
           std::abs(a.bottom - b.bottom) < kSamePageTolerance;
}

bool IsInsidePage(const GDoubleRect& objects, const GDoubleRect& page)
{
    GDoubleRect reach = page;
    reach.Inset(-kSamePageTolerance);
    return objects.IsInside(reach);
}

bool IsRunning(int32_t message)
{
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr && brain->IsCurrentMessage(message);
}

// The cell of the spacing commands: cell k of n equal columns (across) or rows of R.
GDoubleRect SpacingCell(const GDoubleRect& region, bool across, int32_t n, int32_t k)
{
    GDoubleRect cell = region;
    const double size = (across ? region.Width() : region.Height()) / n;
    if (across) {
        cell.left = region.left + (k - 1) * size;
        cell.right = cell.left + size;
    } else {
        cell.top = region.top + (k - 1) * size;
        cell.bottom = cell.top + size;
    }
    const double third = (across ? region.Width() : region.Height()) / (3.0 * n);
    cell.Inset(third > kSpacingInset ? kSpacingInset : third);
    return cell;
}

// The offset that aligns bounds B to the union R for an alignment message.
std::pair<double, double> AlignmentOffset(int32_t message, const GDoubleRect& r,
                                          const GDoubleRect& b)
{
    const double toLeft = r.left - b.left;
    const double toRight = r.right - b.right;
    const double toTop = r.top - b.top;
    const double toBottom = r.bottom - b.bottom;
    const double toCenterX = (r.left + r.right) / 2.0 - (b.left + b.right) / 2.0;
    const double toCenterY = (r.top + r.bottom) / 2.0 - (b.top + b.bottom) / 2.0;
    switch (message) {
    case GPageMsg::kAlignLeft: return {toLeft, 0.0};
    case GPageMsg::kAlignRight: return {toRight, 0.0};
    case GPageMsg::kAlignTop: return {0.0, toTop};
    case GPageMsg::kAlignBottom: return {0.0, toBottom};
    case GPageMsg::kAlignTopLeft: return {toLeft, toTop};
    case GPageMsg::kAlignTopRight: return {toRight, toTop};
    case GPageMsg::kAlignBottomLeft: return {toLeft, toBottom};
    case GPageMsg::kAlignBottomRight: return {toRight, toBottom};
    case GPageMsg::kAlignCenter: return {toCenterX, toCenterY};
    case GPageMsg::kAlignHorizontalCenter: return {toCenterX, 0.0};
    case GPageMsg::kAlignVerticalCenter: return {0.0, toCenterY};
    default: return {0.0, 0.0};
    }
}

// An owner or free object with the result boxes carried behind it during a layering move.
struct LayeringEntry {
    GUIObject* object;
    std::vector<GUIObject*> layering;
};

bool IsSelectedEntry(GUIObject* object) { return object->IsSelected(); }
bool IsSelectedEntry(const LayeringEntry& entry) { return entry.object->IsSelected(); }
GUIObject* ObjectOf(GUIObject* object) { return object; }
GUIObject* ObjectOf(const LayeringEntry& entry) { return entry.object; }

// One of the four layering moves on a list; endEdits lets objects moved back leave their
// in-place editing.
template <typename Item>
void ApplyLayeringMove(std::vector<Item>& items, int32_t message, bool endEdits)
{
    auto selected = [](const Item& item) { return IsSelectedEntry(item); };
    switch (message) {
    case GPageMsg::kMoveToFront:
        std::stable_partition(items.begin(), items.end(),
                              [&](const Item& item) { return !selected(item); });
        break;
    case GPageMsg::kMoveToBack:
        if (endEdits) {
            for (const Item& item : items) {
                if (selected(item))
                    ObjectOf(item)->DeactivateEdit(true);
            }
        }
        std::stable_partition(items.begin(), items.end(), selected);
        break;
    case GPageMsg::kMoveForward: {
        bool passedUnselected = false;
        for (std::size_t i = items.size(); i-- > 0;) {
            if (!selected(items[i]))
                passedUnselected = true;
            else if (passedUnselected)
                std::swap(items[i], items[i + 1]);
        }
        break;
    }
    case GPageMsg::kMoveBackward: {
        bool passedUnselected = false;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!selected(items[i])) {
                passedUnselected = true;
            } else if (passedUnselected) {
                ObjectOf(items[i])->DeactivateEdit(true);
                std::swap(items[i], items[i - 1]);
            }
        }
        break;
    }
    default: break;
    }
}

bool IsOfAnyType(const GUIObject* object, std::initializer_list<int32_t> types)
{
    return std::find(types.begin(), types.end(), object->GetType()) != types.end();
}

int32_t SizeOf(const std::vector<GUIObject*>& objects)
{
    return static_cast<int32_t>(objects.size());
}

// The size below which the object would grow past its cell: its least size; for a group also
// the size at which no member falls below its own, and for a graph the size that holds each of
// its result boxes.
GDoublePoint LeastSizeOf(GUIObject* object)
{
    GDoublePoint least = object->GetLeastUsableSize();
    GDoubleRect bounds = object->GetBounds();
    bounds.Normalize();
    if (const auto* group = dynamic_cast<const GUIGroup*>(object)) {
        for (GUIObject* member : group->GetMembers()) {
            GDoubleRect r = member->GetBounds();
            r.Normalize();
            const GDoublePoint memberLeast = LeastSizeOf(member);
            if (r.Width() > 0.0)
                least.x = std::max(least.x, bounds.Width() * memberLeast.x / r.Width());
            if (r.Height() > 0.0)
                least.y = std::max(least.y, bounds.Height() * memberLeast.y / r.Height());
        }
    }
    for (GUIObject* box : object->GetSubordinateObjects()) {
        const GDoubleRect r = box->GetBounds();
        least.x = std::max(least.x, r.Width());
        least.y = std::max(least.y, r.Height());
    }
    return least;
}

// Each object of the list gets its cell unless it is locked. The cells hold the least size of
// every object placed, where the region has room for that many of them.
void PlaceInGrid(const std::vector<GUIObject*>& objects, const GArrangementGrid& layout)
{
    GDoublePoint least;
    for (GUIObject* object : objects) {
        if (object->IsLocked())
            continue;
        const GDoublePoint size = LeastSizeOf(object);
        least.x = std::max(least.x, size.x);
        least.y = std::max(least.y, size.y);
    }
    const GArrangementGrid grid = layout.FittedTo(least);
    const bool crowded = !grid.Holds(least);
    for (int32_t k = 1; k <= SizeOf(objects); ++k) {
        GUIObject* object = objects[k - 1];
        if (object->IsLocked())
            continue;
        // Grown to its least size in a cell smaller than that, it would cover its neighbours.
        if (crowded)
            object->SetBoundsBelowMinimum(grid.GetCell(k));
        else
            object->SetBoundsChecked(grid.GetCell(k));
        object->UpdateOSData(2);
    }
}

// The width a region needs to give every object of the class its least width in the layout's
// columns, with their insets; 0 for an empty class.
double RegionWidthFor(const std::vector<GUIObject*>& objects, const GArrangementGrid& layout)
{
    double widest = 0.0;
    for (GUIObject* object : objects)
        if (!object->IsLocked())
            widest = std::max(widest, LeastSizeOf(object).x);
    return widest > 0.0 ? layout.GetColumns() * (widest + 2.0 * kCellInset) : 0.0;
}

bool SameBounds(const GDoubleRect& a, const GDoubleRect& b)
{
    return std::fabs(a.left - b.left) <= kIdenticalTolerance &&
           std::fabs(a.right - b.right) <= kIdenticalTolerance &&
           std::fabs(a.top - b.top) <= kIdenticalTolerance &&
           std::fabs(a.bottom - b.bottom) <= kIdenticalTolerance;
}

constexpr const char* kGroupTooDeepText =
    "These objects were not grouped: groups can be put inside groups only 64 deep.";

// How many groups deep a group of these objects would go.
int DepthOfGroupOf(const GUIObjectList& objects)
{
    int deepest = 0;
    for (const GUIObject* object : objects) {
        if (const auto* group = dynamic_cast<const GUIGroup*>(object))
            deepest = std::max(deepest, group->GetNestingDepth());
    }
    return deepest + 1;
}

}  // namespace

// ---- Undo of the arrangement commands ----

bool GPage::TakeArrangementCheckpoint(int32_t message, bool mustRecord)
{
    if (!mustRecord && !IsRunning(message))
        return true;
    GApplicationBrain* brain = GetApplicationBrain();
    if (!AssertCheck(brain != nullptr, kSourceName, __LINE__))
        return false;
    return brain->RecordUndoCheckpoint(message, true, false, false, false, false);
}

bool GPage::RecordPageUndoIfRunning(int32_t message)
{
    if (!IsRunning(message))
        return true;
    const int32_t recorded = RecordUndo(message);
    if (recorded == 2)
        return false;
    if (recorded == 1)
        RecordUndoStep(message, GetType(), GetID());
    return true;
}

bool GPage::RecordPageAndDataUndo(int32_t message, bool sources)
{
    GApplicationBrain* brain = GetApplicationBrain();
    auto* world = dynamic_cast<GDataWorld*>(GetObjectPtrFromID(GFixedObjectID::kDataWorld));
    // The checkpoint records the page shown, which a command of another page is not.
    if (brain == nullptr || world == nullptr || GetCurrentPageStdObject() != this) {
        const int32_t recorded = RecordUndo(message);
        if (recorded == 1)
            RecordUndoStep(message, GetType(), GetID());
        return recorded != 2;
    }
    const std::vector<int32_t> noCells;
    GDataWorld::CloneAllDataBracket bracket(world, &noCells);
    return brain->RecordUndoCheckpoint(message, true, false, true, sources, true);
}

void GPage::RemoveFromList(GUIObject* object) { DetachChild(object); }

// ---- Alignment and spacing ----

GUIObjectList GPage::GetAlignedClass() const
{
    GUIObjectList owned;
    GUIObjectList free;
    for (GUIObject* object : GetSelectedObjects())
        (object->HasOwner() ? owned : free).push_back(object);
    return free.size() > 1 ? free : owned;
}

bool GPage::IsAlignmentEnabled() const
{
    return GetAlignedClass().size() > 1 && GetNumSelectedUnlockedObjects() > 0;
}

void GPage::AlignSelectedObjects(int32_t message)
{
    if (!TakeArrangementCheckpoint(message, false))
        return;
    const GUIObjectList aligned = GetAlignedClass();
    if (aligned.empty())
        return;
    const bool ownedClass = aligned.front()->HasOwner();
    const GDoubleRect r = GetObjectsBoundsUnion(aligned);
    const auto n = static_cast<int32_t>(aligned.size());
    const bool spacing =
        message == GPageMsg::kAlignSpaceEvenlyAcross || message == GPageMsg::kAlignSpaceEvenlyDown;
    int32_t k = 0;
    for (GUIObject* object : aligned) {
        ++k;
        double dx = 0.0;
        double dy = 0.0;
        if (spacing)
            object->SetBoundsChecked(
                SpacingCell(r, message == GPageMsg::kAlignSpaceEvenlyAcross, n, k));
        else
            std::tie(dx, dy) = AlignmentOffset(message, r, object->GetBounds());
        if (object->IsLocked())
            continue;
        object->OffsetBy(dx, dy);
        object->UpdateOSData(2);
        if (ownedClass) {
            object->RecomputeSubordinateOffset();
        } else {
            for (GUIObject* box : object->GetSubordinateObjects())
                box->RepositionToOwner();
        }
    }
    Invalidate();
}

// ---- Layering ----

void GPage::ChangeLayering(int32_t message)
{
    if (!RecordPageUndoIfRunning(message))
        return;
    // Owners and free objects, each with the result boxes that follow it; a box that does not
    // follow its owner (a damaged file) stays an entry of its own.
    std::vector<LayeringEntry> entries;
    const std::vector<GUIObject*> objects = GetObjectsVector();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        GUIObject* object = objects[i];
        if (object->IsSelected())
            object->SelectSubordinates(true);
        LayeringEntry entry{object, {}};
        const std::size_t boxes = object->GetSubordinateObjects().size();
        while (entry.layering.size() < boxes && i + 1 < objects.size() &&
               objects[i + 1]->GetSubordinateToID() == object->GetID())
            entry.layering.push_back(objects[++i]);
        entries.push_back(std::move(entry));
    }
    ApplyLayeringMove(entries, message, true);
    GStdObjectList ordered;
    for (LayeringEntry& entry : entries) {
        ordered.push_back(entry.object);
        ApplyLayeringMove(entry.layering, message, message != GPageMsg::kMoveToBack);
        ordered.insert(ordered.end(), entry.layering.begin(), entry.layering.end());
    }
    // Children that are not page objects keep their places at the start.
    GStdObjectList others;
    for (GStdObject* child : m_Children) {
        if (dynamic_cast<GUIObject*>(child) == nullptr)
            others.push_back(child);
    }
    others.splice(others.end(), ordered);
    SetChildList(std::move(others));
    Message(GPageMsg::kOSFinishLayering, nullptr);
    Invalidate();
}

// ---- Lock ----

void GPage::LockSelectedObjects(bool lock)
{
    if (!TakeArrangementCheckpoint(lock ? GPageMsg::kLockObjects : GPageMsg::kUnlockObjects, true))
        return;
    for (GUIObject* object : GetSelectedObjects()) {
        object->SetLocked(lock);
        object->Invalidate();
    }
}

// ---- Group and ungroup ----

GUIObject* GPage::GroupObjects(const GUIObjectList& objects)
{
    if (objects.empty())
        return nullptr;
    if (!TakeArrangementCheckpoint(GPageMsg::kGroupObjects, false))
        return nullptr;
    const GStdObjectList before = m_Children;
    for (GUIObject* object : objects)
        RemoveFromList(object);
    GStdObject* made = nullptr;
    try {
        CheckMemoryFailure();
        made = AllocateObject(GObjectTypeCode::kPageGroup, this);
    } catch (const std::bad_alloc&) {
        made = nullptr;
    }
    auto* group = dynamic_cast<GUIObject*>(made);
    auto* members = dynamic_cast<GUIGroupMembers*>(made);
    if (!AssertCheck(group != nullptr && members != nullptr, kSourceName, __LINE__)) {
        delete made;
        SetChildList(before);  // the objects go back to their places
        return nullptr;
    }
    group->SetParent(this);
    group->OSInitialize();
    members->GroupObjects(objects);
    AddChild(group);
    return group;
}

void GPage::GroupSelection()
{
    const GUIObjectList selection = GetSelectedObjects();
    // A deeper group would save into a file that could not be opened again.
    if (DepthOfGroupOf(selection) > GUIGroup::kMaxNestingDepth) {
        MessageBoxOK(kGroupTooDeepText);
        return;
    }
    SelectAllObjects(false);
    if (GUIObject* group = GroupObjects(selection))
        group->SetSelected(true);
    Invalidate();
}

void GPage::UngroupObject(GUIObject* group)
{
    auto* members = dynamic_cast<GUIGroupMembers*>(group);
    if (!AssertCheck(members != nullptr, kSourceName, __LINE__))
        return;
    const GUIObjectList former = members->Ungroup();
    group->SetUndoState(GUndoState::kBeingRemoved);
    RemoveFromList(group);
    if (GStdObject* parent = group->GetParent(); parent != nullptr && parent != this)
        parent->GetChildren().remove(group);
    delete group;
    for (GUIObject* member : former) {
        member->SetParent(this);
        AddChild(member);
    }
}

void GPage::UngroupSelected()
{
    if (!RecordPageUndoIfRunning(GPageMsg::kUngroupObjects))
        return;
    for (GUIObject* group : GetSelectedObjectsOfType(GObjectTypeCode::kPageGroup))
        UngroupObject(group);
    Invalidate();
}

// ---- Select next and previous ----

GUIObject* GPage::GetNextObjectToSelect() const
{
    const std::vector<GUIObject*> objects = GetObjectsVector();
    if (objects.empty())
        return nullptr;
    const auto first = std::find_if(objects.begin(), objects.end(),
                                    [](GUIObject* object) { return object->IsSelected(); });
    if (first == objects.end())
        return objects.size() > 1 ? objects[1] : objects[0];
    const auto next = std::next(first);
    return next == objects.end() ? objects.front() : *next;
}

GUIObject* GPage::GetPreviousObjectToSelect() const
{
    const std::vector<GUIObject*> objects = GetObjectsVector();
    if (objects.empty())
        return nullptr;
    const auto last = std::find_if(objects.rbegin(), objects.rend(),
                                   [](GUIObject* object) { return object->IsSelected(); });
    if (last == objects.rend())
        return objects.back();
    const auto previous = std::next(last);
    return previous == objects.rend() ? objects.back() : *previous;
}

void GPage::SelectNextOrPrevious(bool next)
{
    GUIObject* object = next ? GetNextObjectToSelect() : GetPreviousObjectToSelect();
    if (object == nullptr)
        return;
    Message(GCoreMsg::kEditDeSelectAll, nullptr);
    object->SetSelected(true);
    SetCurrentSubTarget(object->GetTypeAndID());
    Invalidate();
}

// ---- Fitting ----

void GPage::FitObjectsToPage()
{
    if (!HasObjects())
        return;
    GDoubleRect rect = m_Bounds;
    rect.Inset(kFitMargin);
    FitObjectsIntoRect(rect, GetObjects());
}

void GPage::FitObjectsIntoRect(const GDoubleRect& rect, const GUIObjectList& objects)
{
    if (objects.empty())
        return;
    // A table's cells keep their size however the table is scaled: what lies over some of them
    // is put back over the same cells, never over others that may hold values.
    const std::vector<GTableCellAnchor> anchors = GTableCellAnchor::CollectFor(objects);
    GUIObject* group = GroupObjects(objects);
    if (group == nullptr)
        return;
    group->SetBoundsChecked(rect);
    group->UpdateOSData(1);
    UngroupObject(group);
    for (const GTableCellAnchor& anchor : anchors)
        anchor.PutBack(rect);
}

int32_t GPage::SizeObjectsToNewScreen(const GDoubleRect* previous)
{
    if (previous == nullptr || !HasObjects() || m_Bounds.IsEmpty())
        return 1;
    GDoubleRect objects = GetObjectsBoundsUnion();
    objects.Normalize();
    // What was laid out on this page, or lies on it anyway, stays exactly as it was.
    if (IsSamePage(*previous, m_Bounds) || IsInsidePage(objects, m_Bounds))
        return 1;
    // The old page and everything on it shrink as one onto this page's corner, keeping their
    // proportions, until no object lies off the page.
    GDoubleRect from = *previous;
    from.Normalize();
    from = from.IsEmpty() ? objects : from.Union(objects);
    double factor = 1.0;
    if (from.Width() > 0.0)
        factor = std::min(factor, m_Bounds.Width() / from.Width());
    if (from.Height() > 0.0)
        factor = std::min(factor, m_Bounds.Height() / from.Height());
    const GDoubleRect to(m_Bounds.left, m_Bounds.top, m_Bounds.left + from.Width() * factor,
                         m_Bounds.top + from.Height() * factor);
    const int32_t id = CreateNewObject(GPageMsg::kCreateNewRectangle);
    auto* frame = dynamic_cast<GUIObject*>(FindDescendantByID(id));
    if (id <= 0 || frame == nullptr || frame->GetType() != GObjectTypeCode::kPageRectangle)
        return 1;
    // The frame makes the objects' common bounds the old page, which is what is mapped.
    frame->SetBounds(from);
    FitObjectsIntoRect(to, GetObjects());
    SelectAllObjects(false);
    frame->SetSelected(true);
    DeleteSelectedObjects();
    return 1;
}

// ---- Auto arrange ----

GDoubleRect GPage::GetRowCell(const GDoubleRect& region, int32_t n, int32_t k)
{
    return GArrangementGrid::RowLayout(region, n).GetCell(k);
}

GDoubleRect GPage::GetColumnCell(const GDoubleRect& region, int32_t n, int32_t k)
{
    return GArrangementGrid::ColumnLayout(region, n).GetCell(k);
}

GDoubleRect GPage::ArrangementArea() const
{
    // The arrangement is made for the paper, measured afresh in the document's orientation,
    // which is the page in every view. Without a printer, the page it is.
    GDrawing::InitializePrinter();
    GDoubleRect area = GDrawing::GetPrinterPageBounds();
    if (area.IsEmpty())
        area = m_Bounds;
    area.Normalize();
    return area;
}

void GPage::AutoArrange()
{
    if (IsRunning(GPageMsg::kAutoArrange) &&
        !TakeArrangementCheckpoint(GPageMsg::kAutoArrange, true))
        return;
    GDoubleRect p = ArrangementArea();
    // Without a page size there is nothing to divide the page by.
    if (!HasObjects() || p.IsEmpty())
        return;
    std::vector<GUIObject*> graphs;
    std::vector<GUIObject*> tables;
    std::vector<GUIObject*> others;
    for (GUIObject* object : GetObjects()) {
        using namespace GObjectTypeCode;
        if (IsOfAnyType(object,
                        {kPageGraphCartesian, kPageGraphHistogram, kPageGraphFFT, kPageGroup}))
            graphs.push_back(object);
        else if (object->GetType() == kPageTable)
            tables.push_back(object);
        else if (IsOfAnyType(object, {kPageText, kPageStaticText, kPageOval, kPageRectangle}))
            others.push_back(object);
    }
    double tableFraction = kDefaultTableFraction;
    double tableWidth = 0.0;
    for (GUIObject* table : tables)
        tableWidth += table->GetPreferredSize().x;
    if (tableWidth > 0.0)
        tableFraction = std::min(tableWidth / p.Width(), kMaxTableFraction);
    // An object lower than its least size is counted at that size, which it takes in its cell.
    double othersHeight = 0.0;
    for (GUIObject* other : others)
        othersHeight +=
            std::max(other->GetBounds().Height(), LeastSizeOf(other).y) + kOthersSpacing;
    // The band of the others leaves at least half of the page to the rest.
    const double othersFraction = std::min(othersHeight / p.Height(), kMostBandFraction);

    GDoubleRect graphRegion = p;
    GDoubleRect tableRegion = p;
    GDoubleRect othersRegion = p;
    const bool g = !graphs.empty();
    const bool t = !tables.empty();
    const bool o = !others.empty();
    double tableEdge = tableFraction * p.Width();
    if (t && o && !g)
        tableEdge = p.left + p.Width() / 2.0;
    // The tables' column is at least as wide as their columns need at their least shared width:
    // the graphs beside it (or the others, without graphs) give up the room, down to their own
    // least width.
    if (t && (g || o)) {
        const double tablesNeed =
            RegionWidthFor(tables, GArrangementGrid::ColumnLayout(p, SizeOf(tables)));
        const std::vector<GUIObject*>& beside = g ? graphs : others;
        const double besideNeed =
            RegionWidthFor(beside, GArrangementGrid::RowLayout(p, SizeOf(beside)));
        tableEdge = std::max(tableEdge, std::min(p.left + tablesNeed, p.right - besideNeed));
    }
    if (g && t) {
        graphRegion.left = tableEdge;
        tableRegion.right = tableEdge;
        if (o) {
            const double bandTop =
                p.bottom - std::min(kOthersBandOfWidth * p.Width(), kMostBandFraction * p.Height());
            othersRegion.right = tableEdge;
            tableRegion.bottom = bandTop;
            othersRegion.top = bandTop;
        }
    } else if (g && o) {
        graphRegion.top = p.top + othersFraction * p.Height();
        othersRegion.bottom = p.top + othersFraction * p.Height();
    } else if (t && o) {
        tableRegion.right = tableEdge;
        othersRegion.left = tableEdge;
    }
    std::vector<GDoubleRect> graphsBefore;
    for (GUIObject* graph : graphs)
        graphsBefore.push_back(graph->GetBounds());
    PlaceInGrid(graphs, GArrangementGrid::RowLayout(graphRegion, SizeOf(graphs)));
    PlaceInGrid(tables, GArrangementGrid::ColumnLayout(tableRegion, SizeOf(tables)));
    PlaceInGrid(others, GArrangementGrid::RowLayout(othersRegion, SizeOf(others)));
    // Result boxes move and scale with their graphs.
    for (std::size_t i = 0; i < graphs.size(); ++i)
        graphs[i]->CarrySubordinates(graphsBefore[i]);
    // Paper taller or wider than the window: the view scrolls over the arrangement.
    if (GApplicationBrain* brain = GetApplicationBrain(); brain && brain->GetMainWindow())
        if (GOSWindow* window = brain->GetMainWindow()->GetOSWindow())
            window->UpdateScrollSizes();
    Invalidate();
}

// ---- Pasted copies ----

namespace {

// A pasted object and the pasted result boxes that stand right after it: they move together.
struct PastedGroup {
    GUIObject* object;
    std::vector<GUIObject*> boxes;
};

// The untagged (just pasted) objects of the list in groups: each free object with the untagged
// boxes after it; a box without such an object before it is a group of its own.
std::vector<PastedGroup> GroupPastedObjects(const std::vector<GUIObject*>& objects)
{
    std::vector<PastedGroup> groups;
    bool followsGroup = false;
    for (GUIObject* object : objects) {
        if (object->IsTagged()) {
            followsGroup = false;
            continue;
        }
        if (object->HasOwner() && followsGroup && !groups.back().object->HasOwner()) {
            groups.back().boxes.push_back(object);
        } else {
            groups.push_back({object, {}});
            followsGroup = true;
        }
    }
    return groups;
}

void MoveGroup(const PastedGroup& group, double dx, double dy)
{
    GDoubleRect moved = group.object->GetBounds();
    moved.Offset(dx, dy);
    group.object->SetBoundsChecked(moved);
    group.object->UpdateOSData(1);
    for (GUIObject* box : group.boxes) {
        box->OffsetBy(dx, dy);
        box->UpdateOSData(1);
    }
}

// The paste shift along one axis: forward, or back where forward would leave the page.
double PasteShift(double low, double high, double pageLow, double pageHigh)
{
    if (high + kPasteShift > pageHigh && low - kPasteShift >= pageLow)
        return -kPasteShift;
    return kPasteShift;
}

}  // namespace

void GPage::ResetIdenticalBounds()
{
    const std::vector<GUIObject*> objects = GetObjectsVector();
    std::vector<GUIObject*> earlier;
    for (const PastedGroup& group : GroupPastedObjects(objects)) {
        GUIObject* object = group.object;
        earlier.assign(objects.begin(), std::find(objects.begin(), objects.end(), object));
        // Each move passes at least one earlier object for good, so at most as many moves as
        // there are earlier objects are made; the bound also ends the loop should a move be
        // cut back by the object's own rules.
        for (std::size_t moves = 0; moves <= earlier.size(); ++moves) {
            const GDoubleRect bounds = object->GetBounds();
            const bool taken =
                std::any_of(earlier.begin(), earlier.end(), [&bounds](GUIObject* other) {
                    return SameBounds(other->GetBounds(), bounds);
                });
            if (!taken)
                break;
            // The copy stays on the page: where the shift would take it over the far edge it
            // goes the other way.
            const double dx = m_Bounds.IsEmpty() ? kPasteShift
                                                 : PasteShift(bounds.left, bounds.right,
                                                              m_Bounds.left, m_Bounds.right);
            const double dy = m_Bounds.IsEmpty() ? kPasteShift
                                                 : PasteShift(bounds.top, bounds.bottom,
                                                              m_Bounds.top, m_Bounds.bottom);
            MoveGroup(group, dx, dy);
        }
    }
}

void GPage::KeepPastedObjectsOnPage()
{
    if (m_Bounds.IsEmpty())
        return;
    for (const PastedGroup& group : GroupPastedObjects(GetObjectsVector())) {
        GDoubleRect bounds = group.object->GetBounds();
        bounds.Normalize();
        const GDoubleRect inside = bounds.MovedInside(m_Bounds);
        if (inside != bounds)
            MoveGroup(group, inside.left - bounds.left, inside.top - bounds.top);
    }
}

// ---- Creating and deleting objects ----

int32_t GPage::CreateNewObject(int32_t message)
{
    const int32_t type = GetTypeOfCreationCommand(message);
    // A histogram or FFT graph makes its data set and source as it is made.
    const bool makesData =
        type == GObjectTypeCode::kPageGraphHistogram || type == GObjectTypeCode::kPageGraphFFT;
    const bool recorded = makesData && IsRunning(message) ? RecordPageAndDataUndo(message, true)
                                                          : RecordPageUndoIfRunning(message);
    if (!recorded)
        return -1;
    SelectAllObjects(false);
    auto* object = dynamic_cast<GUIObject*>(AllocateObject(type, this));
    if (!AssertCheck(object != nullptr, kSourceName, __LINE__))
        return -1;
    object->SetParent(this);
    object->Message(GViewMsg::kSelect, nullptr);
    object->Message(GGraphMsg::kInitFromCreateNewUIObject, nullptr);
    AddChild(object);
    object->OptionsChanged();
    PlaceNewObject(object);
    SendMessageToBrain(GQZMsg::kUpdateDataBrowser, nullptr);
    SendMessageToID(GFixedObjectID::kMainWindow, GQZMsg::kUpdateToolbars, nullptr);
    Invalidate();
    return object->GetID();
}

// A new object goes to the first place on the page where it covers nothing, with its kind's
// size or, on a crowded page, a smaller one down to half of it; only where the page has no such
// room does it stay at the next-object position, made to fit on the page.
void GPage::PlaceNewObject(GUIObject* object)
{
    if (m_Bounds.IsEmpty())
        return;
    if (const std::optional<GDoubleRect> free = FindRoomFor(object)) {
        object->SetBoundsChecked(*free);
        object->UpdateOSData(2);
        return;
    }
    KeepObjectOnPage(object);
}

std::optional<GDoubleRect> GPage::FindRoomFor(GUIObject* object) const
{
    GDoubleRect area = m_Bounds;
    area.Inset(kCellInset);
    std::vector<GDoubleRect> taken;
    for (GUIObject* other : GetObjects()) {
        if (other == object)
            continue;
        // Objects keep the distance the arranged page leaves between its cells.
        GDoubleRect r = other->GetBounds();
        r.Inset(-2.0 * kCellInset);
        taken.push_back(r);
    }
    const GFreePlaceFinder finder(area, std::move(taken));
    GDoubleRect bounds = object->GetBounds();
    bounds.Normalize();
    // Never smaller than the size that shows what the object holds (a table's columns).
    const GDoublePoint least = object->GetLeastUsableSize();
    for (int tenths = 10; tenths >= kSmallestNewObjectTenths; --tenths) {
        const double scale = tenths / 10.0;
        const double width = std::max(bounds.Width() * scale, least.x);
        const double height = std::max(bounds.Height() * scale, least.y);
        if (const std::optional<GDoubleRect> free = finder.FirstFree(width, height))
            return free;
    }
    return std::nullopt;
}

// On a page too small for the object it is made to fit and moved onto the page, as wide as
// what it holds needs where the page is that wide.
void GPage::KeepObjectOnPage(GUIObject* object)
{
    GDoubleRect bounds = object->GetBounds();
    bounds.Normalize();
    bounds.right = bounds.left + std::max(bounds.Width(), object->GetLeastUsableSize().x);
    bounds.right = bounds.left + std::min(bounds.Width(), m_Bounds.Width());
    bounds.bottom = bounds.top + std::min(bounds.Height(), m_Bounds.Height());
    bounds = bounds.MovedInside(m_Bounds);
    if (bounds == object->GetBounds())
        return;
    object->SetBoundsChecked(bounds);
    object->UpdateOSData(2);
}

void GPage::DeleteSelectedObjects()
{
    for (GUIObject* object : GetObjects()) {
        if (!object->IsSelected() || object->IsLocked())
            continue;
        if (object->HasOwner()) {
            int32_t id = object->GetID();
            SendMessageToBrain(GGraphMsg::kHelperObjectClosed, &id);
        }
        object->Message(GTempMsg::kAboutToBeDeleted, nullptr);
        RemoveFromList(object);
        delete object;
    }
    Invalidate();
}
