// GFunctionModel: the curve-fit function model, a data object (type 36) that a data set holds
// beside its columns. It keeps a model type (seventeen built-in formulas, or a custom
// expression held as a model tree with one derivative tree per coefficient), the coefficients
// with their uncertainties and fit flags, and the settings the fitting loop reads. It answers
// y(x) for drawing and y(x) with dy/dc for the Levenberg-Marquardt fit, and is saved as the
// FunctionModel element of its data set.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "GSource/Data/GData.h"
#include "GSource/Data/GFunctionModelFields.h"
#include "GSource/Math/GFitModel.h"
#include "GSource/Math/GModelProgram.h"

class GTreeNode;

class GFunctionModel : public GData, public GFitModel, private GFunctionModelFields {
public:
    // Model types: 0 to 16 built in, 1000 custom; -1 (not yet set) and every other value are
    // unknown.
    enum GFunctionModelType : int32_t {
        kModelTypeUnset = -1,
        kProportional = 0,
        kLinear = 1,
        kQuadratic = 2,
        kPolynomial = 3,
        kPower = 4,
        kVariablePower = 5,
        kInverse = 6,
        kInverseSquare = 7,
        kNthInverse = 8,
        kNaturalExponent = 9,
        kNaturalLogarithm = 10,
        kBase10Exponent = 11,
        kBase10Logarithm = 12,
        kInverseExponent = 13,
        kSine = 14,
        kNormalizedGaussian = 15,
        kGaussian = 16,
        kCustom = 1000,
    };
    // Fit error codes; the text of code c is string GStringID::kFirstStatusText + c.
    enum FitError : int32_t {
        kFitNoError = 0,
        kFitInvalidPointsIgnored = 1,
        kFitTooFewPoints = 2,
        kFitNotConverging = 3,
        kFitInvalidArgument = 4,
        kFitDivideByZero = 5,
        kFitArgumentTooLarge = 6,
        kFitArgumentTooSmall = 7,
    };
    // Invalid-data flag bits: points with x = 0, and with x < 0, are left out of a fit.
    static constexpr int32_t kSkipZeroX = 1;
    static constexpr int32_t kSkipNegativeX = 2;

    // A model with the model defaults and no parent.
    GFunctionModel();
    // The data-object fields of the source, the model defaults, then a copy of the source.
    explicit GFunctionModel(GStdObject* source);
    // An unnamed model with its defaults and the given parent; not attached to it.
    GFunctionModel(int type, GStdObject* parent);
    ~GFunctionModel() override;

    // ---- Object protocol ----
    // Takes over every model field except the ready flag (trees deep-copied); the data-object
    // part is copied by GData.
    void CopyFrom(GStdObject* source) override;
    GStdObject* Clone() override;
    void CopyInto(GStdObject* target) override;
    int32_t CopyDataFrom(GStdObject* snapshot) override;
    // GTempMsg::kWriteToXMBLStream (data: std::ostream*) writes the FunctionModel element;
    // every other message goes to the data-object base.
    int32_t Message(int32_t message, void* data) override;
    void WriteToXMBL(std::ostream& out) override;
    void WritePlainValuesToXMBL(std::ostream& out) override;
    // Reads the element's leaves, then makes the three coefficient vectors the model's length.
    void ReadFromXMBL(GFileIO& reader) override;
    bool ReadElement(GFileIO& reader, int32_t tag) override;
    GUndoObject::Deleter GetUndoDataDeleter() override;
    std::string GetInfoString() override;
    static void DeleteUndoData(GUndoObject* record);

    // ---- Type and coefficients ----
    // Makes a built-in model: formula text, per-type settings, fresh coefficients and names
    // (names, when empty, is filled with "A", "B", ... in place). A polynomial degree is held
    // to 1..5.
    void SetModelType(int32_t type, int degree, double power, std::vector<std::string>& names);
    // Stores the type with its per-type settings and fresh coefficients, and renames the model
    // after its formula text when it belongs to a data set.
    void ConfigureType(int32_t type, int degree);
    // Count times: coefficient 1.0, fit flag 1, uncertainty 0.0.
    void ResetCoefficients();
    // Frees the trees and sets the defaults again; model string and names stay.
    void Reset();
    void FreeTrees();

    void SetDegree(int degree);
    void SetDegreeValue(double degree) { m_Degree = degree; }
    // A negative power also leaves points at x = 0 out of a fit.
    void SetPower(double power);

