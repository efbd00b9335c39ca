#include "Platform/ApplicationFolder.h"

#include "Platform/Posix/PosixApplicationFolder.h"

namespace Platform {
namespace {
ApplicationFolder* g_pApplicationFolder = nullptr;

PosixApplicationFolder& RealApplicationFolder()
{
    static PosixApplicationFolder real;
    return real;
}
}  // namespace

ApplicationFolder& GetApplicationFolder()
{
    if (g_pApplicationFolder != nullptr)
        return *g_pApplicationFolder;
    return RealApplicationFolder();
}

void SetApplicationFolder(ApplicationFolder* implementation)
{
    g_pApplicationFolder = implementation;
}

void RecordStartupFolder() { RealApplicationFolder().Record(); }

}  // namespace Platform
