/*
 * Runs StartCurveFit on a graph while a scripted runner stands in for the dialogs. The fixture
 * builds two data sets with a Time and a Temp column each, plots the first Temp against the first
 * Time and installs the runner. A test sets the runner's answers, starts the fit, then checks what
 * the runner noted and what changed on the page, the graph, the document and the undo stack. The
 * call returns 1 for a cancelled fit as well as an accepted one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSource/Core/GCancellingDialogRunner.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Drawing/GDrawing.h"
#include "GSource/Graphs/GCurveFitDialogData.h"
#include "GSource/Graphs/GUIHelperDataCurveFit.h"
#include "tests/support/DataWorldBuilder.h"
#include "tests/support/OutOfMemoryInjector.h"
#include "tests/support/TestGraph.h"

namespace {

// The curve-fit dialog as a script: it notes the record it was given, makes a box with a
// linear model "mx+b" in the hidden set of fit models for the record's trace, and answers.
class FitDialogRunner : public GCancellingDialogRunner {
public:
    // The offered list is copied before the answer overwrites it, since both travel through the
    // same vector. A choice comes back as a list of one name; an empty m_Choice plays the user
    // cancelling.
    bool RunSelectOneNameDialog(std::vector<std::string>* names, const std::string&,
                                int32_t) override
    {
        m_Offered.push_back(*names);
        if (m_Choice.empty())
            return false;
        *names = {m_Choice};
        return true;
    }

    bool RunCurveFitDialog(GCurveFitDialogData* record) override
    {
        // Copied before any field is changed and before a cancel returns, so tests see the record
        // as the graph filled it. m_pBox in the copy is therefore not the box made below.
        m_Records.push_back(*record);
        if (!m_bAccept)
            return false;
        GApplicationBrain* brain = GetApplicationBrain();
        GDataWorld* world = brain->GetDataWorld();
        std::string name = "mx+b";
        world->AddFunctionToDataWorld(&name);
        GDataSet* models = world->FindDataSetByName("&&^% CurveFitFunctions %^&&");
        // The new function is taken to be the last child of the set, so this must follow the add
        // before another function joins.
        auto* model = dynamic_cast<GFunctionModel*>(models->GetChildren().back());
        std::vector<std::string> names;
        model->SetModelType(GFunctionModel::kLinear, 1, 1.0, names);
        model->SetName(name, false);
        auto* box = new GUIHelperDataCurveFit(GObjectTypeCode::kPageHelperDataCurveFit,
                                              brain->GetCurrentPage());
        box->SetTraceColumnID(record->m_nTraceColumnID);
        box->SetFunctionID(model->GetID());
        box->SetFitValid(m_bFitValid);
        // The box leaves through the record and the runner keeps no pointer to it; the caller
        // settles whether it ends up on the page.
        record->m_pBox = box;
        record->m_bMakeColumn = m_bMakeColumn;
        // When left empty, the graph's own list goes back unchanged.
        if (!m_DataSetNames.empty())
            record->m_DataSetNames = m_DataSetNames;
        record->m_CustomFunctions = {"a*x^2"};
        return true;
    }

    std::vector<std::vector<std::string>> m_Offered;
    std::string m_Choice;
    std::vector<GCurveFitDialogData> m_Records;
    bool m_bAccept = true;
    bool m_bFitValid = true;
    bool m_bMakeColumn = false;
    std::vector<std::string> m_DataSetNames;
};

class GUIGraphCurveFitTest : public DataWorldFixture {
protected:
    void SetUp() override
    {
        DataWorldFixture::SetUp();
        m_pRun1 = m_Build.Set("Run 1");
        m_pTime1 = m_Build.Column(m_pRun1, "Time", {0.0, 1.0, 2.0});
        m_pTemp1 = m_Build.Column(m_pRun1, "Temp", {5.0, 6.0, 7.0});
        // Same column names as Run 1, so the two Temp columns can be told apart only with the set
        // name in front.
        m_pRun2 = m_Build.Set("Run 2");
        m_pTime2 = m_Build.Column(m_pRun2, "Time", {0.0, 2.0});
        m_pTemp2 = m_Build.Column(m_pRun2, "Temp", {8.0, 9.0});
        m_pGraph = TestGraph::AddTo(Page());
        m_pGraph->SetBaseColumnID(m_pTime1->GetID(), false);
        m_pGraph->AddTrace(m_pTemp1->GetID());
        m_Previous = SetDialogRunner(&m_Runner);
        // Comes last so that nothing from the set-up stays on the stack and tests can expect exact
        // sizes: 0 after a cancel, 1 after a fit.
        ClearUndoStack();
    }
    void TearDown() override
    {
        // m_Runner is a member and dies with the fixture, so the previous runner has to be back in
        // place before that.
        SetDialogRunner(m_Previous);
        DataWorldFixture::TearDown();
    }
    GPage* Page() const { return Brain()->GetCurrentPage(); }
    // Returns the first fit box among the page's direct children, or null if there is none.
    GUIHelperDataCurveFit* PlacedBox() const
    {
        for (GStdObject* child : Page()->GetChildren()) {
            if (auto* box = dynamic_cast<GUIHelperDataCurveFit*>(child))
                return box;
        }
        return nullptr;
    }

    FitDialogRunner m_Runner;
    GDialogRunner* m_Previous = nullptr;
    GDataSet* m_pRun1 = nullptr;
    GColumn* m_pTime1 = nullptr;
    GColumn* m_pTemp1 = nullptr;
    GDataSet* m_pRun2 = nullptr;
    GColumn* m_pTime2 = nullptr;
    GColumn* m_pTemp2 = nullptr;
    TestGraph* m_pGraph = nullptr;
};

}  // namespace

TEST_F(GUIGraphCurveFitTest, OneColumnTraceIsFittedWithoutAskingAndTheRecordIsFilled)
{
    // This set has a Time column like the two runs, so only its data browser flag can keep it out
    // of the expected name list.
    GDataSet* other = m_Build.Set("Hidden");
    m_Build.Column(other, "Time");
    other->SetShowInDataBrowser(false);
    Brain()->GetDocument()->SetCustomCurveFits({"a*x"});
    std::string fitName = "Earlier";
    World()->AddFunctionToDataWorld(&fitName);
    const int earlier =
        World()->FindDataSetByName("&&^% CurveFitFunctions %^&&")->GetChildren().back()->GetID();
    // The graph now has two traces but only one of them is a column, so there is still nothing to
    // choose between.
    m_pGraph->AddTrace(earlier);
    m_Runner.m_bAccept = false;

    EXPECT_EQ(m_pGraph->StartCurveFit(), 1);
    EXPECT_TRUE(m_Runner.m_Offered.empty());
    ASSERT_EQ(m_Runner.m_Records.size(), 1u);
    const GCurveFitDialogData& record = m_Runner.m_Records[0];
    EXPECT_EQ(record.m_nGraphID, m_pGraph->GetID());
    EXPECT_EQ(record.m_nTraceColumnID, m_pTemp1->GetID());
    EXPECT_EQ(record.m_pBox, nullptr);
    EXPECT_FALSE(record.m_bMakeColumn);
    EXPECT_EQ(record.m_DataSetNames, (std::vector<std::string>{"Run 1", "Run 2"}));
    EXPECT_EQ(record.m_CustomFunctions, std::vector<std::string>{"a*x"});
    // Cancel: nothing made, nothing recorded.
    EXPECT_EQ(PlacedBox(), nullptr);
    EXPECT_EQ(GetUndoStackSize(), 0);
    EXPECT_EQ(m_pGraph->CountTraces(), 2);
}

TEST_F(GUIGraphCurveFitTest, SeveralColumnTracesAreOfferedByQualifiedName)
{
    m_pGraph->AddTrace(m_pTemp2->GetID());
    m_Runner.m_bAccept = false;
    EXPECT_EQ(m_pGraph->StartCurveFit(), 1);  // the choice cancelled
    ASSERT_EQ(m_Runner.m_Offered.size(), 1u);
    EXPECT_EQ(m_Runner.m_Offered[0], (std::vector<std::string>{"Run 1:Temp", "Run 2:Temp"}));
    EXPECT_TRUE(m_Runner.m_Records.empty());

    m_Runner.m_Choice = "Run 2:Temp";
    EXPECT_EQ(m_pGraph->StartCurveFit(), 1);
    ASSERT_EQ(m_Runner.m_Records.size(), 1u);
    EXPECT_EQ(m_Runner.m_Records[0].m_nTraceColumnID, m_pTemp2->GetID());

    // With no traces left there is nothing to fit, and the result is 0 instead of the 1 a cancel
    // gives.
    m_pGraph->ClearTraces();
    EXPECT_EQ(m_pGraph->StartCurveFit(), 0);
}

TEST_F(GUIGraphCurveFitTest, AnAcceptedFitIsPlacedPlottedAndMakesItsColumnInOneStep)
{
    // Run 2 now has no column called Time, so it drops out of the listed sets and Run 1 remains as
    // the single target for the fitted column.
    m_pTime2->SetName("Clock", false);
    m_Runner.m_bMakeColumn = true;
    EXPECT_EQ(m_pGraph->StartCurveFit(), 1);

    GUIHelperDataCurveFit* box = PlacedBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetSubordinateToID(), m_pGraph->GetID());
    EXPECT_TRUE(box->IsSelected());
    EXPECT_EQ(box->GetTextColor(), GDrawing::GetNamedColor(GDrawing::kNamedColorBlack));
    GFunctionModel* model = box->GetFunctionModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetColor(), GDrawing::GetNamedColor(GDrawing::kNamedColorBlack));
    EXPECT_EQ(m_pGraph->GetBaseColumnForTrace(model->GetID()), m_pTime1->GetID());
    EXPECT_EQ(m_pGraph->GetFitTraceForFunction(model->GetID()), m_pTemp1->GetID());
    EXPECT_EQ(Brain()->GetDocument()->GetCustomCurveFits(), std::vector<std::string>{"a*x^2"});

    GColumn* fitted = m_pRun1->FindColumnByName("mx+b (Calculated)");
    ASSERT_NE(fitted, nullptr);
    EXPECT_EQ(fitted->GetShortName(), "Linear");
    EXPECT_EQ(box->GetColumnID(), fitted->GetID());
    // Box and column share one undo entry, so the single PerformUndo below takes both back.
    ASSERT_EQ(GetUndoStackSize(), 1);
    EXPECT_EQ(GetUndoStack().front().front().m_nMessage, GGraphMsg::kNewCurveFit);
    EXPECT_EQ(RecordingBrain()->m_Announced.back(), std::vector<int>{fitted->GetID()});

    PerformUndo();
    EXPECT_EQ(PlacedBox(), nullptr);
    EXPECT_EQ(m_pRun1->FindColumnByName("mx+b (Calculated)"), nullptr);
}

TEST_F(GUIGraphCurveFitTest, TheFittedColumnNeedsExactlyOneDataSetAndMakesAMissingOne)
{
    m_Runner.m_bMakeColumn = true;
    EXPECT_EQ(m_pGraph->StartCurveFit(), 1);  // "Run 1" and "Run 2" both listed
    EXPECT_NE(PlacedBox(), nullptr);
    EXPECT_EQ(m_pRun1->FindColumnByName("mx+b (Calculated)"), nullptr);
    EXPECT_EQ(m_pRun2->FindColumnByName("mx+b (Calculated)"), nullptr);

    m_pGraph->RemoveTrace(PlacedBox()->GetFunctionID());
    // One name, so this time a column is made; no set called Fits exists yet, so it has to be
    // created first.
    m_Runner.m_DataSetNames = {"Fits"};
    EXPECT_EQ(m_pGraph->StartCurveFit(), 1);
    GDataSet* fits = World()->FindDataSetByName("Fits");
    ASSERT_NE(fits, nullptr);
    EXPECT_NE(fits->FindColumnByName("mx+b (Calculated)"), nullptr);
    EXPECT_EQ(RecordingBrain()->m_Announced.back().size(), 2u);  // the set, then the column
}

TEST_F(GUIGraphCurveFitTest, AnInvalidFitOrACancelledRecordingLeavesNoBox)
{
    m_Runner.m_bFitValid = false;
    EXPECT_EQ(m_pGraph->StartCurveFit(), 1);
    EXPECT_EQ(PlacedBox(), nullptr);

    // The command records before the dialog opens (the dialog makes the fit's model): a
    // recording cancelled for want of memory opens no dialog.
    m_Runner.m_bFitValid = true;
    // Already 1 here, because the invalid fit did open the dialog; the cancelled recording must
    // not raise it.
    const std::size_t dialogsBefore = m_Runner.m_Records.size();
    OutOfMemoryInjector injector;
    injector.FailOnCall(1);  // the command's snapshot runs out of memory
    EXPECT_EQ(m_pGraph->StartCurveFit(), 1);
    EXPECT_EQ(PlacedBox(), nullptr);
    EXPECT_EQ(m_Runner.m_Records.size(), dialogsBefore);
    EXPECT_EQ(m_pGraph->CountTraces(), 1);
}
