// GUIHelperPointsTangent: the read-out box of a graph's examine, interpolate and tangent tools
// (type 47). Wherever the examine cursor goes, it lists the base column's x, every trace's value
// there (nearest data point or interpolated) with its error amount, and, with the tangent tool,
// every trace's slope, one line each in its own colour. It sizes itself for the widest texts it
// may have to show and tells the page's data tables which rows lie at the examined x.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GSource/Core/GPopupMenuItem.h"
#include "GSource/Core/GRGBColor.h"
#include "GSource/Graphs/GPointsTangentOptions.h"
#include "GSource/Graphs/GUIHelper.h"

class GColumn;
class GUIGraph;

class GUIHelperPointsTangent : public GUIHelper {
public:
    static constexpr int32_t kContextMenu = 1276;

    // An unfilled snapshot copy.
    GUIHelperPointsTangent();
    explicit GUIHelperPointsTangent(GStdObject* source);
    GUIHelperPointsTangent(int32_t type, GStdObject* parent);
    ~GUIHelperPointsTangent() override;

    std::vector<GRGBColor> GetLineColors() const { return m_LineColors; }

    // ---- Options ----
    GPointsTangentOptions GetOptions() const;
    // Applies the values whose set flag is on; listeners hear one options change.
    void SetOptions(const GPointsTangentOptions& options);
    static GPointsTangentOptions GetDefaultOptions();
    // The examine options dialog on a copy of the record: true (record taken back) on OK.
    static bool RunPointsTangentOptionsDialog(GPointsTangentOptions* options);

    // ---- The read-out ----
    // The lines and colours at the examined x, which the box keeps showing: its content is
    // rebuilt there.
    void ComputeLines(double x);
    // Tells the page's children (the tables mark them) the rows nearest x of every column
    // trace.
    void BroadcastExaminedValues(double x);
    bool OwnerShowsPoints() const;
    bool OwnerShowsTangent() const;
    // The entries of the box's context menu.
    static std::vector<GPopupMenuItem> GetContextMenuItems();

    // ---- Overrides ----
    void Initialize() override;
    void CopyFrom(GStdObject* source) override;
    int32_t Message(int32_t message, void* data) override;
    void DebugTrace() override;
    // The PageHelperPointsTangent block around the result-box part.
    void WriteToXMBL(std::ostream& out) override;
    // data: double* x.
    void Layout(void* data) override;
    // The box sized for the widest sample texts of every line; the top-left corner stays. With
    // update, the lines are first composed again at the x they show, for what the graph shows
    // now, and the box is repainted where it was and where it now is.
    void RebuildContent(bool update) override;
    // A quarter inch inside the owner's top-left corner, 1 by 0.25 inch.
    void ResetBounds() override;
    bool OSInitialize() override { return true; }
    int32_t OSGetContextMenu(const GMouseEvent* event) override;
    void OSDraw() override;

private:
    // One line and its colour.
    struct Line {
        std::string text;
        GRGBColor color;
    };
    // Lines of the examined values, or (sample) of the widest texts they may show.
    std::vector<Line> ComposeLines(double x, bool sample) const;
    void ComposeFunctionLines(GUIGraph* graph, double x, bool sample,
                              std::vector<Line>* lines) const;
    void ComposeColumnLines(GUIGraph* graph, double x, bool sample, std::vector<Line>* lines) const;
    // The first line: the base's label and x (the read-out of a text base names its row).
    std::string BaseLine(GUIGraph* graph, const GColumn* base, int row, double shownX,
                         bool sample) const;
    std::string TraceLine(GUIGraph* graph, const GColumn* trace, int row, double x,
                          bool sample) const;
    // A box without lines (one just read) shows the read-out at its graph's examine position.
    void ShowReadOutIfEmpty();
    // Turns examine and tangent off on the owner, with the marks they left on the screen.
    void SwitchOwnerToolsOff();

    std::vector<GRGBColor> m_LineColors;
    // The x the lines were last composed at; none before the cursor first moved.
    bool m_bShowsReadOut = false;
    double m_dReadOutX = 0.0;
};
