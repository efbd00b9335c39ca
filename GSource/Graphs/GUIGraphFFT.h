// GUIGraphFFT: the page object that shows the frequency spectra of data columns (type 40). It
// is a histogram graph whose bulk source applies the math engine's FFT function to pairs of
// input columns (a base column of sample times and a data column), giving a frequency column
// and a magnitude column per pair in an FFT data set of its own. Every column given to the
// graph is paired with the column of its own data set that carries the graph's base column
// name. The bin axis of the histogram is the frequency axis here, its counts axis the
// magnitude axis.
//
// The operations are spread over GUIGraphFFT.cpp (object, source, columns, options, messages,
// stream) and GUIGraphFFT_OS.cpp (drawing, mouse, menu, options dialog).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GSource/Graphs/GFFTGraphOptions.h"
#include "GSource/Graphs/GFFTOSData.h"
#include "GSource/Graphs/GUIGraphHistogram.h"

class GUIGraphFFT : public GUIGraphHistogram {
public:
    static constexpr int32_t kContextMenu = 1053;

    GUIGraphFFT();
    explicit GUIGraphFFT(GStdObject* source);
    GUIGraphFFT(int32_t type, GStdObject* parent);
    ~GUIGraphFFT() override;

    // ---- Base-object and page-object operations ----
    void CopyFrom(GStdObject* source) override;
    GStdObject* Clone() override;
    // GTempMsg::kObjectDeleted rebuilds by pairs; everything else is the histogram's.
    int32_t Message(int32_t message, void* data) override;
    // 12 or 18 over the plot, 11 or 17 elsewhere, by whether the items can be dropped.
    int32_t GetDropCursor(int32_t x, int32_t y, bool canDrop) override;
    void WriteToXMBL(std::ostream& out) override;
    bool ReadElement(GFileIO& reader, int32_t tag) override;
    // An FFT graph has no part to edit in place.
    void OSBeginEdit(const std::string&) override {}
    void OSEndEdit(bool) override {}
    void OSKeyEvent(int32_t) override {}
    // The menu's identifier (1053); no menu is registered under it.
    int32_t OSGetContextMenu(const GMouseEvent* event) override;
    // GetContextMenuItems, whatever the point.
    std::vector<GPopupMenuItem> OSGetContextMenuItems(const GMouseEvent* event) override;
    // The options dialog on the selected FFT graphs, this one among them.
    void ValidateReferences() override;
    void OSDraw() override;
    void Initialize() override;

    // ---- The histogram's operations, answered for spectra ----
    // The frequency step of the first spectrum; 1.0 without one.
    double GetBaseStep() const override;
    std::string BuildColumnExpression() const override;
    void AddColumns(const std::vector<int32_t>& ids) override;
    void AddDefaultColumns() override;
    // The centre of the frequency step that holds x.
    double SnapToBin(double x) const override;
    GHistogramEditPart HitTestPart(int32_t, int32_t) const override { return kHistogramEditNone; }
    void CreateCalcColumnSource() override;
    // Each pair (base, data) makes one (frequency, magnitude) pair, coloured by its data column.
    int32_t FirstOutputOfInput(int32_t position) const override
    {
        return position % 2 == 1 ? position - 1 : -1;
    }

    // ---- Columns ----
    std::string GetBaseColumnName() const { return m_BaseColumnName; }
    void SetBaseColumnName(const std::string& name) { m_BaseColumnName = name; }
    bool GetShowPeakFrequency() const { return m_bShowPeakFrequency; }
    void SetShowPeakFrequency(bool show) { m_bShowPeakFrequency = show; }
    // Pairs each data column with its own data set's column of the base name and, for a live
    // graph, gives the pairs to a fresh source.
    void SetFFTColumns(const std::string& baseName, const std::vector<int32_t>& dataIDs);
    // The data columns of the source's pairs, in order.
    std::vector<int32_t> GetFFTColumnIDs() const;
    std::string MakeDefaultTitle() const;

    // ---- Options ----
    GFFTGraphOptions GetOptions() const;
    void SetOptions(GFFTGraphOptions options, bool initializing);
    // The options dialog's check at OK: 2 accepted; after No to the empty-base question 0, to
    // the empty-columns question 1 (the control to go back to).
    static int32_t ValidateOptions(const GFFTGraphOptions& options);
    // The options dialog on the record; true with the edited record on OK.
    static bool RunOptionsDialog(GFFTGraphOptions& options);

    // ---- Drawing ----
    // Whether the pixel lies in the plot the last drawing laid out.
    bool IsPointInPlot(int32_t x, int32_t y) const;
    // Menu 1053; its column sub-menu lists the graph's data columns.
    std::vector<GPopupMenuItem> GetContextMenuItems() const;

private:
    void InitializeFFT();
    void OnFFTObjectDeleted(int32_t id);
    void LayoutPlot(GFFTOSData* os);
    void DrawAxisLabels(GFFTOSData* os);
    void DrawPlotFrame(GFFTOSData* os);
    void DrawSpectrum(GFFTOSData* os);

    std::string m_BaseColumnName;
    bool m_bShowPeakFrequency = false;
};
