// The data of the Import Text command: the file and its path. Without a sender's file the
// file is not open and the path is empty. A sender that has opened the file already hands it
// over open, so that one command opens it once.
#pragma once

#include <functional>
#include <string>

#include "Platform/RegularFile.h"

struct GTextFileInput {
    Platform::RegularFile m_File;
    std::string m_Path;
    // The import is one undoable step (the Import Text command); off on a document's open road.
    bool m_bRecordUndo = false;
    // Asked once the file is known to hold tables, before anything changes; false stops the
    // import with nothing changed. Unset: the import goes on.
    std::function<bool()> m_ReadyToAdd;
};
