// Folders the tests read from. Their paths are written at configure time into one generated
// file (tests/support/TestFolders.cpp.in), so that no other file's compile depends on where the
// clone lies and a second clone compiles the rest from the compiler cache.
#pragma once

#include <string>

// The repository's test data (tests/data).
std::string TestDataFolder();

// The Help folder the build installs the pages into.
std::string InstalledHelpFolder();
