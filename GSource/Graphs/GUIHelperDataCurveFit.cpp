/*
 * Keeps a fit box's link to its function model, its options, its stored fields and the text it
 * shows. The box holds just the model's ID and looks the model up on each use, so precision,
 * equation and coefficients come from the model, and most methods have a branch for a model that
 * is not found. The ID therefore has to be set before a precision or colour can reach the model.
 * Text is built from BuildResultLines through BuildFitLines, which takes either the equation lines
 * or the status lines depending on whether the last fit is valid. A change of file settings or
 * preferences fits again and then resizes the box, while a rename rebuilds the text from the last
 * fit.
 */
#include "GSource/Graphs/GUIHelperDataCurveFit.h"

#include <cmath>
#include <ostream>
#include <utility>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GDialogRunner.h"
#include "GSource/Core/GFileIO.h"
#include "GSource/Core/GIDRemapPair.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GNumberText.h"
#include "GSource/Core/GNumericUtilities.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Document/GContextMenus.h"
#include "GSource/Document/GOptionRoutine.h"
#include "GSource/Graphs/GCurveFitDialogData.h"
#include "GSource/Graphs/GCurveFitStorage.h"
#include "GSource/Graphs/GResultBoxOptions.h"
#include "GSource/Graphs/GUIGraph.h"
#include "GSource/Math/GExpressionChecks.h"
#include "Resources/StringIDs.h"

namespace {

constexpr const char* kSourceName = "GSource/GUIHelperDataCurveFit";

// The page's option routine reaches fit boxes through this access; a box that is not fitted
// automatically has no uncertainties to offer.
const bool kRegistered = [] {
    // The registration runs while the program's static objects are initialised; the constant
    // exists to make that happen.
    GOptionAccess<GCurveFitOptions>::Register(GOptionAccess<GCurveFitOptions>{
        [](GUIObject* object) { return dynamic_cast<GUIHelperDataCurveFit*>(object) != nullptr; },
        [](GUIObject* object) {
            // The static cast relies on the first function of this record, which accepts an object
            // through a dynamic cast, having been asked before.
            auto* box = static_cast<GUIHelperDataCurveFit*>(object);
            GCurveFitOptions options = box->GetOptions();
            // GetOptions reports the uncertainties as available whatever the fit method, so the
            // real answer for this box is filled in here.
            options.uncertaintyUnavailable =
                box->GetFitMethod() != GUIHelperDataCurveFit::kAutomaticFit;
            return options;
        },
        [](GUIObject* object, const GCurveFitOptions& options) {
            static_cast<GUIHelperDataCurveFit*>(object)->SetOptions(options);
        },
        [](GCurveFitOptions& options, int32_t variant) {
            // Variant 1 asks for the linear-fit dialog; any other variant gives the curve-fit
            // dialog.
            return GUIHelperDataCurveFit::RunOptionsDialog(&options, variant == 1);
        }});
    RegisterContextMenu(GUIHelperDataCurveFit::kLinearFitMenu,
                        GUIHelperDataCurveFit::GetContextMenuItems(true));
    RegisterContextMenu(GUIHelperDataCurveFit::kCurveFitMenu,
                        GUIHelperDataCurveFit::GetContextMenuItems(false));
    return true;
}();

// The set is found by its name in the string resources, anew at each call. The result is null when
// there is no application brain, no data world or no set of that name, so callers test it before
// use.
GDataSet* FitModelSet()
{
    GApplicationBrain* brain = GetApplicationBrain();
    GDataWorld* world = brain != nullptr ? brain->GetDataWorld() : nullptr;
    return world != nullptr
               ? world->FindDataSetByName(LoadResourceString(GStringID::kCurveFitFunctionsSetName))
               : nullptr;
}

}  // namespace

GUIHelperDataCurveFit::GUIHelperDataCurveFit()
{
    SetType(GObjectTypeCode::kPageHelperDataCurveFit);
    Initialize();
}

