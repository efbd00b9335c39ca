// GFunctionModelFields: the settings of a function model that a copy of the model takes over as
// they are (undo and redo snapshots, pastes, duplicates). Kept together in one record so that
// a copy takes them all at once, and a field added here is copied without another line: a field
// left out of a copy lost the coefficient names of a fit box on Undo and Redo.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GFunctionModelFields {
    bool m_bLinear = false;
    int32_t m_nModelType = -1;
    int m_nNumCoefficients = 1;
    std::vector<double> m_Coefficients;
    std::vector<double> m_Uncertainties;
    std::vector<std::string> m_ParameterNames;
    std::string m_ModelString;
    std::vector<int> m_FitFlags;
    double m_Power = 1.0;
    double m_Degree = 1.0;
    int32_t m_nInvalidDataFlags = 0;
    int32_t m_nFitErrorCode = 0;
    int m_nLambdaResetMode = 0;
    int m_nIterationLimit = 100;

    bool operator==(const GFunctionModelFields&) const = default;
};
