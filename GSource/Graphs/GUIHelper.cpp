/*
 * Implements what the result boxes on a graph share: one font, a list of text lines, bounds that
 * follow the text, and a link to the owning object by ID. Change messages arrive in Message and
 * lead to the virtual RebuildContent, where a derived box works out its size; RebuildContent and
 * Layout do nothing at this level. The owner is looked up afresh at each use, and the placing
 * helpers ask it for the other boxes to keep clear of. Stream reading runs with broadcasting held
 * back by a counter, whose decrements and increments must pair.
 */
#include "GSource/Graphs/GUIHelper.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GAsyncQueue.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GFreePlaceFinder.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GMouseEvent.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Graphs/GUIGraph.h"
#include "GSource/PageObjects/GHitCode.h"

namespace {

constexpr const char* kSourceName = "GSource/GUIHelper";
constexpr double kEmptyMinimumWidth = 0.5;
constexpr double kEmptyMinimumHeight = 0.2;
constexpr int kLargestUnscaledSize = 12;
constexpr double kLargeSizeFactor = 0.9;

}  // namespace

GUIHelper::GUIHelper() = default;

GUIHelper::GUIHelper(int32_t type, GStdObject* parent) : GUIObject(type, parent) {}

GUIHelper::GUIHelper(GStdObject* source) : GUIObject(source) {}

// A virtual call from a destructor does not reach derived classes, so the qualified name states
// which OSDestroy runs. Cleanup that a derived box adds in its own override is not started from
// here.
GUIHelper::~GUIHelper() { GUIHelper::OSDestroy(); }

void GUIHelper::Initialize()
{
    m_TextLines.clear();
    // A new box starts broadcasting here, once its kind has set itself up.
    IncrementBroadcastingCounter();
}

// ---- Operations the boxes refine ----

void GUIHelper::SetTextColor(const GRGBColor& color) { m_Font.SetColor(color); }

void GUIHelper::Layout(void*) {}

void GUIHelper::RebuildContent(bool) {}

void GUIHelper::ResetBounds() { SetBounds(GDoubleRect()); }

// ---- Copying and undo ----

void GUIHelper::CopyFrom(GStdObject* source)
{
    if (!AssertCheck(source != nullptr, kSourceName, __LINE__))
        return;
    auto* box = dynamic_cast<GUIHelper*>(source);
    AssertCheck(box != nullptr, kSourceName, __LINE__);
    // The page-object part is copied even when the source is no result box; the font and lines
    // then stay as they were.
    GUIObject::CopyFrom(source);
    if (box == nullptr)
        return;
    m_Font = box->m_Font;
    m_TextLines = box->m_TextLines;
}

// ---- Geometry ----

GDoublePoint GUIHelper::GetMinimumSize()
{
    // Normalizes the stored bounds, not a copy, so asking for the minimum size can itself swap the
    // edges of m_Bounds.
    m_Bounds.Normalize();
    if (m_Bounds.IsEmpty())
        return {kEmptyMinimumWidth, kEmptyMinimumHeight};
    return {m_Bounds.Width(), m_Bounds.Height()};
}

void GUIHelper::SetBoundsChecked(GDoubleRect bounds)
{
    GUIObject::SetBoundsChecked(bounds);
    // False lets a derived box refit itself to its text without bringing its window half up to
    // date.
    RebuildContent(false);
}

// Relies on RebuildContent growing the box from its top-left corner, then shifts it back by half
// the growth. With left 2.0 and a width going from 1.0 to 1.4, the new left is 1.8 and the right
// edge 3.2, so the centre stays at 2.5.
void GUIHelper::OptionsChanged()
{
    const GDoubleRect before = m_Bounds;
    RebuildContent(true);
    const GDoubleRect after = m_Bounds;
    const double left = after.left - (after.Width() - before.Width()) / 2.0;
    const double top = after.top - (after.Height() - before.Height()) / 2.0;
    SetBounds(GDoubleRect(left, top, left + after.Width(), top + after.Height()));
    Invalidate();
}

int32_t GUIHelper::HitTest(const GMouseEvent* event)
{
    if (event == nullptr)
        return GHitCode::kOutside;
    const GRect r = GDrawing::ToScreenPixelRect(m_Bounds);
    const int32_t x = event->m_nX;
    const int32_t y = event->m_nY;
    // Tested before the frame because the close box lies inside it. For a box with right edge 100
    // and top 20, x from 92 to 100 and y from 20 to 28 count as the close box.
    const bool inCloseBox =
        x >= r.right - kCloseBoxSize && x <= r.right && y >= r.top && y <= r.top + kCloseBoxSize;
    if (inCloseBox)
        return GHitCode::kCloseBox;
    if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom)
        return GHitCode::kFrame;
    return GHitCode::kOutside;
}

// ---- Messages ----

