/*
 * Builds the texts for a path that cannot be read as a file, one for the wrong kind of file and
 * one that adds the system's reason.
 */
#include "GSource/Core/GFileKindMessage.h"

#include <cerrno>
#include <cstring>

#include "GSource/Core/GResourceStrings.h"
#include "Resources/StringIDs.h"

namespace {

int StringOf(Platform::FileKind kind)
{
    switch (kind) {
    case Platform::FileKind::kFolder: return GStringID::kCannotOpenFolder;
    case Platform::FileKind::kDevice: return GStringID::kCannotOpenDevice;
    case Platform::FileKind::kPipe: return GStringID::kCannotOpenPipe;
    case Platform::FileKind::kSocket: return GStringID::kCannotOpenSocket;
    // A regular or unknown kind shares the general text, so any value passed in yields a string
    // ID.
    case Platform::FileKind::kRegular:
    case Platform::FileKind::kOther:
    default: return GStringID::kCannotOpenNonRegularFile;
    }
}

}  // namespace

std::string NotARegularFileMessage(const std::string& path, Platform::FileKind kind)
{
    return path + LoadResourceString(StringOf(kind));
}

std::string UnreadableFileMessage(const std::string& path, int error)
{
    // Zero means that no error is known, so EIO takes its place; strerror(0) would describe
    // success.
    return LoadResourceString(GStringID::kCannotOpenFile) + path + "\n" +
           std::strerror(error != 0 ? error : EIO);
}
