#include "Pace/PACEFunction.h"

#include "Pace/PACEDictionary.h"
#include "Pace/PACEEngine.h"

namespace PACE {

bool Function::SetParametersFromTokens(const TokenList& tokens)
{
    Dictionary* dictionary = GetDictionary();
    if (!dictionary)
        return false;
    m_parameters.clear();
    for (const Token& token : tokens) {
        if (token.kind != kToken_AlphaWord)
            continue;
        const Word* noun = dictionary->FindNoun(token.text);
        if (!noun) {
            if (dictionary->AddVariable(token.text) == 0)
                break;
            noun = dictionary->FindNoun(token.text);
            if (!noun)
                break;
        }
        m_parameters.push_back(dictionary->GetNounInfoByID(noun->GetID()));
    }
    return false;
}

std::string Function::GetParameterText() const
{
    std::string text;
    for (std::size_t i = 0; i < m_parameters.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += m_parameters[i].name;
    }
    return text;
}

std::string Function::GetText() const
{
    return m_name + "(" + GetParameterText() + ")=" + m_bodyText;
}

bool Function::UsesWord(int id) const
{
    for (const WordInfo& parameter : m_parameters)
        if (parameter.wordID == id)
            return true;
    return false;
}

} // namespace PACE
