// The linear-fit and curve-fit box: its lines for linear, manual and automatic fits, the failure
// texts, the model kinds' names, precision and colour living in the model, options carried
// from box to box, the fitted-values column, copying, the menus, the dialogs and the stream.
#include "GSource/Graphs/GUIHelperDataCurveFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GSource/Core/GIDRemapPair.h"
#include "GSource/Core/GXMBLTag.h"
#include "GSource/Data/GManualColumnDialogData.h"
#include "GSource/Graphs/GCurveFitDialogData.h"
#include "tests/GSource/Graphs/CurveFitBoxFixture.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/FakeMessageBoxes.h"

class GUIHelperDataCurveFitTest : public CurveFitBoxFixture {
protected:
    // A linear-fit box on the graph over the range, as the Linear Fit command makes it.
    GUIHelperDataCurveFit* NewLinearBox(double min, double max)
    {
        auto* box = new GUIHelperDataCurveFit(GObjectTypeCode::kPageHelperDataCurveFit, Page());
        m_pGraph->PlaceNewHelper(box, m_pY->GetID());
        box->SetRangeAndTrace(min, max, m_pY->GetID());
        box->CreateLinearModel();
        return box;
    }
};

TEST_F(GUIHelperDataCurveFitTest, ALinearFitShowsSlopeInterceptAndCorrelation)
{
    SetData({1.0, 2.0, 3.0, 4.0, 5.0}, {2.2, 4.1, 6.2, 7.9, 10.1});
    GUIHelperDataCurveFit* box = NewLinearBox(1.0, 5.0);
    EXPECT_TRUE(box->IsLinearFit());
    EXPECT_TRUE(box->IsFitValid());
    // Slope 19.6 / 10 = 1.96, intercept 6.1 - 1.96 * 3 = 0.22, r = 19.6 / sqrt(10 * 38.5).
    const std::vector<std::string> lines = {"Linear Fit For:  Data Set:Y", "y = mx+b",
                                            "m(Slope): 1.96", "b(Y-Intercept): 0.220",
                                            "Correlation:0.999"};
    EXPECT_EQ(box->GetTextLines(), lines);
    // The model is drawn on the graph against the trace's base.
    EXPECT_EQ(m_pGraph->GetBaseColumnForTrace(box->GetFunctionID()), m_pX->GetID());

    GCurveFitOptions options = box->GetOptions();
    options.showSlopeStdDev = true;
    options.showInterceptStdDev = true;
    box->SetOptions(options);
    box->Compute();
    // Residuals 0.02, -0.04, 0.1, -0.16, 0.08: s^2 = 0.044 / 3; sd(m) = sqrt(s^2 / 10),
    // sd(b) = sqrt(s^2 (1/5 + 9/10)).
    const std::vector<std::string> more = {"Correlation:0.999", "Std. Dev. of Slope: 0.0383",
                                           "Std. Dev. of Y-Intercept: 0.127"};
    const std::vector<std::string> shown = box->GetTextLines();
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(shown.begin() + 4, shown.end()), more);
}

// A value kept as text where a number belongs is no point of the fit: the box says how many
// rows of its range it left out so.
TEST_F(GUIHelperDataCurveFitTest, AFitSaysHowManyRowsHoldingTextItLeftOut)
{
    SetData({1.0, 2.0, 3.0, 4.0, 5.0, 6.0}, {2.2, "4,1", 6.2, 7.9, 10.1, "12.l"});
    GUIHelperDataCurveFit* box = NewLinearBox(1.0, 5.0);
    ASSERT_TRUE(box->IsFitValid());
    EXPECT_EQ(box->GetTextLines().back(), "text cells left out: 1");
    box->SetRangeAndTrace(1.0, 6.0, m_pY->GetID());
    EXPECT_EQ(box->GetTextLines().back(), "text cells left out: 2");
}

