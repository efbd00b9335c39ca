/*
 * Cuts paths into folder, name and extension by plain text search, without asking the file system.
 * The functions hold no state, and the two helpers split a path at its last separator, so that
 * folder and file name together give the path back. SplitCommonFolder uses them first to compare
 * folders, then to shorten the caller's list in place.
 */
#include "GSource/Core/GFileNames.h"

namespace {

constexpr const char* kFolderSeparators = "\\/";

std::string FolderOf(const std::string& path)
{
    const std::size_t separator = path.find_last_of(kFolderSeparators);
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

std::string FileNameOf(const std::string& path)
{
    const std::size_t separator = path.find_last_of(kFolderSeparators);
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace

std::string GetFileBaseName(std::string path)
{
    const std::size_t dot = path.rfind('.');
    if (dot != std::string::npos)
        path.erase(dot);
    // For "C:\data\run.1.txt" the cut at the dot leaves "C:\data\run.1", and this one leaves
    // "run.1".
    const std::size_t separator = path.find_last_of("\\/:,");
    if (separator != std::string::npos)
        path.erase(0, separator + 1);
    return path;
}

std::string GetFileExtension(std::string path)
{
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot);
}

std::string SplitCommonFolder(std::vector<std::string>& paths)
{
    std::string common;
    bool allShare = true;
    for (const std::string& path : paths) {
        const std::string folder = FolderOf(path);
        if (common.empty())
            common = folder;
        // One differing folder settles it: "a/x" and "b/y" stay whole and give "a/", while "a/x"
        // and "a/y" become "x" and "y".
        if (folder != common) {
            allShare = false;
            break;
        }
    }
    if (allShare && !common.empty()) {
        for (std::string& path : paths)
            path = FileNameOf(path);
    }
    return common;
}
