// A calculated column agrees with its expression when the expression makes a function and names
// the columns its pipes read; renaming an input keeps a column agreeing, so that a document
// holding it opens again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GSource/Core/GMessageID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GObjectRef.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"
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

// Two sources naming one output column, as a document holds it that was saved after pasting a
// copy of one data set beside the other (the copy's source then kept the pipes of every set):
// deleting that column leaves neither source a pipe that names it, whichever of them the
// column names as its source.
TEST_F(GCalcColumnAgreementTest, EverySourceNamingADeletedColumnLetsItsPipeGo)
{
    GDataSet* first = m_Build.Set("Run 1");
    GDataSet* second = m_Build.Set("Run 2");
    m_Build.Column(first, "X", {1.0, 2.0});
    m_Build.Column(second, "X", {3.0, 4.0});
    GCalcColumnSource* original = DefineOver("2*\"X\"", {first->GetID(), second->GetID()});
    GCalcColumnSource* copy = DefineOver("2*\"X\"", {second->GetID()});
    copy->AddPipe(original->GetPipe(0));
    const int twice = original->GetPipe(0).m_Outputs.at(0);
    auto* column = dynamic_cast<GColumn*>(GetDataObjectPtr(twice));
    ASSERT_NE(column, nullptr);
    GObjectRef named{GObjectTypeCode::kCalcColumnSource, copy->GetID()};
    column->Message(GDataMsg::kSetDataSource, &named);

    first->DeleteDataObjectByName(column->GetName());
    for (GCalcColumnSource* source : {original, copy}) {
        const std::vector<int> outputs = source->GetAllOutputIDs();
        EXPECT_EQ(std::count(outputs.begin(), outputs.end(), twice), 0);
        EXPECT_EQ(source->GetPipeCount(), 1);
        EXPECT_TRUE(source->AgreesWithItsExpression());
    }
}

// Renames in each of two data sets, then one set deleted: the expression names, place by place,
// what the set left reads, the rest of its text as it was.
TEST_F(GCalcColumnAgreementTest, AnExpressionFollowsTheSetLeftPlaceByPlace)
{
    struct Case {
        const char* expression;
        std::vector<std::string> renamedInRun1;  // X, then Y; empty keeps the name
        std::vector<std::string> renamedInRun2;
        const char* deleted;
        const char* left;
    };
    const std::vector<Case> cases = {
        {"\"X\"*\"X\"", {"Z", ""}, {"", ""}, "Run 2", "\"Z\"*\"Z\""},
        {"\"X\"+\"Y\"", {"P", ""}, {"", "Q"}, "Run 2", "\"P\"+\"Y\""},
        {"\"X\"+\"Y\"", {"P", ""}, {"", "Q"}, "Run 1", "\"X\"+\"Q\""},
        {"sum(\"X\") - \"Y\"*2", {"P", "R"}, {"", ""}, "Run 2", "sum(\"P\") - \"R\"*2"},
        {"\"Y\"/\"X\"", {"", ""}, {"Q", "S"}, "Run 1", "\"S\"/\"Q\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        GDataSet* first = m_Build.Set("Run 1");
        GDataSet* second = m_Build.Set("Run 2");
        GColumn* x1 = m_Build.Column(first, "X", {1.0, 2.0});
        GColumn* y1 = m_Build.Column(first, "Y", {3.0, 4.0});
        GColumn* x2 = m_Build.Column(second, "X", {5.0, 6.0});
        GColumn* y2 = m_Build.Column(second, "Y", {7.0, 8.0});
        GCalcColumnSource* source = DefineOver(c.expression, {first->GetID(), second->GetID()});
        const int32_t sourceID = source->GetID();
        const std::vector<std::pair<GColumn*, std::string>> renames = {{x1, c.renamedInRun1[0]},
                                                                       {y1, c.renamedInRun1[1]},
                                                                       {x2, c.renamedInRun2[0]},
                                                                       {y2, c.renamedInRun2[1]}};
        for (const auto& [column, name] : renames) {
            if (!name.empty())
                Rename(column, name);
        }
        EXPECT_TRUE(source->AgreesWithItsExpression()) << source->GetExpression();
        World()->DeleteDataSetByName(c.deleted);
        ASSERT_EQ(GetSourceObjectPtr(sourceID), source);
        EXPECT_EQ(source->GetExpression(), c.left);
        EXPECT_TRUE(source->AgreesWithItsExpression());
        World()->DeleteDataSetByName(c.deleted == std::string("Run 1") ? "Run 2" : "Run 1");
        EXPECT_EQ(GetSourceObjectPtr(sourceID), nullptr) << "a source without pipes goes";
    }
}
