#pragma once

// A user function put straight into a dictionary, without going through a definition line.

#include "Pace/PACEDictionary.h"

#include <string>

namespace PaceTest {

// Adds the function name(parameters) = bodyText (no body when empty) as a new verb; answers
// the verb's ID, which the function also records.
int AddUserFunction(PACE::Dictionary& dictionary, const std::string& name,
                    const std::string& parameters, const std::string& bodyText = "");

}  // namespace PaceTest
