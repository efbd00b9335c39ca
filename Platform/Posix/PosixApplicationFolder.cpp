#include "Platform/Posix/PosixApplicationFolder.h"

#include <unistd.h>

#include <vector>

namespace Platform {

std::string PosixApplicationFolder::GetRecordedFolder()
{
    if (!m_Recorded)
        Record();
    return *m_Recorded;
}

void PosixApplicationFolder::Record()
{
    std::vector<char> buffer(kMaxRecordedFolderLength + 1, '\0');
    if (getcwd(buffer.data(), buffer.size()) != nullptr)
        m_Recorded = std::string(buffer.data());
    else
        m_Recorded = std::string();  // too long, or the directory is gone
}

}  // namespace Platform
