#include "tests/support/DocumentStreamSupport.h"

#include <gtest/gtest.h>

#include <fstream>

std::string WriteDocumentText(const std::function<void(std::ostream&)>& write)
{
    GFileIO resetDepth;
    std::ostringstream stream;
    write(stream);
    EXPECT_EQ(GFileIO::GetIndentDepth(), 0) << "begin and end tags of blocks do not pair up";
    return stream.str();
}

std::string WithCrLf(const std::string& text)
{
    std::string result;
    result.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        if (c == '\n')
            result += '\r';
        result += c;
    }
    return result;
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