    std::vector<double> GetCoefficients() const { return m_Coefficients; }
    void SetCoefficients(std::vector<double> values) { m_Coefficients = std::move(values); }
    std::vector<double> GetUncertainties() const { return m_Uncertainties; }
    void SetUncertainties(std::vector<double> values) { m_Uncertainties = std::move(values); }
    std::vector<int> GetFitFlags() const { return m_FitFlags; }
    void SetFitFlags(std::vector<int> flags) { m_FitFlags = std::move(flags); }
    double GetPower() const { return m_Power; }
    double GetDegree() const { return m_Degree; }
    bool IsLinear() const { return m_bLinear; }
    void SetLinear(bool linear) { m_bLinear = linear; }
    int32_t GetInvalidDataFlags() const { return m_nInvalidDataFlags; }
    void SetInvalidDataFlags(int32_t flags) { m_nInvalidDataFlags = flags; }
    std::string GetModelString() const { return m_ModelString; }
    void SetModelString(std::string text) { m_ModelString = std::move(text); }
    std::vector<std::string> GetParameterNames() const { return m_ParameterNames; }
    void SetParameterNames(std::vector<std::string> names) { m_ParameterNames = std::move(names); }
    int32_t GetModelType() const { return m_nModelType; }
    int32_t GetFitErrorCode() const { return m_nFitErrorCode; }
    void SetFitErrorCode(int32_t code) { m_nFitErrorCode = code; }
    int GetLambdaResetMode() const { return m_nLambdaResetMode; }
    void SetLambdaResetMode(int mode) { m_nLambdaResetMode = mode; }
    int GetIterationLimit() const { return m_nIterationLimit; }
    void SetIterationLimit(int limit) { m_nIterationLimit = limit; }
    bool IsModelReady() const { return m_bModelReady; }
    void SetModelReady(bool ready) { m_bModelReady = ready; }
    int GetNumCoefficients() const { return static_cast<int>(m_Coefficients.size()); }
    // The settings a copy takes over as they are: all of the model but its trees, its
    // ready flag and the scratch of its evaluation.
    const GFunctionModelFields& GetFields() const { return *this; }

    // ---- Custom models ----
    // Parses the text into a model tree and its derivative trees; the user's coefficient names
    // become the parameter names.
    void SetCustomModel(const std::string& text);
    // Takes over the tree (may be null) and its text, and builds the derivative trees.
    void SetCustomTree(GTreeNode* tree, const std::string& text);
    void BuildDerivativeTrees();
    // After reading: the trees again from the stored text, when the custom checks accept it.
    void RebuildCustomTrees();
    const GTreeNode* GetModelTree() const { return m_pModelTree; }
    const std::vector<GTreeNode*>& GetDerivativeTrees() const { return m_DerivativeTrees; }

    // ---- Evaluation ----
    // y at x; infinity where the formula cannot be computed, NaN for an unknown type, a custom
    // model without a tree, or after a failed fit (fit error code not 0).
    double Evaluate(double x) const;
    // The fit's model callback: y and dy/dc_i for the trial coefficients c. Bad points get a
    // large value with derivatives 1.0. Answers 0 when the fit must stop (fit error code 6 for
    // a sine argument beyond 1e30, 4 for a custom model without its trees), else 1.
    int EvaluateWithDerivatives(double x, const double* c, double* y, double* dyda, int count);
    // The same at n points: y[i], and dy/dc of point i at dyda + i * stride, each row starting
    // as the one before it ends, as one array reused point after point would. Answers how many
    // points were done before one made the fit stop (n when none did).
    int EvaluateWithDerivativesAt(const double* x, int n, const double* c, double* y, double* dyda,
                                  int stride) override;
    // Mean of the two one-sided slopes over one step span/n around x; 0 for no step.
    double GetSlope(double x, double span, int n) const;
    // Brings the phase C of a sine model into -pi..pi (or -180..180 degrees).
    void NormalizeSinePhase(bool radians);
    // Every coefficient that is NaN or infinite becomes 1.0.
    void ReplaceNonFiniteCoefficients();

    // ---- Texts ----
    // Each coefficient with the digits as decimal places or significant figures, optionally
    // followed by " +/- " and its uncertainty.
    std::vector<std::string> GetCoefficientTexts(int digits, bool decimalPlaces,
                                                 bool withUncertainty) const;
    // "Propor.", "Linear", ... for the types 0 to 16; " (Calculated)" for any other type.
    std::string GetShortTypeName() const;

private:
    void WriteModelToXMBL(std::ostream& out, bool asPlainValues);
    // A polynomial degree as the model uses it: NaN counts as 1, others are held to 1..5.
    static int HeldDegree(double degree);
    void InitDefaults();
    // Renames the model after its formula text when its parent is a data set.
    void RenameAfterModelString();
    // The three vectors take the model's count: extra entries go, missing ones are 1.0, 0.0, 1.
    void FitVectorsToCount();
    void CopyModelFields(const GFunctionModel& source);
    double EvaluateBuiltIn(double x) const;
    double EvaluateCustom(double x) const;
    int EvaluateCustomWithDerivatives(double x, const double* c, double* y, double* dyda);
    // The custom call at n <= GModelProgram::kMostPoints points through the program; false,
    // with nothing done, where the program does not serve the call.
    bool EvaluateCustomPoints(const double* x, int n, const double* c, double* y, double* dyda,
                              int stride);
    // The derivative call of a built-in type at n points.
    int EvaluateBuiltInAt(const double* x, int n, const double* c, double* y, double* dyda,
                          int stride);
    // The derivative call's answer for a custom model by walking its trees.
    void WalkCustomTrees(double x, const double* c, size_t count, double* y, double* dyda);
    // The program the fit evaluates, from the trees as they stand now.
    void CompileTrees();

    // The stored settings are the fields of GFunctionModelFields; every other field of the
    // model is made again from them, or is not copied.
    std::vector<GTreeNode*> m_DerivativeTrees;  // owned
    GTreeNode* m_pModelTree = nullptr;          // owned
    bool m_bModelReady = false;
    std::vector<double> m_TrialCoefficients;  // scratch of the custom derivative call
    std::array<bool, GModelProgram::kMostPoints> m_BadPoints{};  // of the call at several points
    GModelProgram m_Program;  // the trees compiled; empty without them

    // The fit callback runs m_Program where it can and walks the trees otherwise; both give the
    // same bits, which the tests check on whole fits by taking the program away.
    friend struct FunctionModelTreeWalk;
};
