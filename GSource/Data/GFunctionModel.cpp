/*
 * Sets up, copies and restores curve-fit models, built in or custom. Settings, coefficients and
 * texts sit in the private fields base, so one assignment copies them; the trees, the compiled
 * program and the ready flag lie outside it and are handled separately. A built-in type takes its
 * settings from a table, while a custom text is parsed into a tree from which the derivative trees
 * and then the program are made. The order matters throughout: formula text before the type, type
 * before degree and power, and the coefficient count before the vectors sized by it.
 */
#include "GSource/Data/GFunctionModel.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GNumberedNameChooser.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Math/GDerivative.h"
#include "GSource/Math/GExpressionChecks.h"
#include "GSource/Math/GModelTree.h"
#include "GSource/Math/GTreeNode.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GFunctionModel";
// Bounds the table below and the runs of string IDs that are indexed by type, so it must equal the
// last built-in value of the enum.
constexpr int kLastBuiltInType = 16;
constexpr int kMinPolynomialDegree = 1;
constexpr int kMaxPolynomialDegree = 5;

// What a built-in type sets: coefficient count (polynomials: from the degree), invalid-data
// flags, and iteration limit and lambda reset mode where the type has them (-1: unchanged).
struct TypeSettings {
    int count;
    int32_t invalidDataFlags;
    int iterationLimit;
    int lambdaResetMode;
};

// Indexed by model type, so the rows must stay in the order of the enum. Row 10, the natural
// logarithm, reads {2, 3, -1, -1}: two coefficients, and flags 3 = 1 | 2, which leave out points
// with x = 0 and with x < 0.
constexpr TypeSettings kTypeSettings[kLastBuiltInType + 1] = {
    {1, 0, -1, -1}, {2, 0, -1, -1}, {3, 0, -1, -1}, {0, 0, 600, 1},  {2, 1, -1, -1}, {1, 1, -1, -1},
    {1, 1, -1, -1}, {1, 1, -1, -1}, {2, 1, -1, -1}, {3, 0, -1, -1},  {2, 3, -1, -1}, {2, 0, -1, -1},
    {2, 3, -1, -1}, {3, 0, -1, -1}, {4, 0, 500, 1}, {2, 0, 100, -1}, {4, 0, 100, -1}};

bool IsBuiltInType(int32_t type) { return type >= 0 && type <= kLastBuiltInType; }

}  // namespace

GFunctionModel::GFunctionModel()
{
    InitDefaults();
    IncrementBroadcastingCounter();
}

GFunctionModel::GFunctionModel(GStdObject* source) : GData(source)
{
    // The defaults come first, so a source that is not a function model still leaves a usable
    // state. The ready flag stays false, since CopyFrom does not carry it over.
    InitDefaults();
    IncrementBroadcastingCounter();
    GFunctionModel::CopyFrom(source);
}

GFunctionModel::GFunctionModel(int type, GStdObject* parent) : GData(type, parent)
{
    InitDefaults();
    IncrementBroadcastingCounter();
}

GFunctionModel::~GFunctionModel()
{
    FreeTrees();
    ClearUndoList();
    ClearRedoList();
    DeleteAllChildren();
}

// Touches neither the trees nor the formula text and names. The count is set before
// ResetCoefficients, which sizes the vectors from it.
void GFunctionModel::InitDefaults()
{
    m_bLinear = false;
    m_nModelType = kModelTypeUnset;
    m_nNumCoefficients = 1;
    m_Power = 1.0;
    m_Degree = 1.0;
    m_nInvalidDataFlags = 0;
    m_nFitErrorCode = kFitNoError;
    m_bModelReady = false;
    m_nLambdaResetMode = 0;
    m_nIterationLimit = 100;
    ResetCoefficients();
}

void GFunctionModel::Reset()
{
    FreeTrees();
    InitDefaults();
}

// Clears the pointer, the list and the program along with the trees, so a second call deletes
// nothing twice and no program outlives the trees it was compiled from. The formula text stays,
// which lets RebuildCustomTrees parse it again.
void GFunctionModel::FreeTrees()
{
    DeleteTree(m_pModelTree);
    m_pModelTree = nullptr;
    for (GTreeNode* tree : m_DerivativeTrees)
        DeleteTree(tree);
    m_DerivativeTrees.clear();
    m_Program.Clear();
}

