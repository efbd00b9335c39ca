/*
 * Draws a list row from a filled-in Row record, in layers: background, focus frame, then the parts
 * of a data set or a data object. The rectangles come from CWinDBListLayout, with the row's own
 * rectangle and check mode, so what is drawn lies where the layout's hit test looks for it.
 * DrawRow sets the colours and a dark gray pen that the part methods rely on; they switch to
 * another pen only within a scope. Tree lines are drawn row by row and join up because every row
 * finds the same x for them.
 */
#include "WSource/Shell/CWinDBListPainter.h"

#include "GSource/Drawing/GColorConversion.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Drawing/GDrawingUtilities.h"
#include "GSource/Drawing/stSetPen.h"
#include "GSource/Graphs/GUIGraph.h"

namespace {

using Rect = CWinDBListLayout::Rect;

constexpr Platform::COLORREF kFocusFrameColor = Platform::MakeCOLORREF(255, 0, 0);
constexpr int32_t kMarkerSize = 11;

Platform::CanvasRect ToCanvasRect(const Rect& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

Platform::CanvasPen OnePixelPen(Platform::COLORREF color)
{
    return Platform::CanvasPen{Platform::PS_SOLID, 1, color};
}

void Line(Platform::Canvas* dc, int x1, int y1, int x2, int y2)
{
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

// A one-pixel frame just inside the rectangle.
void Frame(Platform::Canvas* dc, const Rect& r, Platform::COLORREF color)
{
    // The right and bottom edges are exclusive, hence the - 1: in {0, 0, 200, 16} the last line is
    // y 15 and the last column x 199.
    dc->FillSolidRect({r.left, r.top, r.right, r.top + 1}, color);
    dc->FillSolidRect({r.left, r.bottom - 1, r.right, r.bottom}, color);
    dc->FillSolidRect({r.left, r.top, r.left + 1, r.bottom}, color);
    dc->FillSolidRect({r.right - 1, r.top, r.right, r.bottom}, color);
}

}  // namespace

void CWinDBListPainter::DrawRow(Platform::Canvas* dc, const Row& row)
{
    // Both colours are saved because a selected row changes them, and the next unselected row is
    // filled with the canvas's background colour.
    const Platform::COLORREF oldText = dc->GetTextColor();
    const Platform::COLORREF oldBackground = dc->GetBkColor();
    if (row.m_bSelected) {
        dc->SetTextColor(Platform::GetHighlightTextColor());
        dc->SetBkColor(Platform::GetHighlightColor());
        dc->FillSolidRect(ToCanvasRect(row.m_Rect), Platform::GetHighlightColor());
    } else {
        dc->FillSolidRect(ToCanvasRect(row.m_Rect), dc->GetBkColor());
    }
    // The frame has to follow the fill, which would otherwise cover it.
    if (row.m_bFocused)
        Frame(dc, row.m_Rect, kFocusFrameColor);
    {
        // This pen outlines the expander and check boxes. The inner scope ends its use before the
        // colours are put back.
        const stSetPen outline(dc,
                               OnePixelPen(NamedColorToCOLORREF(GDrawing::kNamedColorDarkGray)));
        if (row.m_bDataSet)
            DrawDataSetParts(dc, row);
        else
            DrawDataObjectParts(dc, row);
    }
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBackground);
}

void CWinDBListPainter::DrawName(Platform::Canvas* dc, const Row& row, const Rect& area)
{
    Platform::CanvasRect text = ToCanvasRect(area);
    dc->DrawText(row.m_Name, text,
                 Platform::DT_VCENTER | Platform::DT_SINGLELINE | Platform::DT_NOPREFIX);
}

void CWinDBListPainter::DrawDataSetParts(Platform::Canvas* dc, const Row& row)
{
    const CWinDBListLayout::DataSetRow layout =
        CWinDBListLayout::LayOutDataSetRow(row.m_Rect, row.m_nCheckMode);
    DrawName(dc, row, layout.m_Name);
    const Rect& box = layout.m_ExpanderBox;
    dc->Rectangle(ToCanvasRect(box));
    // For a 16-pixel row at the origin the box is {5, 3, 14, 12}, so the centre is (9, 7) and the
    // minus runs from x 7 to 12.
    const int mx = (box.left + box.right) / 2;
    const int my = (box.top + box.bottom) / 2;
    {
        const stSetPen black(dc, OnePixelPen(NamedColorToCOLORREF(GDrawing::kNamedColorBlack)));
        Line(dc, box.left + 2, my, box.right - 2, my);
        // The upright stroke turns the minus into a plus, the sign of a collapsed set.
        if (!row.m_bExpanded)
            Line(dc, mx, box.top + 2, mx, box.bottom - 2);
    }
    // Starts the tree line under the box and takes it to the row's bottom edge, where the first
    // data object's row picks it up at the same x.
    if (row.m_bExpanded)
        DrawDottedLine(dc, mx, box.bottom, mx, row.m_Rect.bottom,
                       NamedColorToCOLORREF(GDrawing::kNamedColorDarkGray));
    if (row.m_nCheckMode == 1 || row.m_nCheckMode == 3)
        DrawCheckBox(dc, layout.m_CheckBox, row.m_bChecked);
}

void CWinDBListPainter::DrawDataObjectParts(Platform::Canvas* dc, const Row& row)
{
    const CWinDBListLayout::DataObjectRow layout =
        CWinDBListLayout::LayOutDataObjectRow(row.m_Rect, row.m_nCheckMode);
    DrawName(dc, row, layout.m_Name);
    // The tree lines hang from the middle of the data-set row's expander box.
    const Rect& box =
        CWinDBListLayout::LayOutDataSetRow(row.m_Rect, row.m_nCheckMode).m_ExpanderBox;
    // The check mode does not move the expander box, so this x matches the data-set row above in
    // every mode.
    const int mx = (box.left + box.right) / 2;
    const Rect& indent = layout.m_Indent;
    const int mi = (indent.top + indent.bottom) / 2;
    const Platform::COLORREF gray = NamedColorToCOLORREF(GDrawing::kNamedColorDarkGray);
    DrawDottedLine(dc, mx, indent.top, mx, mi, gray);
    DrawDottedLine(dc, mx, mi, indent.right, mi, gray);
    // Without a following data object the upright line stops at the middle, which makes the corner
    // that closes the branch.
    if (row.m_bDataObjectFollows)
        DrawDottedLine(dc, mx, mi, mx, indent.bottom, gray);
    if (row.m_nCheckMode == 2 || row.m_nCheckMode == 3)
        DrawCheckBox(dc, layout.m_CheckBox, row.m_bChecked);
    // Objects other than columns end here; their swatch area stays blank.
    if (!row.m_bColumn)
        return;
    const Rect& swatch = layout.m_Swatch;
    const int sy = (swatch.top + swatch.bottom) / 2;
    {
        // The line keeps 2 pixels clear at each end: a swatch from 168 to 200 gets a line from 170
        // to 198, with the marker centred at 184.
        const stSetPen colored(dc, OnePixelPen(row.m_Color));
        Line(dc, swatch.left + 2, sy, swatch.right - 2, sy);
    }
    GUIGraph::OSDrawPointSymbol(dc, (swatch.left + swatch.right) / 2, sy, row.m_nMarkerStyle,
                                COLORREFToColor(row.m_Color), kMarkerSize);
}

void CWinDBListPainter::DrawCheckBox(Platform::Canvas* dc, const Rect& box, bool ticked)
{
    dc->Rectangle(ToCanvasRect(box));
    if (!ticked)
        return;
    const stSetPen black(dc, OnePixelPen(NamedColorToCOLORREF(GDrawing::kNamedColorBlack)));
    const int bx = box.left;
    const int by = box.top;
    // The mark is drawn twice, the second time one pixel higher, to thicken it. Its offsets are
    // fixed and do not grow with the box; they reach 11 pixels in, which fits the 14-pixel box of
    // the lowest row.
    dc->Polyline({{bx + 3, by + 8}, {bx + 6, by + 11}, {bx + 11, by + 3}});
    dc->Polyline({{bx + 3, by + 7}, {bx + 6, by + 10}, {bx + 10, by + 2}});
}