GUIHelperDataCurveFit::GUIHelperDataCurveFit(int32_t type, GStdObject* parent)
    : GUIHelperData(type, parent)
{
    Initialize();
}

// Initialize has to come before CopyFrom: it resets the function ID, the fit state and the
// options, and would wipe out what was copied if it ran second.
GUIHelperDataCurveFit::GUIHelperDataCurveFit(GStdObject* source) : GUIHelperData(source)
{
    Initialize();
    CopyFrom(source);
}

// Defined here rather than in the header because the unique_ptr to GCurveFitStorage needs the
// complete type to destroy it.
GUIHelperDataCurveFit::~GUIHelperDataCurveFit()
{
    DeactivateEdit(true);
    DeleteAllChildren();
}

void GUIHelperDataCurveFit::Initialize()
{
    // Cleared before anything else, because SetPrecision writes into the model with this ID. With
    // an old ID still in place, the preferences applied at the end of this method would change the
    // model the box used before.
    m_nFunctionID = 0;
    m_dFitError = 0.0;
    m_bErrorOfAutomaticFit = false;
    m_dCorrelation = 0.0;
    m_bFitValid = false;
    m_bModelTraceAdded = false;
    m_nFitMethod = kAutomaticFit;
    m_nColumnID = 0;
    m_pFitStorage.reset();
    m_bShowStdDevSlope = false;
    m_dStdDevSlope = 0.0;
    m_bShowStdDevIntercept = false;
    m_dStdDevIntercept = 0.0;
    m_bShowUncertainty = true;
    GUIHelperData::Initialize();
    // The defaults go in first so that the box has a full set of options even when no newest fit
    // box is found to take them from.
    SetOptions(GetDefaultOptions());
    if (auto* newest = GResultBoxOptions::NewestOfType<GUIHelperDataCurveFit>(
            GObjectTypeCode::kPageHelperDataCurveFit, this))
        SetOptions(newest->GetOptions());
    // The precision of a new fit always comes from the preferences.
    if (GApplicationBrain* brain = GetApplicationBrain()) {
        SetPrecision(brain->GetDefaultFitPrecision());
        SetPrecisionDecimal(brain->GetDefaultFitPrecisionDecimal());
    }
}

// ---- The model ----

GFunctionModel* GUIHelperDataCurveFit::FindFunctionModel(int32_t id)
{
    GDataSet* models = FitModelSet();
    if (models == nullptr || id == 0)
        return nullptr;
    // The cast gives null when the ID belongs to an object of the set that is not a function
    // model, so callers have a single failure to test for.
    return dynamic_cast<GFunctionModel*>(models->GetDataObject(id));
}

GFunctionModel* GUIHelperDataCurveFit::GetFunctionModel() const
{
    return FindFunctionModel(m_nFunctionID);
}

// The kind of the box follows its model's current type and is not stored in the box. Changing the
// model from linear to quadratic changes the titles, the result lines and the context menu with
// it, and a box without a model counts as not linear.
bool GUIHelperDataCurveFit::IsLinearFit() const
{
    const GFunctionModel* model = GetFunctionModel();
    return model != nullptr && model->GetModelType() == GFunctionModel::kLinear;
}