// ---- Type and coefficients ----

int GFunctionModel::HeldDegree(double degree)
{
    // NaN would pass through clamp unchanged, and converting it to int is undefined. Clamping
    // before the cast likewise keeps huge values in range: 2.9 gives 2, 7.0 gives 5, and -3.0
    // gives 1.
    if (std::isnan(degree))
        return kMinPolynomialDegree;
    return static_cast<int>(
        std::clamp(degree, double{kMinPolynomialDegree}, double{kMaxPolynomialDegree}));
}

void GFunctionModel::SetModelType(int32_t type, int degree, double power,
                                  std::vector<std::string>& names)
{
    m_bModelReady = false;
    Reset();
    const int heldDegree = HeldDegree(degree);
    std::string text;
    if (IsBuiltInType(type))
        text = LoadResourceString(GStringID::kFirstEquation + type);
    // Each degree has its own formula text, stored in a row: degree 3 loads kPolynomialDegree1 +
    // 2.
    if (type == kPolynomial)
        text = LoadResourceString(GStringID::kPolynomialDegree1 + heldDegree - 1);
    if (type == kVariablePower || type == kNthInverse)
        text = ReplaceAll(text, LoadResourceString(GStringID::kPowerPlaceholder),
                          NumberToText(power, 3, kNumberFormatGeneral));
    // The text must be in place before ConfigureType, which names the model after it.
    SetModelString(text);
    ConfigureType(type, heldDegree);
    if (type == kPolynomial)
        SetDegree(heldDegree);
    // Must follow ConfigureType, which overwrites the invalid-data flags that SetPower adds to.
    if (type == kVariablePower || type == kNthInverse)
        SetPower(power);
    ResetCoefficients();
    // Runs after the count is final, so a polynomial of degree 3 gets four names.
    if (names.empty())
        for (int i = 0; i < m_nNumCoefficients; ++i)
            names.push_back(LoadResourceString(GStringID::kFirstParameterName + i));
    SetParameterNames(names);
    m_bModelReady = true;
}

// A type that is neither built in nor custom is only stored: count, flags and limits stay, but the
// coefficients are still reset.
void GFunctionModel::ConfigureType(int32_t type, int degree)
{
    m_nModelType = type;
    if (IsBuiltInType(type) || type == kCustom)
        m_bLinear = false;
    if (IsBuiltInType(type)) {
        const TypeSettings& settings = kTypeSettings[type];
        m_nNumCoefficients = type == kPolynomial ? HeldDegree(degree) + 1 : settings.count;
        m_nInvalidDataFlags = settings.invalidDataFlags;
        // A type without its own limit keeps the one already held: 100 after Reset, but a sine's
        // 500 when this method is called alone.
        if (settings.iterationLimit >= 0)
            m_nIterationLimit = settings.iterationLimit;
        if (settings.lambdaResetMode >= 0)
            m_nLambdaResetMode = settings.lambdaResetMode;
    } else if (type == kCustom) {
        m_nNumCoefficients = 1;
    }
    ResetCoefficients();
    RenameAfterModelString();
}

void GFunctionModel::RenameAfterModelString()
{
    auto* set = dynamic_cast<GDataSet*>(GetParent());
    if (set == nullptr || m_ModelString.empty())
        return;
    // A model not yet adopted (one being read) or not held by the set at all (a copy or undo
    // snapshot, which only points at it) takes the text as it is: the set makes the name
    // unique when it adopts a model, and a snapshot must keep the name of its original.
    const GStdObjectList& children = set->GetChildren();
    const bool held = std::find(children.begin(), children.end(), this) != children.end();
    // False for a model the set does not hold, so such a model takes the plain text even when a
    // sibling has that name.
    const auto takenByAnother = [&](const std::string& name) {
        return held && std::any_of(children.begin(), children.end(), [&](GStdObject* child) {
                   const auto* data = dynamic_cast<GData*>(child);
                   return child != this && data != nullptr && data->GetName() == name;
               });
    };
    // A name that already is the text, or the text numbered to tell it from a like model (as a
    // save wrote "mx+b 3"), stays.
    if (GNumberedNameChooser::IsNumberedFormOf(GetName(), m_ModelString) &&
        !takenByAnother(GetName()))
        return;
    const std::string name = takenByAnother(m_ModelString)
                                 ? set->MakeUniqueDataObjectName(m_ModelString)
                                 : m_ModelString;
    SetName(name, true);
}

