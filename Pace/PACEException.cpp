/*
 * Queues the error code on the current engine first and then builds the message, one line for each
 * part given, so the default line of -1 adds nothing.
 */
#include "Pace/PACEException.h"

#include "Pace/PACEEngine.h"

#include <sstream>

namespace PACE {

Exception::Exception(int errorCode, const char* text, const char* file, const char* function,
                     int line)
    : code(errorCode)
{
    QueueError(errorCode);

    std::ostringstream built;
    if (text)
        built << text << '\n';
    if (file)
        built << "FILE: " << file << '\n';
    if (function)
        built << "FUNCTION: " << function << '\n';
    if (line >= 0)
        built << "LINE: " << line << '\n';
    message = built.str();
}

}  // namespace PACE
