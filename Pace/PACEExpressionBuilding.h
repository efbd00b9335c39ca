#pragma once

#include "Pace/PACEToken.h"
#include "Pace/PACEWordRecords.h"

#include <memory>
#include <vector>

namespace PACE {

class Assignment;
class Expression;

// An assignment line name=... or name[rows][columns]=...; null (code 1 queued) when its
// parts are missing or out of order.
std::unique_ptr<Assignment> BuildVariableAssignment(const TokenList& tokens);
// A definition line name(parameters)=body; null (code 1 queued) when malformed.
std::unique_ptr<Assignment> BuildFunctionDefinition(const TokenList& tokens);
// One group term per comma-separated argument (commas inside parentheses or brackets
// do not count); empty arguments are dropped.
std::shared_ptr<Expression> BuildArgumentList(const TokenList& tokens);
// From the "[" at the position: the tokens of the first bracket group and, when another
// group follows at once, of the second. The position is left on the last "]" read, or on
// the token after the first group when there is no second. False for an unclosed group.
bool CollectIndexGroups(const TokenList& tokens, std::size_t& position, TokenList& rows,
                        TokenList& columns);
// name, name, ...: the variable of each name (made when missing). A token that is not a
// name queues code 1, a missing comma code 11; the list ends there.
std::unique_ptr<std::vector<WordInfo>> BuildParameterList(const TokenList& tokens);

}  // namespace PACE
