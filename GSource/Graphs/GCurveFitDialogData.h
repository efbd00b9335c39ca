// What the Curve Fit command of a graph exchanges with the curve-fit dialog: the graph and the
// trace to fit, the box the dialog makes, whether the user wants a column of fitted values and
// the data sets it may go to, the automatic-fit preference and the custom fit definitions,
// which the dialog may edit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class GUIHelperDataCurveFit;

struct GCurveFitDialogData {
    int32_t m_nGraphID = 0;
    int32_t m_nTraceColumnID = 0;
    GUIHelperDataCurveFit* m_pBox = nullptr;  // set by the dialog; then owned by the caller
    bool m_bMakeColumn = false;
    // The shown data sets holding an object named like the graph's base column.
    std::vector<std::string> m_DataSetNames;
    bool m_bAllowAutomaticFit = false;
    std::vector<std::string> m_CustomFunctions;
};