int32_t GUIHelper::Message(int32_t message, void* data)
{
    switch (message) {
    case GCoreMsg::kObjectRestoredFromUndo:
    case GDataMsg::kColumnAttributesChanged:
    case GDataMsg::kObjectNameChanged:
    case GDataMsg::kDataObjectChangedData:
    case GQZMsg::kApplicationPreferencesChanged:
    case GGraphMsg::kGraphRangeChange:
    case GGraphMsg::kGraphChange:
    case GGraphMsg::kComputeNewHelperBounds:
    case GTempMsg::kObjectChanged:
    case GTempMsg::kObjectOptionsChanged: RebuildContent(true); return 0;
    case GGraphMsg::kRebuildHelperContent: Layout(data); return 0;
    case GTempMsg::kWriteToXMBLStream:  // data: the std::ostream to write the element to
        if (data != nullptr)
            WriteToXMBL(*static_cast<std::ostream*>(data));
        return 0;
    case GTempMsg::kAboutToBeDeleted:
        // The view repaints once the box is gone.
        PostAsyncMessage(GFixedObjectID::kBrain, GViewMsg::kRefresh);
        return 0;
    default: return GUIObject::Message(message, data);
    }
}

void GUIHelper::DebugTrace()
{
    GUIObject::DebugTrace();
    std::string text;
    for (const std::string& line : m_TextLines)
        text += "    " + line + "\n";
    WriteDebugTrace(text);
}

// ---- Stream ----

void GUIHelper::WriteToXMBL(std::ostream& out)
{
    GUIObject::WriteToXMBL(out);
    m_Font.WriteToXMBL(out);
}

bool GUIHelper::ReadElement(GFileIO& reader, int32_t tag)
{
    // Each path below has to reach the matching increment; an early return would leave the
    // broadcasting count one too low.
    DecrementBroadcastingCounter();
    bool handled = true;
    if (tag == GXMBLTag::kFont) {
        GFontSpec font;
        font.ReadFromStream(&reader);
        SetFont(font);
    } else {
        handled = GUIObject::ReadElement(reader, tag);
    }
    IncrementBroadcastingCounter();
    return handled;
}

// ---- Services ----

GUIObject* GUIHelper::GetOwner() const
{
    if (m_nSubordinateToID == 0)
        return nullptr;
    // No pointer to the owner is kept between calls. The cast gives null when the object found is
    // not a GUIObject.
    return dynamic_cast<GUIObject*>(GetDocumentObjectPtr(m_nSubordinateToID));
}

GUIGraph* GUIHelper::GetOwnerGraph() const { return dynamic_cast<GUIGraph*>(GetOwner()); }

GObjectRef GUIHelper::GetOwnerRef() const
{
    GUIObject* owner = GetOwner();
    return owner != nullptr ? owner->GetTypeAndID() : GObjectRef{0, 0};
}

GDoubleRect GUIHelper::ClearOfOtherBoxes(const GDoubleRect& r) const
{
    GUIObject* owner = GetOwner();
    if (owner == nullptr)
        return r;
    std::vector<GDoubleRect> others;
    for (GUIObject* other : owner->GetSubordinateObjects()) {
        // The box itself is left out, or its present place would count as taken.
        if (other != this)
            others.push_back(other->GetBounds());
    }
    return GFreePlaceFinder(owner->GetBounds(), std::move(others)).BestPlace(r);
}

void GUIHelper::MoveClearOfOtherBoxes()
{
    const GDoubleRect clear = ClearOfOtherBoxes(m_Bounds);
    if (clear != m_Bounds) {
        SetBounds(clear);
        UpdateOSData(2);
    }
    // Runs whether or not the box moved, so the offset also matches a box that was already clear.
    RecomputeSubordinateOffset();
}

int GUIHelper::GetDefaultTextSize(int pointSize)
{
    if (pointSize <= kLargestUnscaledSize)
        return pointSize;
    // The cut is towards zero: 14 gives 12.6 and so 12, while 13 gives 11, one less than an
    // unscaled 12.
    return static_cast<int>(pointSize * kLargeSizeFactor);
}

std::string GUIHelper::GetWidestValueText(const GColumn* column) const
{
    // Both ends in one pass over the cells, none copied: columns may hold millions.
    double range[2] = {0.0, 0.0};
    if (column == nullptr || !column->GetValueRange(range, false))
        return kSampleValueText;
    const int format = NumberFormatFromFlag(column->IsPrecisionDecimal());
    const std::string maxText = NumberToText(range[1], column->GetPrecision(), format);
    const std::string minText = NumberToText(range[0], column->GetPrecision(), format);
    // Compares measured widths, not values: a negative minimum with its sign can be wider than a
    // larger maximum. On equal widths the minimum's text is returned.
    return MeasureText(maxText).x > MeasureText(minText).x ? maxText : minText;
}
