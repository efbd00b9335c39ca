// Curve Fit on a real graph of y = 2x at x = 1 ... 5: the start of a run, automatic and manual
// fits, the model options, coefficient steps, user functions, the data-set choice, the preview
// buttons, the memories between runs, and the graph's command through the dialog runner.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <initializer_list>
#include <memory>
#include <set>
#include <string>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Core/GTemporaryObjects.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Data/GFunctionModel.h"
#include "GSource/Document/GDocument.h"
#include "GSource/Document/GPage.h"
#include "GSource/Graphs/GUIGraphCartesian.h"
#include "GSource/Graphs/GUIHelperDataCurveFit.h"
#include "Pace/PACEEngine.h"
#include "WSource/Dialogs/CWinCurveFitDlg.h"
#include "WSource/Dialogs/CWinCustomCurveFitDlg.h"
#include "WSource/Dialogs/CWinDeltaButton.h"
#include "WSource/Dialogs/CWinDeltaDlg.h"
#include "WSource/Dialogs/CWinNewDataSetDlg.h"
#include "WSource/Shell/CWinDelayedPopupButton.h"
#include "WSource/Shell/CWinDialogRunner.h"
#include "WSource/Shell/CWinSpinButton.h"
#include "tests/WSource/Dialogs/DialogTestSupport.h"
#include "tests/WSource/Dialogs/DialogTexts.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"
#include "tests/WSource/Shell/ManualControlTimers.h"
#include "tests/support/FakeHelpViewer.h"
#include "tests/support/HelpPageReader.h"

namespace {

using FitDlg = CWinCurveFitDlg;
const char* const kFitModels = "&&^% CurveFitFunctions %^&&";

class CurveFitDialogTest : public DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        FitDlg::ResetMemories();
        GDataSet* run = m_Build.Set("Run 1");
        m_pX = m_Build.Column(run, "X", {1.0, 2.0, 3.0, 4.0, 5.0});
        m_pY = m_Build.Column(run, "Y", {2.0, 4.0, 6.0, 8.0, 10.0});
        m_pGraph = dynamic_cast<GUIGraphCartesian*>(
            GStdObject::AllocateObject(GObjectTypeCode::kPageGraphCartesian, Page()));
        ASSERT_NE(m_pGraph, nullptr);
        Page()->AddChild(m_pGraph);
        m_pGraph->SetBaseColumnID(m_pX->GetID(), true);
        m_pGraph->AddTrace(m_pY->GetID());
        m_pGraph->Autoscale(kAutoscaleAutoscale);
    }

    GPage* Page() const { return Brain()->GetCurrentPage(); }
    GTemporaryObjects* Temporary() const { return Brain()->GetTemporaryObjects(); }
    int CountFitModels() const
    {
        GDataSet* models = World()->FindDataSetByName(kFitModels);
        return models != nullptr ? models->CountChildrenOfType(GObjectTypeCode::kFunctionModel) : 0;
    }

    GCurveFitDialogData Record(bool allowAutomatic = true) const
    {
        GCurveFitDialogData record;
        record.m_nGraphID = m_pGraph->GetID();
        record.m_nTraceColumnID = m_pY->GetID();
        record.m_DataSetNames = {"Run 1"};
        record.m_bAllowAutomaticFit = allowAutomatic;
        return record;
    }

    // A shown dialog, initialised on the record.
    static std::unique_ptr<FitDlg> Open(const GCurveFitDialogData& record)
    {
        auto dialog = std::make_unique<FitDlg>(nullptr);
        dialog->SetData(record);
        dialog->OnInitDialog();
        dialog->show();
        return dialog;
    }

    static QString Text(const QWidget* dialog, int id)
    {
        if (auto* label = dialog->findChild<QLabel*>(QString::number(id)))
            return label->text();
        return Control<QLineEdit>(dialog, id)->text();
    }
    static void Click(const QWidget* dialog, int id)
    {
        Control<QAbstractButton>(dialog, id)->click();
    }
    static bool Enabled(const QWidget* dialog, int id)
    {
        return Control<QWidget>(dialog, id)->isEnabled();
    }
    static bool Shows(const QWidget* dialog, int id)
    {
        return Control<QWidget>(dialog, id)->isVisibleTo(dialog);
    }
    static QListWidget* Equations(const QWidget* dialog)
    {
        return Control<QListWidget>(dialog, FitDlg::kEquationListID);
    }
    static void Choose(const QWidget* dialog, int equation)
    {
        Equations(dialog)->setCurrentRow(equation);
    }
    // Presses and releases a control with the left button at the point.
    static void Press(QWidget* control, QPoint at = QPoint(3, 3))
    {
        QTest::mousePress(control, Qt::LeftButton, {}, at);
        QTest::mouseRelease(control, Qt::LeftButton, {}, at);
    }
    void ExpectBox() { m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK); }

    GColumn* m_pX = nullptr;
    GColumn* m_pY = nullptr;
    GUIGraphCartesian* m_pGraph = nullptr;
    ManualControlTimers m_Timers;
};

