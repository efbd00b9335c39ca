// GUIShape: what rectangles and ovals share. Both are a shape filling the object's bounds with
// an edge of a chosen thickness (points) and colour and an interior of a chosen colour or none.
// The kinds differ only in their type, drawing call, context menu and the blanks around two
// numbers of their stream elements.
#pragma once

#include <cstdint>
#include <string>

#include "GSource/PageObjects/GOvalAndRectOptions.h"
#include "GSource/PageObjects/GUIObject.h"

class GUIShape : public GUIObject {
public:
    // The smallest width and height of a shape, in inches.
    static constexpr double kShapeMinimumSize = 0.33;

    ~GUIShape() override;

    // The base part; a shape's own fields only from a shape of the same kind.
    void CopyFrom(GStdObject* source) override;
    void DebugTrace() override;
    bool OSInitialize() override { return true; }
    void WriteToXMBL(std::ostream& out) override;
    bool ReadElement(GFileIO& reader, int32_t tag) override;
    GDoublePoint GetMinimumSize() override;
    bool IsBackgroundTransparent() const override { return m_bContentTransparent; }
    // The outer half of the edge, which the pen draws centred on the bounds, and a pixel for
    // its rounding.
    int32_t GetEdgeOverflow() const override;
    // The base hit test, and the outer half of the edge as the frame: a click on the drawn edge
    // is the shape's, not that of an object beneath it.
    int32_t HitTest(const GMouseEvent* event) override;
    void OSDraw() override;

    int32_t GetEdgeThickness() const { return m_nEdgeThickness; }
    void SetEdgeThickness(int32_t points) { m_nEdgeThickness = points; }
    GRGBColor GetEdgeColor() const { return m_EdgeColor; }
    void SetEdgeColor(const GRGBColor& color) { m_EdgeColor = color; }
    GRGBColor GetContentColor() const { return m_ContentColor; }
    void SetContentColor(const GRGBColor& color) { m_ContentColor = color; }
    bool IsContentTransparent() const { return m_bContentTransparent; }
    void SetContentTransparent(bool transparent) { m_bContentTransparent = transparent; }

    GOvalAndRectOptions GetOptions() const;
    // Applies the values whose set flag is on; listeners hear one options change.
    void SetOptions(const GOvalAndRectOptions& options);
    GOvalAndRectOptions GetDefaultOptions() const;

    // The shape options dialog on a copy of the record: true (record taken back) on OK.
    static bool RunOvalAndRectOptionsDialog(GOvalAndRectOptions* options);
    virtual bool IsRectangle() const = 0;

protected:
    GUIShape();
    GUIShape(int32_t type, GStdObject* parent);
    explicit GUIShape(GStdObject* source);
    // Run by each kind's constructors, once the kind is known: defaults, then the style of the newest shape of the same kind in the document.
    void InitializeShape();

private:
    // The rectangle writes a blank before the number as well; the oval only after it.
    std::string NumberText(int32_t value) const;
    void StrokeShape(Platform::Canvas* dc, const Platform::CanvasRect& r);
    // Whether the screen pixel lies inside the shape grown by its edge overflow.
    bool IsWithinOuterEdge(int32_t x, int32_t y) const;

    int32_t m_nEdgeThickness = 3;
    GRGBColor m_EdgeColor;
    GRGBColor m_ContentColor;
    bool m_bContentTransparent = true;
};
