// The application folder: the process's current directory as it was when the program
// started, recorded once. Tests register a stand-in that answers a folder of their choice.
#pragma once

#include <string>

namespace Platform {

class ApplicationFolder {
public:
    virtual ~ApplicationFolder() = default;
    // The recorded folder path, exactly as recorded (no separator added); empty when the
    // path was too long to record.
    virtual std::string GetRecordedFolder() = 0;
};

// The longest folder path that is recorded; a longer one is recorded as empty.
inline constexpr std::size_t kMaxRecordedFolderLength = 512;

// The registered implementation, or the real one when none is registered.
ApplicationFolder& GetApplicationFolder();
// Registers an implementation (not owned); null restores the real one.
void SetApplicationFolder(ApplicationFolder* implementation);
// Records the current directory now as the application folder of the real implementation.
// The shell calls it at start-up; without the call the folder is recorded at its first use.
void RecordStartupFolder();

}  // namespace Platform