void GUIHelperDataCurveFit::CreateLinearModel()
{
    // Sent before the set is looked up; the lookup can still find none, in which case the box is
    // left without a model.
    SendMessageToBrain(GTempMsg::kAddFunctionToDataWorld, nullptr);
    GDataSet* models = FitModelSet();
    if (!AssertCheck(models != nullptr, kSourceName, __LINE__))
        return;
    GFunctionModel* model =
        models->NewFunctionModel(LoadResourceString(GStringID::kLinearEquation));
    if (model == nullptr)
        return;
    std::vector<std::string> names = {"m(Slope)", "b(Y-Intercept)"};
    model->SetModelType(GFunctionModel::kLinear, 1, 1.0, names);
    // The ID is stored before the precision is set, since SetPrecision finds the model through it.
    // In the other order the preferences would not reach the new model.
    m_nFunctionID = model->GetID();
    if (GApplicationBrain* brain = GetApplicationBrain()) {
        SetPrecision(brain->GetDefaultFitPrecision());
        SetPrecisionDecimal(brain->GetDefaultFitPrecisionDecimal());
    }
    GUIGraph* graph = GetOwnerGraph();
    if (AssertCheck(graph != nullptr, kSourceName, __LINE__)) {
        // The model is plotted against the same base column as the fitted trace, so curve and
        // points share their x values. Setting the flag afterwards makes a later AddModelTrace do
        // nothing.
        graph->AddTrace(model->GetID(), graph->GetBaseColumnForTrace(m_nTraceColumnID));
        m_bModelTraceAdded = true;
    }
    // The fit comes before the rebuild, because the box is sized to its lines and those depend on
    // the result of the fit.
    Compute();
    RebuildContent(true);
    Invalidate();
}

void GUIHelperDataCurveFit::SetModelType(int32_t type, int degree, double power)
{
    GFunctionModel* model = GetFunctionModel();
    if (model == nullptr)
        return;
    std::vector<std::string> names;
    // The names must stand in the order of the model's coefficients, because GetEquationLines
    // pairs them by position: for a quadratic the second coefficient is shown as "b". A type
    // without a case here passes an empty list.
    switch (type) {
    case GFunctionModel::kLinear: names = {"m(Slope)", "b(Y-Intercept)"}; break;
    case GFunctionModel::kQuadratic: names = {"a", "b", "c"}; break;
    case GFunctionModel::kSine:
        names = {"A(Amplitude)", "B(Frequency)", "C(Phase)", "D(Offset)"};
        break;
    case GFunctionModel::kNormalizedGaussian: names = {"S(Std Dev)", "M(Mean)"}; break;
    default: break;
    }
    model->SetModelType(type, degree, power, names);
}

bool GUIHelperDataCurveFit::SetCustomFunction(const std::string& text)
{
    if (GFunctionModel* model = GetFunctionModel())
        model->SetCustomModel(text);
    return true;
}

void GUIHelperDataCurveFit::AddModelTrace(GUIGraph* graph)
{
    // The flag keeps a second call from plotting the same model twice. CopyFrom clears it, so a
    // copied box can add the curve to its own graph.
    if (graph == nullptr || m_bModelTraceAdded)
        return;
    graph->AddTrace(m_nFunctionID, graph->GetBaseColumnForTrace(m_nTraceColumnID));
    m_bModelTraceAdded = true;
}

bool GUIHelperDataCurveFit::IsInFitRange(double x) const
{
    return IsBetween(m_dRangeMin, x, m_dRangeMax);
}

std::vector<std::string> GUIHelperDataCurveFit::GetCoefficientTexts() const
{
    const GFunctionModel* model = GetFunctionModel();
    if (model == nullptr)
        return {};
    return model->GetCoefficientTexts(GetPrecision(), GetPrecisionDecimal(), false);
}

int GUIHelperDataCurveFit::ValidateCustomExpression(const std::string& text)
{
    if (text.empty()) {
        MessageBoxOK(GStringID::kMsgEmptyExpression);
        return 0;
    }
    // An empty result means the expression is accepted; any other text is the message shown to the
    // user as it stands.
    const std::string error = ValidateCustomCurveFit(text);
    if (!error.empty()) {
        MessageBoxOK(error);
        return 2;
    }
    return 3;
}

