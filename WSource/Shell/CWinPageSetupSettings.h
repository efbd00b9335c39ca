// The paper and margins chosen in Page Setup, kept as a setting of the user beside the
// preferences, so that the program prints on them again after a restart. The orientation is
// not among them: it belongs to each document, which keeps it in its file.
#pragma once

namespace Platform {
class Printer;
}

class CWinPageSetupSettings {
public:
    // Gives the printer the stored paper and margins. A value that is missing or damaged, or
    // margins that leave less than an inch of the paper printable, leave the printer's own.
    static void Load(Platform::Printer& printer);
    // Stores the printer's paper and, when they were chosen, its margins.
    static void Save(const Platform::Printer& printer);
};
