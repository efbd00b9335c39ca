// The data of the Import Text command: an input file stream and its path. Without a sender's
// file the stream is not open and the path is empty.
#pragma once

#include <fstream>
#include <string>

struct GTextFileInput {
    std::ifstream m_Stream;
    std::string m_Path;
};