TEST_F(GUIHelperDataCurveFitTest, ManualAndAutomaticFitsAndTheirFailures)
{
    SetData({1.0, 2.0, 3.0}, {2.1, 3.9, 6.2});
    GFunctionModel* manual = BuiltIn(GFunctionModel::kProportional, {2.0});
    GUIHelperDataCurveFit* box = NewFitBox(manual, GUIHelperDataCurveFit::kManualFit, 1.0, 3.0);
    // Residuals 0.1, -0.1, 0.2: sqrt(0.06 / 2); no uncertainty whatever the option says.
    ASSERT_TRUE(box->IsFitValid());
    const std::vector<std::string> lines = box->GetTextLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Manual Fit For:  Data Set:Y");
    EXPECT_EQ(lines.back(), "RMSE: 0.173");
    for (const std::string& line : lines)
        EXPECT_EQ(line.find(" +/- "), std::string::npos) << line;
    EXPECT_EQ(manual->GetCoefficients(), std::vector<double>{2.0});

    box->SetRangeAndTrace(0.5, 1.5, m_pY->GetID());
    EXPECT_FALSE(box->IsFitValid());
    const std::vector<std::string> tooFew = {
        "Manual Fit For:  Data Set:Y", "You must select more points to perform this curve fit."};
    EXPECT_EQ(box->GetTextLines(), tooFew);
    EXPECT_EQ(manual->GetFitErrorCode(), GFunctionModel::kFitTooFewPoints);

    GFunctionModel* automatic = BuiltIn(GFunctionModel::kProportional, {1.0});
    GUIHelperDataCurveFit* autoBox =
        NewFitBox(automatic, GUIHelperDataCurveFit::kAutomaticFit, 1.0, 3.0);
    ASSERT_TRUE(autoBox->IsFitValid());
    // Least squares: A = sum(xy) / sum(x^2) = 28.5 / 14.
    EXPECT_NEAR(automatic->GetCoefficients()[0], 28.5 / 14.0, 1e-12);
    EXPECT_EQ(autoBox->GetTextLines().front(), "Auto Fit For:  Data Set:Y");
    EXPECT_NE(autoBox->GetTextLines()[2].find(" +/- "), std::string::npos);
}

// Points that share one x have no line: the fit is invalid and says so.
TEST_F(GUIHelperDataCurveFitTest, ALinearFitOnOneXIsAVerticalLine)
{
    SetData({2.0, 2.0, 2.0}, {1.0, 3.0, 5.0});
    GUIHelperDataCurveFit* box = NewLinearBox(0.0, 5.0);
    EXPECT_FALSE(box->IsFitValid());
    const std::vector<std::string> lines = {"Linear Fit For:  Data Set:Y",
                                            "Cannot fit to vertical line."};
    EXPECT_EQ(box->GetTextLines(), lines);
    EXPECT_NE(box->GetFunctionModel()->GetFitErrorCode(), GFunctionModel::kFitNoError);
}

// A fit that does not settle within its steps keeps what it reached and says so.
TEST_F(GUIHelperDataCurveFitTest, AFitOutOfStepsDoesNotConverge)
{
    SetData({1.0, 2.0, 3.0, 4.0, 5.0}, {2.7, 7.4, 20.1, 54.6, 148.4});
    GFunctionModel* model = BuiltIn(GFunctionModel::kNaturalExponent, {1.0, 1.0, 1.0});
    auto* box = new GUIHelperDataCurveFit(GObjectTypeCode::kPageHelperDataCurveFit, Page());
    box->SetFunctionID(model->GetID());
    box->SetFitStepLimit(2);
    m_pGraph->PlaceNewHelper(box, m_pY->GetID());
    box->SetRangeAndTrace(1.0, 5.0, m_pY->GetID());
    EXPECT_FALSE(box->IsFitValid());
    EXPECT_EQ(model->GetFitErrorCode(), GFunctionModel::kFitNotConverging);
    EXPECT_EQ(box->GetTextLines().back(), "Curve fit does not converge");
    EXPECT_GT(box->GetFitError(), 0.0);
}

