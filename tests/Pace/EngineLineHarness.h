#pragma once

// Runs lines through a fresh PACE::Engine and reports what the last one produced, so
// that engine behaviour can be written as table rows:
//   lines in order, options  ->  display text, result, `ans`, codes left queued.

#include <string>
#include <vector>

namespace PaceTest {

struct LineOptions {
    bool lowerCase = false;     // the engine lower-cases its input
    bool outputStream = false;  // the host installs an output stream
    bool errorStream = false;   // the host installs an error stream
};

struct LineOutcome {
    std::string display;      // display text of the last line
    std::string result;       // its result, as ValueLiterals' Show writes it
    std::string ans;          // `ans` afterwards
    std::vector<int> queued;  // codes still queued after the last line, oldest first
    std::string output;       // what the last line wrote to the output stream (when installed)
    std::string errors;       // what the last line wrote to the error stream (when installed)
};

LineOutcome RunLines(const std::vector<std::string>& lines, const LineOptions& options = {});

}  // namespace PaceTest
