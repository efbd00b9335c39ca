// GUIGraphHistogram: the page object that shows histograms of data columns as bars. It counts
// nothing itself: it owns a bulk-histogram calculated-column source whose expression applies
// the math engine's histogram function to every input column, giving a bins column and a
// counts column per input in a hidden histogram data set. Its traces are those (bins, counts)
// pairs, one run of bars each.
//
// The operations are spread over several files: GUIGraphHistogram.cpp (object, source,
// messages, copying, stream), GUIGraphHistogramScale.cpp (axes, scaling, options record),
// GUIGraphHistogram_OS.cpp (drawing) and GUIGraphHistogramEdit.cpp (in-place editing, mouse,
// keys, menu, options sheet). The FFT graph derives from it.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "GSource/Core/GInPlaceEditorClient.h"
#include "GSource/Core/GObjectRef.h"
#include "GSource/Core/GPopupMenuItem.h"
#include "GSource/Core/GRGBColor.h"
#include "GSource/Graphs/GHistogramEditPart.h"
#include "GSource/Graphs/GHistogramGraphOptions.h"
#include "GSource/Graphs/GUIGraph.h"
#include "GSource/Math/GHistogramBins.h"

class GColumn;
class GData;
class GDataSet;
struct GHistogramOSData;

// The scaling of one histogram axis; Autoscale also takes 3, each axis by its own mode.
enum GHistogramAutoscaleMode : int32_t {
    kHistogramAutoscale = 0,
    kHistogramAutoscaleFrom0 = 1,
    kHistogramManual = 2,
};

class GUIGraphHistogram : public GUIGraph, public GInPlaceEditorClient {
public:
    static constexpr int32_t kContextMenu = 1054;

    GUIGraphHistogram();
    explicit GUIGraphHistogram(GStdObject* source);
    GUIGraphHistogram(int32_t type, GStdObject* parent);
    ~GUIGraphHistogram() override;

    // ---- Base-object and page-object operations ----
    void CopyFrom(GStdObject* source) override;
    GStdObject* Clone() override;
    int32_t CopyDataFrom(GStdObject* snapshot) override;
    // See the message list in GUIGraphHistogram.cpp.
    int32_t Message(int32_t message, void* data) override;
    bool IsEnabledForMessage(int32_t message) override;
    void DebugTrace() override;
    // Answers whether columns were added.
    bool Drop(int32_t dropKind, void* items, int32_t x, int32_t y) override;
    int32_t GetDropCursor(int32_t x, int32_t y, bool canDrop) override;
    bool OSInitialize() override;
    void WriteToXMBL(std::ostream& out) override;
    bool ReadElement(GFileIO& reader, int32_t tag) override;
    bool IsDeletedOnClearAllData() override { return true; }
    int32_t GetCursorType(int32_t code, const GMouseEvent* event) override;
    void OSBeginEdit(const std::string& initialText) override;
    void OSEndEdit(bool keep) override;
    int32_t OSMouse(int32_t message, GMouseEvent* event) override;
    void OSKeyEvent(int32_t key) override;
    // The menu's identifier (1054); its entries are GetContextMenuItems.
    int32_t OSGetContextMenu(const GMouseEvent* event) override;
    void OSUpdateOSData(int32_t) override {}
    void OSUpdateFromOSData(int32_t) override {}
    // The options sheet on the selected histogram graphs, this one among them.
    void EditOptions(int32_t x, int32_t y) override;
    void OptionsChanged() override;
    void ValidateReferences() override;
    void OSDraw() override;
    void OSDestroy() override;
    void Initialize() override;

    // ---- Graph operations ----
    int32_t GetBaseColumnID() const override;
    std::vector<GTracePair> GetTraces() const override;
    double GetExamineX() const override { return m_ExamineMarkerPos; }
    double GetXUnitsPerPixel() const override { return m_BinUnitsPerPixel; }
    using GUIGraph::PixelToValue;
    using GUIGraph::ValueToPixel;
    // x is an offset from the plot's left edge.
    GPoint ValueToPixel(double x, double y, bool refresh) override;
    GDoublePoint PixelToValue(int32_t px, int32_t py, bool refresh) override;
    void Autoscale(int32_t mode) override;
    int32_t GetNonPageRefs(GNonPageRefsRequest* request) override;
    void NotifyGraphChanged(int32_t message, void* data, bool autoscale) override;
    void OSDrawExamineMarker(double x, bool interpolate) override;