TEST_F(GUIHelperDataCurveFitTest, ModelKindsGetTheirCoefficientNames)
{
    GFunctionModel* model = BuiltIn(GFunctionModel::kLinear, {1.0, 1.0});
    GUIHelperDataCurveFit box;
    box.SetFunctionID(model->GetID());
    const struct {
        int32_t type;
        std::vector<std::string> names;
    } kinds[] = {
        {GFunctionModel::kLinear, {"m(Slope)", "b(Y-Intercept)"}},
        {GFunctionModel::kQuadratic, {"a", "b", "c"}},
        {GFunctionModel::kSine, {"A(Amplitude)", "B(Frequency)", "C(Phase)", "D(Offset)"}},
        {GFunctionModel::kNormalizedGaussian, {"S(Std Dev)", "M(Mean)"}},
        {GFunctionModel::kProportional, {"A"}},
    };
    for (const auto& kind : kinds) {
        box.SetModelType(kind.type, 1, 1.0);
        EXPECT_EQ(model->GetParameterNames(), kind.names) << kind.type;
        EXPECT_EQ(box.IsLinearFit(), kind.type == GFunctionModel::kLinear);
    }
    EXPECT_TRUE(box.SetCustomFunction("A*x^B"));
    EXPECT_EQ(model->GetModelType(), GFunctionModel::kCustom);
    EXPECT_EQ(box.GetCoefficientTexts().size(), 2u);
}

TEST_F(GUIHelperDataCurveFitTest, PrecisionAndColourLiveInTheModel)
{
    SetData({1.0, 2.0, 3.0}, {2.1, 3.9, 6.2});
    GUIHelperDataCurveFit* first = NewLinearBox(1.0, 3.0);
    GFunctionModel* model = first->GetFunctionModel();
    first->SetPrecision(5);
    first->SetPrecisionDecimal(true);
    EXPECT_EQ(model->GetPrecision(), 5);
    EXPECT_TRUE(model->IsPrecisionDecimal());
    first->SetTextColor(GRGBColor{0, 128, 0});
    EXPECT_EQ(model->GetColor(), (GRGBColor{0, 128, 0}));

    GUIHelperDataCurveFit loose;
    EXPECT_EQ(loose.GetPrecision(), 3);  // no model: the preferences
    loose.SetPrecision(7);
    EXPECT_EQ(loose.GetPrecision(), 3);

    // A new box takes the newest box's options but the preferences' precision.
    GCurveFitOptions options = first->GetOptions();
    options.showSlopeStdDev = true;
    options.showUncertainty = false;
    first->SetOptions(options);
    GUIHelperDataCurveFit* second = NewLinearBox(1.0, 3.0);
    EXPECT_TRUE(second->GetShowStdDevSlope());
    EXPECT_FALSE(second->GetShowUncertainty());
    EXPECT_EQ(second->GetTextColor(), (GRGBColor{0, 128, 0}));
    EXPECT_EQ(second->GetPrecision(), 3);
    EXPECT_FALSE(second->GetPrecisionDecimal());
}

TEST_F(GUIHelperDataCurveFitTest, FillsTheFittedColumnAtTheBaseValues)
{
    SetData({1.0, 2.0, Cell::Empty(), 3.0}, {2.0, 4.0, 5.0, 6.0});
    GUIHelperDataCurveFit* box = NewLinearBox(1.0, 3.0);
    GColumn* fitted = m_Build.Column(m_pSet, "Fitted", {99.0});
    box->SetColumnID(fitted->GetID());
    box->Compute();
    const std::vector<std::string> cells = {"2", "4", "<empty>", "6"};
    EXPECT_EQ(DataWorldBuilder::Describe(fitted), cells);
}

