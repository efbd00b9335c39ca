// Cuts the characters of an input stream into tokens separated by any character of a delimiter
// set. Runs of delimiters count as one separator, so empty fields are never returned. The
// tokenizer reads the stream's buffer directly from its present position; the stream must
// outlive it.
#pragma once

#include <istream>
#include <iterator>
#include <string>

class GStreamTokenizer {
public:
    GStreamTokenizer(std::istream& stream, std::string delimiters);
    virtual ~GStreamTokenizer() = default;

    // The next token, or the empty text when the stream is exhausted. The delimiter that ends a
    // token stays in the stream until the next call.
    std::string NextToken();

    bool IsDelimiter(char c) const;

    // Replaces the delimiter set; reading goes on where it stopped, so a reader can take a line
    // with one set and its fields with another.
    void SetDelimiters(std::string delimiters);

private:
    std::istreambuf_iterator<char> m_Current;
    std::istreambuf_iterator<char> m_End;
    std::string m_Delimiters;
};
