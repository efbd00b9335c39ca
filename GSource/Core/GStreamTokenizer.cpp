/*
 * Splits a stream into tokens by looking each byte up in a 256-entry table, which is rebuilt from
 * the delimiter set at construction and whenever the set is replaced.
 */
#include "GSource/Core/GStreamTokenizer.h"

#include <utility>

GStreamTokenizer::GStreamTokenizer(std::istream& stream, std::string delimiters)
    : m_pBuffer(stream.rdbuf()), m_Delimiters(std::move(delimiters))
{
    NoteDelimiters();
}

void GStreamTokenizer::NoteDelimiters()
{
    m_IsDelimiter.fill(false);
    // A plain char may be signed: without the cast, byte 0xE9 could index the table at -23.
    for (char c : m_Delimiters)
        m_IsDelimiter[static_cast<unsigned char>(c)] = true;
}

std::string GStreamTokenizer::NextToken()
{
    using Traits = std::streambuf::traits_type;
    std::string token;
    if (m_pBuffer == nullptr)
        return token;
    Traits::int_type c = m_pBuffer->sgetc();
    while (!Traits::eq_int_type(c, Traits::eof()) && IsDelimiter(Traits::to_char_type(c)))
        c = m_pBuffer->snextc();
    // Reading the buffer directly leaves the istream's eofbit unset, so only an empty token tells
    // the caller of the end.
    while (!Traits::eq_int_type(c, Traits::eof()) && !IsDelimiter(Traits::to_char_type(c))) {
        token += Traits::to_char_type(c);
        c = m_pBuffer->snextc();
    }
    return token;
}

bool GStreamTokenizer::IsDelimiter(char c) const
{
    return m_IsDelimiter[static_cast<unsigned char>(c)];
}

void GStreamTokenizer::SetDelimiters(std::string delimiters)
{
    m_Delimiters = std::move(delimiters);
    NoteDelimiters();
}