TEST_F(GUIHelperDataCurveFitTest, RangeCopyMenusAndDialogs)
{
    SetData({1.0, 2.0, 3.0}, {2.1, 3.9, 6.2});
    GUIHelperDataCurveFit* box = NewLinearBox(3.0, 1.0);
    for (double x : {1.0, 2.0, 3.0})
        EXPECT_TRUE(box->IsInFitRange(x)) << x;
    EXPECT_FALSE(box->IsInFitRange(3.5));

    std::unique_ptr<GStdObject> clone(box->Clone());
    auto* copy = dynamic_cast<GUIHelperDataCurveFit*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetFunctionID(), box->GetFunctionID());
    EXPECT_TRUE(copy->IsFitValid());
    EXPECT_FALSE(copy->IsModelTraceAdded());

    EXPECT_EQ(box->OSGetContextMenu(nullptr), GUIHelperDataCurveFit::kLinearFitMenu);
    EXPECT_EQ(GUIHelperDataCurveFit::GetContextMenuItems(false)[1].m_Text, "Curve Fit &Help...");

    GCurveFitOptions options = box->GetOptions();
    m_Dialogs.m_EditCurveFitOptions = [](GCurveFitOptions& o) { o.precision = 4; };
    EXPECT_TRUE(GUIHelperDataCurveFit::RunOptionsDialog(&options, true));
    EXPECT_EQ(options.precision, 4);
    EXPECT_EQ(m_Dialogs.m_FrontEndDialogs.back(), "LinearFitOptions");

    // The curve-fit dialog hands back a box: kept only with a valid fit.
    GCurveFitDialogData record;
    m_Dialogs.m_EditCurveFit = [](GCurveFitDialogData& r) { r.m_pBox = new GUIHelperDataCurveFit; };
    EXPECT_FALSE(GUIHelperDataCurveFit::RunCurveFitDialog(&record));
    EXPECT_EQ(record.m_pBox, nullptr);

    EXPECT_EQ(GUIHelperDataCurveFit::ValidateCustomExpression("A*x+B"), 3);
}

TEST_F(GUIHelperDataCurveFitTest, TheStreamKeepsTheFitsSettings)
{
    SetData({1.0, 2.0, 3.0}, {2.1, 3.9, 6.2});
    GUIHelperDataCurveFit* box = NewLinearBox(1.0, 3.0);
    box->SetShowStdDevSlope(true);
    box->SetShowUncertainty(false);
    box->SetColumnID(1234);
    box->SetFitError(0.125);
    box->SetFitMethod(GUIHelperDataCurveFit::kManualFit);
    const std::string text = WriteDocumentText([box](std::ostream& out) { box->WriteToXMBL(out); });
    EXPECT_EQ(text.rfind("<PageHelperDataCurveFit>", 0), 0u) << text;
    GUIHelperDataCurveFit read;
    DocumentTextReader reader(text.substr(text.find('\n') + 1));
    read.ReadFromXMBL(reader.Reader());
    EXPECT_EQ(read.GetFunctionID(), box->GetFunctionID());
    EXPECT_EQ(read.GetColumnID(), 1234);
    EXPECT_EQ(read.GetFitError(), 0.125);
    EXPECT_EQ(read.GetFitMethod(), GUIHelperDataCurveFit::kManualFit);
    EXPECT_TRUE(read.GetShowStdDevSlope());
    EXPECT_FALSE(read.GetShowStdDevIntercept());
    EXPECT_FALSE(read.GetShowUncertainty());
    EXPECT_EQ(read.GetTraceColumnID(), m_pY->GetID());
    EXPECT_FALSE(read.IsFitValid());  // until the first Compute
    EXPECT_EQ(read.GetBroadcastingCounter(), 1);

    // Only "1" is on.
    const struct {
        const char* text;
        bool on;
    } flags[] = {{"1", true}, {"2", false}, {"0", false}, {"yes", false}};
    for (const auto& flag : flags) {
        DocumentTextReader one(std::string(flag.text) + "</CurveFitUncertainty>");
        EXPECT_TRUE(read.ReadElement(one.Reader(), GXMBLTag::kCurveFitUncertainty));
        EXPECT_EQ(read.GetShowUncertainty(), flag.on) << flag.text;
    }
}

