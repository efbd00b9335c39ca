// GUIHelperDataCurveFit: the linear-fit and curve-fit result box (type 45). It fits its model to
// the points of one trace of its graph inside its x range and shows the equation, the
// coefficients and the goodness of fit; the model lives in the data world's hidden data set of
// fit models and is drawn as a trace of the graph. A box whose model is linear is a linear-fit
// box. The fitting itself is in GUIHelperDataCurveFitCompute.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GPopupMenuItem.h"
#include "GSource/Graphs/GCurveFitOptions.h"
#include "GSource/Graphs/GUIHelperData.h"
#include "GSource/PageObjects/GUIFitFunctionHolder.h"

class GCurveFitStorage;
class GFunctionModel;
class GUIGraph;
struct GCurveFitDialogData;

class GUIHelperDataCurveFit : public GUIHelperData, public GUIFitFunctionHolder {
public:
    static constexpr int32_t kLinearFitMenu = 1274;
    static constexpr int32_t kCurveFitMenu = 1275;
    // Fit methods.
    static constexpr int32_t kManualFit = 0;
    static constexpr int32_t kAutomaticFit = 1;
    // The most Levenberg-Marquardt steps a fit takes, whatever its model allows.
    static constexpr int kMaxFitSteps = 20000;

    GUIHelperDataCurveFit();
    GUIHelperDataCurveFit(int32_t type, GStdObject* parent);
    explicit GUIHelperDataCurveFit(GStdObject* source);
    ~GUIHelperDataCurveFit() override;

    // ---- Fields ----
    int32_t GetFunctionID() const override { return m_nFunctionID; }
    void SetFunctionID(int32_t id) { m_nFunctionID = id; }
    int32_t GetColumnID() const { return m_nColumnID; }
    void SetColumnID(int32_t id) { m_nColumnID = id; }
    bool IsFitValid() const { return m_bFitValid; }
    void SetFitValid(bool valid) { m_bFitValid = valid; }
    int32_t GetFitMethod() const { return m_nFitMethod; }
    void SetFitMethod(int32_t method) { m_nFitMethod = method; }
    double GetFitError() const { return m_dFitError; }
    void SetFitError(double error) { m_dFitError = error; }
    double GetCorrelation() const { return m_dCorrelation; }
    double GetStdDevSlope() const { return m_dStdDevSlope; }
    double GetStdDevIntercept() const { return m_dStdDevIntercept; }
    bool GetShowStdDevSlope() const { return m_bShowStdDevSlope; }
    void SetShowStdDevSlope(bool on) { m_bShowStdDevSlope = on; }
    bool GetShowStdDevIntercept() const { return m_bShowStdDevIntercept; }
    void SetShowStdDevIntercept(bool on) { m_bShowStdDevIntercept = on; }
    bool GetShowUncertainty() const { return m_bShowUncertainty; }
    void SetShowUncertainty(bool on) { m_bShowUncertainty = on; }
    bool IsModelTraceAdded() const { return m_bModelTraceAdded; }
    // Limits the steps of the final fit below kMaxFitSteps (tests).
    void SetFitStepLimit(int steps) { m_nFitStepLimit = steps; }

    // ---- The model ----
    // The model with that ID in the hidden set of fit models; null when it is not there.
    static GFunctionModel* FindFunctionModel(int32_t id);
    GFunctionModel* GetFunctionModel() const;
    bool IsLinearFit() const override;
    // A new linear fit: a straight-line model "mx+b" in the hidden set of fit models, plotted
    // on the owner graph against the base of the box's trace, and the first fit.
    void CreateLinearModel();
    // The model's kind, with the display names of the kinds that have them.
    void SetModelType(int32_t type, int degree, double power);
    // The custom expression for the model; true.
    bool SetCustomFunction(const std::string& text);
    // The model as a trace of the graph, once.
    void AddModelTrace(GUIGraph* graph);
    // x lies in the box's range, ends included, in either order.
    bool IsInFitRange(double x) const;
    // The coefficients in the box's precision, without uncertainties.
    std::vector<std::string> GetCoefficientTexts() const;
    // 0 for an empty text (with a message), 2 for a text the engine refuses (with its message),
    // 3 for an acceptable one.
    static int ValidateCustomExpression(const std::string& text);
    static int CheckDialogInput() { return 0; }
    // Writes the model's values at the base column's x into the fitted-values column.
    virtual void FillFittedColumn();

    // ---- Options ----
    GCurveFitOptions GetOptions() const;
    void SetOptions(const GCurveFitOptions& options);
    static GCurveFitOptions GetDefaultOptions();
    // The linear-fit or curve-fit options dialog on a copy of the record: true (record taken
    // back) on OK.
    static bool RunOptionsDialog(GCurveFitOptions* options, bool linear);
    // The curve-fit dialog on a copy of the record: true (record taken back) on OK with a box
    // whose fit is valid; a box without a valid fit is freed.
    static bool RunCurveFitDialog(GCurveFitDialogData* record);
    static std::vector<GPopupMenuItem> GetContextMenuItems(bool linear);

