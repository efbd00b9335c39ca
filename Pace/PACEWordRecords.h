#pragma once

#include "Pace/PACEValueData.h"

#include <string>

namespace PACE {

// Description of a noun (or a function parameter) handed out by the dictionary.
struct WordInfo {
    std::string name;
    int valueType = 5;  // as Word::GetValueType
    int wordID = 0;
    bool isUserWord = false;
};

// Description of a verb handed out by the dictionary and the engine.
struct FunctionInfo {
    std::string name;
    std::string parameterText;
    std::string bodyText;
    int wordID = 0;
    bool isUserWord = false;
};

// A value bound to a word, by word ID.
struct WordValue {
    int wordID = 0;
    PACEValueData value;
};

}  // namespace PACE