// Rebuilds the column with one cell for each row of the base column, so that both stay aligned row
// by row. For the model 2x+1 and base cells 1, empty, 3 the column becomes 3, empty, 7. Rows
// outside the fit range are filled too.
void GUIHelperDataCurveFit::FillFittedColumn()
{
    GUIGraph* graph = GetOwnerGraph();
    auto* column = dynamic_cast<GColumn*>(GetDataObjectPtr(m_nColumnID));
    auto* base = graph != nullptr ? dynamic_cast<GColumn*>(GetDataObjectPtr(
                                        graph->GetBaseColumnForTrace(m_nTraceColumnID)))
                                  : nullptr;
    GFunctionModel* model = GetFunctionModel();
    if (column == nullptr || base == nullptr || model == nullptr)
        return;
    // The old values are dropped after the column, the base and the model have all been found, so
    // a missing one leaves the column as it was.
    column->DeleteAllCells();
    for (int row = 0; row < base->GetCellCount(); ++row) {
        double x = 0.0;
        if (base->GetValue(row, &x))
            column->AppendValue(model->Evaluate(x), 1);
        else
            column->AppendEmptyCell();
    }
    // Sent once after the last row, so that receivers see the complete column and not a
    // half-filled one.
    column->Broadcast(GTempMsg::kObjectChanged, column);
}

// ---- Precision and colour live in the model ----

void GUIHelperDataCurveFit::SetTextColor(const GRGBColor& color)
{
    // The colour goes to the box and to its model. The whole graph is then repainted, since the
    // model's curve is drawn by the graph and not by the box.
    GUIHelperData::SetTextColor(color);
    if (GFunctionModel* model = GetFunctionModel())
        model->SetColor(color);
    if (GUIGraph* graph = GetOwnerGraph())
        graph->Invalidate();
}

// Replaces the base version without touching the base field: the digits are kept in the model
// alone. Without a model the value is dropped, and GetPrecision answers from the preferences.
void GUIHelperDataCurveFit::SetPrecision(int32_t digits)
{
    AssertCheck(GetApplicationBrain() != nullptr, kSourceName, __LINE__);
    if (GFunctionModel* model = GetFunctionModel())
        model->SetPrecision(digits);
}

// Asks the model first, then the preferences, and falls back to kDefaultPrecision, 3 digits, when
// there is no application brain either.
int32_t GUIHelperDataCurveFit::GetPrecision() const
{
    if (const GFunctionModel* model = GetFunctionModel())
        return model->GetPrecision();
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr ? brain->GetDefaultFitPrecision() : kDefaultPrecision;
}

void GUIHelperDataCurveFit::SetPrecisionDecimal(bool decimal)
{
    AssertCheck(GetApplicationBrain() != nullptr, kSourceName, __LINE__);
    if (GFunctionModel* model = GetFunctionModel())
        model->SetPrecisionDecimal(decimal);
}

bool GUIHelperDataCurveFit::GetPrecisionDecimal() const
{
    if (const GFunctionModel* model = GetFunctionModel())
        return model->IsPrecisionDecimal();
    GApplicationBrain* brain = GetApplicationBrain();
    return brain != nullptr && brain->GetDefaultFitPrecisionDecimal();
}

// ---- Options ----

GCurveFitOptions GUIHelperDataCurveFit::GetOptions() const
{
    GCurveFitOptions options = GResultBoxOptions::Read<GCurveFitOptions>(*this);
    options.showSlopeStdDev = m_bShowStdDevSlope;
    options.showInterceptStdDev = m_bShowStdDevIntercept;
    options.uncertaintyUnavailable = false;
    options.showUncertainty = m_bShowUncertainty;
    return options;
}

void GUIHelperDataCurveFit::SetOptions(const GCurveFitOptions& options)
{
    // The change is bracketed by BeginOptionsChange and EndOptionsChange, so a return added
    // between them would leave the change open.
    BeginOptionsChange();
    GResultBoxOptions::Apply(*this, options);
    // A flag is taken over when its companion "Set" field is on. A record with showSlopeStdDev
    // false and showSlopeStdDevSet false leaves a box that shows the slope deviation as it is.
    if (options.showSlopeStdDevSet)
        m_bShowStdDevSlope = options.showSlopeStdDev;
    if (options.showInterceptStdDevSet)
        m_bShowStdDevIntercept = options.showInterceptStdDev;
    if (options.showUncertaintySet)
        m_bShowUncertainty = options.showUncertainty;
    EndOptionsChange();
}

