// GUIHelper: the abstract base of the result boxes that ride on a graph (the legend, the
// examine read-out and the range boxes). A box is a page object subordinate to its graph: it
// listens to the graph, moves with it and is deleted when the graph tags it. It shows a few lines
// of text in one font, sizes itself to that text, cannot be resized by handles and has a small
// close box in its top-right corner. The drawing pieces every box shares (frame, close box,
// selection outline, text measuring) are in GUIHelper_OS.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GFontSpec.h"
#include "GSource/Core/GObjectRef.h"
#include "GSource/PageObjects/GUIObject.h"

class GColumn;
class GUIGraph;

// Something a concrete box's window half keeps for itself in the box's window-side record.
class GHelperOSObject {
public:
    virtual ~GHelperOSObject() = default;
};

// The window-side record of a box: made by OSInitialize, freed by OSDestroy.
struct GHelperOSData {
    std::unique_ptr<GHelperOSObject> m_pObject;
    GFontSpec m_Font;
    int32_t m_nValue = 0;
};

class GUIHelper : public GUIObject {
public:
    // The sample number text read-out boxes are sized with before they show a value.
    static constexpr const char* kSampleValueText = "333.3333";
    // The side of the close box, in screen pixels.
    static constexpr int32_t kCloseBoxSize = 8;

    ~GUIHelper() override;

    // ---- Fields ----
    GFontSpec GetFont() const { return m_Font; }
    void SetFont(const GFontSpec& font) { m_Font = font; }
    std::string GetFontName() const { return m_Font.GetName(); }
    int GetFontSize() const { return m_Font.GetSize(); }
    std::vector<std::string> GetTextLines() const { return m_TextLines; }
    void SetTextLines(const std::vector<std::string>& lines) { m_TextLines = lines; }
    GRGBColor GetTextColor() const { return m_Font.GetColor(); }

    // ---- Operations the boxes refine ----
    virtual void SetTextColor(const GRGBColor& color);
    // The graph's GGraphMsg::kRebuildHelperContent with its data; nothing here.
    virtual void Layout(void* data);
    // Each box computes its lines and sizes itself; with update it also brings its window half
    // up to date.
    virtual void RebuildContent(bool update);
    // The all-zero rectangle here; the boxes place themselves next to their graph.
    virtual void ResetBounds();

    // ---- Page-object overrides ----
    // Each concrete box's constructors run its own Initialize once; the chain ends here and
    // switches the new box's broadcasting on (so the bases' constructors do not run it).
    void Initialize() override;
    // The page-object part, then the font and the text lines (another result box only).
    void CopyFrom(GStdObject* source) override;
    // Empty bounds: 0.5 by 0.2 inch; otherwise the current size, so a box never shrinks
    // through the page's resize rules.
    GDoublePoint GetMinimumSize() override;
    bool CanResize() override { return false; }
    void SetBoundsChecked(GDoubleRect bounds) override;
    // Keeps the box centred where it was while it takes its new size.
    void OptionsChanged() override;
    // 12 in the close box (edges included), 1 elsewhere in the box, else 0; no handles.
    int32_t HitTest(const GMouseEvent* event) override;
    int32_t Message(int32_t message, void* data) override;
    void DebugTrace() override;
    // The page-object part, then the Font element. The text lines are not stored.
    void WriteToXMBL(std::ostream& out) override;
    // Reads the Font element and the page-object part; listeners hear nothing while a box reads.
    bool ReadElement(GFileIO& reader, int32_t tag) override;

    // ---- Window half ----
    bool OSInitialize() override;
    void OSDestroy() override;
    // The selection shows as an outline inverted one pixel outside the box.
    void OSDrawSelectionHandles() override;
    int32_t OSGetContextMenu(const GMouseEvent* event) override;
    void OSUpdateFromOSData(int32_t what) override;

    // ---- Services for the boxes ----
    // The object the box is subordinate to, looked up in the document; null when none.
    GUIObject* GetOwner() const;
    // The owner when it is a graph.
    GUIGraph* GetOwnerGraph() const;
    // The owner's type and ID; (0, 0) without an owner.
    GObjectRef GetOwnerRef() const;
    // The nearest place to r inside the owner where the box covers none of the owner's other
    // boxes; r itself without an owner or where the owner has no such room.
    GDoubleRect ClearOfOtherBoxes(const GDoubleRect& r) const;
    // A new box moves there from where it was made, its offset from the owner kept from there.
    void MoveClearOfOtherBoxes();
    // The size (width, height) in inches of the text in the box font on the screen; (0, 0)
    // without a screen to measure on.
    GDoublePoint MeasureText(const std::string& text) const;
    // The point size boxes use for a font of the size: below 13 itself, else 90 % truncated.
    static int GetDefaultTextSize(int pointSize);
    // The wider of the column's largest and smallest valid numbers in its precision, for
    // sizing a read-out before it shows values; the sample text without valid numbers.
    std::string GetWidestValueText(const GColumn* column) const;
    static std::string GetSampleValueText() { return kSampleValueText; }
    // Background (unless transparent) and dark gray frame, on the current output.
    void OSDrawBox();
    // The close box: screen only, never when printing.
    void OSDrawCloseBox();

protected:
    GUIHelper();
    GUIHelper(int32_t type, GStdObject* parent);
    explicit GUIHelper(GStdObject* source);

    GHelperOSData* GetHelperOSData() const { return static_cast<GHelperOSData*>(m_pOSData); }

    GFontSpec m_Font;
    std::vector<std::string> m_TextLines;
};