void GFunctionModel::ResetCoefficients()
{
    // A negative count becomes 0 here, since the cast to size_t would turn it into an enormous
    // length.
    const size_t count = static_cast<size_t>(std::max(m_nNumCoefficients, 0));
    m_Coefficients.assign(count, 1.0);
    m_FitFlags.assign(count, 1);
    m_Uncertainties.assign(count, 0.0);
}

// Unlike ResetCoefficients, keeps the values already there: with a count of 3, coefficients {2.0,
// 5.0} become {2.0, 5.0, 1.0}.
void GFunctionModel::FitVectorsToCount()
{
    const size_t count = static_cast<size_t>(std::max(m_nNumCoefficients, 0));
    m_Coefficients.resize(count, 1.0);
    m_Uncertainties.resize(count, 0.0);
    m_FitFlags.resize(count, 1);
}

// Changes the count but not the vectors, so a caller must resize them afterwards. The degree is
// not held to its range here.
void GFunctionModel::SetDegree(int degree)
{
    m_nNumCoefficients = degree + 1;
    m_Degree = degree;
}

void GFunctionModel::SetPower(double power)
{
    m_Power = power;
    // The bit is only ever added; ConfigureType or InitDefaults sets the flags afresh.
    if (power < 0.0)
        m_nInvalidDataFlags |= kSkipZeroX;
}

// ---- Custom models ----

void GFunctionModel::SetCustomModel(const std::string& text)
{
    m_bModelReady = false;
    Reset();
    std::vector<std::string> names;
    GTreeNode* tree = nullptr;
    ParseModelExpression(text, tree, names);
    SetCustomTree(tree, text);
    // SetCustomTree sized the vectors for one coefficient before the leaves were counted. With
    // three leaves, this call brings them to three.
    ResetCoefficients();
    SetParameterNames(names);
    m_bModelReady = true;
}

void GFunctionModel::SetCustomTree(GTreeNode* tree, const std::string& text)
{
    // When the caller hands back the tree already held, freeing would destroy the very tree about
    // to be used.
    if (m_pModelTree != tree)
        FreeTrees();
    m_pModelTree = tree;
    m_ModelString = text;
    // The degree passed has no effect, since ConfigureType reads it for polynomials only. Without
    // a tree the count of 1 set here remains.
    ConfigureType(kCustom, 2);
    if (m_pModelTree != nullptr)
        BuildDerivativeTrees();
}

// Needs a model tree. The number of coefficient leaves becomes the count, but the vectors keep
// their length, so they have to be fitted to it afterwards.
void GFunctionModel::BuildDerivativeTrees()
{
    for (GTreeNode* tree : m_DerivativeTrees)
        DeleteTree(tree);
    m_DerivativeTrees.clear();
    std::vector<GTreeNode*> leaves;
    CollectCoefficientLeaves(m_pModelTree, leaves);
    m_nNumCoefficients = static_cast<int>(leaves.size());
    BuildCoefficientDerivatives(m_pModelTree, leaves, m_DerivativeTrees);
    CompileTrees();
}

// Must run after every change of the trees, or the fit would evaluate a program made from the
// earlier ones.
void GFunctionModel::CompileTrees()
{
    if (m_pModelTree == nullptr)
        m_Program.Clear();
    else
        m_Program.Compile(m_pModelTree, m_DerivativeTrees);
}

void GFunctionModel::RebuildCustomTrees()
{
    FreeTrees();
    // A stored text is outside bytes: only one the custom checks accept becomes a tree.
    if (!ValidateCustomCurveFit(m_ModelString).empty())
        return;
    // These names are dropped: the parameter names already held stay in force.
    std::vector<std::string> names;
    GTreeNode* tree = nullptr;
    ParseModelExpression(m_ModelString, tree, names);
    if (tree == nullptr)
        return;
    m_pModelTree = tree;
    BuildDerivativeTrees();
}

// ---- Texts ----

