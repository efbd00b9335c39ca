#include "Platform/Posix/PosixApplicationFolder.h"

#include <unistd.h>

#include <cstdlib>

namespace Platform {

std::string PosixApplicationFolder::GetRecordedFolder()
{
    if (!m_Recorded)
        Record();
    return *m_Recorded;
}

void PosixApplicationFolder::Record()
{
    // getcwd with no buffer allocates one of the path's length, so deep folders are kept whole.
    char* path = getcwd(nullptr, 0);
    m_Recorded = path != nullptr ? std::string(path) : std::string();  // empty: the folder is gone
    std::free(path);
}

}  // namespace Platform
