#include "GSource/Core/GFileKindMessage.h"

#include <cerrno>
#include <cstring>

#include "GSource/Core/GResourceStrings.h"

namespace {

constexpr int kFolderString = 29300;      // " cannot be opened: it is a folder, not a file."
constexpr int kDeviceString = 29301;      // " cannot be opened: it is a device, not a file."
constexpr int kPipeString = 29302;        // " cannot be opened: it is a pipe, not a file."
constexpr int kSocketString = 29303;      // " cannot be opened: it is a socket, not a file."
constexpr int kOtherString = 29304;       // " cannot be opened: it is not a regular file."
constexpr int kCannotOpenString = 29170;  // "The file could not be opened: "

int StringOf(Platform::FileKind kind)
{
    switch (kind) {
    case Platform::FileKind::kFolder: return kFolderString;
    case Platform::FileKind::kDevice: return kDeviceString;
    case Platform::FileKind::kPipe: return kPipeString;
    case Platform::FileKind::kSocket: return kSocketString;
    case Platform::FileKind::kRegular:
    case Platform::FileKind::kOther:
    default: return kOtherString;
    }
}

}  // namespace

std::string NotARegularFileMessage(const std::string& path, Platform::FileKind kind)
{
    return path + LoadResourceString(StringOf(kind));
}

std::string UnreadableFileMessage(const std::string& path, int error)
{
    return LoadResourceString(kCannotOpenString) + path + "\n" +
           std::strerror(error != 0 ? error : EIO);
}
