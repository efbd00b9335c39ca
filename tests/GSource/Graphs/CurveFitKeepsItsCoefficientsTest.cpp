// A curve fit made through the curve-fit dialog keeps its coefficients to the last bit when
// nothing it fits has changed: after another command is undone, and after the document is saved
// and opened again, the box shows and stores the very numbers the user accepted.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GCancellingDialogRunner.h"
#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GTemporaryObjects.h"
#include "GSource/Core/GUndoStack.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GCurveFitDialogData.h"
#include "GSource/Graphs/GUIHelperDataCurveFit.h"
#include "tests/GSource/Math/NistDataset.h"
#include "tests/support/CartesianGraphFixture.h"
#include "tests/support/DocumentStreamSupport.h"
#include "tests/support/TestFolders.h"

namespace {

// The curve-fit dialog as the program runs it: the box is made among the temporary objects on
// a preview of the graph, given a built-in model of the chosen kind and the trace's whole x
// range, and fitted (Try Fit); OK hands the fitted box to the command.
class KeptFitDialog : public GCancellingDialogRunner {
public:
    bool RunCurveFitDialog(GCurveFitDialogData* record) override
    {
        GApplicationBrain* brain = GetApplicationBrain();
        GTemporaryObjects* temporary = brain->GetTemporaryObjects();
        auto* graph = dynamic_cast<GUIGraphCartesian*>(GetDocumentObjectPtr(record->m_nGraphID));
        auto* preview = dynamic_cast<GUIGraphCartesian*>(
            GStdObject::AllocateObject(GObjectTypeCode::kPageGraphCartesian, temporary));
        temporary->AddChild(preview);
        preview->SetBaseColumnID(graph->GetBaseColumnID(), true);
        preview->AddTrace(record->m_nTraceColumnID);
        auto* box = dynamic_cast<GUIHelperDataCurveFit*>(
            GStdObject::AllocateObject(GObjectTypeCode::kPageHelperDataCurveFit, temporary));
        preview->AttachSubordinate(box);
        box->ResetBounds();
        box->SetSelected(true);
        SendMessageToBrain(GTempMsg::kAddFunctionToDataWorld, nullptr);
        GDataSet* models = brain->GetDataWorld()->FindDataSetByName("&&^% CurveFitFunctions %^&&");
        GFunctionModel* model = models->NewFunctionModel("Fit");
        std::vector<std::string> names;
        model->SetModelType(m_nModelType, 2, 2.0, names);
        box->SetFunctionID(model->GetID());
        const GValueRange range = preview->GetTraceXRange(record->m_nTraceColumnID);
        box->SetRangeAndTrace(range.first, range.second, record->m_nTraceColumnID);
        temporary->DetachChild(box);
        record->m_pBox = box;
        // The dialog's preview goes with the dialog.
        preview->DetachSubordinate(box->GetID());
        temporary->DetachChild(preview);
        delete preview;
        return box->IsFitValid();
    }

