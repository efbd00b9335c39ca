// The real process exit.
#pragma once

#include "Platform/ProcessExit.h"

namespace Platform {

class PosixProcessExit : public ProcessExit {
public:
    void Exit(int code) override;
};

}  // namespace Platform