std::vector<std::string> GFunctionModel::GetCoefficientTexts(int digits, bool decimalPlaces,
                                                             bool withUncertainty) const
{
    const int format = NumberFormatFromFlag(decimalPlaces);
    std::vector<std::string> texts;
    for (size_t i = 0; i < m_Coefficients.size(); ++i) {
        std::string text = NumberToText(m_Coefficients[i], digits, format);
        // The two vectors are set separately and may differ in length; a coefficient without an
        // uncertainty is written alone.
        if (withUncertainty && i < m_Uncertainties.size())
            text += " +/- " + NumberToText(m_Uncertainties[i], digits, format);
        texts.push_back(text);
    }
    return texts;
}

std::string GFunctionModel::GetShortTypeName() const
{
    if (IsBuiltInType(m_nModelType))
        return LoadResourceString(GStringID::kFirstShortTypeName + m_nModelType);
    return LoadResourceString(GStringID::kCalculatedTypeName);
}

std::string GFunctionModel::GetInfoString() { return GetShortTypeName(); }

// ---- Object protocol ----

void GFunctionModel::CopyFrom(GStdObject* source)
{
    auto* model = dynamic_cast<GFunctionModel*>(source);
    AssertCheck(model != nullptr, kSourceName, __LINE__);
    GData::CopyFrom(source);
    // Copying a model onto itself would free its trees before they could be copied.
    if (model != nullptr && model != this)
        CopyModelFields(*model);
}

void GFunctionModel::CopyModelFields(const GFunctionModel& source)
{
    // The type is configured for what it does besides storing (the model in a data set is
    // renamed after its formula); then every stored setting is taken over as it is.
    m_ModelString = source.m_ModelString;
    // Has to precede the field assignment, because it resets coefficients and limits. For a sine
    // whose limit was set to 50, it puts in 500 and the next line restores 50.
    ConfigureType(source.m_nModelType, HeldDegree(source.m_Degree));
    static_cast<GFunctionModelFields&>(*this) = source.GetFields();
    FreeTrees();
    for (const GTreeNode* tree : source.m_DerivativeTrees)
        m_DerivativeTrees.push_back(CopyTree(nullptr, tree));
    m_pModelTree = CopyTree(nullptr, source.m_pModelTree);
    // Compiled from this model's own copies, which live and die apart from the source's trees.
    CompileTrees();
}

// An undo snapshot, and the model restored from it, are as ready to fit as the model was: a
// model given back by Undo or Redo is fitted again by its box, which would find it unready and
// show the fit as failed.
GStdObject* GFunctionModel::Clone()
{
    GStdObject* snapshot = CloneAs<GFunctionModel>();
    // CopyFrom leaves the ready flag out, so it is carried over by hand here and in CopyDataFrom.
    if (auto* model = dynamic_cast<GFunctionModel*>(snapshot))
        model->m_bModelReady = m_bModelReady;
    return snapshot;
}

void GFunctionModel::CopyInto(GStdObject* target)
{
    GStdUndoObject::CopyInto(target);
    if (AssertCheck(target != nullptr, kSourceName, __LINE__))
        target->CopyFrom(this);
}

int32_t GFunctionModel::CopyDataFrom(GStdObject* snapshot)
{
    CopyFrom(snapshot);
    if (const auto* model = dynamic_cast<const GFunctionModel*>(snapshot))
        m_bModelReady = model->m_bModelReady;
    return GData::CopyDataFrom(snapshot);
}

int32_t GFunctionModel::Message(int32_t message, void* data)
{
    // Without a stream nothing is written, yet the message still counts as handled and answers 0.
    if (message == GTempMsg::kWriteToXMBLStream) {
        // data: std::ostream*
        if (data != nullptr)
            WriteToXMBL(*static_cast<std::ostream*>(data));
        return 0;
    }
    return GData::Message(message, data);
}

GUndoObject::Deleter GFunctionModel::GetUndoDataDeleter()
{
    return &GFunctionModel::DeleteUndoData;
}

void GFunctionModel::DeleteUndoData(GUndoObject* record)
{
    // Only a snapshot record's data is deleted as an object; the data of other kinds is left
    // alone.
    if (record != nullptr && record->GetKind() == GUndoObject::kSnapshot)
        delete static_cast<GStdObject*>(record->GetData());
}

// Falls back to the starting value ResetCoefficients uses; uncertainties and fit flags are not
// changed.
void GFunctionModel::ReplaceNonFiniteCoefficients()
{
    for (double& c : m_Coefficients)
        if (!std::isfinite(c))
            c = 1.0;
}
