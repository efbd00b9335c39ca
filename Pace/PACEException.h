#pragma once

#include <string>

namespace PACE {

// The engine's exception, thrown by value. Constructing one queues its code on the
// current engine (when there is one) before anything is thrown, so a caller that
// catches nothing still finds the failure in the engine's error queue.
struct Exception {
    int code = 0;
    std::string message;

    // The optional parts, each written on a line of its own into the message when
    // present: the text, "FILE: " file, "FUNCTION: " function, "LINE: " line (line >= 0).
    explicit Exception(int errorCode, const char* text = nullptr, const char* file = nullptr,
                       const char* function = nullptr, int line = -1);
};

}  // namespace PACE
