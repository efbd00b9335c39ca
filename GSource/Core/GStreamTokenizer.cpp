#include "GSource/Core/GStreamTokenizer.h"

#include <utility>

GStreamTokenizer::GStreamTokenizer(std::istream& stream, std::string delimiters)
    : m_Current(stream), m_End(), m_Delimiters(std::move(delimiters))
{}

std::string GStreamTokenizer::NextToken()
{
    std::string token;
    while (m_Current != m_End && IsDelimiter(*m_Current))
        ++m_Current;
    while (m_Current != m_End && !IsDelimiter(*m_Current)) {
        token += *m_Current;
        ++m_Current;
    }
    return token;
}

bool GStreamTokenizer::IsDelimiter(char c) const
{
    return m_Delimiters.find(c) != std::string::npos;
}

void GStreamTokenizer::SetDelimiters(std::string delimiters)
{
    m_Delimiters = std::move(delimiters);
}