GCurveFitOptions GUIHelperDataCurveFit::GetDefaultOptions()
{
    GCurveFitOptions options = GResultBoxOptions::Defaults<GCurveFitOptions>();
    // The three show flags agree with the values Initialize gives them; change them in both places
    // together.
    options.showSlopeStdDev = false;
    options.showInterceptStdDev = false;
    options.uncertaintyUnavailable = true;
    options.showUncertainty = true;
    return options;
}

bool GUIHelperDataCurveFit::RunOptionsDialog(GCurveFitOptions* options, bool linear)
{
    return RunDialogOnCopy(options, [linear](GCurveFitOptions& edited) {
        return GetDialogRunner().RunCurveFitOptionsDialog(&edited, linear);
    });
}

bool GUIHelperDataCurveFit::RunCurveFitDialog(GCurveFitDialogData* record)
{
    const bool accepted = RunDialogOnCopy(record, [](GCurveFitDialogData& edited) {
        return GetDialogRunner().RunCurveFitDialog(&edited);
    });
    // The dialog's copy is written back on OK, so the box tested here is the one the user
    // accepted. After a cancel the record is unchanged.
    if (!accepted || record->m_pBox == nullptr)
        return false;
    // A box without a valid fit is not placed: it goes again here.
    if (!record->m_pBox->IsFitValid()) {
        // The caller keeps the record, so the pointer is cleared together with the deletion;
        // otherwise it would be left pointing at freed memory. When the method returns true the
        // box stays in the record for the caller.
        delete record->m_pBox;
        record->m_pBox = nullptr;
        return false;
    }
    return true;
}

std::vector<GPopupMenuItem> GUIHelperDataCurveFit::GetContextMenuItems(bool linear)
{
    // Both menus use the same delete command, 2137, while options and help have separate commands
    // for the two kinds.
    if (linear)
        return {{"Linear Fit Helper &Options...", 2201},
                {"Linear Fit &Help...", 2260},
                {},
                {"&Delete\tDel", 2137}};
    return {{"Curve Fit Helper &Options...", 2202},
            {"Curve Fit &Help...", 2261},
            {},
            {"&Delete\tDel", 2137}};
}

int32_t GUIHelperDataCurveFit::OSGetContextMenu(const GMouseEvent*)
{
    // Chosen from the model's type at the moment of the click; a box whose model is not found gets
    // the curve-fit menu.
    return IsLinearFit() ? kLinearFitMenu : kCurveFitMenu;
}

// ---- Copying ----

void GUIHelperDataCurveFit::CopyFrom(GStdObject* source)
{
    if (!AssertCheck(source != nullptr, kSourceName, __LINE__))
        return;
    const auto* box = dynamic_cast<GUIHelperDataCurveFit*>(source);
    if (!AssertCheck(box != nullptr, kSourceName, __LINE__))
        return;
    // The function first, so that the precision the base copies reaches the model.
    m_nFunctionID = box->m_nFunctionID;
    // Source and copy now hold the same function ID and so share one model; no second model is
    // made here. A precision or colour set on either box therefore shows in both.
    GUIHelperData::CopyFrom(source);
    // The stored fit belongs to the model's coefficients, so it is taken over when the model can
    // be found. The show flags further down do not depend on a model and are copied in either
    // case.
    if (GetFunctionModel() != nullptr) {
        m_nColumnID = box->m_nColumnID;
        m_dFitError = box->m_dFitError;
        m_bErrorOfAutomaticFit = box->m_bErrorOfAutomaticFit;
        m_bFitValid = box->m_bFitValid;
        m_nFitMethod = box->m_nFitMethod;
        m_bModelTraceAdded = false;
    }
    m_bShowStdDevSlope = box->m_bShowStdDevSlope;
    m_bShowStdDevIntercept = box->m_bShowStdDevIntercept;
    m_bShowUncertainty = box->m_bShowUncertainty;
}