    // ---- Operations the FFT graph overrides ----
    virtual double GetBaseStep() const { return m_BinSize; }
    virtual std::string BuildColumnExpression() const;
    virtual bool CanAddColumns(int32_t dropKind, void* items);
    virtual void AddColumns(const std::vector<int32_t>& ids);
    virtual void AddDefaultColumns();
    // The centre of the bin that holds x.
    virtual double SnapToBin(double x) const;
    virtual GHistogramEditPart HitTestPart(int32_t x, int32_t y) const;
    virtual void CreateCalcColumnSource();
    // The position among the outputs of the first of the two columns made from the input at
    // that position among the inputs; -1 when the input colours no output.
    virtual int32_t FirstOutputOfInput(int32_t position) const { return 2 * position; }

    // ---- Source and columns ----
    void SetBinning(double binSize, double binStart);
    double GetBinStart() const { return m_BinStart; }
    int32_t GetSourceID() const { return m_nSourceID; }
    int32_t GetOutputDataSetID() const;
    std::vector<int32_t> GetInputIDs() const;
    bool HasInput(int32_t id) const;
    bool AddInputColumn(int32_t id);
    void SetInputColumns(const std::vector<int32_t>& ids);
    void ApplyColumnColor(GData* column);
    int32_t GetColumnCount() const;
    std::string MakeDefaultTitle() const;
    void AddExamineHelper();
    void RemoveExamineHelper();
    bool GetStackColumns() const { return m_bStackColumns; }

    // ---- Axes and scaling ----
    void UpdateTicks();
    void UpdateScale();
    int32_t BinValueToPixelOffset(double value, int32_t left, int32_t right) const;
    int32_t BinValueToPixel(double value) const;
    int32_t CountValueToPixel(double value) const;
    double PixelToBinValue(int32_t px) const;
    double PixelToCountValue(int32_t py) const;
    int32_t GetVisibleBinCount() const;
    std::string GetBinMinText() const;
    std::string GetBinMaxText() const;
    std::string GetCountsMinText() const;
    std::string GetCountsMaxText() const;
    // Left (bin min), top (counts max), right (bin max), bottom (counts min).
    GDoubleRect GetAxisLimits() const override;
    int32_t GetBinAxisScaling() const { return m_nBinAxisScaling; }
    int32_t GetCountsAxisScaling() const { return m_nCountsAxisScaling; }
    const std::vector<double>& GetBinTicks() const { return m_BinTicks; }
    const std::vector<double>& GetCountsTicks() const { return m_CountsTicks; }
    double GetMaxStackedCount() const;

    // ---- Options ----
    GHistogramGraphOptions GetOptions() const;
    void SetOptions(GHistogramGraphOptions options, bool initializing);
    // Whether the graph can count with a bin size (GHistogramBins::IsUsableSize). It takes no
    // other from a file, and writes no other.
    static bool IsUsableBinSize(double size) { return GHistogramBins::IsUsableSize(size); }
    // Whether the graph's source can be defined with the bins: the probe that counts its
    // outputs (GCalcColumnSource::kProbeValues) stays within the bin limit. Bins beyond it are
    // refused without any column.
    static bool BinsCanBeDefined(double size, double start);
    // The message that refuses the bin size and start for this graph's columns (not usable,
    // or more bins over a column than a histogram counts); 0 when the bins can be counted.
    int32_t RefusalOfBinning(double size, double start) const;
    // 0 bad bin size, 1 bad bin start, 2 no columns and the user stopped, 3 accepted.
    static int32_t ValidateOptions(const GHistogramGraphOptions& options);
    // The options sheet on the record; true with the edited record on OK.
    static bool RunOptionsSheet(GHistogramGraphOptions& options);

    // ---- Drawing and editing ----
    GHistogramOSData* GetOSRecord() const;
    int32_t GetBarWidth(int32_t plotWidth) const;
    int32_t GetBinPixelWidth() const;
    std::string GetBinAxisLabelText() const;
    int CountTextCellsOfInputs() const;
    static std::vector<GPopupMenuItem> GetContextMenuItems();

