// The application folder: the process's current directory as it was when the program
// started, recorded once. Tests install a stand-in that answers a folder of their choice.
#pragma once

#include <string>

namespace Platform {

class ApplicationFolder {
public:
    virtual ~ApplicationFolder() = default;
    // The recorded folder path, exactly as recorded (no separator added); empty when the
    // current directory could not be read.
    virtual std::string GetRecordedFolder() = 0;
};

// The installed implementation; without one, the folder recorded from the current directory.
ApplicationFolder& GetApplicationFolder();
// Installs an implementation (not owned; null uninstalls) and returns the previous one.
ApplicationFolder* InstallApplicationFolder(ApplicationFolder* implementation);
// Records the current directory now as the folder of the real implementation.
// The shell calls it at start-up; without the call the folder is recorded at its first use.
void RecordStartupFolder();

}  // namespace Platform
