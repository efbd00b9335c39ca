// The messages for a path that cannot be read as a file: one that names something other than a
// regular file (a folder, a device, a pipe, a socket), which is never read as a document or
// imported, and one that the system would not open or read.
#pragma once

#include <string>

#include "Platform/RegularFile.h"

// The path followed by the string-table text for its kind: "/dev/zero cannot be opened: it is
// a device, not a file."
std::string NotARegularFileMessage(const std::string& path, Platform::FileKind kind);

// "The file could not be opened: ", the path and, on a line of its own, the system's reason
// for the error number (that of an input/output error when none is known).
std::string UnreadableFileMessage(const std::string& path, int error);