// ---- Messages ----

int32_t GUIHelperDataCurveFit::Message(int32_t message, void* data)
{
    switch (message) {
    case GDocMsg::kFileSettingsChanged:
    case GQZMsg::kApplicationPreferencesChanged:
        // The displayed numbers may depend on the changed settings, so the result is computed
        // again before the box is resized to its lines.
        Compute();
        RebuildContent(true);
        return 0;
    case GTempMsg::kAboutToBeDeleted:
        // The model stays in the hidden set (undo may bring the box back); its curve goes.
        if (GUIGraph* graph = GetOwnerGraph())
            graph->RemoveTrace(m_nFunctionID);
        // The base class handles the deletion after the curve has been taken off the graph.
        GUIHelperData::Message(message, data);
        return 0;
    case GTempMsg::kChangeOldIDToNewID: {  // data: GIDRemapPair*
        GUIHelperData::Message(message, data);
        const auto* pair = static_cast<const GIDRemapPair*>(data);
        // Zero stands for "no object" in both ID fields. A pair with old ID 0 would match an unset
        // field and tie the box to an object it has nothing to do with.
        if (pair == nullptr || pair->m_nOldID == 0)
            return 0;
        // The model is found by ID alone, so without this step the box would lose it after
        // renumbering. With the pair 12 to 40, a box with function 12 and column 13 ends with
        // function 40 and keeps column 13 until that column's own pair arrives.
        if (m_nFunctionID == pair->m_nOldID)
            m_nFunctionID = pair->m_nNewID;
        // The column the fit fills is emptied at every computation: never another's.
        if (m_nColumnID == pair->m_nOldID)
            m_nColumnID = pair->m_nNewID;
        return 0;
    }
    default: return GUIHelperData::Message(message, data);
    }
}

void GUIHelperDataCurveFit::DebugTrace()
{
    GUIHelperData::DebugTrace();
    const GFunctionModel* model = GetFunctionModel();
    if (model == nullptr)
        return;
    WriteDebugTrace("    CurveFit: (" + std::to_string(m_nFunctionID) +
                    ") Function Type: " + std::to_string(model->GetModelType()) + "\n" +
                    "    FunctionDisplay " + model->GetModelString() + "\n");
}

// ---- Stream ----

void GUIHelperDataCurveFit::WriteToXMBL(std::ostream& out)
{
    if (!GetWriteOn())
        return;
    RequestWaitCursor();
    GFileIO::WriteBeginTag(out, GXMBLTag::kPageHelperDataCurveFit, true);
    GUIHelperData::WriteToXMBL(out);
    // Validity, correlation and the two deviations are not stored by this block; a box just read
    // has the values from Initialize until it is fitted.
    GFileIO::WriteLeaf(out, GXMBLTag::kCurveFitFunctionID, std::to_string(m_nFunctionID));
    GFileIO::WriteLeaf(out, GXMBLTag::kCurveFitColumnID, std::to_string(m_nColumnID));
    GFileIO::WriteLeaf(out, GXMBLTag::kCurveFitError, DoubleToDocumentText(m_dFitError));
    GFileIO::WriteLeaf(out, GXMBLTag::kCurveFitMethod, std::to_string(m_nFitMethod));
    // This element and the next hold whether the deviation is shown, not the deviation itself.
    GFileIO::WriteLeaf(out, GXMBLTag::kCurveFitStdDevSlope, m_bShowStdDevSlope ? "1" : "0");
    GFileIO::WriteLeaf(out, GXMBLTag::kCurveFitStdDevYIntercept,
                       m_bShowStdDevIntercept ? "1" : "0");
    GFileIO::WriteLeaf(out, GXMBLTag::kCurveFitUncertainty, m_bShowUncertainty ? "1" : "0");
    GFileIO::WriteEndTag(out, GXMBLTag::kPageHelperDataCurveFit, true);
}

