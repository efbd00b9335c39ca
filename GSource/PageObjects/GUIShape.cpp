/*
 * Keeps the edge and interior settings that rectangles and ovals share, and carries them between
 * the options record, copies and the document stream. A new shape takes fixed defaults and then
 * the style of the newest shape of its kind, both through SetOptions, which brackets the change
 * with BeginOptionsChange and EndOptionsChange. CopyFrom and ReadElement use the plain setters
 * instead. IsRectangle, answered by the derived class, decides the stream element, the number
 * format and which shapes may hand over their settings.
 */
#include "GSource/PageObjects/GUIShape.h"

#include <ostream>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GDialogRunner.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Drawing/GDrawing.h"

namespace {

constexpr const char* kSourceName = "GSource/GUIShape";
constexpr int kNamedWhite = 41;
constexpr int kNamedBlack = 46;

}  // namespace

GUIShape::GUIShape() = default;

GUIShape::GUIShape(int32_t type, GStdObject* parent) : GUIObject(type, parent) {}

GUIShape::GUIShape(GStdObject* source) : GUIObject(source) {}

GUIShape::~GUIShape()
{
    // Virtual calls made from this destructor still reach GUIShape's overrides; from the base
    // destructor they no longer would.
    DeactivateEdit(true);
    DeleteAllChildren();
}

// Calls the pure virtual IsRectangle, so it cannot run from GUIShape's own constructors, where the
// derived override is not yet in place.
void GUIShape::InitializeShape()
{
    SetOptions(GetDefaultOptions());
    GApplicationBrain* brain = GetApplicationBrain();
    GDocument* document = brain != nullptr ? brain->GetDocument() : nullptr;
    if (document != nullptr) {
        // An ID of 0 is taken as no such shape. The newest one found may be this shape itself,
        // hence the test against this below.
        const int32_t newest = document->GetMaxIDOfType(GetType());
        auto* shape =
            newest != 0 ? dynamic_cast<GUIShape*>(document->FindDescendantByID(newest)) : nullptr;
        if (shape != nullptr && shape != this && shape->IsRectangle() == IsRectangle())
            SetOptions(shape->GetOptions());
    }
    // Raised last, after the defaults and the borrowed style are in; ReadElement lowers the same
    // counter around its setters.
    IncrementBroadcastingCounter();
}

GOvalAndRectOptions GUIShape::GetOptions() const
{
    // The set flags stay at the record's own defaults. InitializeShape passes such a record on to
    // SetOptions, so it relies on those defaults being on.
    GOvalAndRectOptions options;
    options.rectangle = IsRectangle();
    options.thickness = m_nEdgeThickness;
    options.edgeColor = m_EdgeColor;
    options.contentColor = m_ContentColor;
    options.contentTransparent = m_bContentTransparent;
    return options;
}

void GUIShape::SetOptions(const GOvalAndRectOptions& options)
{
    BeginOptionsChange();
    if (options.thicknessSet)
        m_nEdgeThickness = options.thickness;
    if (options.edgeColorSet)
        m_EdgeColor = options.edgeColor;
    // One flag covers both values, so a transparent shape still stores its interior colour for
    // when it is made opaque.
    if (options.contentSet) {
        m_bContentTransparent = options.contentTransparent;
        m_ContentColor = options.contentColor;
    }
    EndOptionsChange();
}

GOvalAndRectOptions GUIShape::GetDefaultOptions() const
{
    GOvalAndRectOptions options;
    options.rectangle = IsRectangle();
    options.thickness = 3;
    options.edgeColor = GDrawing::GetNamedColor(kNamedBlack);
    options.contentColor = GDrawing::GetNamedColor(kNamedWhite);
    options.contentTransparent = true;
    return options;
}

bool GUIShape::RunOvalAndRectOptionsDialog(GOvalAndRectOptions* options)
{
    return RunDialogOnCopy(options, [](GOvalAndRectOptions& edited) {
        return GetDialogRunner().RunOvalAndRectOptionsDialog(&edited);
    });
}

// ---- Copying and undo ----

void GUIShape::CopyFrom(GStdObject* source)
{
    if (!AssertCheck(source != nullptr, kSourceName, __LINE__))
        return;
    GUIObject::CopyFrom(source);
    auto* shape = dynamic_cast<GUIShape*>(source);
    // A source that is no shape passes this check and returns quietly after the base copy; a shape
    // of the other kind fails the check.
    if (!AssertCheck(shape == nullptr || shape->IsRectangle() == IsRectangle(), kSourceName,
                     __LINE__) ||
        shape == nullptr)
        return;
    // These setters only assign, so copying announces no options change of its own here.
    SetEdgeThickness(shape->m_nEdgeThickness);
    SetEdgeColor(shape->m_EdgeColor);
    SetContentColor(shape->m_ContentColor);
    SetContentTransparent(shape->m_bContentTransparent);
}

GDoublePoint GUIShape::GetMinimumSize() { return {kShapeMinimumSize, kShapeMinimumSize}; }

// ---- Stream and dump ----

std::string GUIShape::NumberText(int32_t value) const
{
    // The value 3 becomes " 3 " for a rectangle and "3 " for an oval.
    return (IsRectangle() ? " " : "") + std::to_string(value) + " ";
}

void GUIShape::WriteToXMBL(std::ostream& out)
{
    if (!GetWriteOn())
        return;
    RequestWaitCursor();
    const int element = IsRectangle() ? GXMBLTag::kPageRectangle : GXMBLTag::kPageOval;
    GFileIO::WriteBeginTag(out, element, true);
    GUIObject::WriteToXMBL(out);
    GFileIO::WriteLeaf(out, GXMBLTag::kEdgeThickness, NumberText(m_nEdgeThickness));
    GFileIO::WriteLeaf(out, GXMBLTag::kEdgeColor, ColorToString(m_EdgeColor));
    GFileIO::WriteLeaf(out, GXMBLTag::kContentColor, ColorToString(m_ContentColor));
    // The bool converts to 1 or 0, and ReadElement takes 1 alone as transparent.
    GFileIO::WriteLeaf(out, GXMBLTag::kContentTransparent, NumberText(m_bContentTransparent));
    GFileIO::WriteEndTag(out, element, true);
}

bool GUIShape::ReadElement(GFileIO& reader, int32_t tag)
{
    // Other tags go to the base before the counter is touched, so the decrement and increment
    // below stay paired.
    switch (tag) {
    case GXMBLTag::kEdgeThickness:
    case GXMBLTag::kEdgeColor:
    case GXMBLTag::kContentColor:
    case GXMBLTag::kContentTransparent: break;
    default: return GUIObject::ReadElement(reader, tag);
    }
    DecrementBroadcastingCounter();
    const std::string text = reader.ReadContents();
    if (tag == GXMBLTag::kEdgeThickness)
        SetEdgeThickness(LeadingIntegerClamped(text));
    else if (tag == GXMBLTag::kEdgeColor)
        SetEdgeColor(StringToColor(text));
    else if (tag == GXMBLTag::kContentColor)
        SetContentColor(StringToColor(text));
    else
        SetContentTransparent(LeadingIntegerClamped(text) == 1);
    IncrementBroadcastingCounter();
    return true;
}

void GUIShape::DebugTrace()
{
    GUIObject::DebugTrace();
    WriteDebugTrace("    Edge Thickness: " + std::to_string(m_nEdgeThickness) +
                    " edgeColor: " + ColorToString(m_EdgeColor) + "\n" +
                    "    Interior Color: " + ColorToString(m_ContentColor) +
                    " is Interior Transparent: " + (m_bContentTransparent ? "true" : "false") +
                    "\n");
}
