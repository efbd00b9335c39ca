#include "GSource/Data/GDataWorldExpressionChecks.h"

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Data/GDataWorld.h"

GColumnNameTable GetDataWorldColumnNameTable()
{
    GColumnNameTable table;
    GApplicationBrain* brain = GetApplicationBrain();
    if (!AssertCheck(brain != nullptr, "GSource/GDataWorldExpressionChecks", __LINE__))
        return table;
    GDataWorld* world = brain->GetDataWorld();
    if (!AssertCheck(world != nullptr, "GSource/GDataWorldExpressionChecks", __LINE__))
        return table;
    // One walk gives each name with its own column, so the two lists always line up.
    for (const GColumnNameAndID& column : world->GetColumnNamesAndIDs(false)) {
        table.names.push_back(column.m_Name);
        table.ids.push_back(column.m_nID);
    }
    return table;
}

std::string ReplaceColumnNamesWithIDs(const std::string& expression)
{
    return ReplaceColumnNamesWithIDs(expression, GetDataWorldColumnNameTable());
}

std::string ReplaceIDsWithColumnNames(const std::string& expression)
{
    return ReplaceIDsWithColumnNames(expression, GetDataWorldColumnNameTable());
}

void NormalizeColumnExpression(std::string& expression)
{
    NormalizeColumnExpression(expression, GetDataWorldColumnNameTable());
}

std::string CheckColumnNames(const std::string& text)
{
    return CheckColumnNames(text, GetDataWorldColumnNameTable());
}

std::string CheckFunctionCalls(const std::string& text)
{
    return CheckFunctionCalls(text, GetDataWorldColumnNameTable());
}

std::string CheckColumnExpressionWords(const std::string& text)
{
    return CheckColumnExpressionWords(text, GetDataWorldColumnNameTable());
}

std::string ValidateColumnExpression(const std::string& text)
{
    return ValidateColumnExpression(text, GetDataWorldColumnNameTable());
}
