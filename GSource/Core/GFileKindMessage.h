// The message for a path that names something other than a regular file (a folder, a device,
// a pipe, a socket), which is never read as a document or imported.
#pragma once

#include <string>

#include "Platform/RegularFile.h"

// The path followed by the string-table text for its kind: "/dev/zero cannot be opened: it is
// a device, not a file."
std::string NotARegularFileMessage(const std::string& path, Platform::FileKind kind);
