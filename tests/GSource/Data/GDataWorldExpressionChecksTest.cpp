/*
 * Runs the expression helpers against a live data world rather than a hand-made name table. The
 * fixture first makes one data set with the columns Time and Temp; the tests then translate, check
 * and normalize expressions that quote those names and compare the results with the columns
 * themselves. The helpers take no world argument, so the fixture's SetUp has to come first.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "GSource/Core/GResourceStrings.h"
#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataWorldExpressionChecks.h"
#include "Resources/StringIDs.h"
#include "tests/support/DataWorldBuilder.h"

namespace {

class GDataWorldExpressionChecksTest : public DataWorldFixture {
protected:
    void SetUp() override
    {
        DataWorldFixture::SetUp();
        GDataSet* run = m_Build.Set("Run 1");
        m_pTime = m_Build.Column(run, "Time", {1.0, 2.0}, "s");
        m_pTemp = m_Build.Column(run, "Temp", {5.0, 7.0});
    }

    // Gives the ID form of a quoted column, with a semicolon before the number and the quotes
    // kept: ID 12 becomes ";12".
    std::string Ref(const GColumn* column) const
    {
        return "\";" + std::to_string(column->GetID()) + "\"";
    }

    GColumn* m_pTime = nullptr;
    GColumn* m_pTemp = nullptr;
};

TEST_F(GDataWorldExpressionChecksTest, TableHoldsEachShownColumnWithItsOwnIdentifier)
{
    const GColumnNameTable table = GetDataWorldColumnNameTable();
    ASSERT_EQ(table.names.size(), table.ids.size());
    // Names and IDs are paired by index, so the map frees the checks from the order of the table.
    std::map<std::string, int> idOfName;
    for (std::size_t i = 0; i < table.names.size(); ++i)
        idOfName[table.names[i]] = table.ids[i];
    EXPECT_EQ(idOfName["Time"], m_pTime->GetID());
    EXPECT_EQ(idOfName["Temp"], m_pTemp->GetID());
}

TEST_F(GDataWorldExpressionChecksTest, IdFormFollowsTheColumnsAndComesBack)
{
    const std::string idForm = ReplaceColumnNamesWithIDs("\"Temp\"*2+\"Time\"");
    EXPECT_EQ(idForm, Ref(m_pTemp) + "*2+" + Ref(m_pTime));
    EXPECT_EQ(ReplaceIDsWithColumnNames(idForm), "\"Temp\"*2+\"Time\"");
}

TEST_F(GDataWorldExpressionChecksTest, ChecksKnowTheDataWorldsColumns)
{
    EXPECT_EQ(CheckColumnNames("\"Temp\"*2"), "");
    EXPECT_EQ(CheckColumnNames("\"Nope\"*2"),
              "\"Nope\"" + LoadResourceString(GStringID::kMsgNotAColumnName));
    EXPECT_EQ(ValidateColumnExpression("\"Temp\"*2"), "");
    EXPECT_EQ(ValidateColumnExpression("\"Nope\"+1"),
              "\"Nope\"" + LoadResourceString(GStringID::kMsgNotAColumnName));
}

TEST_F(GDataWorldExpressionChecksTest, DerivativeWithOnlyYTakesTheFirstColumnAsX)
{
    std::string expression = "derivative(\"Temp\")";
    NormalizeColumnExpression(expression);
    // The expected x comes from the table itself, so the test holds whichever column is listed
    // first.
    const GColumnNameTable table = GetDataWorldColumnNameTable();
    ASSERT_FALSE(table.names.empty());
    EXPECT_EQ(expression, "derivative(\"Temp\",\"" + table.names[0] + "\")");
}

}  // namespace
