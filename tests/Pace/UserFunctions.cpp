/*
 * Builds a function from its name, parameter text and body, wraps it in a word and adds that to
 * the dictionary as a verb.
 */
#include "UserFunctions.h"

#include "Pace/PACEFunction.h"
#include "Pace/PACETokenizer.h"
#include "Pace/PACEWord.h"

#include <memory>

namespace PaceTest {

int AddUserFunction(PACE::Dictionary& dictionary, const std::string& name,
                    const std::string& parameters, const std::string& bodyText)
{
    auto function = std::make_shared<PACE::Function>();
    function->SetName(name);
    PACE::TokenList tokens;
    PACE::Tokenize("(" + parameters + ")",
                   tokens);  // a comma may not stand at the second character
    function->SetParametersFromTokens(tokens);
    function->SetBodyText(bodyText);
    PACE::Word word(name, PACE::kWord_Function, 0);
    word.SetFunction(function);
    const int id = dictionary.AddVerb(word);
    // The ID is known only once AddVerb has answered, so the function receives it last.
    function->SetWordID(id);
    return id;
}

}  // namespace PaceTest
