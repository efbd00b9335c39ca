// GUIHelperDataIntegral: the integral result box (type 44). It shows the area under one trace of
// its graph between the ends of its x range by the trapezoid rule, and keeps the polygon of that
// area, which the graph shades in the trace's colour.
#pragma once

#include <cstdint>
#include <vector>

#include "GSource/Core/GPopupMenuItem.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Graphs/GIntegralOptions.h"
#include "GSource/Graphs/GUIHelperData.h"

class GUIHelperDataIntegral : public GUIHelperData {
public:
    static constexpr int32_t kContextMenu = 1273;

    GUIHelperDataIntegral();
    explicit GUIHelperDataIntegral(GStdObject* source);
    GUIHelperDataIntegral(int32_t type, GStdObject* parent);
    ~GUIHelperDataIntegral() override;

    // The area polygon in data values: (first x, 0), the points in row order, (last x, 0);
    // empty with fewer than two points in range. Read in place: it holds every point.
    const GXYPoints& GetAreaPoints() const { return m_AreaPoints; }

    // ---- Options ----
    GIntegralOptions GetOptions() const;
    // Applies the values whose set flag is on; listeners hear one options change.
    void SetOptions(const GIntegralOptions& options);
    static GIntegralOptions GetDefaultOptions();
    // The integral options dialog on a copy of the record: true (record taken back) on OK.
    static bool RunOptionsDialog(GIntegralOptions* options);
    static std::vector<GPopupMenuItem> GetContextMenuItems();

    // ---- Overrides ----
    void Initialize() override;
    void CopyFrom(GStdObject* source) override;
    GStdObject* Clone() override { return CloneAs<GUIHelperDataIntegral>(); }
    void DebugTrace() override;
    // The PageHelperDataIntegral block around the range-box part.
    void WriteToXMBL(std::ostream& out) override;
    // The trapezoid sum over the points in range (in row order, so x running back subtracts)
    // and the two lines.
    void Compute() override;
    // Centred on the mean point of the area polygon.
    void PlaceNearData() override;
    bool OSInitialize() override { return true; }
    int32_t OSGetContextMenu(const GMouseEvent* event) override;

private:
    GXYPoints m_AreaPoints;
};
