/*
 * Binds the expression helpers to the columns of the running program. Each one-argument form
 * fetches the index through GetDataWorldColumnNameIndex and hands it to the overload that also
 * takes an index. The fetched shared pointer is a temporary that lives until the full expression
 * ends, so the index stays alive during the call.
 */
#include "GSource/Data/GDataWorldExpressionChecks.h"

#include "GSource/Core/GApplicationBrain.h"
#include "GSource/Core/GAssertCheck.h"
#include "GSource/Data/GDataWorld.h"
#include "GSource/Math/GColumnNameIndex.h"

#include <memory>

namespace {

const std::shared_ptr<const GColumnNameIndex>& NoColumns()
{
    // Built on the first call and shared from then on; the index is const, so all callers can hold
    // the same one.
    static const std::shared_ptr<const GColumnNameIndex> none =
        std::make_shared<const GColumnNameIndex>(GColumnNameTable{});
    return none;
}

}  // namespace

std::shared_ptr<const GColumnNameIndex> GetDataWorldColumnNameIndex()
{
    GApplicationBrain* brain = GetApplicationBrain();
    // A missing brain yields an index without names rather than null, because the forms below
    // dereference the result untested.
    if (!AssertCheck(brain != nullptr, "GSource/GDataWorldExpressionChecks", __LINE__))
        return NoColumns();
    GDataWorld* world = brain->GetDataWorld();
    if (!AssertCheck(world != nullptr, "GSource/GDataWorldExpressionChecks", __LINE__))
        return NoColumns();
    return world->GetColumnNameIndex();
}

GColumnNameTable GetDataWorldColumnNameTable() { return GetDataWorldColumnNameIndex()->Table(); }

std::string ReplaceColumnNamesWithIDs(const std::string& expression)
{
    return ReplaceColumnNamesWithIDs(expression, *GetDataWorldColumnNameIndex());
}

std::string ReplaceIDsWithColumnNames(const std::string& expression)
{
    return ReplaceIDsWithColumnNames(expression, *GetDataWorldColumnNameIndex());
}

void NormalizeColumnExpression(std::string& expression)
{
    // Rewrites the caller's string in place.
    NormalizeColumnExpression(expression, *GetDataWorldColumnNameIndex());
}

std::string CheckColumnNames(const std::string& text)
{
    return CheckColumnNames(text, *GetDataWorldColumnNameIndex());
}

std::string CheckFunctionCalls(const std::string& text)
{
    return CheckFunctionCalls(text, *GetDataWorldColumnNameIndex());
}

std::string CheckColumnExpressionWords(const std::string& text)
{
    return CheckColumnExpressionWords(text, *GetDataWorldColumnNameIndex());
}

std::string ValidateColumnExpression(const std::string& text)
{
    return ValidateColumnExpression(text, *GetDataWorldColumnNameIndex());
}