TEST_F(GUIHelperDataCurveFitTest, CustomExpressionsAreCheckedWithAMessage)
{
    FakeMessageBoxes boxes;
    boxes.Expect(Platform::MessageBoxAnswer::OK);
    EXPECT_EQ(GUIHelperDataCurveFit::ValidateCustomExpression(""), 0);
    boxes.Expect(Platform::MessageBoxAnswer::OK);
    EXPECT_EQ(GUIHelperDataCurveFit::ValidateCustomExpression("A*(x"), 2);
    EXPECT_EQ(GUIHelperDataCurveFit::ValidateCustomExpression("A*x^B"), 3);
    ASSERT_EQ(boxes.ShownTexts().size(), 2u);
    EXPECT_EQ(boxes.ShownTexts()[0], "Please type an expression.");
    EXPECT_FALSE(boxes.ShownTexts()[1].empty());
}

// What the box hears: settings refit it, a renumbered model is followed, and a deleted box
// takes its curve off the graph (the model stays for undo).
TEST_F(GUIHelperDataCurveFitTest, SettingsRenumberingAndDeletion)
{
    SetData({1.0, 2.0, 3.0}, {2.0, 4.0, 6.0});
    GUIHelperDataCurveFit* box = NewLinearBox(1.0, 3.0);
    const int32_t model = box->GetFunctionID();
    DataWorldBuilder::Fill(m_pY, {3.0, 6.0, 9.0});
    box->Message(GDocMsg::kFileSettingsChanged, nullptr);
    EXPECT_EQ(box->GetTextLines()[2], "m(Slope): 3.00");

    GIDRemapPair other{model + 1000, 5};
    box->Message(GTempMsg::kChangeOldIDToNewID, &other);
    EXPECT_EQ(box->GetFunctionID(), model);
    GIDRemapPair pair{model, model + 1000};
    box->Message(GTempMsg::kChangeOldIDToNewID, &pair);
    EXPECT_EQ(box->GetFunctionID(), model + 1000);
    box->SetFunctionID(model);

    EXPECT_NE(m_pGraph->GetBaseColumnForTrace(model), 0);
    box->Message(GTempMsg::kAboutToBeDeleted, nullptr);
    EXPECT_EQ(m_pGraph->GetBaseColumnForTrace(model), 0);
    EXPECT_NE(box->GetFunctionModel(), nullptr);
}

// The options item of each fit menu names its tool as the Options menu and the string table
// spell it, and ends in "..." as every item that opens a dialog does.
TEST_F(GUIHelperDataCurveFitTest, TheOptionsItemsNameTheirToolAndOpenADialog)
{
    const struct {
        bool linear;
        std::string text;
        int32_t command;
    } cases[] = {{true, "Linear Fit Helper &Options...", 2201},
                 {false, "Curve Fit Helper &Options...", 2202}};
    for (const auto& c : cases) {
        const std::vector<GPopupMenuItem> menu =
            GUIHelperDataCurveFit::GetContextMenuItems(c.linear);
        ASSERT_FALSE(menu.empty());
        EXPECT_EQ(menu[0].m_Text, c.text);
        EXPECT_EQ(menu[0].m_nCommandID, c.command) << c.text;
    }
}

// Renaming the trace column or its data set in the data browser retitles the box at once,
// and leaves the fitted values as they are.
TEST_F(GUIHelperDataCurveFitTest, TheTitleFollowsRenamedColumnsAndDataSets)
{
    SetData({1.0, 2.0, 3.0, 4.0, 5.0}, {2.2, 4.1, 6.2, 7.9, 10.1});
    GUIHelperDataCurveFit* box = NewLinearBox(1.0, 5.0);
    const std::vector<std::string> before = box->GetTextLines();
    ASSERT_EQ(before.front(), "Linear Fit For:  Data Set:Y");
    struct Rename {
        GStdObject* object;
        std::string name;
        std::string title;
    };
    const std::vector<Rename> renames = {
        {m_pY, "Speed", "Linear Fit For:  Data Set:Speed"},
        {m_pSet, "fit", "Linear Fit For:  fit:Speed"},
        {m_pY, "Column 2", "Linear Fit For:  fit:Column 2"},
        {m_pSet, "Run 2", "Linear Fit For:  Run 2:Column 2"},
    };
    for (const Rename& rename : renames) {
        ASSERT_TRUE(m_Build.World()->ChangeObjectName(rename.name, rename.object)) << rename.name;
        std::vector<std::string> expected = before;
        expected.front() = rename.title;
        EXPECT_EQ(box->GetTextLines(), expected) << rename.name;
    }
}

