/*
 * Cuts token lists into the pieces that assignments, definitions, calls and index lists are made
 * of. The two assignment builders find the boundaries by position and pass token slices on to an
 * Assignment, while argument lists become one nested Expression per piece. Failure shows as null,
 * false or a shortened list, depending on the function, so callers must check accordingly.
 * Building a parameter list can also add variables to the dictionary.
 */
#include "Pace/PACEExpressionBuilding.h"

#include "Pace/PACEAssignment.h"
#include "Pace/PACEDictionary.h"
#include "Pace/PACEEngine.h"
#include "Pace/PACEErrors.h"
#include "Pace/PACEExpression.h"
#include "Pace/PACETokenizer.h"

namespace PACE {

namespace {

std::unique_ptr<Assignment> Refuse()
{
    QueueError(kError_IllegalToken);
    return nullptr;
}

}  // namespace

std::unique_ptr<Assignment> BuildVariableAssignment(const TokenList& tokens)
{
    if (tokens.size() < 2)
        return Refuse();
    TokenList rows;
    TokenList columns;
    std::size_t i = 1;
    if (tokens[0].kind == kToken_DataName && tokens[1].kind == kToken_BracketOpen) {
        if (!CollectBracketed(1, tokens, rows))
            return Refuse();
        // The collected rows exclude their brackets, hence the 2. For a[3][2]=5, i becomes
        // 1+1+2=4, the second "[", and then 4+1+2=7, the "=".
        i = 1 + rows.size() + 2;
        if (i >= tokens.size())
            return Refuse();
        if (tokens[i].kind == kToken_BracketOpen) {
            if (!CollectBracketed(i, tokens, columns))
                return Refuse();
            i += columns.size() + 2;
            if (i >= tokens.size())
                return Refuse();
        } else if (rows.empty()) {
            // Empty rows are accepted only when a column group follows: a[][2]=5 passes, a[]=5 is
            // refused.
            return Refuse();
        }
    }
    while (i < tokens.size() && tokens[i].kind != kToken_Assignment)
        ++i;
    // Catches both a missing "=" (i has reached the end) and an "=" with nothing after it.
    if (i + 1 >= tokens.size())
        return Refuse();
    const TokenList right(tokens.begin() + static_cast<std::ptrdiff_t>(i + 1), tokens.end());
    return std::make_unique<Assignment>(tokens[0].text, rows, columns, right);
}

std::unique_ptr<Assignment> BuildFunctionDefinition(const TokenList& tokens)
{
    if (tokens.size() < 2 || tokens[1].kind != kToken_ParOpen)
        return Refuse();
    // The first ")" ends the parameters, so they cannot nest. In f(x,y)=x+y close is 5 and the
    // body starts at 7; f()=1 gives an empty parameter list.
    std::size_t close = 2;
    while (close < tokens.size() && tokens[close].kind != kToken_ParClose)
        ++close;
    if (close + 1 >= tokens.size() || tokens[close + 1].kind != kToken_Assignment)
        return Refuse();
    const std::size_t bodyStart = close + 2;
    if (bodyStart >= tokens.size())
        return Refuse();
    const TokenList parameters(tokens.begin() + 2,
                               tokens.begin() + static_cast<std::ptrdiff_t>(close));
    const TokenList body(tokens.begin() + static_cast<std::ptrdiff_t>(bodyStart), tokens.end());
    return std::make_unique<Assignment>(tokens[0].text, parameters, body);
}

std::shared_ptr<Expression> BuildArgumentList(const TokenList& tokens)
{
    std::vector<Term> arguments;
    TokenList piece;
    int parentheses = 0;
    int brackets = 0;
    const auto flush = [&]() {
        if (!piece.empty())
            arguments.emplace_back(std::make_shared<Expression>(piece));
        piece.clear();
    };
    for (const Token& token : tokens) {
        if (token.kind == kToken_ParOpen)
            ++parentheses;
        else if (token.kind == kToken_ParClose)
            --parentheses;
        else if (token.kind == kToken_BracketOpen)
            ++brackets;
        else if (token.kind == kToken_BracketClose)
            --brackets;
        // For a,min(b,c) the second comma is met at depth 1 and stays in its piece, giving two
        // arguments.
        if (token.kind == kToken_Comma && parentheses <= 0 && brackets <= 0)
            flush();
        else
            piece.push_back(token);
    }
    // No comma follows the last argument, so it is still waiting in piece.
    flush();
    return std::make_shared<Expression>(std::move(arguments));
}

// On failure the position is unchanged, but the lists have already been cleared.
bool CollectIndexGroups(const TokenList& tokens, std::size_t& position, TokenList& rows,
                        TokenList& columns)
{
    rows.clear();
    columns.clear();
    if (!CollectBracketed(position, tokens, rows))
        return false;
    const std::size_t afterRows = position + rows.size() + 2;
    if (afterRows < tokens.size() && tokens[afterRows].kind == kToken_BracketOpen) {
        if (!CollectBracketed(afterRows, tokens, columns))
            return false;
        position = afterRows + columns.size() + 1;
        return true;
    }
    position = afterRows;
    return true;
}

// Never null: after an error the list holds the names read before it, so the error queue tells
// whether it is complete. Variables already made stay in the dictionary.
std::unique_ptr<std::vector<WordInfo>> BuildParameterList(const TokenList& tokens)
{
    auto parameters = std::make_unique<std::vector<WordInfo>>();
    Dictionary* dictionary = GetDictionary();
    if (!dictionary)
        return parameters;
    std::size_t i = 0;
    while (i < tokens.size()) {
        if (tokens[i].kind != kToken_AlphaWord) {
            QueueError(kError_IllegalToken);
            break;
        }
        WordInfo info = dictionary->GetNounInfo(tokens[i].text);
        // ID 0 means no such noun, so the variable is made and looked up again.
        if (info.wordID == 0) {
            info = dictionary->GetNounInfoByID(dictionary->AddVariable(tokens[i].text));
            if (info.wordID == 0) {
                // Queues a general failure only when no error is already pending.
                if (!ErrorsPending())
                    QueueError(kError_MemoryFailure);
                break;
            }
        }
        parameters->push_back(info);
        if (++i < tokens.size()) {
            if (tokens[i].kind != kToken_Comma) {
                QueueError(kError_ArgumentMismatch);
                break;
            }
            ++i;
        }
    }
    return parameters;
}

}  // namespace PACE
