// Cuts the characters of an input stream into tokens separated by any character of a delimiter
// set. Runs of delimiters count as one separator, so empty fields are never returned. The
// tokenizer reads the stream's buffer directly from its present position; the stream must
// outlive it.
#pragma once

#include <array>
#include <istream>
#include <streambuf>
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
    // Read character by character through the buffer's own inline calls: a line of a wide file
    // is thousands of characters.
    std::streambuf* m_pBuffer;
    std::string m_Delimiters;
    // Whether each byte value is a delimiter.
    std::array<bool, 256> m_IsDelimiter{};
    void NoteDelimiters();
};
