#include "Platform/ProcessExit.h"

#include "Platform/Posix/PosixProcessExit.h"

namespace Platform {
namespace {
ProcessExit* g_pProcessExit = nullptr;
}

ProcessExit& GetProcessExit()
{
    static PosixProcessExit real;
    return g_pProcessExit != nullptr ? *g_pProcessExit : real;
}

void SetProcessExit(ProcessExit* implementation) { g_pProcessExit = implementation; }

}  // namespace Platform
