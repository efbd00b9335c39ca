// The display and error-bar options of a column as they travel to and from the options dialogs.
// Each option carries a has-value flag: when several columns are edited together, an option on
// which they differ is not given, and each column keeps its own value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GSource/Core/GRGBColor.h"

// Marker styles of the point protectors; the odd ones and kPPNone are drawn unfilled.
enum GPointProtectorStyle : int32_t {
    kPPNone = 0,
    kPPEmptySquare = 1,
    kPPFilledSquare = 2,
    kPPEmptyCircle = 3,
    kPPFilledCircle = 4,
    kPPEmptyTriangle = 5,
    kPPFilledTriangle = 6,
    kPPEmptyDiamond = 7,
    kPPFilledDiamond = 8,
    kPPEmptyVerticalRect = 9,
    kPPFilledVerticalRect = 10,
    kPPEmptyHorizontalRect = 11,
    kPPFilledHorizontalRect = 12,
    kPPEmptyInvertedTriangle = 13,
    kPPFilledInvertedTriangle = 14,
    kPPStyleCount = 15,
};

struct GColumnOptions {
    bool m_bHasStyle = false;
    int32_t m_nStyle = 0;
    bool m_bHasInterval = false;
    int32_t m_nInterval = 1;
    bool m_bHasColor = false;
    GRGBColor m_Color;
    bool m_bHasPrecisionDecimal = false;
    bool m_bPrecisionDecimal = false;  // true: decimal places; false: significant figures
    bool m_bHasPrecision = false;
    int32_t m_nPrecision = 0;
    bool m_bHasUseErrorCalculations = false;
    bool m_bUseErrorCalculations = false;
    bool m_bHasErrorFixed = false;
    bool m_bErrorFixed = false;  // true: a fixed amount; false: a percentage of the value
    bool m_bHasErrorConstant = false;
    bool m_bErrorConstant = false;  // true: the error value; false: the error column's cell
    bool m_bHasErrorValue = false;
    double m_ErrorValue = 0.0;
    bool m_bHasErrorColumn = false;
    std::vector<std::string> m_ErrorColumnNames;  // qualified names offered as error columns
    int32_t m_nErrorColumnIndex = -1;             // position in the offered names; -1 none
};