TEST_F(CurveFitDialogTest, StartsWithTheRememberedEquationTheOfferedDataSetsAndANewBox)
{
    GCurveFitDialogData record = Record();
    record.m_CustomFunctions = {"A*x^3"};
    const auto dialog = Open(record);
    QListWidget* list = Equations(dialog.get());
    ASSERT_EQ(list->count(), 18);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Ax      (Proportional)"));
    EXPECT_EQ(list->item(16)->text(), QStringLiteral("A*exp(-(x-B)^2/(C^2)) +D      (Gaussian)"));
    EXPECT_EQ(list->item(17)->text(), QStringLiteral("A*x^3"));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(Text(dialog.get(), FitDlg::kPowerID), QStringLiteral("2"));
    EXPECT_EQ(Control<QComboBox>(dialog.get(), FitDlg::kDegreeID)->currentText(),
              QStringLiteral("3"));
    EXPECT_FALSE(Shows(dialog.get(), FitDlg::kPowerID));
    EXPECT_FALSE(Shows(dialog.get(), FitDlg::kOptionLabelID));

    auto* dataSets = Control<QComboBox>(dialog.get(), FitDlg::kDataSetID);
    ASSERT_EQ(dataSets->count(), 2);
    EXPECT_EQ(dataSets->itemText(0), QStringLiteral("Run 1"));
    EXPECT_EQ(dataSets->itemText(1), QStringLiteral("Add New Dataset..."));
    EXPECT_FALSE(dataSets->isVisibleTo(dialog.get()));
    Click(dialog.get(), FitDlg::kCreateColumnID);
    EXPECT_TRUE(dataSets->isVisibleTo(dialog.get()));

    EXPECT_TRUE(Control<QRadioButton>(dialog.get(), FitDlg::kAutomaticID)->isChecked());
    EXPECT_TRUE(Enabled(dialog.get(), FitDlg::kTryFitID));
    EXPECT_FALSE(Enabled(dialog.get(), FitDlg::kOKID));
    EXPECT_FALSE(Enabled(dialog.get(), FitDlg::kDeleteID));
    EXPECT_EQ(Text(dialog.get(), FitDlg::kEquationTextID), QStringLiteral("Ax"));
    EXPECT_EQ(Text(dialog.get(), FitDlg::kValueIDs[0]), QStringLiteral("1"));
    EXPECT_TRUE(Shows(dialog.get(), FitDlg::kValueIDs[0]));
    for (int row = 1; row < FitDlg::kRowCount; ++row) {
        EXPECT_EQ(Text(dialog.get(), FitDlg::kValueIDs[row]), QStringLiteral("0"));
        EXPECT_FALSE(Shows(dialog.get(), FitDlg::kValueIDs[row]));
        EXPECT_FALSE(Shows(dialog.get(), FitDlg::kDeltaIDs[row]));
    }

    // The box of type 45 sits with the preview among the temporary objects, and its model in
    // the hidden data set of fit models.
    GUIHelperDataCurveFit* box = dialog->GetBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetType(), GObjectTypeCode::kPageHelperDataCurveFit);
    ASSERT_EQ(Temporary()->GetNumChildren(), 2);
    EXPECT_EQ(Temporary()->GetChildren().back(), box);
    EXPECT_EQ(box->GetSubordinateToID(), dialog->GetPreviewGraph()->GetID());
    ASSERT_NE(box->GetFunctionModel(), nullptr);
    EXPECT_EQ(box->GetFunctionModel()->GetModelType(), GFunctionModel::kProportional);
    EXPECT_EQ(CountFitModels(), 1);
}

TEST_F(CurveFitDialogTest, WithoutAutomaticFittingTryFitMeasuresTheTypedCoefficients)
{
    const auto dialog = Open(Record(false));
    EXPECT_TRUE(Control<QRadioButton>(dialog.get(), FitDlg::kManualID)->isChecked());
    EXPECT_FALSE(Enabled(dialog.get(), FitDlg::kAutomaticID));
    // The new box is still automatic until the radio buttons are read.
    EXPECT_TRUE(Enabled(dialog.get(), FitDlg::kTryFitID));
    Click(dialog.get(), FitDlg::kTryFitID);
    EXPECT_EQ(dialog->GetBox()->GetFitMethod(), GUIHelperDataCurveFit::kManualFit);
    EXPECT_EQ(Text(dialog.get(), FitDlg::kValueIDs[0]), QStringLiteral("1"));
    EXPECT_EQ(Text(dialog.get(), FitDlg::kErrorValueID), QStringLiteral("3.7081"));  // sqrt(55 / 4)
    EXPECT_TRUE(Enabled(dialog.get(), FitDlg::kOKID));
}

