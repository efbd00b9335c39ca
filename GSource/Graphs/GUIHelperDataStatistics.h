// GUIHelperDataStatistics: the statistics result box (type 46). It summarises the y values of one
// trace of its graph over its x range: minimum and maximum with their x, mean, median, sample
// standard deviation and point count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GSource/Core/GPopupMenuItem.h"
#include "GSource/Graphs/GStatisticsOptions.h"
#include "GSource/Graphs/GUIHelperData.h"

class GColumn;

class GUIHelperDataStatistics : public GUIHelperData {
public:
    static constexpr int32_t kContextMenu = 1272;

    GUIHelperDataStatistics();
    explicit GUIHelperDataStatistics(GStdObject* source);
    GUIHelperDataStatistics(int32_t type, GStdObject* parent);
    ~GUIHelperDataStatistics() override;

    // ---- Options ----
    GStatisticsOptions GetOptions() const;
    // Applies the values whose set flag is on; listeners hear one options change.
    void SetOptions(const GStatisticsOptions& options);
    static GStatisticsOptions GetDefaultOptions();
    // The statistics options dialog on a copy of the record: true (record taken back) on OK.
    static bool RunOptionsDialog(GStatisticsOptions* options);
    static std::vector<GPopupMenuItem> GetContextMenuItems();

    // ---- Overrides ----
    void Initialize() override;
    void CopyFrom(GStdObject* source) override;
    GStdObject* Clone() override { return CloneAs<GUIHelperDataStatistics>(); }
    // The PageHelperDataStatistics block around the range-box part.
    void WriteToXMBL(std::ostream& out) override;
    // The summary of the points in range as four lines; no lines without a graph whose trace and
    // base are columns.
    void Compute() override;
    // Centred on the graph's selection, or on its axis limits.
    void PlaceNearData() override { PlaceCentredOnSelectionOrLimits(); }
    bool OSInitialize() override { return true; }
    int32_t OSGetContextMenu(const GMouseEvent* event) override;

private:
    // An x as the box shows it: the row's text on a text base, else the number.
    std::string XText(const GColumn* base, double x) const;
};