bool GUIHelperDataCurveFit::ReadElement(GFileIO& reader, int32_t tag)
{
    // The first switch sorts out the tags of this class before any contents are read, so that an
    // element of the base class reaches it unread.
    switch (tag) {
    case GXMBLTag::kCurveFitFunctionID:
    case GXMBLTag::kCurveFitColumnID:
    case GXMBLTag::kCurveFitError:
    case GXMBLTag::kCurveFitMethod:
    case GXMBLTag::kCurveFitStdDevSlope:
    case GXMBLTag::kCurveFitStdDevYIntercept:
    case GXMBLTag::kCurveFitUncertainty: break;
    default: return GUIHelperData::ReadElement(reader, tag);
    }
    // The counter is lowered here and raised again after the second switch. Each case in between
    // ends in a break; a return there would leave the counter out of balance.
    DecrementBroadcastingCounter();
    const std::string text = reader.ReadContents();
    switch (tag) {
    case GXMBLTag::kCurveFitFunctionID: m_nFunctionID = LeadingIntegerClamped(text); break;
    case GXMBLTag::kCurveFitColumnID: m_nColumnID = LeadingIntegerClamped(text); break;
    // The error as it was written, "inf" and "nan" included; a text that is no number keeps
    // the value.
    case GXMBLTag::kCurveFitError: ReadDocumentNumberText(text, &m_dFitError); break;
    // The error saved with an automatic fit is the error of the coefficients saved with it.
    case GXMBLTag::kCurveFitMethod:
        m_nFitMethod = LeadingIntegerClamped(text);
        m_bErrorOfAutomaticFit = m_nFitMethod == kAutomaticFit;
        break;
    case GXMBLTag::kCurveFitStdDevSlope:
        // Just the number 1 turns a flag on; 0 or 2 turns it off.
        m_bShowStdDevSlope = LeadingIntegerClamped(text) == 1;
        break;
    case GXMBLTag::kCurveFitStdDevYIntercept:
        m_bShowStdDevIntercept = LeadingIntegerClamped(text) == 1;
        break;
    // Reached by kCurveFitUncertainty alone, because the first switch lets no other unhandled tag
    // through. A new tag needs a case in both switches: added to the first one only, it would
    // overwrite the uncertainty flag.
    default: m_bShowUncertainty = LeadingIntegerClamped(text) == 1; break;
    }
    IncrementBroadcastingCounter();
    return true;
}

// ---- Texts ----

std::string GUIHelperDataCurveFit::Number(double value) const
{
    return NumberToText(value, GetPrecision(), NumberFormatFromFlag(GetPrecisionDecimal()));
}

std::vector<std::string> GUIHelperDataCurveFit::BuildResultLines() const
{
    std::vector<std::string> lines = BuildFitLines();
    // Added after a failed fit's status as well as after a valid result.
    if (std::string leftOut = TextRowsLeftOutLine(); !leftOut.empty())
        lines.push_back(std::move(leftOut));
    return lines;
}

