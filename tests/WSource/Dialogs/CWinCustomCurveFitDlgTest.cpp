// User Defined Function: OK hands back the tidied expression, and a refused one keeps the dialog
// open with the typed text and the focus in the edit, its message naming what is wrong.
#include <QLineEdit>

#include <string>

#include "GSource/Core/GMessageDispatch.h"
#include "GSource/Core/GMessageID.h"
#include "GSource/Math/GMathEngine.h"
#include "WSource/Dialogs/CWinCustomCurveFitDlg.h"
#include "tests/WSource/Dialogs/DialogsFixture.h"

namespace {

constexpr int kExpression = CWinCustomCurveFitDlg::kExpressionID;

class CustomCurveFitDialogTest : public DialogsFixture {};

TEST_F(CustomCurveFitDialogTest, OkHandsBackTheTidiedExpression)
{
    const std::pair<const char*, const char*> cases[] = {
        {"A * x ^ 2 + B", "A*x^2+B"},
        {"A + Bx + Cx^2 + Dx^3 ", "A+B*x+C*x^2+D*x^3"},
    };
    for (const auto& [typed, tidied] : cases) {
        CWinCustomCurveFitDlg dialog(nullptr);
        dialog.SetText("A*x");
        EXPECT_EQ(Control<QLineEdit>(&dialog, kExpression)->text(), "A*x");
        Control<QLineEdit>(&dialog, kExpression)->setText(typed);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << typed;
        EXPECT_EQ(dialog.GetText(), tidied);
    }
    EXPECT_TRUE(Shown().empty());
}

TEST_F(CustomCurveFitDialogTest, RefusedExpressionsKeepTheDialogOpen)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "Please type an expression."},
        {"  ", "Please type an expression."},
        {"A*\"x\"", "Custom curve fit functions should not have quotation marks."},
        {"A+B", "Your custom curve fit must be a function of 'x'.  Please retype."},
        // A misspelt function is named, not the function its name begins with.
        {"A*expp(-k*x)+C", "expp is not a valid function.  Please retype your expression."},
        {"A*cosh(x)", "cosh is not a valid function.  Please retype your expression."},
    };
    for (const auto& [typed, message] : cases) {
        CWinCustomCurveFitDlg dialog(nullptr);
        dialog.SetText("A*x");
        dialog.show();
        auto* edit = Control<QLineEdit>(&dialog, kExpression);
        edit->setText(typed);
        const size_t before = Shown().size();
        m_Fakes.m_Boxes.Expect(Platform::MessageBoxAnswer::OK);
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted) << typed;
        EXPECT_TRUE(dialog.isVisible()) << typed;
        ASSERT_EQ(Shown().size(), before + 1) << typed;
        EXPECT_EQ(Shown().back(), message);
        EXPECT_EQ(edit->text(), typed);
        EXPECT_EQ(FocusedID(&dialog), kExpression);
    }
}

// The dialog's check defines the fit on trial under a name of its own: a function of the user's
// named fCurveFit, and one calling it, were redefined by the check and deleted after it.
TEST_F(CustomCurveFitDialogTest, TheCheckLeavesTheUsersFunctionsAsTheyWere)
{
    GMathEngine* math = Brain()->GetMathEngine();
    for (std::string line : {"fCurveFit(t)=t^3", "twice(t)=2*fCurveFit(t)"})
        SendMessageToBrain(GTempMsg::kParseCommand, &line);
    const int own = math->GetWordID("fCurveFit");
    const int calling = math->GetWordID("twice");
    ASSERT_NE(own, 0);
    ASSERT_NE(calling, 0);
    const std::string ownText = math->GetFunctionDefinitionText(own);
    const std::string callingText = math->GetFunctionDefinitionText(calling);

    for (const char* typed : {"A*x^2+B", "A*exp(-k*x)+C"}) {
        CWinCustomCurveFitDlg dialog(nullptr);
        dialog.SetText("A*x");
        Control<QLineEdit>(&dialog, kExpression)->setText(typed);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << typed;
        EXPECT_EQ(math->GetWordID("fCurveFit"), own) << typed;
        EXPECT_EQ(math->GetFunctionDefinitionText(own), ownText) << typed;
        EXPECT_EQ(math->GetWordID("twice"), calling) << typed;
        EXPECT_EQ(math->GetFunctionDefinitionText(calling), callingText) << typed;
    }
    EXPECT_TRUE(Shown().empty());
}

// The picture shows the function being edited: the field holds its text, drawn over the
// field's background.
TEST_F(CustomCurveFitDialogTest, ThePictureShowsTheFunctionInItsField)
{
    CWinCustomCurveFitDlg dialog(nullptr);
    dialog.SetText("A + Bx + Cx^2 + Dx^3 ");
    const QImage picture = GrabToPng(&dialog, "user-defined-function");
    auto* edit = Control<QLineEdit>(&dialog, kExpression);
    EXPECT_EQ(edit->text(), QStringLiteral("A + Bx + Cx^2 + Dx^3 "));
    EXPECT_TRUE(edit->isVisibleTo(&dialog));
    const QRect field(edit->mapTo(&dialog, QPoint(0, 0)), edit->size());
    EXPECT_TRUE(picture.rect().contains(field));
    EXPECT_GE(ColoursIn(picture, field), 3);
}

}  // namespace
