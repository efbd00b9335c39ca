// The page's linear-fit and curve-fit option commands and a fit box's own options: each reaches
// the fit boxes of its kind and the dialog of that kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSource/Document/GPage.h"
#include "tests/GSource/Graphs/CurveFitBoxFixture.h"

// Puts a linear and a quadratic fit of the same points on one page, both selected, so that only
// the kind of fit can tell which of them a command changes.
class FitBoxOptionsRoutingTest : public CurveFitBoxFixture {
protected:
    void SetUp() override
    {
        CurveFitBoxFixture::SetUp();
        SetData({1.0, 2.0, 3.0, 4.0, 5.0}, {1.0, 4.0, 9.0, 16.0, 25.0});
        m_pLinear = NewFitBox(BuiltIn(GFunctionModel::kLinear, {1.0, 1.0}), 0, 1.0, 5.0);
        m_pQuadratic = NewFitBox(BuiltIn(GFunctionModel::kQuadratic, {1.0, 1.0, 1.0}), 0, 1.0, 5.0);
        m_pLinear->SetSelected(true);
        m_pQuadratic->SetSelected(true);
        // Stands in for the user's input: 6 differs from the precision of 3 the boxes start with.
        m_Dialogs.m_EditCurveFitOptions = [](GCurveFitOptions& options) {
            options.precision = 6;
            options.precisionSet = true;
        };
        m_Dialogs.m_FrontEndDialogs.clear();
    }

    GUIHelperDataCurveFit* m_pLinear = nullptr;
    GUIHelperDataCurveFit* m_pQuadratic = nullptr;
};

TEST_F(FitBoxOptionsRoutingTest, EachCommandEditsTheSelectedFitsOfItsKind)
{
    Page()->Message(GPageMsg::kHelperCurveFitOptions, nullptr);
    EXPECT_EQ(m_Dialogs.m_FrontEndDialogs, std::vector<std::string>{"CurveFitOptions"});
    EXPECT_EQ(m_pQuadratic->GetPrecision(), 6);
    // The linear box is selected too, yet stays at 3.
    EXPECT_EQ(m_pLinear->GetPrecision(), 3);

    // With 4 instead of 6, the checks below can tell this command's edit from the first one's.
    m_Dialogs.m_EditCurveFitOptions = [](GCurveFitOptions& options) {
        options.precision = 4;
        options.precisionSet = true;
    };
    Page()->Message(GPageMsg::kHelperLinearFitOptions, nullptr);
    EXPECT_EQ(m_pLinear->GetPrecision(), 4);
    EXPECT_EQ(m_pQuadratic->GetPrecision(), 6);
}

TEST_F(FitBoxOptionsRoutingTest, ABoxsOwnOptionsUseTheDialogOfItsFit)
{
    // The order of these two calls is the order of the names expected below.
    m_pLinear->EditOptions(0, 0);
    m_pQuadratic->EditOptions(0, 0);
    EXPECT_EQ(m_Dialogs.m_FrontEndDialogs,
              (std::vector<std::string>{"LinearFitOptions", "CurveFitOptions"}));
}
