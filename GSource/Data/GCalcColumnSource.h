// GCalcColumnSource: the calculated-column source (type 18, "Calculated Column"), the concrete
// filter source of the system; in filter mode 0 with a histogram or FFT fitter it is also the
// bulk source behind histogram and FFT graphs.
//
// It holds the expression the user typed (column names in double quotes) and turns it into a
// user function of the calculation engine whose parameters and body name the columns by
// identifier, so that renaming a column never needs the function redefined. In mode 1 it keeps
// one pipe per data set that receives the column (inputs: that set's columns named in the
// expression; outputs: the calculated columns made there) and recomputes the outputs whenever
// an input changes, since it listens to every input.
//
// Its operations are spread over several files: GCalcColumnSource.cpp (the object, copies,
// messages, engine function and document element), GCalcColumnSourceValidation.cpp (column
// references and the checks of a definition), GCalcColumnSourceConfigure.cpp (the dialog road
// and applying a definition), GCalcColumnSourcePipes.cpp (pipes and output columns) and
// GCalcColumnSourceRecompute.cpp (filling the outputs).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GSource/Core/GChangeStamp.h"
#include "GSource/Data/GCalcColumnDefinition.h"
#include "GSource/Data/GCalcColumnDialogData.h"
#include "GSource/Data/GDataFilterSource.h"
#include "GSource/Data/GRecomputableSource.h"
#include "Pace/PACEValueData.h"
#include "Pace/PACEWordRecords.h"

class GColumn;
class GDataWorld;
class GMathEngine;

class GCalcColumnSource : public GDataFilterSource, public GRecomputableSource {
public:
    // Validation answers of ValidateDialogDefinition.
    enum ValidationCode : int {
        kAccepted = 0,
        kBadColumnName = 1,
        kShortNameRefused = 2,
        kBadExpression = 3,
        kCircularReference = 4,
        kUnknownColumn = 5,
        kBadNewDataSetName = 6,
        kNoDataSet = 7,
        kPercentErrorsRefused = 8,
    };

    // Every constructor installs a calculated-column fitter and turns broadcasting on.
    GCalcColumnSource();
    // The other source's filter part (mode and pipes), then its definition texts.
    explicit GCalcColumnSource(GStdObject* source);
    GCalcColumnSource(int32_t type, GStdObject* parent);
    // The engine function stays: the math engine forgets it with all the others.
    ~GCalcColumnSource() override;

    // ---- Copies ----
    // The function ID, definition, WantNANs, editable flag and outputs per pipe; the
    // add-to-graph flag and the target data sets stay.
    void CopyFrom(GStdObject* source) override;
    GStdObject* Clone() override;
    void CopyInto(GStdObject* target) override;
    // Restoring an undo record: the copy, then the engine function made again from the
    // restored expression.
    int32_t CopyDataFrom(GStdObject* snapshot) override;
    GUndoObject::Deleter GetUndoDataDeleter() override;
    static void DeleteUndoData(GUndoObject* record);

    int32_t Message(int32_t message, void* data) override;
    void DebugTrace() override;
    void WriteToXMBL(std::ostream& out) override;
    bool ReadElement(GFileIO& reader, int32_t tag) override;

    // ---- Definition ----
    GCalcColumnDefinition GetDefinition() const;
    // Stores the texts and the filter mode (mode 0: the first data set becomes the output data
    // set); no engine call, no pipe work.
    void SetDefinition(GCalcColumnDefinition definition);
    static GCalcColumnDefinition GetDefaultDefinition();

