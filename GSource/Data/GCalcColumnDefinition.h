// The definition of one calculated column as its dialog edits it, and the record handed to
// that dialog. Plain copyable records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GSource/Data/GDataSetChoice.h"

// The names the dialog's pickers offer, filled from the math engine; the source never reads
// them.
struct GCalcColumnPickLists {
    std::vector<std::string> m_FunctionNames;
    std::vector<std::string> m_ConstantNames;
    std::vector<std::string> m_CalculatorFunctions;
};

struct GCalcColumnDefinition {
    std::string m_Name;
    std::string m_ShortName;
    std::string m_Units;
    std::string m_Expression;    // column names in double quotes
    std::string m_FunctionName;  // the engine function that holds the expression
    GCalcColumnPickLists m_PickLists;
    GDataSetChoice m_DataSetChoice;
    // Filter mode 0: the inputs of the single pipe. When an edit is validated: the columns whose
    // data sets must not already hold another column of the new name.
    std::vector<int> m_InputColumnIDs;
    bool m_bAddToGraphAsBase = false;  // the outputs go to graphs as their x column
    int32_t m_nFilterMode = 1;         // 1 calculated column, 0 histogram or FFT source
};