TEST_F(CurveFitDialogTest, AutomaticFitsShowTheFittedCoefficientsAndTheirGoodness)
{
    const auto dialog = Open(Record());
    Click(dialog.get(), FitDlg::kTryFitID);
    EXPECT_EQ(Text(dialog.get(), FitDlg::kValueIDs[0]), QStringLiteral("2.00"));
    EXPECT_EQ(Text(dialog.get(), FitDlg::kErrorLabelID), QStringLiteral("RMSE: "));
    EXPECT_TRUE(Enabled(dialog.get(), FitDlg::kOKID));
    EXPECT_TRUE(Control<QRadioButton>(dialog.get(), FitDlg::kAutomaticID)->isChecked());
    const GUIGraphCartesian* preview = dialog->GetPreviewGraph();
    EXPECT_TRUE(preview->IsTrace(dialog->GetBox()->GetFunctionID()));

    Choose(dialog.get(), 1);  // Linear
    EXPECT_EQ(Text(dialog.get(), FitDlg::kErrorLabelID), QStringLiteral("Correlation:"));
    EXPECT_EQ(Text(dialog.get(), FitDlg::kNameIDs[0]), QStringLiteral("m(Slope)"));
    EXPECT_EQ(Text(dialog.get(), FitDlg::kNameIDs[1]), QStringLiteral("b(Y-Intercept)"));
    EXPECT_EQ(Text(dialog.get(), FitDlg::kNameIDs[2]), QString());
    EXPECT_TRUE(Shows(dialog.get(), FitDlg::kValueIDs[1]));
    for (int row = 2; row < FitDlg::kRowCount; ++row)
        EXPECT_FALSE(Shows(dialog.get(), FitDlg::kValueIDs[row])) << row;
    EXPECT_EQ(Text(dialog.get(), FitDlg::kEquationTextID), QStringLiteral("mx+b"));
    EXPECT_FALSE(Enabled(dialog.get(), FitDlg::kOKID));
    // In automatic mode the curve goes with every change and comes back with Try Fit.
    EXPECT_FALSE(preview->IsTrace(dialog->GetBox()->GetFunctionID()));
    Click(dialog.get(), FitDlg::kTryFitID);
    EXPECT_EQ(Text(dialog.get(), FitDlg::kValueIDs[0]), QStringLiteral("2.00"));
    EXPECT_EQ(Text(dialog.get(), FitDlg::kErrorValueID), QStringLiteral("1.0000"));
    EXPECT_TRUE(Enabled(dialog.get(), FitDlg::kOKID));
}

TEST_F(CurveFitDialogTest, ADoubleClickOnAnEquationFitsIt)
{
    const auto dialog = Open(Record());
    QListWidget* list = Equations(dialog.get());
    const QPoint linear = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, linear);
    EXPECT_FALSE(Enabled(dialog.get(), FitDlg::kOKID));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, linear);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(Text(dialog.get(), FitDlg::kValueIDs[0]), QStringLiteral("2.00"));
    EXPECT_TRUE(Enabled(dialog.get(), FitDlg::kOKID));
}

TEST_F(CurveFitDialogTest, WithoutAGraphTheListsAreFilledButNothingIsFitted)
{
    GCurveFitDialogData record = Record();
    record.m_nGraphID = m_pX->GetID();  // no cartesian graph
    const auto dialog = Open(record);
    EXPECT_EQ(dialog->GetBox(), nullptr);
    EXPECT_EQ(Equations(dialog.get())->count(), 17);
    Click(dialog.get(), FitDlg::kTryFitID);
    dialog->accept();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(CountFitModels(), 0);
    EXPECT_EQ(Temporary()->GetNumChildren(), 0);
}

TEST_F(CurveFitDialogTest, DegreeAndPowerRetypeTheModelAndABadPowerStopsTheFit)
{
    const auto dialog = Open(Record());
    Choose(dialog.get(), 3);  // Polynomial
    EXPECT_EQ(Text(dialog.get(), FitDlg::kOptionLabelID), QStringLiteral("Degree:"));
    EXPECT_TRUE(Shows(dialog.get(), FitDlg::kOptionLabelID));
    EXPECT_TRUE(Shows(dialog.get(), FitDlg::kDegreeID));
    EXPECT_EQ(FocusedID(dialog.get()), FitDlg::kDegreeID);
    EXPECT_TRUE(Shows(dialog.get(), FitDlg::kValueIDs[3]));
    EXPECT_FALSE(Shows(dialog.get(), FitDlg::kValueIDs[4]));
    Control<QComboBox>(dialog.get(), FitDlg::kDegreeID)->setCurrentIndex(1);
    EXPECT_TRUE(Shows(dialog.get(), FitDlg::kValueIDs[4]));
    EXPECT_EQ(dialog->GetBox()->GetFunctionModel()->GetNumCoefficients(), 5);

    Choose(dialog.get(), 5);  // Variable Power
    EXPECT_EQ(Text(dialog.get(), FitDlg::kOptionLabelID), QStringLiteral("Power:"));
    EXPECT_FALSE(Shows(dialog.get(), FitDlg::kDegreeID));
    auto* power = Control<QLineEdit>(dialog.get(), FitDlg::kPowerID);
    EXPECT_TRUE(power->isVisibleTo(dialog.get()));
    EXPECT_EQ(power->selectedText(), QStringLiteral("2"));
    EXPECT_EQ(FocusedID(dialog.get()), FitDlg::kPowerID);
    power->setText("abc");
    EXPECT_FALSE(Enabled(dialog.get(), FitDlg::kTryFitID));
    EXPECT_FALSE(Enabled(dialog.get(), FitDlg::kOKID));
    power->setText("3");
    EXPECT_TRUE(Enabled(dialog.get(), FitDlg::kTryFitID));
    EXPECT_DOUBLE_EQ(dialog->GetBox()->GetFunctionModel()->GetPower(), 3.0);
}