    int32_t m_nModelType = GFunctionModel::kNaturalExponent;
};

struct KeptFitCase {
    const char* data;  // a NIST file, "" for the made-up decay or "wave" for the wave below
    int32_t modelType;
    bool degrees = false;  // the document's angles in degrees rather than radians
};

void PrintTo(const KeptFitCase& c, std::ostream* out)
{
    *out << c.data << " " << c.modelType << (c.degrees ? " degrees" : "");
}

class CurveFitKeepsItsCoefficientsTest : public CartesianGraphFixture,
                                         public ::testing::WithParamInterface<KeptFitCase> {
protected:
    void SetUp() override
    {
        CartesianGraphFixture::SetUp();
        SetUndoLevel(100);
        m_pPrevious = SetDialogRunner(&m_Dialog);
    }
    void TearDown() override
    {
        SetDialogRunner(m_pPrevious);
        std::filesystem::remove(m_Path);
        CartesianGraphFixture::TearDown();
    }
    void MakeGraphOf(const std::vector<double>& xs, const std::vector<double>& ys)
    {
        GDataSet* set = m_Build.Set("Data Set");
        GColumn* x = m_Build.Column(set, "X", std::vector<Cell>(xs.begin(), xs.end()));
        GColumn* y = m_Build.Column(set, "Y", std::vector<Cell>(ys.begin(), ys.end()));
        GUIGraphCartesian* graph = AddGraph();
        graph->SetBounds(GDoubleRect(0.5, 0.2, 7.5, 6.0));
        graph->SetBaseColumnID(Id(x), true);
        graph->AddTrace(Id(y));
        m_nGraphID = Id(graph);
    }
    GUIGraphCartesian* Graph() const
    {
        return dynamic_cast<GUIGraphCartesian*>(GetDocumentObjectPtr(m_nGraphID));
    }
    GUIHelperDataCurveFit* Box() const
    {
        for (GUIObject* object : Page()->GetObjects())
            if (auto* box = dynamic_cast<GUIHelperDataCurveFit*>(object))
                return box;
        return nullptr;
    }
    // The coefficients, their uncertainties and the fit error as their bits, and the lines.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> shown;
        GUIHelperDataCurveFit* box = Box();
        if (box == nullptr || box->GetFunctionModel() == nullptr)
            return {"no fit"};
        auto bits = [](double value) {
            unsigned long long b = 0;
            std::memcpy(&b, &value, sizeof b);
            return std::to_string(value) + "/" + std::to_string(b);
        };
        for (double a : box->GetFunctionModel()->GetCoefficients())
            shown.push_back("a " + bits(a));
        for (double u : box->GetFunctionModel()->GetUncertainties())
            shown.push_back("u " + bits(u));
        shown.push_back("error " + bits(box->GetFitError()));
        shown.push_back(box->IsFitValid() ? "valid" : "invalid");
        for (const std::string& line : box->GetTextLines())
            shown.push_back(line);
        return shown;
    }
    void SaveAndOpen()
    {
        m_Path = std::filesystem::temp_directory_path() /
                 ("tabulix-kept-fit-" + std::to_string(::getpid()) + ".qz3");
        ASSERT_TRUE(SaveAndOpenDocumentAt(Brain()->GetDocument(), m_Path.string()));
    }

    KeptFitDialog m_Dialog;
    GDialogRunner* m_pPrevious = nullptr;
    int32_t m_nGraphID = 0;
    std::filesystem::path m_Path;
};

}  // namespace

TEST_P(CurveFitKeepsItsCoefficientsTest, UndoAndReopenKeepTheAcceptedCoefficients)
{
    const KeptFitCase& c = GetParam();
    std::vector<double> xs;
    std::vector<double> ys;
    if (*c.data == '\0') {
        for (int i = 0; i < 40; ++i) {
            xs.push_back(0.25 * i);
            ys.push_back(5.0 * std::exp(-0.4 * xs.back()) + 0.05 * std::sin(7.0 * i) + 1.0);
        }
    } else if (std::string(c.data) == "wave") {
        // A slow wave whose fitted phase lies outside one turn before it is brought within it.
        for (int i = 0; i < 60; ++i) {
            xs.push_back(10.0 + 0.2 * i);
            ys.push_back(2.5 * std::sin(1.3 * xs.back() + 2.8) + 0.7 + 0.03 * std::sin(11.0 * i));
        }
    } else {
        const NistDataset data =
            NistDataset::Read(TestDataFolder() + "/nist-strd/" + c.data + ".dat");
        ASSERT_FALSE(data.x.empty());
        xs = data.x;
        ys = data.y;
    }
    Brain()->GetDocument()->SetRadians(!c.degrees);
    MakeGraphOf(xs, ys);
    m_Dialog.m_nModelType = c.modelType;
    Graph()->Message(GGraphMsg::kNewCurveFit, nullptr);
    DeliverPosted();
    ASSERT_NE(Box(), nullptr);
    const std::vector<std::string> accepted = Shown();
    ASSERT_EQ(accepted[accepted.size() - Box()->GetTextLines().size() - 1], "valid");

    // Another fit on the graph, taken back.
    Graph()->Message(GGraphMsg::kNewCurveFit, nullptr);
    DeliverPosted();
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    DeliverPosted();
    EXPECT_EQ(Shown(), accepted) << "after Undo";

    // The accepted fit itself taken back and done again.
    SendMessageToBrain(GUndoMsg::kUndo, nullptr);
    DeliverPosted();
    EXPECT_EQ(Box(), nullptr) << "after the fit's Undo";
    SendMessageToBrain(GUndoMsg::kRedo, nullptr);
    DeliverPosted();
    EXPECT_EQ(Shown(), accepted) << "after Redo";

    SaveAndOpen();
    EXPECT_EQ(Shown(), accepted) << "after Save and Open";
}

