// The record that the TI import hands to its dialog and gets back.
#pragma once

#include <cstdint>
#include <string>

#include "GSource/Sources/GTICatalogNames.h"

struct GTIImportSettings {
    uint8_t model = 0;  // the calculator's model byte; 0 while none has been found
    std::string portName;
    int32_t linkType = 0;  // 0 gray serial cable, 1 black link cable, 2 USB link
    bool scanForSavedExperiments = false;
    GTICatalogNames selection;  // the names chosen and the source to ask for them

    bool operator==(const GTIImportSettings&) const = default;
};