// Renaming the trace column in its Column Options dialog retitles the box at once too: the
// dialog announces the change as the column's new attributes, after its options change.
TEST_F(GUIHelperDataCurveFitTest, TheTitleFollowsAColumnRenamedInItsOptionsDialog)
{
    SetData({1.0, 2.0, 3.0, 4.0, 5.0}, {2.2, 4.1, 6.2, 7.9, 10.1});
    GUIHelperDataCurveFit* box = NewLinearBox(1.0, 5.0);
    const std::vector<std::string> before = box->GetTextLines();
    ASSERT_EQ(before.front(), "Linear Fit For:  Data Set:Y");
    GManualColumnDialogData record = m_pY->GetDialogData();
    record.m_Definition.m_bHasName = true;
    record.m_Definition.m_Name = "Speed";
    m_pY->SetDialogData(record);
    std::vector<std::string> expected = before;
    expected.front() = "Linear Fit For:  Data Set:Speed";
    EXPECT_EQ(box->GetTextLines(), expected);
}

// A fit reads the document's angle unit once, not at every point of every step.
TEST_F(GUIHelperDataCurveFitTest, AFitReadsTheAngleUnitOnce)
{
    std::vector<double> x;
    std::vector<double> y;
    for (int i = 0; i < 100; ++i) {
        x.push_back(0.1 * i);
        y.push_back(3.0 * std::sin(2.0 * x.back() + 0.5) + 1.0);
    }
    GFunctionModel* model = NewModel([](GFunctionModel* m) {
        std::vector<std::string> names;
        m->SetModelType(GFunctionModel::kSine, 1, 1.0, names);
    });
    GUIHelperDataCurveFit* box = NewFitBox(model, GUIHelperDataCurveFit::kAutomaticFit, 0.0, 9.9);
    model->SetCoefficients({1.0, 1.0, 0.0, 0.0});
    TakeBrainMessages({GDocMsg::kGetRadians});
    ASSERT_TRUE(box->FitMarquardt(x, y)) << model->GetFitErrorCode();
    EXPECT_EQ(TakeBrainMessages({GDocMsg::kGetRadians}).size(), 1u);
    EXPECT_NEAR(std::abs(model->GetCoefficients()[0]), 3.0, 1e-9);
}

// A sine is found from its spectrum: amplitude, frequency, phase (within -pi..pi) and offset.
TEST_F(GUIHelperDataCurveFitTest, ASineFitFindsItsFrequency)
{
    std::vector<Cell> x;
    std::vector<Cell> y;
    for (int i = 0; i < 100; ++i) {
        const double t = 0.1 * i;
        x.emplace_back(t);
        y.emplace_back(3.0 * std::sin(2.0 * t + 0.5) + 1.0);
    }
    SetData(x, y);
    GFunctionModel* model = NewModel([](GFunctionModel* m) {
        std::vector<std::string> names;
        m->SetModelType(GFunctionModel::kSine, 1, 1.0, names);
    });
    GUIHelperDataCurveFit* box = NewFitBox(model, GUIHelperDataCurveFit::kAutomaticFit, 0.0, 9.9);
    ASSERT_TRUE(box->IsFitValid()) << model->GetFitErrorCode();
    std::vector<double> a = model->GetCoefficients();
    ASSERT_EQ(a.size(), 4u);
    // 3 sin(2t + 0.5) is also -3 sin(2t + 0.5 - pi).
    if (a[0] < 0.0) {
        a[0] = -a[0];
        a[2] += a[2] < 0.0 ? 3.141592653589793 : -3.141592653589793;
    }
    EXPECT_NEAR(a[0], 3.0, 1e-9);
    EXPECT_NEAR(a[1], 2.0, 1e-9);
    EXPECT_NEAR(a[2], 0.5, 1e-9);
    EXPECT_NEAR(a[3], 1.0, 1e-9);
}
