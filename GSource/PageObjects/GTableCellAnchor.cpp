#include "GSource/PageObjects/GTableCellAnchor.h"

#include <algorithm>
#include <vector>

#include "GSource/Core/GRectOperations.h"
#include "GSource/PageObjects/GUITable.h"

namespace {

double AreaOf(GDoubleRect r)
{
    r.Normalize();
    return r.Width() * r.Height();
}

double OverlapArea(const GDoubleRect& a, const GDoubleRect& b)
{
    // Its edges cross when the two do not meet: no area then (Width and Height are unsigned).
    const GDoubleRect shared = GRectOperations::Intersection(a, b);
    const double width = shared.right - shared.left;
    const double height = shared.bottom - shared.top;
    return width > 0.0 && height > 0.0 ? width * height : 0.0;
}

// Lies over a part of the table: mostly on it, and smaller than it (a frame round the whole
// page is not over a part of anything).
bool LiesOverPartOf(GUIObject* object, GUITable* table)
{
    const double area = AreaOf(object->GetBounds());
    const double tableArea = AreaOf(table->GetBounds());
    return area > 0.0 && area < tableArea &&
           OverlapArea(object->GetBounds(), table->GetBounds()) >= area / 2.0;
}

}  // namespace

std::vector<GTableCellAnchor> GTableCellAnchor::CollectFor(const GUIObjectList& objects)
{
    std::vector<GTableCellAnchor> anchors;
    std::vector<GUITable*> tablesBehind;
    for (GUIObject* object : objects) {
        if (auto* table = dynamic_cast<GUITable*>(object)) {
            tablesBehind.push_back(table);
            continue;
        }
        // Result boxes follow their graph, and a graph with boxes takes them along.
        if (object->HasOwner() || !object->GetSubordinateObjects().empty())
            continue;
        // The front-most table it lies on is the one it was placed over.
        const auto table =
            std::find_if(tablesBehind.rbegin(), tablesBehind.rend(),
                         [object](GUITable* t) { return LiesOverPartOf(object, t); });
        if (table != tablesBehind.rend())
            anchors.push_back(GTableCellAnchor(object, *table));
    }
    return anchors;
}

GTableCellAnchor::GTableCellAnchor(GUIObject* object, GUITable* table)
    : m_pObject(object), m_pTable(table)
{
    GDoubleRect bounds = object->GetBounds();
    bounds.Normalize();
    m_ColumnID = table->GetColumnAtPoint(bounds.GetTopLeft());
    const GDoubleRect cell = ReferenceCell();
    m_Across = m_ColumnID != 0 && cell.Width() > 0.0 ? (bounds.left - cell.left) / cell.Width()
                                                     : bounds.left - cell.left;
    m_Down = bounds.top - cell.top;
}

GDoubleRect GTableCellAnchor::ReferenceCell() const
{
    GDoubleRect cell = m_pTable->GetCellRect(m_ColumnID, 0);
    if (m_ColumnID == 0) {
        const GDoubleRect table = m_pTable->GetBounds();
        cell.left = std::min(table.left, table.right);
        cell.right = cell.left;
    }
    return cell;
}

void GTableCellAnchor::PutBack(const GDoubleRect& area) const
{
    GDoubleRect bounds = m_pObject->GetBounds();
    bounds.Normalize();
    const GDoubleRect cell = ReferenceCell();
    const double left =
        m_ColumnID != 0 ? cell.left + m_Across * cell.Width() : cell.left + m_Across;
    const double top = cell.top + m_Down;
    bounds.Offset(left - bounds.left, top - bounds.top);
    GDoubleRect inside = area;
    inside.Normalize();
    m_pObject->SetBoundsChecked(bounds.MovedInside(inside));
    m_pObject->UpdateOSData(1);
}
