// Taking file paths apart. Paths may use "/" or "\" as the folder separator.
#pragma once

#include <string>
#include <vector>

// The file name without folder and extension. The path is first cut at its last dot (even when
// that dot is in a folder name), then only what follows the last "\", "/", ":" or "," is kept.
std::string GetFileBaseName(std::string path);

// The text from the last dot to the end, dot included; empty when the path has no dot.
std::string GetFileExtension(std::string path);

// The folder that the paths share, ending with its separator. When every path lies in that one
// folder, the paths are cut down to their file names; otherwise they are left whole and the
// answer is the first path's folder. Paths without a folder have the empty folder.
std::string SplitCommonFolder(std::vector<std::string>& paths);
