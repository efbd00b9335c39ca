// One variable or item in a calculator's catalog, as its family read it from the directory.
#pragma once

#include <cstdint>
#include <string>

// Catalog types of the entries; the import offers them under these kinds.
namespace GTICatalogType {
inline constexpr int32_t kList = 2;
inline constexpr int32_t kMatrix = 3;
inline constexpr int32_t kCBLData = 4;
inline constexpr int32_t kFunction = 5;
inline constexpr int32_t kSavedExperiment = 6;
}  // namespace GTICatalogType

struct GTICatalogEntry {
    int32_t type = 0;      // a GTICatalogType
    std::string name;      // as shown and as asked for by the import
    std::string rawBytes;  // the item's directory bytes, which the family reads back to fetch it

    bool operator==(const GTICatalogEntry&) const = default;
};
