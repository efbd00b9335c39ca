// The settings of a page as the page-options and add-page dialogs edit them.
#pragma once

#include <cstdint>
#include <string>

#include "GSource/Core/GRGBColor.h"

struct GPageOptions {
    std::string m_Title;
    GRGBColor m_PageColor;
    bool m_bDisplayPageInfo = false;
    std::string m_PageInfo;
    bool m_bGraphPaper = false;
    double m_GraphPaperSpacing = 0.25;  // inches
    GRGBColor m_GraphPaperLineColor;
    int32_t m_nPageNumber = 0;
};
