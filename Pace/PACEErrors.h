#pragma once

#include <string>

namespace PACE {

// Numbered errors of the calculation engine. Every code raised anywhere is queued
// on the current engine (Engine::PushError) and may also travel in a PACE::Exception.
enum ErrorCode {
    kError_None = 0,
    kError_IllegalToken = 1,
    kError_UnmatchedParentheses = 2,
    kError_UnmatchedBrackets = 3,
    kError_UnknownFunction = 4,
    kError_UnknownVariable = 5,
    kError_RedefineConstant = 6,
    kError_RedefineBuiltinFunction = 7,
    kError_RedefineBuiltin = 8,
    kError_NameConflict = 9,
    kError_Calculation = 10,
    kError_ArgumentMismatch = 11,
    kError_BadAddress = 12,
    kError_MemoryFailure = 13,
    kError_UnterminatedIf = 14,
    kError_UnterminatedWhile = 15,
    kError_NonTerminatingLoop = 16,
    kError_Silent = 17,
    kError_NoEngine = 18,
    kError_SecondEngine = 19
};

// The user-visible text of an error code; empty for 0 and 17, "Error: (unclassified)"
// for any code above 17 and for negative codes.
std::string ErrorText(int code);

// An error that concerns a word the engine does not know: its code and the word's name as
// written (empty when the error concerns no word).
struct NamedError {
    int code = kError_None;
    std::string name;
};

// The code's text followed by ": " and the name, when the error names a word.
std::string ErrorText(const NamedError& error);

}  // namespace PACE
