// The application folder recorded from the process's current directory.
#pragma once

#include <optional>
#include <string>

#include "Platform/ApplicationFolder.h"

namespace Platform {

class PosixApplicationFolder : public ApplicationFolder {
public:
    std::string GetRecordedFolder() override;
    // Takes the current directory now, however long its path.
    void Record();

private:
    std::optional<std::string> m_Recorded;
};

}  // namespace Platform