    std::string GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    std::string GetShortName() const { return m_ShortName; }
    void SetShortName(std::string name) { m_ShortName = std::move(name); }
    std::string GetUnits() const { return m_Units; }
    void SetUnits(std::string units) { m_Units = std::move(units); }
    // The longest expression that is calculated: the engine's time and memory grow faster
    // than an expression's length, and no formula a user types comes near it.
    static constexpr std::size_t kMaxExpressionLength = 100000;
    // False, after saying so, for an expression of the named column longer than
    // kMaxExpressionLength.
    static bool CheckExpressionLength(const std::string& expression, const std::string& name);
    std::string GetExpression() const { return m_Expression; }
    void SetExpressionText(std::string expression) { m_Expression = std::move(expression); }
    std::string GetFunctionName() const { return m_FunctionName; }
    void SetFunctionName(std::string name) { m_FunctionName = std::move(name); }
    int32_t GetFunctionID() const { return m_nFunctionID; }
    void SetFunctionID(int32_t id) { m_nFunctionID = id; }
    // The values every input takes in the probe that counts the outputs of one evaluation
    // (UpdateOutputCount): an expression that refuses them cannot be defined for a source.
    static constexpr double kProbeValues[2] = {0.0, 1.0};
    int32_t GetOutputsPerPipe() const { return m_nOutputsPerPipe; }
    void SetOutputsPerPipe(int32_t count) { m_nOutputsPerPipe = count; }
    bool GetWantNANs() const { return m_bWantNANs; }
    void SetWantNANs(bool want) { m_bWantNANs = want; }
    bool GetEditable() const { return m_bEditable; }
    void SetEditable(bool editable) { m_bEditable = editable; }
    std::vector<int> GetInputColumnIDs() const { return m_InputColumnIDs; }
    std::vector<int> GetTargetDataSetIDs() const { return m_TargetDataSets.m_DataSetIDs; }
    bool GetAddToGraphAsBase() const { return m_bAddToGraphAsBase; }

    // ---- Engine function ----
    // Defines (or redefines, keeping its ID) the engine function from the expression text, then
    // probes the number of outputs per pipe; 0 on success, -1 on failure. The stored expression
    // text does not change.
    int SetExpression(const std::string* expression);
    // Evaluates the function once on two-row inputs: a real or vector result means one output
    // per pipe, a matrix one per matrix column. 0, or -1 when the evaluation failed.
    int UpdateOutputCount();
    // "_CALCULATED_COLUMN_FUNCTION_" and the source's identifier.
    std::string MakeFunctionName() const;

    // ---- Column references and validation ----
    // The OK check of the dialog: an answer of ValidationCode, after a message box that tells
    // the user what is wrong.
    static int ValidateDialogDefinition(GCalcColumnDialogData record);
    // The column dialog's check of an expression, showing nothing: kAccepted, or the code
    // (kBadExpression, kCircularReference, kUnknownColumn) with the message that the dialog
    // shows for it in `message` (may be null). `source` is the source being configured.
    static int CheckExpressionText(const std::string& expression, GObjectRef source,
                                   std::string* message);
    // Whether the expression compiles by the column dialog's check (a histogram's or FFT's
    // source is not checked: its graph writes its expression). Columns that read each other
    // compile; they are told of apart (ReportCalculatedColumnCycles).
    bool CompilesByTheDialogsCheck() const;
    // How far ValidateExpression looks at the columns an expression names: through their
    // inputs and their inputs' inputs for references to the source itself (the dialog), or only
    // whether each name's objects are columns (what a source holding one agreeing expression of
    // many needs: each source checks its own names).
    enum class ReferenceCheck { kThroughInputs, kNamedColumnsOnly };
    // Parses the expression through a trial function and checks every column it names for
    // self and circular references: 0, 3, 4 or 5; the offending column names go to names.
    static int ValidateExpression(const std::string* expression, int sourceType, int sourceID,
                                  std::vector<std::string>* names,
                                  ReferenceCheck check = ReferenceCheck::kThroughInputs);
    // 0, 4 (a column is filled by the source, directly or through its inputs) or 5 (an
    // identifier that is no column, or no source given).
    static int CheckReferences(std::vector<int> ids, int sourceType, int sourceID,
                               std::vector<std::string>* names);
    // The shown data sets (among the given ones, else the normal ones) holding every column
    // the expression names, with their column names; either output may be null.
    static void FindDataSetsForExpression(std::string expression, std::vector<std::string>* names,
                                          std::vector<int>* dataSetIDs);
    // Writes an input's new name into the expression text in place of its old one (not into
    // a histogram's or FFT's, whose placeholders name no column); relabels their outputs.
    void OnInputNameChanged(int id);
    // Whether the expression makes an engine function, compiles by the column dialog's check
    // and names the columns the pipes read, each at its place (a histogram's or FFT's source
    // need only make its function). A source read from a document or a fragment that does not
    // is damage: it would compute other columns than the expression shown, or nothing.
    bool AgreesWithItsExpression() const;
    // The first of the sources that is a calculated-column source not agreeing with its
    // expression; 0 when none.
    static int32_t FindFirstNotAgreeing(const std::vector<int>& sourceIDs);
    // Brings the expression in line with what the pipes read, by the rule of
    // AgreesWithItsExpression: each quoted name that names no pipe's input at its place becomes
    // the name of the first pipe's input there. Only the text changes (the engine function reads
    // the inputs by place). Whether the source agrees now.
    bool MakeExpressionAgree();
    // Writes the source as the copy of the given data sets' columns needs it: only the pipes
    // that fill those sets, with an expression that names what they read. The source itself
    // does not change.
    void WriteSidesToXMBL(std::ostream& out, const std::vector<int>& dataSetIDs);