TEST_F(CurveFitDialogTest, AStepOfACoefficientSwitchesToManualAndRefits)
{
    const auto dialog = Open(Record());
    Click(dialog.get(), FitDlg::kTryFitID);
    // The dialog's own write of "2.00" did not switch to manual.
    EXPECT_TRUE(Control<QRadioButton>(dialog.get(), FitDlg::kAutomaticID)->isChecked());
    Press(Control<CWinSpinButton>(dialog.get(), FitDlg::kUpIDs[0]));
    EXPECT_EQ(Text(dialog.get(), FitDlg::kValueIDs[0]), QStringLiteral("2.1"));
    EXPECT_TRUE(Control<QRadioButton>(dialog.get(), FitDlg::kManualID)->isChecked());
    EXPECT_FALSE(Enabled(dialog.get(), FitDlg::kTryFitID));
    EXPECT_EQ(Text(dialog.get(), FitDlg::kErrorValueID), QStringLiteral("0.37081"));  // sqrt(.55/4)
    EXPECT_TRUE(Enabled(dialog.get(), FitDlg::kOKID));
    // Typing refits at once as well.
    Control<QLineEdit>(dialog.get(), FitDlg::kValueIDs[0])->setText("3");
    EXPECT_EQ(Text(dialog.get(), FitDlg::kErrorValueID), QStringLiteral("3.7081"));
}

TEST_F(CurveFitDialogTest, OnePointInRangeIsAFitErrorAndKeepsOKOff)
{
    m_pGraph->SetLimits(GDoubleRect(0.0, 0.0, 1.5, 20.0));
    const auto dialog = Open(Record());
    ExpectBox();
    Click(dialog.get(), FitDlg::kTryFitID);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown().back(), "Error encountered during curve fit\nYou must select more points to "
                              "perform this curve fit.\nPlease check coefficients, data range and "
                              "function type");
    EXPECT_FALSE(Enabled(dialog.get(), FitDlg::kOKID));
    dialog->accept();
    EXPECT_TRUE(dialog->isVisible());
}

// On x values this large, x^7 squares past the largest double: neither the start nor any
// candidate of the search gives a chi-square, and no step finds one. The fit has found nothing
// and says so, rather than offering its start, with an infinite error, as a fit.
TEST_F(CurveFitDialogTest, AFitThatNeverGetsAChiSquareDoesNotConverge)
{
    ASSERT_TRUE(m_pX->SetValues(0, {1e24, 2e24, 3e24, 4e24, 5e24}));
    m_pGraph->Autoscale(kAutoscaleAutoscale);
    const auto dialog = Open(Record());
    Choose(dialog.get(), 5);  // Variable Power
    Control<QLineEdit>(dialog.get(), FitDlg::kPowerID)->setText("7");
    ExpectBox();
    Click(dialog.get(), FitDlg::kTryFitID);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown().back(), "Error encountered during curve fit\nCurve fit does not converge\n"
                              "Please check coefficients, data range and function type");
    EXPECT_FALSE(Enabled(dialog.get(), FitDlg::kOKID));
}

