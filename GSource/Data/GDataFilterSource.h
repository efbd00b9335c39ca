// GDataFilterSource: the data source that computes output columns from input data objects.
// What is computed from what is a list of data pipes: each names its inputs, the output
// columns computed from them and the data set that holds those outputs. An owned pipe fitter
// decides how many outputs a pipe needs, makes or removes them and names them; the computing
// itself belongs to the subclass (the calculated-column source).
//
// Filter mode 1 (the default): the pipes are supplied whole; deleting an input deletes every
// pipe that uses it with its outputs, deleting an output its pipe, and a source left without
// pipes goes, so that no source names an object that is gone. Filter mode 0: one pipe whose
// inputs are added one by one and listened to; its outputs live in the source's own output data
// set, which goes when an input is deleted or the live source is destroyed (histogram and FFT
// graphs).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GIDRemapPair.h"
#include "GSource/Data/GDataPipe.h"
#include "GSource/Data/GDataPipeFitter.h"
#include "GSource/Data/GDataSource.h"

class GColumn;

class GDataFilterSource : public GDataSource {
public:
    static constexpr int32_t kSingleListenedPipe = 0;
    static constexpr int32_t kWholePipes = 1;

    // No pipes, mode 1, no output data set and no fitter: the subclass installs its own.
    GDataFilterSource();
    // The other source's filter mode and pipes, no output data set, a new base fitter.
    explicit GDataFilterSource(GStdObject* source);
    // No pipes, mode 1, no output data set, a new base fitter.
    GDataFilterSource(int32_t type, GStdObject* parent);
    // A live, broadcasting source in mode 0 takes its output data set with it.
    ~GDataFilterSource() override;

    // The base part, the filter mode, a fitter of the other's kind and a copy of its pipes; the
    // output data set stays.
    void CopyFrom(GStdObject* source) override;
    bool IsCloneable() override;
    int32_t Message(int32_t message, void* data) override;
    void DebugTrace() override;
    // The filter elements after the base elements; the subclass writes its element around them.
    void WriteToXMBL(std::ostream& out) override;
    bool ReadElement(GFileIO& reader, int32_t tag) override;
    // Sends the message to every output of every pipe.
    int32_t SendToOutputs(int32_t message, void* data) override;
    // With data FilterData, without FilterAllData; false when that answers -1.
    bool GenerateData(void* data) override;

    // ---- Pipes ----
    // The fitter's set-up for a pipe without outputs, its refit for one with outputs; then
    // the outputs' display is decided (DecidePipeDisplay).
    virtual bool FitPipe(GDataPipe* pipe);
    // The one place that decides how computed outputs show, called after every command that
    // makes outputs or changes what they hold (fitting, a definition or its options, new
    // bins): each output whose values call for a display (the fitter's ComputedDisplay) takes
    // it, unless the user chose the column's display; the others keep theirs. A column whose
    // display changed announces GDataMsg::kColumnAttributesChanged.
    void DecideOutputDisplay();
    // The same for one pipe while it is fitted, announcing nothing, as its labelling does. No
    // view is left showing the display from before: the decision reads only the expression and
    // the output's place, so it changes mostly outputs the fit has just made, and every command
    // that fits (a histogram's or FFT's inputs given or added) has the source compute next,
    // whose notice that each output's data changed makes its views draw it again.
    void DecidePipeDisplay(const GDataPipe& pipe);
    // Mode 0: new inputs of the single pipe, listened to; then the pipe is fitted.
    virtual void AddInputs(std::vector<int>* ids);
    virtual void RemoveInputs(std::vector<int>* ids);
    // Mode 0: the single pipe's inputs become these; then the pipe is fitted.
    virtual void UseTheseInputs(std::vector<int>* ids);
    // Recomputes for the given data: here FilterAllData.
    virtual int32_t FilterData(void* data);
    // Recomputes every pipe: -1 here; the calculated-column source does the work.
    virtual int32_t FilterAllData();
    // Makes the output data set (once), named so when a name is given.
    virtual void SetUpOutputDataSet(const std::string* name);

    int32_t GetFilterMode() const { return m_nFilterMode; }
    void SetFilterMode(int32_t mode) { m_nFilterMode = mode; }
    int32_t GetOutputDataSetID() const { return m_nOutputDataSetID; }
    void SetOutputDataSetID(int32_t id) { m_nOutputDataSetID = id; }
    std::vector<GDataPipe>& GetPipes() { return m_Pipes; }
    const std::vector<GDataPipe>& GetPipes() const { return m_Pipes; }
    int GetPipeCount() const { return static_cast<int>(m_Pipes.size()); }
    // A copy of the pipe; an index out of range throws std::out_of_range.
    GDataPipe GetPipe(int index) const { return m_Pipes.at(static_cast<std::size_t>(index)); }
    void AddPipe(const GDataPipe& pipe) { m_Pipes.push_back(pipe); }
    GDataPipeFitter* GetPipeFitter() const { return m_pPipeFitter.get(); }
    // Installs the fitter (owned from now on); the one it replaces is deleted.
    void SetPipeFitter(GDataPipeFitter* fitter) { m_pPipeFitter.reset(fitter); }

    // In pipe order, and within a pipe in list order.
    std::vector<int> GetAllInputIDs() const;
    std::vector<int> GetAllOutputIDs() const;
    // All inputs, then all outputs.
    std::vector<int> GetAllDataObjectIDs() const;

    // Renumbering after a paste or a read: inputs, outputs and output data sets that carry the
    // old identifier take the new one.
    void ChangeOldIDToNewID(const GIDRemapPair* pair);
    // A data object the source names was deleted: an input or an output.
    void OnDataObjectDeleted(int id);
    // An input was deleted: mode 1 deletes the pipes that read it, with their outputs; mode 0
    // the output set. A mode-1 source left without pipes deletes itself.
    void OnInputDeleted(int id);
    // An output was deleted: mode 1 drops its pipe, and the pipe's other outputs become plain
    // columns that keep their values; a source left without pipes deletes itself.
    void OnOutputDeleted(int id);

protected:
    // Called after a deletion took pipes away, before a source left without pipes goes.
    virtual void OnPipesDropped() {}

private:
    // Gives the output its computed display where it calls for one (DecideOutputDisplay): the
    // column, when its display changed; null otherwise.
    GColumn* DecideColumnDisplay(const GDataPipe& pipe, std::size_t output);
    // Takes the pipes out of the list and stops listening to the inputs no pipe reads any more.
    std::vector<GDataPipe> TakePipes(const std::function<bool(const GDataPipe&)>& taken);
    // The column is no longer filled by a source: a column of the user's, writable.
    static void KeepAsPlainData(int id);
    // A mode-1 source without pipes computes nothing: its parent deletes it.
    void GoWhenNothingIsLeft();
    void ReadPipe(const std::string& contents);

    std::vector<GDataPipe> m_Pipes;
    int32_t m_nFilterMode = kWholePipes;
    int32_t m_nOutputDataSetID = 0;
    std::unique_ptr<GDataPipeFitter> m_pPipeFitter;
};