std::vector<std::string> GUIHelperDataCurveFit::BuildFitLines() const
{
    std::vector<std::string> lines;
    const bool automatic = m_nFitMethod == kAutomaticFit;
    const bool linear = IsLinearFit();
    if (const auto* trace = dynamic_cast<GData*>(GetDataObjectPtr(m_nTraceColumnID))) {
        // The fit method outranks the model's type: a manual fit with a linear model gets the
        // manual title.
        const int title = !automatic ? GStringID::kManualTitle
                                     : (linear ? GStringID::kLinearTitle : GStringID::kAutoTitle);
        lines.push_back(LoadResourceString(title) + " " + trace->GetQualifiedName());
    }
    const GFunctionModel* model = GetFunctionModel();
    // Without a valid fit the box shows the title and, where the code has one, a status text.
    // Coefficients are left out because they do not describe a fit of these points.
    if (!m_bFitValid || model == nullptr) {
        for (std::string& line : GetStatusLines())
            lines.push_back(std::move(line));
        return lines;
    }
    for (std::string& line : GetEquationLines())
        lines.push_back(std::move(line));
    // The correlation and the deviations appear for an automatic linear fit. All other valid fits,
    // a manual linear one included, end with the fit error under the RMSE label.
    if (automatic && linear) {
        lines.push_back(LoadResourceString(GStringID::kCorrelationLabel) + Number(m_dCorrelation));
        if (m_bShowStdDevSlope)
            lines.push_back(LoadResourceString(GStringID::kSlopeDevLabel) + Number(m_dStdDevSlope));
        if (m_bShowStdDevIntercept)
            lines.push_back(LoadResourceString(GStringID::kInterceptDevLabel) +
                            Number(m_dStdDevIntercept));
    } else {
        lines.push_back(LoadResourceString(GStringID::kRMSELabel) + Number(m_dFitError));
    }
    return lines;
}

void GUIHelperDataCurveFit::Retitle()
{
    // A box not yet fitted (one just read) shows nothing until its first fit.
    if (GetTextLines().empty())
        return;
    // The box is not resized here; OSDraw enlarges it when a longer name no longer fits.
    SetTextLines(BuildResultLines());
    Invalidate();
}

std::vector<std::string> GUIHelperDataCurveFit::GetEquationLines() const
{
    const GFunctionModel* model = GetFunctionModel();
    if (model == nullptr)
        return {};
    std::vector<std::string> lines{LoadResourceString(GStringID::kEquationStart) +
                                   model->GetModelString()};
    // Uncertainties need an automatic fit of a model that is not linear; a linear fit has its own
    // deviation lines for that purpose.
    const bool uncertainty = m_bShowUncertainty && m_nFitMethod == kAutomaticFit && !IsLinearFit();
    const std::vector<std::string> names = model->GetParameterNames();
    const std::vector<std::string> values =
        model->GetCoefficientTexts(GetPrecision(), GetPrecisionDecimal(), uncertainty);
    // Stops at the shorter of the two lists, so with four names and three values three lines are
    // added and neither list is read past its end.
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
        lines.push_back(names[i] + ": " + values[i]);
    return lines;
}

std::vector<std::string> GUIHelperDataCurveFit::GetStatusLines() const
{
    const GFunctionModel* model = GetFunctionModel();
    if (model == nullptr)
        return {};
    const int32_t status = model->GetFitErrorCode();
    // A linear fit fails with this code only on points that share one x.
    if (status == GFunctionModel::kFitDivideByZero && IsLinearFit())
        return {LoadResourceString(GStringID::kVerticalLineMessage)};
    // Codes outside this span have no text, and the box then shows its title without a status.
    if (status < GFunctionModel::kFitInvalidPointsIgnored ||
        status > GFunctionModel::kFitArgumentTooSmall)
        return {};
    // The code serves as an offset into the string table, so the status texts must have
    // consecutive IDs in the order of the codes; a code of 3 within the span loads
    // kFirstStatusText + 3.
    return {LoadResourceString(GStringID::kFirstStatusText + status)};
}

// ---- Placement ----

void GUIHelperDataCurveFit::PlaceNearData()
{
    GUIGraph* graph = GetOwnerGraph();
    // Without an owner graph, or on a graph of another type, the check fails and the box stays
    // where it is.
    if (AssertCheck(graph != nullptr && graph->GetType() == GObjectTypeCode::kPageGraphCartesian,
                    kSourceName, __LINE__))
        PlaceCentredOnSelectionOrLimits();
}
