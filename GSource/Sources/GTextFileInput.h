// The data of the Import Text command: an input file stream and its path. Without a sender's
// file the stream is not open and the path is empty.
#pragma once

#include <fstream>
#include <string>

struct GTextFileInput {
    std::ifstream m_Stream;
    std::string m_Path;
    // The import is one undoable step (the Import Text command); off on a document's open road.
    bool m_bRecordUndo = false;
};