TEST_F(CurveFitDialogTest, UserFunctionsAreDefinedAddedAndDeleted)
{
    GCurveFitDialogData record = Record();
    record.m_CustomFunctions = {"A*x^3"};
    const auto dialog = Open(record);
    Choose(dialog.get(), 3);  // Polynomial
    QString start;
    WithModal(
        [&start](QWidget* modal) {
            auto* edit = Control<QLineEdit>(modal, CWinCustomCurveFitDlg::kExpressionID);
            start = edit->text();
            edit->setText("A * x ^ 2 + B");
            static_cast<QDialog*>(modal)->accept();
        },
        [&] { Click(dialog.get(), FitDlg::kDefineID); });
    EXPECT_EQ(start, QStringLiteral("A + Bx + Cx^2 + Dx^3 "));
    QListWidget* list = Equations(dialog.get());
    ASSERT_EQ(list->count(), 19);
    EXPECT_EQ(list->currentRow(), 18);
    EXPECT_EQ(list->item(18)->text(), QStringLiteral("A*x^2+B"));
    EXPECT_EQ(Text(dialog.get(), FitDlg::kEquationTextID), QStringLiteral("A*x^2+B"));
    EXPECT_TRUE(Enabled(dialog.get(), FitDlg::kDeleteID));
    EXPECT_EQ(dialog->GetBox()->GetFunctionModel()->GetModelType(), GFunctionModel::kCustom);
    EXPECT_TRUE(Shows(dialog.get(), FitDlg::kValueIDs[1]));
    EXPECT_FALSE(Shows(dialog.get(), FitDlg::kValueIDs[2]));
    // The same expression again is added again.
    WithModal([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); },
              [&] { Click(dialog.get(), FitDlg::kDefineID); });
    EXPECT_EQ(list->count(), 20);
    EXPECT_EQ((std::vector<std::string>{"A*x^3", "A*x^2+B", "A*x^2+B"}),
              dialog->GetData().m_CustomFunctions);

    Choose(dialog.get(), 16);
    Click(dialog.get(), FitDlg::kDeleteID);  // disabled on a general equation: nothing
    EXPECT_EQ(list->count(), 20);
    Choose(dialog.get(), 17);
    Click(dialog.get(), FitDlg::kDeleteID);
    EXPECT_EQ(list->count(), 19);
    EXPECT_EQ(list->currentRow(), 16);
    EXPECT_EQ(Text(dialog.get(), FitDlg::kEquationTextID),
              QStringLiteral("A*exp(-(x-B)^2/(C^2)) +D"));
    EXPECT_EQ((std::vector<std::string>{"A*x^2+B", "A*x^2+B"}),
              dialog->GetData().m_CustomFunctions);
}

TEST_F(CurveFitDialogTest, AddNewDatasetAtOKAsksForTheNameAndCancelKeepsTheDialogOpen)
{
    GCurveFitDialogData record = Record(false);
    record.m_DataSetNames.clear();
    const auto dialog = Open(record);
    Click(dialog.get(), FitDlg::kCreateColumnID);
    Click(dialog.get(), FitDlg::kTryFitID);
    const auto reject = [](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); };
    WithModal(reject, [&] { Click(dialog.get(), FitDlg::kOKID); });
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->result(), QDialog::Accepted);

    WithModal(
        [](QWidget* modal) {
            Control<QLineEdit>(modal, CWinNewDataSetDlg::kNameID)->setText("Fits");
            static_cast<QDialog*>(modal)->accept();
        },
        [&] { Click(dialog.get(), FitDlg::kOKID); });
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->GetData().m_bMakeColumn);
    EXPECT_EQ(dialog->GetData().m_DataSetNames, std::vector<std::string>{"Fits"});
    delete dialog->GetBox();
}

TEST_F(CurveFitDialogTest, ChoosingAddNewDatasetAddsTheNameToTheChoice)
{
    const auto dialog = Open(Record());
    Click(dialog.get(), FitDlg::kCreateColumnID);
    auto* dataSets = Control<QComboBox>(dialog.get(), FitDlg::kDataSetID);
    WithModal(
        [](QWidget* modal) {
            Control<QLineEdit>(modal, CWinNewDataSetDlg::kNameID)->setText("Fits");
            static_cast<QDialog*>(modal)->accept();
        },
        [&] { dataSets->setCurrentIndex(1); });
    ASSERT_EQ(dataSets->count(), 3);
    EXPECT_EQ(dataSets->itemText(0), QStringLiteral("Run 1"));
    EXPECT_EQ(dataSets->currentText(), QStringLiteral("Fits"));
    EXPECT_EQ(dataSets->itemText(2), QStringLiteral("Add New Dataset..."));
}

