// A calculated column agrees with its expression when the expression makes a function and names
// the columns its pipes read; renaming an input keeps a column agreeing, so that a document
// holding it opens again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Sources/GSourceServer.h"
#include "tests/support/DataWorldBuilder.h"

namespace {

class GCalcColumnAgreementTest : public DataWorldFixture {
protected:
    GCalcColumnSource* DefineOver(const std::string& expression, const std::vector<int>& sets)
    {
        auto* source = dynamic_cast<GCalcColumnSource*>(GStdObject::AllocateObject(
            GObjectTypeCode::kCalcColumnSource, Brain()->GetSourceServer()));
        Brain()->GetSourceServer()->AddChild(source);
        GCalcColumnDefinition definition;
        definition.m_Name = "Twice";
        definition.m_ShortName = "T";
        definition.m_Expression = expression;
        definition.m_DataSetChoice.m_DataSetIDs = sets;
        EXPECT_TRUE(source->ApplyDialogDefinition(&definition));
        return source;
    }
    static void Rename(GColumn* column, std::string name)
    {
        column->Message(GDataMsg::kChangeDataObjectName, &name);
    }
};

}  // namespace

TEST_F(GCalcColumnAgreementTest, RenamedInputsKeepAColumnAgreeingWithItsExpression)
{
    GDataSet* first = m_Build.Set("Run 1");
    GDataSet* second = m_Build.Set("Run 2");
    GColumn* x1 = m_Build.Column(first, "X", {1.0, 2.0});
    GColumn* x2 = m_Build.Column(second, "X", {3.0, 4.0});
    GColumn* y1 = m_Build.Column(first, "Y", {5.0, 6.0});
    GCalcColumnSource* both = DefineOver("2*\"X\"", {first->GetID(), second->GetID()});
    GCalcColumnSource* one = DefineOver("\"Y\"+1", {first->GetID()});
    ASSERT_EQ(both->GetPipeCount(), 2);
    EXPECT_TRUE(both->AgreesWithItsExpression());

    // One data set's input renamed: the other set's input still has the name written.
    Rename(x1, "Z");
    EXPECT_TRUE(both->AgreesWithItsExpression()) << both->GetExpression();
    // A new column of the old name in that set is not what the pipe reads there.
    m_Build.Column(first, "X", {9.0, 9.0});
    EXPECT_TRUE(both->AgreesWithItsExpression()) << both->GetExpression();
    // Both renamed: the expression follows.
    Rename(x2, "W");
    EXPECT_TRUE(both->AgreesWithItsExpression()) << both->GetExpression();
    Rename(y1, "Speed");
    EXPECT_EQ(one->GetExpression(), "\"Speed\"+1");
    EXPECT_TRUE(one->AgreesWithItsExpression());

    // Written by hand, another name than the input's is no agreement.
    one->SetExpressionText("\"Z\"+1");
    EXPECT_FALSE(one->AgreesWithItsExpression());
}
