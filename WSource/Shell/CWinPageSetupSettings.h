// The paper, margins and orientation chosen in Page Setup, kept as a setting of the user beside
// the preferences, so that the program prints on them again after a restart. A document keeps
// its own orientation in its file; the stored one is that of the document the program starts
// with when it opens none.
#pragma once

#include <optional>

namespace Platform {
class Printer;
}

class CWinPageSetupSettings {
public:
    // Gives the printer the stored paper and margins. A value that is missing or damaged, or
    // margins that leave less than an inch of the paper printable, leave the printer's own.
    static void Load(Platform::Printer& printer);
    // The orientation last chosen: true portrait, false landscape; none when nothing usable is
    // stored.
    static std::optional<bool> LoadPortrait();
    // Stores the printer's paper, its margins when they were chosen, and the orientation.
    static void Save(const Platform::Printer& printer, bool portrait);
};