    // ---- Configuration ----
    // The definition dialog (data: GColumnOptions* of the outputs, or null for a new column);
    // true when a definition was applied.
    bool UserConfigure(void* data) override;
    bool ApplyDialogDefinition(GCalcColumnDefinition* definition);
    // Applies the given definition (data: GCalcColumnDefinition*), or the source's own.
    bool Configure(void* data) override;
    bool ApplyDefinition(GCalcColumnDefinition* definition);
    // The first free "Calc. Column N" and its "CCol N".
    static void MakeDefaultColumnNames(std::string* name, std::string* shortName);
    // The short name left as offered follows a changed name (GData::ShortNameFollowingName),
    // nor does OK then ask whether a longer short name is meant ("CCol1" beside "1/V").
    static void LetShortNameFollowName(const GCalcColumnDefinition& offered,
                                       GCalcColumnDefinition* edited);

    // ---- Pipes and output columns ----
    bool BuildPipes(std::vector<GDataPipe>* pipes);
    bool ReconcilePipes(std::vector<GDataPipe>* pipes);
    bool FitPipe(GDataPipe* pipe) override;
    void GetOutputNames(std::vector<std::string>* names,
                        std::vector<std::string>* shortNames) const;
    void RelabelPipeOutputs(GDataPipe* pipe);
    void RemovePipeOutputs(GDataPipe* pipe);
    bool SyncSinglePipeInputs();
    void ApplyColumnOptions(GColumnOptions* options);