    // ---- The fit ----
    void CollectFitData(GUIGraph* graph, std::vector<double>& x, std::vector<double>& y) const;
    void ResetBadCoefficients();
    bool FitLinear(const std::vector<double>& x, const std::vector<double>& y);
    bool FitMarquardt(const std::vector<double>& x, const std::vector<double>& y);
    bool ComputeManualError(const std::vector<double>& x, const std::vector<double>& y);
    bool FindStartingGuesses(const std::vector<double>& x, const std::vector<double>& y,
                             std::vector<double>& a);
    static void MakeRandomCandidates(int count, int ma, double xSpan, double ySpan,
                                     std::vector<std::vector<double>>& out);
    bool PrefitSine(const std::vector<double>& x, const std::vector<double>& y,
                    std::vector<double>& a, const std::vector<int>& held);
    double EstimateFrequency(const std::vector<double>& x, const std::vector<double>& y) const;
    void ScaleGuessForLargeX(const std::vector<double>& x, std::vector<double>& a) const;
    static void ResetLambdaIfStuck(int mode, int iteration, int limit, double& lambda);
    // The box's lines: title, then the equation and goodness of fit, or the status line, then
    // how many rows holding text were left out, when any were.
    std::vector<std::string> BuildResultLines() const;
    std::vector<std::string> BuildFitLines() const;

    // ---- Overrides ----
    void Initialize() override;
    void SetTextColor(const GRGBColor& color) override;
    void SetPrecision(int32_t digits) override;
    int32_t GetPrecision() const override;
    void SetPrecisionDecimal(bool decimal) override;
    bool GetPrecisionDecimal() const override;
    void CopyFrom(GStdObject* source) override;
    GStdObject* Clone() override { return CloneAs<GUIHelperDataCurveFit>(); }
    int32_t Message(int32_t message, void* data) override;
    void DebugTrace() override;
    // The PageHelperDataCurveFit block: the range-box part, then the fit's stored fields.
    void WriteToXMBL(std::ostream& out) override;
    bool ReadElement(GFileIO& reader, int32_t tag) override;
    void Compute() override;
    // The lines again from the last fit, without fitting.
    void Retitle() override;
    // As the other range boxes, on a cartesian graph only.
    void PlaceNearData() override;
    bool OSInitialize() override { return true; }
    int32_t OSGetContextMenu(const GMouseEvent* event) override;
    // From the model's value at the middle of the range to the box.
    void OSDrawLeaderLine() override;

private:
    std::vector<std::string> GetEquationLines() const;
    std::vector<std::string> GetStatusLines() const;
    std::string Number(double value) const;
    void AllocateFitStorage(int n, int ma);
    void FreeFitStorage();
    // One short trial fit from a candidate on the sample: the chi-square it reaches (+inf when
    // a step failed) and the coefficients it ends with.
    double RunTrial(const std::vector<double>& x, const std::vector<double>& y,
                    std::vector<double>& trial, const std::vector<int>& ia);
    // True when the coefficients already are a converged fit of the points: the final loop
    // started from them would stop without a step that lowers the chi-square beyond rounding.
    bool IsConvergedFit(const std::vector<double>& x, const std::vector<double>& y,
                        const std::vector<double>& a, const std::vector<int>& ia);
    // True when the coefficients are where the box's last automatic fit of these very points
    // stopped without converging: its error, kept with them, is theirs. A search from them would
    // start from other random candidates and end elsewhere.
    bool IsWhereTheLastFitStopped(const std::vector<double>& x, const std::vector<double>& y,
                                  const std::vector<double>& a, const std::vector<int>& ia);
    // Brings a sine model's phase within half a turn in `a`; true when that changed it.
    bool FoldSinePhase(std::vector<double>& a);
    // How a run of the final loop ended.
    enum class FitLoopEnd {
        kConverged,
        kStepLimit,
        kFailedStep,
        kRealCut
    };
    // The final Levenberg-Marquardt loop from `a`, with its stop rules; with `untilRealCut` it
    // also stops at the first step that lowers the chi-square by more than rounding.
    FitLoopEnd RunFinalLoop(const std::vector<double>& x, const std::vector<double>& y,
                            std::vector<double>& a, const std::vector<int>& ia, double& chisq,
                            bool untilRealCut);
    // The final Levenberg-Marquardt loop; false when a step failed or it did not converge.
    bool IterateMarquardt(const std::vector<double>& x, const std::vector<double>& y,
                          std::vector<double>& a, const std::vector<int>& ia, double& chisq,
                          bool& failed);

    int32_t m_nFunctionID = 0;
    double m_dFitError = 0.0;
    // The fit error is that of an automatic fit that ended at the model's coefficients (the
    // last fit, or the one a document read was saved with), not of a manual or linear fit.
    bool m_bErrorOfAutomaticFit = false;
    double m_dCorrelation = 0.0;
    bool m_bFitValid = false;
    bool m_bModelTraceAdded = false;
    int32_t m_nFitMethod = kAutomaticFit;
    int32_t m_nColumnID = 0;
    std::unique_ptr<GCurveFitStorage> m_pFitStorage;
    bool m_bShowStdDevSlope = false;
    double m_dStdDevSlope = 0.0;
    bool m_bShowStdDevIntercept = false;
    double m_dStdDevIntercept = 0.0;
    bool m_bShowUncertainty = true;
    int m_nFitStepLimit = kMaxFitSteps;
};
