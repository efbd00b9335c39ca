#pragma once

#include "Pace/PACEException.h"

#include <optional>

namespace PaceTest {

// The code of the engine exception `action` throws; none when it returns normally.
template <typename Action>
std::optional<int> ThrownErrorCode(Action&& action)
{
    try {
        action();
    } catch (const PACE::Exception& exception) {
        return exception.code;
    }
    return std::nullopt;
}

}  // namespace PaceTest
