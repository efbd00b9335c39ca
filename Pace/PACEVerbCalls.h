#pragma once

#include "Pace/PACEVerbHandler.h"

namespace PACE {

class PACEValue;
class PACEValue_omni;
class Word;

// Calls a verb's native handler with one argument, as its signature code (one-argument
// group: 1000-1006, 1011-1013, 1018) says, and stores the result in the output, which
// may be the argument itself. False for a null verb, another code, or an argument that
// is no real, vector or matrix. A verb without a fitting handler raises error 12.
bool CallVerb(PACEValue* argument, PACEValue_omni* output, const Word* verb);

// Calls a verb's native handler with a list of arguments (argument-list group: 1003,
// 1007, 1008, 1010, 1014-1017, 1019-1023). False for a null verb or another code.
// Error 12 for a verb without a fitting handler, error 11 for arguments whose number
// or kinds do not fit the signature.
bool CallVerbWithArguments(PACEValue_omni* output, const ValueDataList& arguments,
                           const Word* verb);

}  // namespace PACE
