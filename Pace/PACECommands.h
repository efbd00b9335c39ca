#pragma once

#include <string>

namespace PACE {

// Handlers of the engine's commands. Each takes the text between the command's
// parentheses and answers an error code (0 success, 17 silent); output goes to the
// engine's output stream when one is set.
int CommandQuit(std::string argument);
int CommandList(std::string argument);
int CommandHelp(std::string argument);
// `save`, `open`, `load`, `path` and `echo` read and write nothing.
int CommandNothing(std::string argument);
int CommandDelete(std::string argument);

}  // namespace PACE