TEST_F(CurveFitDialogTest, ThePreviewButtonsActOnThePreviewAlone)
{
    const auto dialog = Open(Record());
    GUIGraphCartesian* preview = dialog->GetPreviewGraph();
    const GDoubleRect page = m_pGraph->GetAxisLimits();
    const GDoubleRect scaled = preview->GetAxisLimits();
    Press(Control<QWidget>(dialog.get(), FitDlg::kZoomInID));
    EXPECT_LT(preview->GetAxisLimits().Width(), scaled.Width());
    Press(Control<QWidget>(dialog.get(), FitDlg::kAutoscaleID));
    EXPECT_EQ(preview->GetAxisLimits(), scaled);

    // Held, the button's menu autoscales the preview with the chosen mode.
    auto* autoscale = Control<CWinDelayedPopupButton>(dialog.get(), FitDlg::kAutoscaleID);
    autoscale->SetMenuRunner([](const std::vector<GPopupMenuItem>&, int, QPoint) {
        return CWinDelayedPopupButton::kAutoscaleFromZeroCommand;
    });
    Press(Control<QWidget>(dialog.get(), FitDlg::kZoomOutID));
    QTest::mousePress(autoscale, Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_TRUE(m_Timers.Fire(autoscale, autoscale->GetTimerID()));
    QTest::mouseRelease(autoscale, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(preview->GetAxisLimits().left, 0.0);
    EXPECT_EQ(preview->GetAxisLimits().right, scaled.right);

    EXPECT_EQ(m_pGraph->GetAxisLimits(), page);
    EXPECT_TRUE(RecordingBrain()->ReceivedAmong({GGraphMsg::kAutoscale}).empty());
}

TEST_F(CurveFitDialogTest, OKRemembersTheEquationDegreeAndPowerForTheNextRun)
{
    {
        const auto dialog = Open(Record());
        Choose(dialog.get(), 3);
        Control<QComboBox>(dialog.get(), FitDlg::kDegreeID)->setCurrentIndex(1);
        Click(dialog.get(), FitDlg::kManualID);
        Click(dialog.get(), FitDlg::kOKID);
        ASSERT_EQ(dialog->result(), QDialog::Accepted);
        // The box left the temporary objects for the caller; its model stays.
        GUIHelperDataCurveFit* box = dialog->GetData().m_pBox;
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(Temporary()->GetNumChildren(), 1);
        EXPECT_NE(box->GetFunctionModel(), nullptr);
        delete box;
    }
    EXPECT_EQ(FitDlg::GetLastModelIndex(), 3);
    EXPECT_EQ(FitDlg::GetLastDegree(), 4);
    {
        GCurveFitDialogData record = Record();
        record.m_CustomFunctions = {"A*x^3"};
        const auto dialog = Open(record);
        EXPECT_EQ(Equations(dialog.get())->currentRow(), 3);
        EXPECT_EQ(Control<QComboBox>(dialog.get(), FitDlg::kDegreeID)->currentText(),
                  QStringLiteral("4"));
        EXPECT_EQ(dialog->GetBox()->GetFunctionModel()->GetNumCoefficients(), 5);
        Choose(dialog.get(), 17);
        Click(dialog.get(), FitDlg::kManualID);
        Click(dialog.get(), FitDlg::kOKID);
        ASSERT_EQ(dialog->result(), QDialog::Accepted);
        delete dialog->GetData().m_pBox;
    }
    // A remembered user function beyond the next document's list gives the first equation.
    const auto dialog = Open(Record());
    EXPECT_EQ(Equations(dialog.get())->currentRow(), 0);
    EXPECT_EQ(dialog->GetBox()->GetFunctionModel()->GetModelType(), GFunctionModel::kProportional);
}

TEST_F(CurveFitDialogTest, TheGraphsCommandPlacesTheFitAndMakesTheNamedDataSet)
{
    CWinDialogRunner runner;
    GDialogRunner* previous = SetDialogRunner(&runner);
    Brain()->GetDocument()->SetCustomCurveFits({"A*x^3"});
    int32_t answer = 0;
    WithModal(
        [](QWidget* modal) {
            auto* dialog = dynamic_cast<FitDlg*>(modal);
            ASSERT_NE(dialog, nullptr);
            Choose(dialog, 17);
            Click(dialog, FitDlg::kDeleteID);
            Choose(dialog, 0);
            Click(dialog, FitDlg::kTryFitID);
            Click(dialog, FitDlg::kCreateColumnID);
            // The new name asked for at the choice is cancelled, then given at OK.
            QTimer::singleShot(
                0, [] { static_cast<QDialog*>(QApplication::activeModalWidget())->reject(); });
            Control<QComboBox>(dialog, FitDlg::kDataSetID)->setCurrentIndex(1);
            QTimer::singleShot(0, [] {
                QWidget* name = QApplication::activeModalWidget();
                Control<QLineEdit>(name, CWinNewDataSetDlg::kNameID)->setText("Fits");
                static_cast<QDialog*>(name)->accept();
            });
            Click(dialog, FitDlg::kOKID);
        },
        [&] { answer = m_pGraph->Message(GGraphMsg::kNewCurveFit, nullptr); });
    SetDialogRunner(previous);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(Temporary()->GetNumChildren(), 0);
    EXPECT_TRUE(Brain()->GetDocument()->GetCustomCurveFits().empty());
    GUIHelperDataCurveFit* placed = nullptr;
    for (GStdObject* child : Page()->GetChildren())
        if (auto* box = dynamic_cast<GUIHelperDataCurveFit*>(child))
            placed = box;
    ASSERT_NE(placed, nullptr);
    EXPECT_TRUE(placed->IsFitValid());
    EXPECT_EQ(placed->GetSubordinateToID(), m_pGraph->GetID());
    EXPECT_TRUE(m_pGraph->IsTrace(placed->GetFunctionID()));
    GDataSet* fits = World()->FindDataSetByName("Fits");
    ASSERT_NE(fits, nullptr);
    EXPECT_EQ(fits->CountChildrenOfType(GObjectTypeCode::kDataColumn), 1);
}

TEST_F(CurveFitDialogTest, CancelLeavesTheDocumentTheModelsAndTheTemporaryObjectsAsTheyWere)
{
    CWinDialogRunner runner;
    GDialogRunner* previous = SetDialogRunner(&runner);
    std::string earlier = "Earlier";
    World()->AddFunctionToDataWorld(&earlier);
    const int models = CountFitModels();
    Brain()->GetDocument()->SetCustomCurveFits({"A*x^3"});
    RecordingBrain()->m_Received.clear();
    int32_t answer = 0;
    WithModal(
        [](QWidget* modal) {
            auto* dialog = dynamic_cast<FitDlg*>(modal);
            ASSERT_NE(dialog, nullptr);
            Click(dialog, FitDlg::kTryFitID);
            Choose(dialog, 17);
            Click(dialog, FitDlg::kDeleteID);
            dialog->reject();
        },
        [&] { answer = m_pGraph->Message(GGraphMsg::kNewCurveFit, nullptr); });
    SetDialogRunner(previous);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(CountFitModels(), models);
    EXPECT_EQ(Temporary()->GetNumChildren(), 0);
    EXPECT_EQ(RecordingBrain()->ReceivedAmong({GCoreMsg::kRemoveNullListeners}).size(), 1u);
    EXPECT_EQ(Brain()->GetDocument()->GetCustomCurveFits(), std::vector<std::string>{"A*x^3"});
    EXPECT_EQ(m_pGraph->GetTraces().size(), 1u);
    for (GStdObject* child : Page()->GetChildren())
        EXPECT_EQ(dynamic_cast<GUIHelperDataCurveFit*>(child), nullptr);
}

TEST_F(CurveFitDialogTest, TheDeltaButtonSetsTheStepOfBothButtonsOfItsRow)
{
    const auto dialog = Open(Record());
    auto* delta = Control<CWinDeltaButton>(dialog.get(), FitDlg::kDeltaIDs[0]);
    auto* up = Control<CWinSpinButton>(dialog.get(), FitDlg::kUpIDs[0]);
    auto* down = Control<CWinSpinButton>(dialog.get(), FitDlg::kDownIDs[0]);

    // Pressed, left and released outside: no step dialog.
    bool opened = false;
    QTimer::singleShot(0, [&opened] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            static_cast<QDialog*>(modal)->reject();
        }
    });
    QTest::mousePress(delta, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(delta->GetDrawState(), 1);
    const QPointF outside(40, 40);
    QMouseEvent move(QEvent::MouseMove, outside, delta->mapToGlobal(outside), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(delta, &move);
    EXPECT_EQ(delta->GetDrawState(), 0);
    QTest::mouseRelease(delta, Qt::LeftButton, {}, outside.toPoint());
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_FALSE(delta->IsTracking());

    WithModal(
        [](QWidget* modal) {
            auto* step = Control<QLineEdit>(modal, CWinDeltaDlg::kDeltaID);
            auto* automatic = Control<QCheckBox>(modal, CWinDeltaDlg::kAutomaticID);
            EXPECT_EQ(step->text(), QStringLiteral("0.1"));
            EXPECT_TRUE(automatic->isChecked());
            EXPECT_FALSE(step->isEnabled());
            automatic->click();
            step->setText("0.25");
            static_cast<QDialog*>(modal)->accept();
        },
        [&] { Press(delta); });
    for (const CWinSpinButton* button : {up, down}) {
        EXPECT_FALSE(button->IsAutoStep());
        EXPECT_DOUBLE_EQ(button->GetStep(), 0.25);
    }
    Press(up);
    EXPECT_EQ(Text(dialog.get(), FitDlg::kValueIDs[0]), QStringLiteral("1.25"));
    Control<QLineEdit>(dialog.get(), FitDlg::kValueIDs[0])->setText("1");
    Press(down);
    EXPECT_EQ(Text(dialog.get(), FitDlg::kValueIDs[0]), QStringLiteral("0.75"));
    const auto* other = Control<CWinSpinButton>(dialog.get(), FitDlg::kUpIDs[1]);
    EXPECT_TRUE(other->IsAutoStep());
    EXPECT_DOUBLE_EQ(other->GetStep(), 0.1);
}

TEST_F(CurveFitDialogTest, HelpOpensTheCurveFitTopicAndLeavesTheDialogOpen)
{
    FakeHelpViewer viewer;
    viewer.ShowEveryPage();
    const auto dialog = Open(Record());
    Click(dialog.get(), CWinSmartDialog::kHelpButtonID);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(viewer.PageRequests(),
              std::vector<std::string>{HelpRequestOf(GHelpTopic::kCurveFit)});
}

// The help page of the dialog quotes its controls and those of the dialogs it opens.
TEST_F(CurveFitDialogTest, TheHelpPageQuotesTheDialogsOwnTexts)
{
    const auto dialog = Open(Record());
    std::set<std::string> texts;
    for (int equation : {3, 5}) {  // Polynomial shows "Degree:", Variable Power "Power:"
        Choose(dialog.get(), equation);
        CollectTexts(*dialog, texts);
    }
    CWinCustomCurveFitDlg userFunction(nullptr);
    CWinDeltaDlg step(nullptr);
    CWinNewDataSetDlg newDataSet(nullptr);
    for (QDialog* other : std::initializer_list<QDialog*>{&userFunction, &step, &newDataSet})
        texts.merge(DialogTexts(*other));

    const HelpPage page = ReadHelpPage(InstalledHelpFolder() + "/CurveFit.html");
    ASSERT_EQ(page.m_Error, "");
    EXPECT_GE(page.m_ControlTexts.size(), 10u);
    for (const std::string& quoted : page.m_ControlTexts)
        EXPECT_EQ(texts.count(quoted), 1u) << "\"" << quoted << "\"";
}

// The pictures show a tried fit: the preview holds the data and the fitted curve over its
// background, and the fit's error is written; then the polynomial with its degree.
TEST_F(CurveFitDialogTest, PicturesShowTheTriedFitAndThePolynomialsDegree)
{
    const auto dialog = Open(Record());
    Choose(dialog.get(), 1);
    Click(dialog.get(), FitDlg::kTryFitID);
    const QImage fitted = GrabToPng(dialog.get(), "curve-fit");
    EXPECT_EQ(fitted.size(), dialog->size() * fitted.devicePixelRatio());
    const QWidget* preview = Control<QWidget>(dialog.get(), FitDlg::kPreviewID);
    const QRect previewArea(preview->mapTo(dialog.get(), QPoint(0, 0)), preview->size());
    EXPECT_GE(ColoursIn(fitted, previewArea), 3);
    EXPECT_FALSE(Text(dialog.get(), FitDlg::kErrorValueID).isEmpty());

    Choose(dialog.get(), 3);
    Control<QComboBox>(dialog.get(), FitDlg::kDegreeID)->setCurrentIndex(2);
    Click(dialog.get(), FitDlg::kManualID);
    Click(dialog.get(), FitDlg::kCreateColumnID);
    const QImage polynomial = GrabToPng(dialog.get(), "curve-fit-polynomial");
    EXPECT_TRUE(Shows(dialog.get(), FitDlg::kDegreeID));
    EXPECT_EQ(Text(dialog.get(), FitDlg::kOptionLabelID), QStringLiteral("Degree:"));
    const QWidget* degree = Control<QWidget>(dialog.get(), FitDlg::kDegreeID);
    EXPECT_GE(
        ColoursIn(polynomial, QRect(degree->mapTo(dialog.get(), QPoint(0, 0)), degree->size())), 2);
    EXPECT_NE(polynomial, fitted);
}

// A user function that calls a coefficient as a function is refused by that name and keeps the
// list as it was; pi in a user function is the constant, so a fit of A*pi*x to y = 2x has the one
// coefficient A = 2/pi. Neither check nor fit leaves a word behind in the engine.
TEST_F(CurveFitDialogTest, AUserFunctionCallingNoFunctionIsRefusedAndPiIsNoCoefficient)
{
    const auto dialog = Open(Record());
    QListWidget* list = Equations(dialog.get());
    const int equations = list->count();
    const auto define = [&](const char* typed, bool refused) {
        WithModal(
            [=](QWidget* modal) {
                Control<QLineEdit>(modal, CWinCustomCurveFitDlg::kExpressionID)->setText(typed);
                static_cast<QDialog*>(modal)->accept();
                if (refused) {
                    EXPECT_TRUE(modal->isVisible()) << typed;
                    static_cast<QDialog*>(modal)->reject();
                }
            },
            [&] { Click(dialog.get(), FitDlg::kDefineID); });
    };
    for (const char* typed : {"A*r(x)", "A*x*r(x-1)", "a(x+1)"}) {
        ExpectBox();
        define(typed, true);
        ASSERT_FALSE(Shown().empty());
        const std::string called = typed[0] == 'a' ? "a" : "r";
        EXPECT_EQ(Shown().back(),
                  called + " is not a valid function.  Please retype your expression.");
        EXPECT_EQ(list->count(), equations) << typed;
    }

    define("A*pi*x", false);
    ASSERT_EQ(list->count(), equations + 1);
    EXPECT_EQ(list->item(equations)->text(), QStringLiteral("A*pi*x"));
    GFunctionModel* model = dialog->GetBox()->GetFunctionModel();
    EXPECT_EQ(model->GetParameterNames(), std::vector<std::string>{"A"});
    EXPECT_FALSE(Shows(dialog.get(), FitDlg::kValueIDs[1])) << "pi is a coefficient";
    Click(dialog.get(), FitDlg::kTryFitID);
    ASSERT_EQ(model->GetNumCoefficients(), 1);
    EXPECT_NEAR(model->GetCoefficients()[0], 2.0 / 3.141592653589793, 1e-9);
    EXPECT_EQ(Text(dialog.get(), FitDlg::kValueIDs[0]), QStringLiteral("0.637"));

    const PACE::Engine* engine = PACE::GetEngine();
    ASSERT_NE(engine, nullptr);
    for (const char* word : {"A", "a", "r", "x"})
        EXPECT_EQ(engine->GetNounID(word), 0) << word << " was left behind";
}

}  // namespace
