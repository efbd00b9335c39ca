// The document's file settings as the file-settings dialog edits them.
#pragma once

#include <cstdint>

struct GFileSettings {
    bool Radians = false;
    int32_t NumDerivativePoints = 0;
    int32_t NumSmoothingPoints = 0;

    bool operator==(const GFileSettings&) const = default;
};
