// GUIHelperLegend: the result box that explains a graph's traces (type 43). One line per column
// trace (its qualified name, a line sample and, when the graph shows point protectors, a symbol
// sample in the trace's colour), then one per function model; on an FFT graph showing peak
// frequencies each column trace has a second line with its peak's frequency range. The box
// sizes itself to its widest line, keeping its top-right corner; its lines follow the graph's
// traces at every drawing.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "GSource/Core/GPopupMenuItem.h"
#include "GSource/Graphs/GLegendEntry.h"
#include "GSource/Graphs/GLegendOptions.h"
#include "GSource/Graphs/GUIHelper.h"

class GColumn;
class GUIGraph;

class GUIHelperLegend : public GUIHelper {
public:
    static constexpr int32_t kContextMenu = 1182;

    // An unfilled snapshot copy.
    GUIHelperLegend();
    explicit GUIHelperLegend(GStdObject* source);
    GUIHelperLegend(int32_t type, GStdObject* parent);
    ~GUIHelperLegend() override;

    std::vector<GLegendEntry> GetEntries() const { return m_Entries; }
    void SetEntries(const std::vector<GLegendEntry>& entries) { m_Entries = entries; }

    // ---- Options ----
    GLegendOptions GetOptions() const;
    // Applies the values whose set flag is on; listeners hear one options change.
    void SetOptions(const GLegendOptions& options);
    static GLegendOptions GetDefaultOptions();
    // The legend options dialog on a copy of the record: true (record taken back) on OK.
    static bool RunLegendOptionsDialog(GLegendOptions* options);

    // ---- Content ----
    // The owner graph's distinct column traces, then its distinct function models.
    std::vector<int32_t> GetLegendObjects() const;
    // Whether the owner is an FFT graph showing peak frequencies.
    bool ShowsPeak() const;
    // The frequencies around the column's largest value: of the rows before and at it, in the
    // first other column of its data set; 0 where there is none.
    static std::pair<double, double> GetPeakValues(const GColumn* column);
    // The entries of the box's context menu.
    static std::vector<GPopupMenuItem> GetContextMenuItems();

    // ---- Overrides ----
    void Initialize() override;
    void CopyFrom(GStdObject* source) override;
    int32_t Message(int32_t message, void* data) override;
    // The PageHelperLegend block around the result-box part.
    void WriteToXMBL(std::ostream& out) override;
    // The lines and entries from the owner's traces.
    void Layout(void* data) override;
    // Sized to the widest and tallest line plus the sample column; the top-right corner stays.
    void RebuildContent(bool update) override;
    // An empty rectangle a quarter inch inside the owner's top-right corner.
    void ResetBounds() override;
    bool OSInitialize() override { return true; }
    int32_t OSGetContextMenu(const GMouseEvent* event) override;
    void OSDraw() override;

private:
    std::vector<std::pair<std::string, GLegendEntry>> ComposeLines() const;

    std::vector<GLegendEntry> m_Entries;
};
