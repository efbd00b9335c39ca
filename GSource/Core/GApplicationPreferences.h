// The record of the user's preferences, exchanged as a whole between the brain, the
// preferences dialog, the print-options command and the calculator import. Copying copies every
// field; file references copy their path and flags, never a stream.
#pragma once

#include "GSource/Core/GFileRef.h"

#include <cstdint>
#include <string>

// The page footer's options; the print-options dialog edits this part alone.
struct GFooterOptions {
    bool ShowFooter = false;
    std::string FooterName;
    std::string FooterComment;
    bool ShowFooterDate = false;
    bool ShowFooterPageTitle = false;
    bool ShowFooterPageNumber = false;
};

// Every field starts false, zero or empty; the brain fills in the defaults.
struct GApplicationPreferences {
    bool LargeText = false;
    bool ThickGraphLines = false;
    bool SimplifiedMenus = false;
    bool AllowAutomaticCurveFit = false;
    std::int32_t DefaultFitPrecision = 0;
    bool DefaultFitPrecisionDecimal = false;
    bool ShowTipsAtStartup = false;
    std::int32_t TipToShow = 0;
    std::int32_t UndoLevels = 0;
    bool NewDataSetTemplate = false;
    bool StartupFile = false;
    bool StartupFileReadOnly = false;
    GFileRef StartupFileRef;
    bool StartupFileForFileNew = false;
    GFileRef DefaultFolderRef;
    GFooterOptions FooterOptions;
    std::uint8_t TIModel = 0;
    std::string TIPortName;
    std::int32_t TILinkType = 0;
    bool TIScanForExperiments = false;
    bool MoveTableSelectionDown = false;
};