    // ---- Editor reports ----
    void OnEditorKey(int32_t virtualKey) override { OSKeyEvent(virtualKey); }

protected:
    // The histogram elements shared with the FFT graph, without the enclosing element.
    void WriteHistogramElements(std::ostream& out);
    bool ReadHistogramElement(GFileIO& reader, int32_t tag);
    // The re-entry guard, deletion of the old source and output data set, a new source from
    // the source server's request (named after the title), the expression, not editable, the
    // graph as listener, configured.
    void CreateBulkSource(int32_t request);
    // Whether losing the object touches the graph: an input, the source, an output, or any
    // object once the source is gone.
    bool DependsOnObject(int32_t id) const;
    // A fresh source (and output data set) holding the inputs.
    void RebuildSourceWith(const std::vector<int32_t>& ids);
    // Makes the graph a listener of every output column, so that it rescales whenever its
    // source computes them again.
    void ListenToOutputs();
    // Makes every output column read-only, as the source makes them.
    void ProtectOutputs();
    // Gives the source the graph's own expression again when it holds another one (a file
    // damaged there), and has it compute the outputs from it.
    void RestoreSourceExpression();
    // Once a document has been read: the source computes with the graph's own expression, the
    // inputs are known, the graph listens to the outputs and is scaled to them.
    void FollowSourceOnceRead();
    GDataSet* GetOutputDataSet() const;
    // The (bins, counts) column pairs of the histogram data set; empty for an odd count.
    std::vector<std::pair<GColumn*, GColumn*>> GetOutputPairs() const;
    // The axis titles as the histogram places them: the bin title centred under the plot, the
    // counts title upward beside it. Needs the record's canvas, plot, bounds and text height.
    void DrawAxisTitles(GHistogramOSData* os, const std::string& binTitle,
                        const std::string& countsTitle);
    // Grid lines, marks and labels of both axes; records the limit labels' rectangles.
    void DrawAxes(GHistogramOSData* os);

    int32_t m_nMajorTickStyle = 0;
    GRGBColor m_MajorTickColor;
    int32_t m_nMinorTickStyle = 0;
    GRGBColor m_MinorTickColor;
    int32_t m_nBinMinorCount = -1;
    int32_t m_nCountsMinorCount = -1;
    std::vector<double> m_BinTicks;
    std::vector<double> m_CountsTicks;
    double m_BinSize = 1.0;
    double m_BinStart = 0.5;
    bool m_bStackColumns = false;
    int32_t m_nSourceID = 0;
    int32_t m_nBinAxisScaling = kHistogramAutoscale;
    double m_BinAxisMin = 0.0;
    double m_BinAxisMax = 100.0;
    std::string m_BinLabel;
    int32_t m_nCountsAxisScaling = kHistogramAutoscaleFrom0;
    double m_CountsAxisMin = 0.0;
    double m_CountsAxisMax = 100.0;
    std::string m_CountsLabel;
    double m_BinUnitsPerPixel = 0.0;
    double m_CountUnitsPerPixel = 0.0;
    bool m_bCreatingSource = false;
    bool m_bUndoing = false;
    // The inputs as last given to the source, so that losing one rebuilds with the others.
    std::vector<int32_t> m_InputIDs;
    // Set by kAboutToBeDeleted: the graph is going and rebuilds nothing.
    bool m_bBeingDeleted = false;

private:
    void InitializeHistogram();
    void OnObjectDeletedNotice(int32_t id);
    void AddNewDataObjects(const std::vector<int32_t>* ids);
    void DeleteSourceAndDataSet();
    // Size and start back from the source's expression once references are valid again.
    void RecoverBinningFromSource();
    // Each pair's start row for the bin-axis min; false when a bins column has no value.
    bool GetStartRows(const std::vector<std::pair<GColumn*, GColumn*>>& pairs,
                      std::vector<double>* rows) const;
    double GetMinBinValue() const;
    double GetMaxBinValue() const;
    double GetMinCount() const;
    double GetMaxCount() const;
    void EndEditWithKey(bool keep);
    // A typed bin size that cannot be used is refused with the reason while the editor stays
    // open on it for a correction (true); false for any other text and part.
    bool RefuseTypedBinSize();
    bool ApplyEditedLimit(int32_t part, double value);
    void OpenEditor();
    void LayoutPlot(GHistogramOSData* os);
    void DrawAxisLabels(GHistogramOSData* os);
    void DrawPlotFrame(GHistogramOSData* os);
    void DrawBars(GHistogramOSData* os);
};