INSTANTIATE_TEST_SUITE_P(
    BuiltInModels, CurveFitKeepsItsCoefficientsTest,
    ::testing::Values(KeptFitCase{"", GFunctionModel::kNaturalExponent},
                      KeptFitCase{"", GFunctionModel::kInverseExponent},
                      KeptFitCase{"Misra1a", GFunctionModel::kInverseExponent},
                      KeptFitCase{"BoxBOD", GFunctionModel::kInverseExponent},
                      KeptFitCase{"DanWood", GFunctionModel::kPower},
                      KeptFitCase{"Chwirut2", GFunctionModel::kNaturalExponent},
                      KeptFitCase{"Lanczos3", GFunctionModel::kNaturalExponent},
                      KeptFitCase{"wave", GFunctionModel::kSine},
                      KeptFitCase{"wave", GFunctionModel::kSine, true}));

namespace {

// The same dialog and graph, for fits the box's own recompute leaves where they stopped.
class CurveFitStoppedShortTest : public CurveFitKeepsItsCoefficientsTest {};

}  // namespace

// A sine fit accepted on a wave, whose points then change to a noisy ramp that the sine fit
// stops short of converging on: saved and opened twice, it shows and stores the coefficients,
// uncertainties and error it stopped with, and that it did not converge. Each opening fitted it
// anew from other random candidates, and ended elsewhere (a converged fit, its amplitude off by
// half).
TEST_F(CurveFitStoppedShortTest, AFitThatStoppedShortReopensWhereItStopped)
{
    for (const unsigned seed : {1u, 2u}) {
        SCOPED_TRACE("ramp " + std::to_string(seed));
        World()->DeleteAllChildren();
        std::vector<double> xs;
        std::vector<double> ys;
        for (int i = 0; i < 60; ++i) {
            xs.push_back(10.0 + 0.2 * i);
            ys.push_back(2.5 * std::sin(1.3 * xs.back() + 2.8) + 0.7 + 0.03 * std::sin(11.0 * i));
        }
        MakeGraphOf(xs, ys);
        m_Dialog.m_nModelType = GFunctionModel::kSine;
        Graph()->Message(GGraphMsg::kNewCurveFit, nullptr);
        DeliverPosted();
        ASSERT_NE(Box(), nullptr);

        // The points become a noisy ramp, as a paste over them gives it.
        unsigned state = 12345u + 977u * seed;
        std::vector<Cell> ramp;
        for (int i = 0; i < 60; ++i) {
            state = state * 214013u + 2531011u;
            ramp.push_back(3.0 * seed * i + static_cast<double>((state >> 16) & 0x7fff) / 327.67);
        }
        GColumn* y = World()->GetColumn(Graph()->GetTraces().front().m_nTraceObjectID);
        DataWorldBuilder::Fill(y, ramp);
        y->Broadcast(GDataMsg::kDataObjectChangedData, y);
        DeliverPosted();
        const std::vector<std::string> stopped = Shown();
        ASSERT_EQ(stopped.back(), "Curve fit does not converge");

        for (int opening = 1; opening <= 2; ++opening) {
            SaveAndOpen();
            EXPECT_EQ(Shown(), stopped) << "after opening " << opening;
        }
    }
}
