// GDataPipeFitter: decides how many output columns a data pipe needs, creates or removes them
// in the pipe's output data set, and names them. This base gives one output per input and
// names nothing; the calculated-column, FFT and histogram fitters refine the count and the
// names. The kind is stored in documents and rebuilds the fitter when a source is copied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "GSource/Core/GWrittenPrecision.h"

class GDataFilterSource;
struct GDataPipe;

class GDataPipeFitter {
public:
    enum Kind : int32_t {
        kBase = 0,
        kCalcColumn = 1,
        kFFT = 2,
        kHistogram = 3
    };

    virtual ~GDataPipeFitter() = default;

    // For a pipe without outputs: makes the outputs, read-only and not text, in the pipe's
    // output data set, labels them and announces them. Answers what the labelling answers.
    virtual bool SetUpPipe(GDataPipe* pipe, GDataFilterSource* source);
    // For a pipe with outputs: adds the missing ones or deletes the surplus from the last one
    // backwards, labels them and announces the new ones.
    virtual bool FitOutputs(GDataPipe* pipe, GDataFilterSource* source);
    virtual int32_t GetFitterKind();
    // The number of outputs the pipe needs: here one per input.
    virtual int GetOutputCount(GDataPipe* pipe, GDataFilterSource* source);
    // Names the outputs; here nothing, and true.
    virtual bool LabelOutputs(GDataPipe* pipe, GDataFilterSource* source);
    // The display the values of the pipe's output at that position call for, whatever display
    // the column had before (a comparison's 1 and 0 whole, a bin edge in the places of its
    // bins); none where any display suits them, as here.
    virtual std::optional<GShownPrecision>
    ComputedDisplay(const GDataPipe& pipe, GDataFilterSource* source, std::size_t output);

    // A new fitter of the kind; null for a kind without a class.
    static std::unique_ptr<GDataPipeFitter> MakeOfKind(int32_t kind);

protected:
    // A new column in the pipe's output data set, read-only and not text, naming the source;
    // its identifier, 0 when none was made.
    static int MakeOutputColumn(const GDataPipe& pipe, GDataFilterSource* source);
    static void AnnounceNewColumns(std::vector<int>& ids);
};
