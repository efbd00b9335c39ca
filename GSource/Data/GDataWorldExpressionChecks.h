// The expression checks and conversions against the running program's own columns: each form
// asks the brain's data world for its column names and the columns they name, then calls the
// table form in GExpressionChecks.h.
#pragma once

#include <memory>
#include <string>

#include "GSource/Math/GExpressionChecks.h"

// The column names of the shown data sets, each once, with the column each one names; the
// first entry is the default x column. Empty (with an assertion) when there is no brain or
// data world.
GColumnNameTable GetDataWorldColumnNameTable();
// The same table indexed, kept by the data world while its columns stay as they are.
std::shared_ptr<const GColumnNameIndex> GetDataWorldColumnNameIndex();

std::string ReplaceColumnNamesWithIDs(const std::string& expression);
std::string ReplaceIDsWithColumnNames(const std::string& expression);
void NormalizeColumnExpression(std::string& expression);
std::string CheckColumnNames(const std::string& text);
std::string CheckFunctionCalls(const std::string& text);
std::string CheckColumnExpressionWords(const std::string& text);
std::string ValidateColumnExpression(const std::string& text);