    // ---- Recomputing ----
    // Computes the outputs, first bringing up to date the calculated columns they are computed
    // from and afterwards those computed from them, each once (GCalcColumnRecomputation): the
    // answer of this source's last evaluation, -1 when nothing was evaluated.
    int32_t FilterAllData() override;
    // Evaluates the function for every pipe and writes the outputs, here and now: the answer of
    // the last evaluation, -1 when nothing was evaluated.
    int32_t ComputeOutputs() override;
    // Whether the outputs hold what ComputeOutputs would write now: it ran, and since then
    // neither the function, the pipes, the cells of the inputs and outputs nor the document's
    // settings for the engine changed.
    bool IsComputedFromCurrentInputs() const override;
    // The answer ComputeOutputs gave last; -1 before it ran.
    int32_t GetLastComputeAnswer() const override { return m_nLastComputeAnswer; }
    // What the recomputation reads of the source: itself, and the columns of its pipes.
    const GStdObject* RecomputedObject() const override { return this; }
    std::vector<int> ReadColumnIDs() const override { return GetAllInputIDs(); }
    std::vector<int> WrittenColumnIDs() const override { return GetAllOutputIDs(); }

protected:
    // A pipe was taken away with an input or an output: the expression follows the pipes left.
    void OnPipesDropped() override;

private:
    // The names the expression must quote, place by place, to agree with the pipes (see
    // MakeExpressionAgree); none when no names can: a pipe reads another number of columns than
    // the expression names, or no pipe's input at a place is there any more.
    std::optional<std::vector<std::string>> NamesThatAgree() const;
    // The column names an expression quotes, in the order the engine function takes its
    // parameters (the order of the pipes' inputs), a name once for each time it is quoted.
    static std::vector<std::string> ColumnNamesIn(const std::string& expression);
    void Initialize();
    void CopyDefinitionFrom(const GCalcColumnSource& other);
    // Defines the source's engine function with the body (column names replaced by
    // references); its word identifier, 0 when the engine refused it.
    int32_t DefineEngineFunction(GMathEngine* math, const std::string& body);
    // The number of inputs one evaluation takes.
    int InputsPerEvaluation(const GDataPipe& pipe) const;
    // The number of groups of outputs a pipe is computed in.
    int GroupsOf(const GDataPipe& pipe) const;
    // Whether every evaluation of every pipe gives every argument its values anew (none reads
    // what an earlier evaluation left in an argument).
    bool EveryEvaluationFillsEveryArgument(std::size_t argumentCount);
    // Evaluates one group of a pipe and writes its outputs; the evaluation's answer. With
    // `mayLend` the arguments may read input columns' values where they are.
    int FilterGroup(const std::vector<GColumn*>& inputs, const std::vector<GColumn*>& outputs,
                    int group, int inputsPerEvaluation, std::vector<PACE::WordValue>& arguments,
                    bool mayLend);
    // Everything ComputeOutputs reads, as marks that change whenever it changes.
    std::vector<std::uint64_t> ComputationInputs() const;
    void PrepareNewColumnRecord(GCalcColumnDialogData& record);
    bool RecordEditCheckpoint();
    // Whether the user changed the display (places or figures, and how many) the dialog
    // offered them.
    static bool DisplayChanged(const GColumnOptions& offered, const GColumnOptions& edited);
    // The outputs' display is the user's from now on: DecideOutputDisplay leaves it.
    void MarkOutputDisplayChosen();
    // The display the formula decides for each output that its values call one for (a
    // comparison's whole 1 and 0), by the output's identifier.
    std::vector<std::pair<int, GShownPrecision>> DecidedOutputDisplays();
    // After the formula changed: an output whose display the formula before decided, which it
    // still shows, and which the new formula decides none for, shows as a new calculated column
    // does; a display the user chose stays.
    void ReleaseDecidedDisplays(const std::vector<std::pair<int, GShownPrecision>>& before);
    // The display a new calculated column is offered: the newest column's significant figures,
    // or the default ones where that counts decimal places.
    static GColumnOptions NewColumnDisplayOptions(GDataWorld& world);

    int32_t m_nFunctionID = 0;
    std::string m_FunctionName;
    std::string m_Expression;
    std::string m_Name;
    std::string m_ShortName;
    std::string m_Units;
    std::vector<int> m_InputColumnIDs;
    GDataSetChoice m_TargetDataSets;
    int32_t m_nOutputsPerPipe = 0;
    bool m_bEditable = true;
    bool m_bAddToGraphAsBase = false;
    bool m_bWantNANs = true;
    // Renewed whenever the engine function may have changed: defined, redefined, copied.
    GChangeStamp m_FunctionStamp;
    // ComputationInputs when ComputeOutputs last ran to its end; empty before.
    std::vector<std::uint64_t> m_ComputedFrom;
    int32_t m_nLastComputeAnswer = -1;
};

// The values at the column index of every row, in row order; a row too short for the index
// gives NaN. False, with nothing filled, for a null vector, no row, an empty first row or an
// index not below the first row's length.
bool ExtractMatrixColumn(const PACE::RealMatrix& rows, std::vector<double>* out, int index);
